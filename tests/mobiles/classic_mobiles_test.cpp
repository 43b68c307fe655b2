/*
 * Checks the table of mobile definitions for its ids and sizes, and the step that turns a weapon
 * row into launch entries.
 */
#include "mobiles/classic_mobiles.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ClassicMobiles, DefinitionsCoverIdsFourToSixteen) {
  const auto all = classic_mobiles::definitions();
  ASSERT_EQ(all.size(), 13u);
  // Counts up with the entries, so the ids must come in ascending order without a gap: thirteen
  // from 4 end at 16.
  int64_t want = 4;
  for (const auto& [id, d] : all) {
    EXPECT_EQ(id, want++);
    EXPECT_EQ(d.weapons.size(), 3u) << d.name;
    EXPECT_EQ(d.aim_limits.size(), 3u) << d.name;
  }
}

TEST(ClassicMobiles, EmissionCopiesTheShellsWithTheRowsFlight) {
  WeaponRules rules;
  rules.flight = "rorero_wave";
  rules.shells.resize(2);
  rules.shells[1].wave_phase = 180;
  const auto entries = classic_mobiles::emission(rules);
  ASSERT_EQ(entries.size(), 2u);
  // The flight is named once on the row and written into each copied entry.
  EXPECT_EQ(entries[0].flight, "rorero_wave");
  EXPECT_EQ(entries[1].wave_phase, 180);
  EXPECT_EQ(rules.shells[0].flight, "") << "the row's own list is left unchanged";
}

TEST(ClassicMobiles, ARowWithoutShellsGivesOnePlainEntry) {
  WeaponRules rules;
  // The count has no effect here: five still gives a single default entry.
  rules.count = 5;
  const auto entries = classic_mobiles::emission(rules);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0], EmissionEntry{});
}

}  // namespace
