/*
 * Pins down the item table and the rules for loadouts. The table test walks items::ORDER and
 * compares each row through both the definition and the accessor functions; the others cover
 * unknown ids, the delay formula and items::sanitize, which trims a loadout to the slots
 * available. The expected numbers are written out here, so a change of balance in the table has to
 * be repeated in this file.
 */
#include "rules/items.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Loadout = std::vector<std::string>;

}  // namespace

TEST(Items, TableRows) {
  struct Case { const char* id; int64_t slots; double delay; const char* shot; const char* effect; double attack, dig; };
  // Rows stand in the order of items::ORDER, since the loop below indexes both with the same i; a
  // new item needs its row at the same place. Delays are native units divided by 7.5, so 80.0
  // stands for 600 units and 20.0 for 150.
  const Case kCases[] = {
      {"dual", 2, 80.0, "second_volley", "", 0.0, 0.0},
      {"dual_plus", 2, 250.0 / 7.5, "second_volley", "", 0.0, 0.0},
      {"thunder", 2, 200.0 / 7.5, "electric", "", 0.0, 0.0},
      {"energy_up_2", 2, 40.0, "", "heal", 0.0, 0.0},
      {"team_teleport", 2, 50.0 / 7.5, "", "", 0.0, 0.0},
      {"teleport", 2, 100.0 / 7.5, "beacon", "", 0.0, 0.0},
      {"blood", 1, 0.0, "", "health_cost", 33.0, 0.0},
      {"bunge_shot", 1, 50.0 / 7.5, "", "", 0.0, 25.0},
      {"power_up", 1, 20.0, "", "", 30.0, 0.0},
      {"change_wind", 1, 20.0, "", "turn_wind", 0.0, 0.0},
      {"energy_up_1", 1, 100.0 / 7.5, "", "heal", 0.0, 0.0},
  };
  ASSERT_EQ(items::DEFINITIONS().size(), items::ORDER.size());
  for (size_t i = 0; i < items::ORDER.size(); ++i) {
    const Case& c = kCases[i];
    SCOPED_TRACE(c.id);
    EXPECT_EQ(items::ORDER[i], c.id);
    EXPECT_TRUE(items::has_id(c.id));
    const ItemDefinition& row = items::definition(c.id);
    EXPECT_EQ(items::slots(c.id), c.slots);
    EXPECT_DOUBLE_EQ(items::delay(c.id), c.delay);
    EXPECT_EQ(row.shot, c.shot);
    EXPECT_EQ(row.effect, c.effect);
    EXPECT_DOUBLE_EQ(items::attack(c.id), c.attack);
    EXPECT_DOUBLE_EQ(items::dig(c.id), c.dig);
    EXPECT_FALSE(row.description.empty());
  }
  // Both items share the "second_volley" shot; the mixed flag alone tells the one that switches
  // weapon from the one that repeats it.
  EXPECT_TRUE(items::definition("dual_plus").mixed);
  EXPECT_FALSE(items::definition("dual").mixed);
  EXPECT_DOUBLE_EQ(items::definition("energy_up_2").heal_percent, 30.0);
  EXPECT_DOUBLE_EQ(items::definition("energy_up_1").heal_percent, 12.0);
  EXPECT_DOUBLE_EQ(items::definition("blood").health_cost, 8.0);
  EXPECT_EQ(items::definition("change_wind").wind_degrees, 180);
  // The description is a list of lines already broken for display, so the break is part of the
  // expected value.
  EXPECT_EQ(items::definition("change_wind").description,
            (Loadout{"Instantly changes the wind to it's opposite", "direction."}));
  EXPECT_EQ(items::color("change_wind"), items::BLUE);
  EXPECT_EQ(items::color("teleport"), items::PURPLE);
}

TEST(Items, UnknownIdsGiveNoBonus) {
  // Ids are case sensitive, so "Dual" is unknown. An unknown id still gets a definition, one with
  // blank effect and shot, which lets callers read its fields without asking has_id first.
  for (const char* id : {"", "Dual", "mega_shot"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(items::has_id(id));
    EXPECT_DOUBLE_EQ(items::attack(id), 0.0);
    EXPECT_DOUBLE_EQ(items::dig(id), 0.0);
    EXPECT_TRUE(items::definition(id).effect.empty());
    EXPECT_TRUE(items::definition(id).shot.empty());
  }
}

TEST(Items, DelayTakesTheItemDelayPointsWithTheNativeTruncation) {
  // 600 x (1 - 0.33) lands just below 402 in reals and keeps 401 native units.
  EXPECT_DOUBLE_EQ(items::delay("dual", 33), 401.0 / 7.5);
  // Negative points lengthen the delay: 600 x 1.1 = 660 units.
  EXPECT_DOUBLE_EQ(items::delay("dual", -10), 660.0 / 7.5);
}

TEST(Items, Sanitize) {
  struct Case { const char* name; Loadout in, want; };
  // Items are taken in order while they fit into six slots. In the third case dual, thunder and
  // power_up use 2 + 2 + 1 = 5, teleport would make 7 and is skipped, and blood fills the sixth:
  // an item that does not fit does not end the walk.
  const Case kCases[] = {
      {"fourth_item_does_not_fit", {"dual", "thunder", "teleport", "blood"}, {"dual", "thunder", "teleport"}},
      {"full_after_three_two_slot_items", {"dual", "thunder", "teleport", "dual", "blood"},
       {"dual", "thunder", "teleport"}},
      {"a_later_smaller_item_still_fits", {"dual", "thunder", "power_up", "teleport", "blood"},
       {"dual", "thunder", "power_up", "blood"}},
      {"unknown_ids_are_dropped", {"dual", "nuke", "", "DUAL", "blood"}, {"dual", "blood"}},
      {"repeats_are_kept", {"blood", "blood", "blood"}, {"blood", "blood", "blood"}},
      {"empty", {}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(items::sanitize(c.in), c.want);
    EXPECT_LE(items::used_slots(items::sanitize(c.in)), items::MAX_SLOTS);
  }
  const Loadout standard(items::DEFAULT_LOADOUT.begin(), items::DEFAULT_LOADOUT.end());
  // The default loadout must pass through unchanged and fill every slot, so a change in slot costs
  // that breaks it shows up here.
  EXPECT_EQ(items::sanitize(standard), standard);
  EXPECT_EQ(items::used_slots(standard), items::MAX_SLOTS);
  // A stored loadout may hold anything: only known id strings are taken.
  const engine::List stored{"dual", int64_t{3}, engine::Value(), 2.5, "power_up", engine::List{"blood"}, "x"};
  // The nested list is dropped as a whole; the "blood" inside it is not lifted out.
  EXPECT_EQ(items::sanitize(stored), (Loadout{"dual", "power_up"}));
}
