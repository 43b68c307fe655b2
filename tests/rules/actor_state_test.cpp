/*
 * Tests that actor_state::create fills a new actor completely and that actors share no state. Two
 * builders supply one actor with items, shield and attribute points and one without; the tests
 * read their fields, or change one object and check that another stays as it was. Gold,
 * resistances, item slots and a stored shell must therefore be held by value.
 */
#include "rules/actor_state.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/shell_state.hpp"

namespace {

const AttributePoints PLAYER_POINTS = {5, 10, 0, 0, 3, 0, 20, 0};

// "dual" is listed twice because the slot test needs a repeated id.
ActorState player() {
  return actor_state::create(4, {100.0f, 200.0f}, 1, 1100, 220, {"dual", "teleport", "dual"}, PLAYER_POINTS);
}

ActorState computer() { return actor_state::create(7, {900.0f, 200.0f}, -1, 1000, 0, {}, AttributePoints{}); }

TEST(ActorState, CreateFillsHealthShieldAndDefaults) {
  const ActorState actor = player();
  EXPECT_EQ(actor.vehicle, 4);
  EXPECT_EQ(actor.pos, engine::Vec2(100.0f, 200.0f));
  EXPECT_EQ(actor.facing, 1);
  EXPECT_EQ(actor.hp, 1100);
  EXPECT_EQ(actor.max_hp, 1100);
  EXPECT_EQ(actor.shield, 220);
  EXPECT_EQ(actor.max_shield, 220);
  EXPECT_EQ(actor.ready, 0.0);
  EXPECT_EQ(actor.turns, 0);
  EXPECT_EQ(actor.ss_lock, 0);
  EXPECT_EQ(actor.tilt, 0.0);
  EXPECT_EQ(actor.turn_item, "");
  EXPECT_EQ(actor.attributes, PLAYER_POINTS);
  EXPECT_EQ(actor.gold_state, GoldState{});
  EXPECT_EQ(actor.native_resistance, (NativeResistance{0, 0, 0, 0}));
  EXPECT_FALSE(actor.jewel_mode);
  EXPECT_FALSE(actor.jewel_waiting);
  EXPECT_EQ(actor.jewel_respawn_turn, -1);
  EXPECT_EQ(actor.jewel_respawn_x, 0.0);
  EXPECT_FALSE(actor.invulnerable);
  // These start without a value, which is not the same as holding false or zero.
  EXPECT_FALSE(actor.rorurizuz_alive.has_value());
  EXPECT_FALSE(actor.gelo_alive.has_value());
  EXPECT_FALSE(actor.rorurizuz_pending.has_value());
  EXPECT_TRUE(actor.active);
  EXPECT_FALSE(actor.dead);
}

TEST(ActorState, ComputerHasNoItemsAndZeroAttributes) {
  const ActorState actor = computer();
  EXPECT_TRUE(actor.items.empty());
  EXPECT_EQ(actor.attributes, AttributePoints{});
  EXPECT_EQ(actor.facing, -1);
}

TEST(ActorState, RepeatedItemIdsGiveSeparateSlots) {
  ActorState actor = player();
  ASSERT_EQ(actor.items.size(), 3u);
  EXPECT_EQ(actor.items[0], (ItemSlot{"dual", false}));
  EXPECT_EQ(actor.items[1], (ItemSlot{"teleport", false}));
  EXPECT_EQ(actor.items[2], (ItemSlot{"dual", false}));
  // The used flag belongs to the slot and not to the id: spending the first "dual" leaves the one
  // in slot 2 available.
  actor.items[0].used = true;
  EXPECT_FALSE(actor.items[2].used);
}

TEST(ActorState, GoldAndResistancesBelongToOneActor) {
  ActorState a = player();
  ActorState b = computer();
  a.gold_state = {120, 300};
  a.native_resistance[1] = 15;
  EXPECT_EQ(b.gold_state, GoldState{});
  EXPECT_EQ(b.native_resistance, NativeResistance{});

  // Writing -5 and 40 to the copy must leave 120 and 15 in the source.
  ActorState copy = a;
  copy.gold_state.gold = -5;
  copy.native_resistance[1] = 40;
  EXPECT_EQ(a.gold_state.gold, 120);
  EXPECT_EQ(a.native_resistance[1], 15);
}

TEST(ActorState, PendingShockHoldsItsOwnShell) {
  ActorState actor = computer();
  ShellState shell = shell_state::create({1.0f, 2.0f}, {}, 0.0, WeaponRules{}, 2, 0, 42);
  // The pending entry takes a copy of the shell, so the later writes to the local one must not
  // reach it: damage stays 0 and the position (1, 2).
  actor.rorurizuz_pending = RorurizuzPending{100, 50, 30, shell};
  shell.damage = 999;
  shell.pos = {0.0f, 0.0f};
  EXPECT_EQ(actor.rorurizuz_pending->projectile.id, 42);
  EXPECT_EQ(actor.rorurizuz_pending->projectile.damage, 0);
  EXPECT_EQ(actor.rorurizuz_pending->projectile.pos, engine::Vec2(1.0f, 2.0f));
}

}  // namespace
