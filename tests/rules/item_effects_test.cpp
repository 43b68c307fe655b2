/*
 * Checks what items do when used and how they reshape a shot. Half of the tests call use_item on a
 * calm solo match, then compare the first actor, the wind and the newest "item" event with worked
 * values. The others build plain shells with projectile_parameters, pass them through
 * item_effects::modify_shells and compare the result with the plain set. Each match is built
 * fresh, so no hit points, wind or events carry over between cases.
 */
#include "rules/item_effects.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobiles/mobiles.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/items.hpp"
#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace Physics = classic_ballistics;
using engine::Vec2;

namespace item_effects_test {
namespace {

using namespace vehicle_ids;

// No wind, no column and no eclipse in force, so items may be used and shots fly as aimed.
void calm(Match& m) {
  // The wind vector and the weather's wind force are separate state, so both are cleared; with
  // only one at zero the two would disagree about the wind in force.
  m.wind = {};
  m.weather.wind_force = 0;
  m.weather.columns.clear();
  m.weather.queue[0].type = "wind";
}

// A solo match on the default map under a calm sky, the player to move with the given loadout.
std::unique_ptr<Match> started(int64_t vehicle, std::vector<std::string> loadout) {
  // calm runs after start, so the weather the match begins with cannot reach the test.
  auto m = std::make_unique<Match>();
  m->start(vehicle, 1, 7, "davidi_town_a", "original", std::make_unique<Terrain>(), loadout, {}, {}, Match::PLAYER,
           ZAR, {{540.0f, 0.0f}, {700.0f, 0.0f}});
  calm(*m);
  return m;
}

// Searches from the back, so the newest item event wins. The result is dereferenced without an end
// check: call it only after a use_item that succeeded. The reference points into m.events and
// lasts only until that container changes.
const MatchEvent& last_item_event(const Match& m) {
  const auto found = std::find_if(m.events.rbegin(), m.events.rend(), [](const MatchEvent& e) { return e.type == "item"; });
  return *found;
}

}  // namespace

TEST(ItemEffects, BloodCostsEightPercentAndNeverKills) {
  struct Case { int64_t hp, want_hp, want_amount; };
  // The cost is 8 percent of the maximum, 80 of 1000, not of the current hit points. At 82 the
  // full 80 is paid and 2 remain; at 50 only 49 can be paid, because the user stays at 1; at 1
  // nothing is left to pay.
  const Case kCases[] = {{1000, 920, -80}, {50, 1, -49}, {1, 1, 0}, {81, 1, -80}, {82, 2, -80}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.hp);
    auto m = started(VADIR, {"blood"});
    // The expected amounts are worked out from a maximum of 1000, so a retuned mobile stops the
    // test here instead of failing on each amount.
    ASSERT_EQ(m->actors[0].max_hp, 1000);
    m->actors[0].hp = c.hp;
    ASSERT_TRUE(m->use_item(0));
    EXPECT_EQ(m->actors[0].hp, c.want_hp);
    // The event reports the signed change that really took place, -49 for the user with 50, not
    // the nominal cost.
    EXPECT_EQ(last_item_event(*m)["amount"].as_int(), c.want_amount);
  }
}

TEST(ItemEffects, EnergyUpHealsBionicMobilesThreePointsMoreUpToTheMaximum) {
  struct Case { const char* name; int64_t vehicle; const char* item; int64_t hp, want_gain; };
  // The base rates are 12 and 30 percent of the maximum; a bionic mobile gets 15 and 33. Fractions
  // are dropped, so 316.8 heals 316. With 900 of 960 the nominal 144 is cut to the missing 60,
  // while the plain mobile gains 1000 x 12 / 100 = 120.
  const Case kCases[] = {
      {"bionic_energy_up_1", RORERO, "energy_up_1", 500, 144},  // 960 x 15 / 100
      {"bionic_capped", RORERO, "energy_up_1", 900, 60},
      {"bionic_energy_up_2", RORERO, "energy_up_2", 100, 316},  // 960 x 33 / 100 = 316.8
      {"plain_energy_up_1", VADIR, "energy_up_1", 500, 120},
      {"at_full_health", VADIR, "energy_up_2", 1000, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto m = started(c.vehicle, {c.item});
    ActorState& user = m->actors[0];
    user.hp = c.hp;
    // Starting from an empty shield makes it visible if healing beyond the maximum were to spill
    // into the shield.
    user.shield = 0;
    ASSERT_TRUE(m->use_item(0));
    EXPECT_EQ(user.hp, c.hp + c.want_gain);
    EXPECT_EQ(user.shield, 0);
    EXPECT_EQ(last_item_event(*m)["amount"].as_int(), c.want_gain);
  }
}

TEST(ItemEffects, ChangeWindTurnsTheHeadingAndTheWindAtOnce) {
  struct Case { int64_t heading, want; };
  // The heading turns by 180 and wraps at 360: 300 + 180 = 480 becomes 120, and 180 + 180 becomes
  // 0, not 360. An input of 360 counts like 0, so both give 180.
  const Case kCases[] = {{300, 120}, {360, 180}, {0, 180}, {180, 0}, {90, 270}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.heading);
    auto m = started(ZAR, {"change_wind"});
    m->weather.wind_force = 12;
    m->weather.wind_angle = c.heading;
    // The match keeps its own copy of the wind vector. It is brought in line with the weather
    // first, so the check after use_item proves that the item renewed both and did not leave the
    // copy for a later turn.
    m->wind = m->weather.wind_vector();
    ASSERT_TRUE(m->use_item(0));
    EXPECT_EQ(m->weather.wind_angle, c.want);
    EXPECT_EQ(m->weather.wind_force, 12);
    EXPECT_EQ(m->wind, m->weather.wind_vector());
    EXPECT_EQ(last_item_event(*m)["wind_angle"].as_int(), c.want);
  }
}

TEST(ItemEffects, ItemsWithoutAnInstantEffectOnlyReport) {
  // Some of these items do change the shot, yet using them alters neither hit points, position nor
  // wind; the event then leaves out the amount and wind_angle keys altogether instead of sending
  // zeros.
  for (const char* id : {"dual", "dual_plus", "thunder", "team_teleport", "teleport", "bunge_shot", "power_up"}) {
    SCOPED_TRACE(id);
    auto m = started(ZAR, {id});
    // A copy, not a reference: the comparisons below need the state from before use_item.
    const ActorState before = m->actors[0];
    const Vec2 wind = m->wind;
    ASSERT_TRUE(m->use_item(0));
    const MatchEvent& e = last_item_event(*m);
    EXPECT_FALSE(e.has("amount"));
    EXPECT_FALSE(e.has("wind_angle"));
    EXPECT_EQ(e["item"].as_string(), id);
    EXPECT_EQ(e["slot"].as_int(), 0);
    EXPECT_EQ(e["actor"].as_int(), 0);
    EXPECT_EQ(e["position"].as_vec2(), before.pos);
    EXPECT_EQ(m->actors[0].hp, before.hp);
    EXPECT_EQ(m->actors[0].pos, before.pos);
    EXPECT_EQ(m->wind, wind);
  }
}

TEST(ItemEffects, DualAddsTheSameWeaponOneSecondAfterTheFirstVolley) {
  auto m = started(ZAR, {});
  const auto plain = m->projectile_parameters(0, 30.0, 50.0, 0);
  // With all plain shells spawning at 0, the second volley must start at exactly 1.0, which the
  // loop relies on.
  ASSERT_TRUE(std::all_of(plain.begin(), plain.end(), [](const ShellState& s) { return s.spawn_at == 0.0; }));
  const auto shells = item_effects::modify_shells(*m, 0, 30.0, 50.0, 0, items::definition("dual"), plain);
  ASSERT_EQ(shells.size(), 2 * plain.size());
  for (size_t i = 0; i < shells.size(); ++i) {
    SCOPED_TRACE(i);
    // The result holds the first volley unchanged in order, then the second, so the index alone
    // tells which volley a shell belongs to.
    const bool second = i >= plain.size();
    EXPECT_EQ(shells[i].volley, second ? 1 : 0);
    EXPECT_EQ(shells[i].weapon, 0);
    EXPECT_DOUBLE_EQ(shells[i].spawn_at, second ? 1.0 : 0.0);
    EXPECT_DOUBLE_EQ(shells[i].pose_start_at.value_or(0.0), second ? 1.0 : 0.0);
  }
  // The second volley waits for the first one's last shell: Vevavuv's salvo spreads its spawns.
  auto v = started(VEVAVUV, {});
  const auto salvo = v->projectile_parameters(0, 30.0, 50.0, 1);
  const double end = shell_state::last_spawn(salvo);
  // Without a spread the salvo would repeat the case above and prove nothing about waiting for the
  // last shell.
  ASSERT_GT(end, 0.0);
  const auto doubled = item_effects::modify_shells(*v, 0, 30.0, 50.0, 1, items::definition("dual"), salvo);
  for (size_t i = salvo.size(); i < doubled.size(); ++i) {
    // Each added shell keeps its place within the salvo. If the last shell spawns at 0.4, the
    // whole copy shifts by 1.4, and a shell first spawned at 0.2 appears again at 1.6.
    EXPECT_DOUBLE_EQ(doubled[i].spawn_at, salvo[i - salvo.size()].spawn_at + 1.0 + end);
  }
  EXPECT_DOUBLE_EQ(Match::second_volley(doubled)[0].time, 1.0 + end);
}

TEST(ItemEffects, DualPlusAddsTheOtherPrimaryWeapon) {
  struct Case { int64_t selected, second; };
  // The pairing works both ways: weapon 0 brings 1, and weapon 1 brings 0.
  for (const Case c : {Case{0, 1}, Case{1, 0}}) {
    SCOPED_TRACE(c.selected);
    auto m = started(VEVAVUV, {});
    const auto first = m->projectile_parameters(0, 30.0, 50.0, c.selected);
    const auto other = m->projectile_parameters(0, 30.0, 50.0, c.second);
    const auto shells = item_effects::modify_shells(*m, 0, 30.0, 50.0, c.selected, items::definition("dual_plus"), first);
    // The two weapons may fire different numbers of shells, so the total is the sum of both sets,
    // not twice the first.
    ASSERT_EQ(shells.size(), first.size() + other.size());
    for (size_t i = 0; i < shells.size(); ++i) {
      EXPECT_EQ(shells[i].weapon, i < first.size() ? c.selected : c.second);
    }
    EXPECT_EQ(Match::second_volley(shells)[0].weapon, c.second);
  }
}

TEST(ItemEffects, ThunderMakesEveryShellElectricOnce) {
  auto m = started(VEVAVUV, {});
  const auto plain = m->projectile_parameters(0, 30.0, 50.0, 0);
  const auto shells = item_effects::modify_shells(*m, 0, 30.0, 50.0, 0, items::definition("thunder"), plain);
  ASSERT_EQ(shells.size(), plain.size());
  for (const ShellState& s : shells) {
    EXPECT_TRUE(s.electric);
    // The list must equal exactly one entry, so a shell marked electric twice fails here even
    // though its flag looks right.
    EXPECT_EQ(s.influenced, std::vector<std::string>{"electricity"});
  }
}

TEST(ItemEffects, TeleportKeepsOneWindBlindBeaconFromTheMuzzle) {
  auto m = started(VEVAVUV, {});
  const auto plain = m->projectile_parameters(0, 30.0, 50.0, 0);
  // The weapon must fire several shells, or reducing them to one beacon would go unnoticed.
  ASSERT_GT(plain.size(), 1u);
  const auto shells = item_effects::modify_shells(*m, 0, 30.0, 50.0, 0, items::definition("teleport"), plain);
  ASSERT_EQ(shells.size(), 1u);
  const ShellState& beacon = shells[0];
  const Vec2 muzzle = m->muzzle(0, 30.0, 0);
  EXPECT_TRUE(beacon.beacon);
  EXPECT_EQ(beacon.id, plain[0].id);
  // The beacon flies 1.4 times as fast as the plain shot. Launch data prepared for the plain speed
  // must not survive, hence the empty launch_velocity_fp and the unset fp_ready below.
  EXPECT_EQ(beacon.velocity, m->shot_velocity(0, 30.0, 50.0, 0) * 1.4f);
  EXPECT_FALSE(beacon.launch_velocity_fp.has_value());
  EXPECT_FALSE(beacon.fp_ready);
  EXPECT_EQ(beacon.pos, muzzle);
  EXPECT_EQ(beacon.hit_pos, muzzle);
  EXPECT_EQ(beacon.trail, std::vector<Vec2>{muzzle});
  // The delay comes from the mobile's definition, not from the item, so it differs with the
  // vehicle under test.
  EXPECT_DOUBLE_EQ(beacon.spawn_at, mobiles::definition(VEVAVUV).beacon_delay);
  EXPECT_EQ(beacon.damage, 0);
  EXPECT_DOUBLE_EQ(beacon.wind_scale, 0.0);
  EXPECT_DOUBLE_EQ(beacon.launch_speed, static_cast<double>(beacon.velocity.length()));
  EXPECT_TRUE(beacon.flight.empty());
  EXPECT_FALSE(beacon.burrow || beacon.ghost || beacon.rurada || beacon.rurada_ss);
}

TEST(ItemEffects, ShellsOfItemsWithoutAShotChangeStayAsBuilt) {
  auto m = started(VEVAVUV, {});
  const auto plain = m->projectile_parameters(0, 30.0, 50.0, 0);
  // These are the items whose shot column is empty in the item table; the other four each have a
  // test of their own above.
  for (const char* id : {"energy_up_2", "team_teleport", "blood", "bunge_shot", "power_up", "change_wind", "energy_up_1"}) {
    SCOPED_TRACE(id);
    const auto shells = item_effects::modify_shells(*m, 0, 30.0, 50.0, 0, items::definition(id), plain);
    ASSERT_EQ(shells.size(), plain.size());
    for (size_t i = 0; i < shells.size(); ++i) {
      EXPECT_EQ(shells[i].launch_velocity_fp, plain[i].launch_velocity_fp);
      EXPECT_EQ(shells[i].spawn_at, plain[i].spawn_at);
      EXPECT_FALSE(shells[i].electric);
    }
  }
}

}  // namespace item_effects_test
