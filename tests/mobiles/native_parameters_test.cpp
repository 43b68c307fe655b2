/*
 * Follows a shell from the shooter's attributes to the numbers that the native blast and crater
 * code uses. shell_preparation::prepare stamps damage and dimension on the shell from its row and
 * the shooter's points; the parameters functions then turn the shell and actor into a NativeData.
 * The tests check both stages by worked values, then the effects built on them, such as the EMP,
 * crater shape and muzzle blast. The native catalogs must be loaded first, which the fixture does.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobiles/gelo_effects.hpp"
#include "mobiles/mobiles.hpp"
#include "mobiles/razaz_combat.hpp"
#include "mobiles/rorurizuz_combat.hpp"
#include "mobiles/roza_combat.hpp"
#include "mobiles/rurada_flight.hpp"
#include "mobiles/shell_preparation.hpp"
#include "mobiles/vadir_combat.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "mobiles/vevavuv_combat.hpp"
#include "mobiles/zuva_combat.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/match.hpp"
#include "rules/terrain.hpp"
#include "rules/match_event.hpp"
#include "rules/player_attributes.hpp"
#include "rules/shell_state.hpp"

namespace {

using namespace vehicle_ids;

// Only attack and dig points are set, so a difference from the catalog row comes from these two.
// The 1000 health is the base from which the EMP test works out the loss.
ActorState pilot(int64_t vehicle, int64_t attack, int64_t dig) {
  ActorState actor;
  actor.vehicle = vehicle;
  actor.pos = {400.0f, 300.0f};
  actor.hp = 1000;
  actor.max_hp = 1000;
  actor.attributes[player_attributes::ATTACK] = attack;
  actor.attributes[player_attributes::DIG] = dig;
  return actor;
}

ShellState shell_of(int64_t vehicle, int64_t weapon) {
  ShellState shell;
  shell.vehicle = vehicle;
  shell.weapon = weapon;
  return shell;
}

class NativeParameters : public ::testing::Test {
 protected:
  // A fatal failure in SetUp skips the test body, so no test reads catalog rows that were never
  // loaded.
  void SetUp() override { ASSERT_TRUE(Match::static_setup()); }
};

// Each attack point is worth 3 damage and each dig point half a unit of dimension, divided over
// the shot's shells and truncated. With 20 points the bonuses are 60 and 10. Vevavuv's weapon 2
// divides by 8, so 92 + 7 is 99 and 48 + 1 is 49; its weapon 0 divides by 4, so 86 + 15 is 101 and
// 52 + 2 is 54. Vadir's weapon 0 takes the full 60 and 10. One pilot serves all rows because the
// shell's vehicle chooses the rule.
TEST_F(NativeParameters, BonusesAreSharedOutByTheDivisor) {
  const ActorState actor = pilot(VEVAVUV, 20, 20);
  struct Case {
    int64_t vehicle, weapon;
    int64_t damage;
    // A pointer to member, because each mobile's dimension lives in its own ShellState field.
    int64_t ShellState::*dimension;
    int64_t want_dimension;
    double radius;
  };
  const Case cases[] = {
      {VEVAVUV, 2, 99, &ShellState::vevavuv_dimension, 49, 24.0},
      {VEVAVUV, 0, 101, &ShellState::vevavuv_dimension, 54, 27.0},
      {RURADA, 1, 133, &ShellState::rurada_diameter, 44, 22.0},
      {RURADA, 0, 314, &ShellState::rurada_diameter, 58, 29.0},
      {VADIR, 0, 270, &ShellState::vadir_dimension, 78, 39.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vehicle << "/" << c.weapon);
    ShellState shell = shell_of(c.vehicle, c.weapon);
    shell_preparation::prepare(shell, actor);
    EXPECT_EQ(shell.damage, c.damage);
    EXPECT_EQ(shell.*c.dimension, c.want_dimension);
    EXPECT_DOUBLE_EQ(shell.blast_radius, c.radius);
  }
  ShellState rurada = shell_of(RURADA, 1);
  rurada.blast_radius = 0.0;
  // 8 dig points give 4, a quarter of which is 1, so 42 becomes 43. An odd diameter is needed to
  // tell a real half from the truncated one that turns Vevavuv's 49 into 24.
  shell_preparation::prepare(rurada, pilot(RURADA, 0, 8));
  EXPECT_EQ(rurada.rurada_diameter, 43);
  EXPECT_DOUBLE_EQ(rurada.blast_radius, 21.5) << "Rurada keeps the real half";
}

TEST_F(NativeParameters, OnlyTheNativeWeaponsAreStamped) {
  const ActorState actor = pilot(GELO, 10, 10);
  for (const auto& [vehicle, weapon] : std::vector<std::pair<int64_t, int64_t>>{{GELO, 0}, {VADIR, 1}, {RAZAZ, 1}}) {
    SCOPED_TRACE(testing::Message() << vehicle << "/" << weapon);
    ShellState shell = shell_of(vehicle, weapon);
    // A marker value that no row supplies: if it survives, prepare has left the shell alone.
    shell.damage = 1234;
    shell_preparation::prepare(shell, actor);
    EXPECT_EQ(shell.damage, 1234);
  }
  // A beacon shares the vehicle and weapon of a real shot, so its flag has to exclude it from
  // stamping. The child flag below does the same for Zuva's activity check.
  ShellState beacon = shell_of(ROZA, 0);
  beacon.beacon = true;
  beacon.damage = 0;
  shell_preparation::prepare(beacon, actor);
  EXPECT_EQ(beacon.damage, 0);
  EXPECT_FALSE(roza_combat::active(beacon));
  ShellState child = shell_of(ZUVA, 0);
  child.child = true;
  EXPECT_FALSE(zuva_combat::active(child));
}

TEST_F(NativeParameters, ParametersCarryTheShellAndTheRow) {
  const ActorState actor = pilot(RAZAZ, 0, 0);
  ShellState razaz = shell_of(RAZAZ, 0);
  shell_preparation::prepare(razaz, actor);
  // The force is set after preparation and comes back as weather_bonus, so parameters reads it
  // from the shell at call time.
  razaz.native_force = 28;
  const NativeData t1 = razaz_combat::t1_parameters(razaz, actor);
  EXPECT_EQ(t1.power, razaz_combat::catalog().t1.power);
  EXPECT_EQ(t1.dimension, razaz_combat::catalog().t1.dimension);
  EXPECT_EQ(t1.weather_bonus, 28);
  EXPECT_EQ(t1.percent, 100);
  EXPECT_EQ(t1.resistance_flags, gelo_effects::attack_mask(RAZAZ, 0));

  ShellState roza = shell_of(ROZA, 1);
  shell_preparation::prepare(roza, pilot(ROZA, 10, 10));
  // 10 attack points give 30, halved for a weapon that launches two shells.
  EXPECT_EQ(roza.damage, roza_combat::row(1).power + 15);
  EXPECT_EQ(roza_combat::parameters(roza, actor).resistance_flags, gelo_effects::attack_mask(ROZA, 1));

  ShellState zuva = shell_of(ZUVA, 0);
  const NativeData unprepared = zuva_combat::parameters(zuva, actor);
  EXPECT_EQ(unprepared.dimension, zuva_combat::row(0).dimension) << "prepared on demand";
  EXPECT_FALSE(unprepared.resistance_flags);

  ShellState ray = shell_of(RORURIZUZ, 1);
  shell_preparation::prepare(ray, pilot(RORURIZUZ, 10, 10));
  EXPECT_TRUE(ray.skip_actors);
  EXPECT_EQ(ray.native_contact_stride, 8);
  // The last argument selects the row, so a weapon 1 shell is given row 0's power and dimension
  // with the full bonuses of 30 and 5.
  const NativeData other = rorurizuz_combat::parameters(ray, pilot(RORURIZUZ, 10, 10), 0);
  EXPECT_EQ(other.power, rorurizuz_combat::row(0).power + 30);
  EXPECT_EQ(other.dimension, rorurizuz_combat::row(0).dimension + 5);
  ShellState first = shell_of(RORURIZUZ, 0);
  shell_preparation::prepare(first, actor);
  EXPECT_EQ(first.native_contact_stride, 3);
  ShellState special = shell_of(RORURIZUZ, 2);
  shell_preparation::prepare(special, actor);
  EXPECT_FALSE(special.skip_actors);
}

// The general weapon rows and the native constants state the same facts separately. The native
// dimension is a full width, so it is halved to compare with the radius.
TEST_F(NativeParameters, CatalogRowsFollowTheNativeConstants) {
  for (int64_t w = 0; w < 3; ++w) {
    const WeaponRules rules = mobiles::weapon(VEVAVUV, w);
    EXPECT_EQ(rules.damage, static_cast<double>(vevavuv_combat::POWER[static_cast<size_t>(w)]));
    EXPECT_EQ(rules.radius, static_cast<double>(vevavuv_combat::DIMENSION[static_cast<size_t>(w)]) / 2.0);
  }
  EXPECT_EQ(mobiles::weapon(VADIR, 0).damage, 210.0);
  EXPECT_EQ(mobiles::weapon(VADIR, 0).radius, 34.0);
}

TEST_F(NativeParameters, VevavuvBombsAddTheirOffsetsToTheHeading) {
  EmissionEntry entry;
  entry.native_angle = -4;
  entry.native_power = 10;
  // The offsets are added before the velocity is worked out: 40 - 4 is 36 and 200 + 10 is 210.
  EXPECT_EQ(vevavuv_combat::launch_velocity_fp(40, 200, entry), classic_ballistics::launch_velocity_fp(36, 210));
}

TEST_F(NativeParameters, RozaEmpStripsEveryShieldInReachTheShooterToo) {
  std::vector<ActorState> actors = {pilot(ROZA, 0, 0), pilot(ROZA, 0, 0)};
  actors[0].shield = 220;
  actors[1].shield = 220;
  // 600 px from the first actor, far enough to keep its shield.
  actors[1].pos = {1000.0f, 300.0f};
  ShellState emp = shell_of(ROZA, 2);
  shell_preparation::prepare(emp, actors[0]);
  ASSERT_GT(roza_combat::row(2).emp, 0);
  const engine::Vec2i feet = razaz_combat::origin(actors[0]);
  std::vector<MatchEvent> events;
  const int64_t total = roza_combat::apply(actors, events, {feet.x, feet.y - 40}, emp, actors[0]);
  EXPECT_EQ(actors[0].shield, 0);
  EXPECT_EQ(actors[1].shield, 220) << "beyond the reach";
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0].type, "shield_damage");
  const engine::Value first(events[0].keys);
  EXPECT_EQ(first["amount"].as_int(), 220);
  EXPECT_EQ(first["kind"].as_string(), "emp");
  EXPECT_LT(actors[0].hp, 1000) << "the blast follows the EMP";
  // The total counts stripped shield and lost health together.
  EXPECT_EQ(total, 220 + (1000 - actors[0].hp));

  ShellState laser = shell_of(ROZA, 0);
  shell_preparation::prepare(laser, actors[1]);
  events.clear();
  const engine::Vec2i far = razaz_combat::origin(actors[1]);
  roza_combat::apply(actors, events, {far.x, far.y - 40}, laser, actors[1]);
  ASSERT_FALSE(events.empty()) << "the laser's blast lands";
  for (const MatchEvent& event : events) {
    EXPECT_NE(engine::Value(event.keys)["kind"].as_string(), "emp") << "a weapon without an EMP strips nothing";
  }
}

TEST_F(NativeParameters, ZuvaCratersWithItsOwnAspect) {
  ShellState zuva = shell_of(ZUVA, 1);
  shell_preparation::prepare(zuva, pilot(ZUVA, 0, 0));
  zuva.zuva_crater_percent = 125;
  const auto rows = zuva_combat::crater_spans(zuva, {300, 200});
  // The percentage scales the stamped dimension and is truncated toward zero, before the spans are
  // built with Zuva's aspect.
  const int64_t dimension = classic_ballistics::quot(zuva.zuva_dimension * 125, 100);
  EXPECT_EQ(rows, razaz_combat::crater_spans({300, 200}, dimension, zuva_combat::row(1).aspect));
}

TEST_F(NativeParameters, TheTurnsItemWidensTheCraterAndRaisesThePercent) {
  ActorState actor = pilot(VADIR, 0, 10);
  actor.turn_item = "bunge_shot";
  ShellState shell = shell_of(VADIR, 0);
  shell_preparation::prepare(shell, actor);
  // 68 plus half of 10 dig points is 73, and 125 percent of that is 91.25, truncated to 91. The
  // crater percent is stamped by prepare, whereas the damage percent follows the actor's current
  // item, so changing the item afterwards still changes it.
  EXPECT_EQ(shell.vadir_dimension, 73);
  EXPECT_EQ(shell.vadir_crater_percent, 125);
  EXPECT_EQ(classic_ballistics::quot(shell.vadir_dimension * shell.vadir_crater_percent, 100), 91);
  EXPECT_EQ(vadir_combat::parameters(shell, actor).aspect, 144);
  actor.turn_item = "power_up";
  EXPECT_EQ(vadir_combat::parameters(shell, actor).percent, 130);
  actor.turn_item = "blood";
  EXPECT_EQ(vadir_combat::parameters(shell, actor).percent, 133);
}

// Zuva's special shot deals its blast on every tick of its flight, from the muzzle on: even
// with the most dig points its falloff must not reach its own body there.
TEST_F(NativeParameters, ZuvaSpecialShotSparesItsShooterAtTheMuzzle) {
  Match m;
  ASSERT_TRUE(m.start(ZUVA, 1, 7, "davidi_town_a"));
  ActorState& zuva = m.actors[0];
  zuva.attributes[player_attributes::DIG] = 50;
  zuva.attributes[player_attributes::ATTACK] = 50;
  const engine::Vec2 limits = m.aim_limits(0, 2);
  for (double angle = limits.x; angle <= limits.y; angle += 5.0) {
    // A fresh shell for every angle, so that no stamped value carries over. The muzzle is cut to
    // whole pixels because the blast amount takes integer positions.
    ShellState shell = shell_of(ZUVA, 2);
    shell_preparation::prepare(shell, zuva);
    const engine::Vec2 muzzle = m.muzzle(0, angle, 2);
    const engine::Vec2i at{static_cast<int32_t>(muzzle.x), static_cast<int32_t>(muzzle.y)};
    EXPECT_EQ(razaz_combat::amount(zuva, at, zuva_combat::parameters(shell, zuva)), 0) << angle;
  }
}

}  // namespace
