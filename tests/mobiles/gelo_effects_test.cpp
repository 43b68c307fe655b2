/*
 * Tests how Gelo's blasts raise the four native_resistance entries of the mobiles they reach, and
 * how modify_damage turns those entries into extra damage. Most tests send blasts through
 * gelo_impact on a hand-built pair of actors, then read the target's entries and the event list.
 * Weapon 1 raises just the third entry and weapon 2 all four, each weapon with its own cap. The
 * last two tests call the lookup and arithmetic functions directly.
 */
#include "mobiles/gelo_effects.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobiles/razaz_combat.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/match.hpp"
#include "rules/terrain.hpp"
#include "rules/match_event.hpp"
#include "rules/shell_state.hpp"

namespace {

using namespace vehicle_ids;

class GeloEffects : public ::testing::Test {
 protected:
  // The actors are put in by hand, without Match::start. The shooter is a copy of the target moved
  // 400 px away, beyond the blast, and the large hp lets a target outlive many blasts in a row.
  void SetUp() override {
    ASSERT_TRUE(Match::static_setup());
    ActorState target;
    target.vehicle = ZAR;
    target.pos = {500.0f, 300.0f};
    target.hp = 100000;
    target.max_hp = 100000;
    ActorState shooter = target;
    shooter.vehicle = GELO;
    shooter.pos = {100.0f, 300.0f};
    match_.actors = {shooter, target};
  }

  // A Gelo blast of weapon 1 or 2 on the target's damage centre.
  void blast(int64_t weapon) {
    // Each blast gets a new shell, and prepare fills it from the shooter before parameters reads
    // it.
    ShellState shell;
    shell.vehicle = GELO;
    shell.weapon = weapon;
    gelo_effects::prepare(shell, match_.actors[0]);
    const NativeData data = gelo_effects::parameters(shell, match_.actors[0]);
    match_.gelo_impact(shell, razaz_combat::center(match_.actors[1]), data);
  }

  size_t count(const std::string& type) const {
    size_t n = 0;
    for (const MatchEvent& event : match_.events) n += event.type == type ? 1 : 0;
    return n;
  }

  Match match_;
};

TEST_F(GeloEffects, ShotTwoThenTheSpecialShotRaiseTheBonuses) {
  blast(1);
  EXPECT_EQ(match_.actors[1].native_resistance, (NativeResistance{0, 0, 5, 0}));
  blast(1);
  EXPECT_EQ(match_.actors[1].native_resistance, (NativeResistance{0, 0, 10, 0}));
  blast(2);
  EXPECT_EQ(match_.actors[1].native_resistance, (NativeResistance{5, 5, 15, 5}));
  EXPECT_EQ(match_.actors[0].native_resistance, (NativeResistance{0, 0, 0, 0})) << "the shooter stood out of reach";
  EXPECT_EQ(count("gelo_effect"), 3u);
  EXPECT_FALSE(match_.actors[1].gelo_alive) << "the mark lives only during the blast";
  for (const MatchEvent& event : match_.events) {
    if (event.type != "damage") continue;
    const std::string kind = engine::Value(event.keys)["kind"].as_string();
    EXPECT_TRUE(kind == "gelo_silent" || kind == "gelo_blast") << kind;
  }
}

TEST_F(GeloEffects, CapsOfBothRules) {
  // Twelve blasts at 5 each would make 60, so the third entry stops at weapon 1's cap of 50.
  for (int i = 0; i < 12; ++i) blast(1);
  EXPECT_EQ(match_.actors[1].native_resistance, (NativeResistance{0, 0, 50, 0}));
  blast(2);
  // Weapon 2 caps at 20 and applies that to the entry as it stands, so the 50 built up by weapon 1
  // drops to 20 instead of rising to 55.
  EXPECT_EQ(match_.actors[1].native_resistance, (NativeResistance{5, 5, 20, 5}));
  for (int i = 0; i < 5; ++i) blast(2);
  EXPECT_EQ(match_.actors[1].native_resistance, (NativeResistance{20, 20, 20, 20}));
}

TEST_F(GeloEffects, ShotTwoCountsAShieldedHitButNotAMiss) {
  // With a shield this large no damage event appears, yet the entry still rises: the raise depends
  // on being reached, not on losing hp.
  match_.actors[1].shield = 100000;
  blast(1);
  EXPECT_EQ(match_.actors[1].native_resistance[2], 5);
  EXPECT_EQ(count("damage"), 0u);
  match_.actors[1].pos = {1200.0f, 300.0f};
  ShellState shell;
  shell.vehicle = GELO;
  shell.weapon = 1;
  gelo_effects::prepare(shell, match_.actors[0]);
  const size_t before = match_.events.size();
  // blast would follow the target to its new place, so the miss needs a fixed point. A blast that
  // reaches nobody logs no event at all.
  match_.gelo_impact(shell, {500, 300}, gelo_effects::parameters(shell, match_.actors[0]));
  EXPECT_EQ(match_.actors[1].native_resistance[2], 5);
  EXPECT_EQ(match_.events.size(), before);
}

TEST_F(GeloEffects, AMobileKilledByTheSpecialShotIsStillRaised) {
  // The blast takes the last hp and still raises all four entries, so the raise must not be
  // skipped for a mobile that has just died.
  match_.actors[1].hp = 1;
  blast(2);
  EXPECT_EQ(match_.actors[1].hp, 0);
  EXPECT_EQ(match_.actors[1].native_resistance, (NativeResistance{5, 5, 5, 5}));
}

TEST_F(GeloEffects, MultiplicationTruncatesInEntryOrder) {
  ActorState actor;
  actor.native_resistance = {10, 10, 10, 10};
  // Each bit set in the mask applies one entry as a percentage, cutting to a whole number every
  // time: 100, 110, 121, 133 (from 133.1), 146 (from 146.3). An empty mask leaves the damage as it
  // is.
  EXPECT_EQ(gelo_effects::modify_damage(actor, 100, 8), 110);
  EXPECT_EQ(gelo_effects::modify_damage(actor, 100, 12), 121);
  EXPECT_EQ(gelo_effects::modify_damage(actor, 100, 14), 133);
  EXPECT_EQ(gelo_effects::modify_damage(actor, 100, 15), 146);
  EXPECT_EQ(gelo_effects::modify_damage(actor, 100, 0), 100);
  // Negative damage comes out as 0, not as healing.
  EXPECT_EQ(gelo_effects::modify_damage(actor, -50, 15), 0);
}

TEST_F(GeloEffects, CatalogHoldsEveryMobile) {
  for (int64_t id = 1; id <= 16; ++id) {
    EXPECT_FALSE(gelo_effects::pose(id).frames.empty()) << id;
    // Weapon 5 lies past the three weapons and must get the same mask as weapon 2.
    EXPECT_EQ(gelo_effects::attack_mask(id, 5), gelo_effects::attack_mask(id, 2));
  }
  // An unknown vehicle gets mask 0, which modify_damage treats as no bonus.
  EXPECT_EQ(gelo_effects::attack_mask(17, 0), 0);
  EXPECT_GT(gelo_effects::catalog().weapons[2].effect_radius, 0);
}

}  // namespace
