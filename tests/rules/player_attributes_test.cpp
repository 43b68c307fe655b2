/*
 * Checks the arithmetic of attribute points: the budget a level grants, the two treatments of a
 * list of values, one that judges it (valid) and one that repairs it (sanitize), the sum with
 * equipment bonuses, and the percent formulas. Lists may hold whole numbers, reals, text or
 * booleans, so the tables mix kinds to show what counts as a number. The functions under test take
 * plain values and return results, so no test depends on another.
 */
#include "rules/player_attributes.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace pa = player_attributes;
using engine::List;
using engine::Value;

namespace {

List ints(std::initializer_list<int64_t> values) {
  List out;
  for (int64_t v : values) out.emplace_back(v);
  return out;
}

}  // namespace

TEST(PlayerAttributes, BudgetGrowsTenPerLevelUpToTheCap) {
  struct Case { int64_t level, want; };
  // Each level above 1 adds 10 points: level 18 gives 17 x 10 = 170. Level 19 reaches 180, where
  // level 25 stays too.
  constexpr Case kCases[] = {{-3, 0}, {0, 0}, {1, 0}, {2, 10}, {18, 170}, {19, 180}, {25, 180}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(pa::budget(c.level), c.want);
  }
}

TEST(PlayerAttributes, ValidAcceptsOnlyEightWholePointsWithinTheBudget) {
  struct Case { const char* name; List values; int64_t level; bool want; };
  // A real passes when it holds a whole number, so 2.0 is accepted and 2.5 is not. The full budget
  // is 50 + 50 + 50 + 30 = 180, and one point more fails.
  const Case kCases[] = {
      {"all_zero", ints({0, 0, 0, 0, 0, 0, 0, 0}), 1, true},
      {"full_budget", ints({50, 50, 50, 30, 0, 0, 0, 0}), 19, true},
      {"seven", ints({0, 0, 0, 0, 0, 0, 0}), 19, false},
      {"nine", ints({0, 0, 0, 0, 0, 0, 0, 0, 0}), 19, false},
      {"fraction", List{Value(2.5), 0, 0, 0, 0, 0, 0, 0}, 19, false},
      {"whole_real", List{Value(2.0), 0, 0, 0, 0, 0, 0, 0}, 19, true},
      {"above_fifty", ints({51, 0, 0, 0, 0, 0, 0, 0}), 19, false},
      {"negative", ints({-1, 0, 0, 0, 0, 0, 0, 0}), 19, false},
      {"sum_181", ints({50, 50, 50, 31, 0, 0, 0, 0}), 19, false},
      {"over_level_budget", ints({11, 0, 0, 0, 0, 0, 0, 0}), 2, false},
      {"text", List{Value("5"), 0, 0, 0, 0, 0, 0, 0}, 19, false},
      {"infinite", List{Value(std::numeric_limits<double>::infinity()), 0, 0, 0, 0, 0, 0, 0}, 19, false},
      {"huge", List{Value(1e300), 0, 0, 0, 0, 0, 0, 0}, 19, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pa::valid(c.values, c.level), c.want);
  }
}

TEST(PlayerAttributes, SanitizeSpendsTheBudgetInIndexOrder) {
  struct Case { const char* name; List values; int64_t level; pa::Points want; };
  // An entry is cut to 0..50, then to what the earlier ones left: at level 2 the budget is 10, so
  // {8, 8} becomes {8, 2}. Missing entries are 0.
  const Case kCases[] = {
      {"budget_runs_out", ints({50, 50, 50, 50}), 19, {50, 50, 50, 30, 0, 0, 0, 0}},
      {"negative_and_fraction", List{Value(int64_t{-5}), Value(3.9)}, 19, {0, 3, 0, 0, 0, 0, 0, 0}},
      {"non_numbers_count_zero", List{Value("x"), Value(true), Value(7)}, 19, {0, 0, 7, 0, 0, 0, 0, 0}},
      {"nan", List{Value(std::nan(""))}, 19, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"low_level", ints({8, 8}), 2, {8, 2, 0, 0, 0, 0, 0, 0}},
      {"extra_entries_ignored", ints({1, 1, 1, 1, 1, 1, 1, 1, 40}), 19, {1, 1, 1, 1, 1, 1, 1, 1}},
      {"huge_values_clamp_to_the_ends",
       List{Value(1e300), Value(-1e300), Value(std::numeric_limits<int64_t>::max()), Value(1e19)}, 19,
       {50, 0, 50, 50, 0, 0, 0, 0}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pa::sanitize(c.values, c.level), c.want);
  }
}

TEST(PlayerAttributes, EquipmentBonusesAreClampedPerIndex) {
  EXPECT_EQ(pa::with_equipment(ints({50, 0, 3}), ints({10, -60, 2})),
            (pa::Points{50, -50, 5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(pa::with_equipment(List{}, List{Value(4.7), Value("x")}), (pa::Points{4, 0, 0, 0, 0, 0, 0, 0}));
  // A plain int64 sum of this value with itself would overflow, yet the clamped 50 is expected.
  const int64_t most = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(pa::with_equipment(List{Value(most), Value(1e300), Value(-1e19)}, List{Value(most), Value(-3), Value(5)}),
            (pa::Points{50, 50, -50, 0, 0, 0, 0, 0}));
}

TEST(PlayerAttributes, PercentFormulas) {
  // The percents are joined before they apply: 100 x (100 + 20 - 30) / 100 = 90, while one after
  // the other would give 84.
  EXPECT_EQ(pa::damage(100, 20, 30), 90);
  EXPECT_EQ(pa::damage(100, 0, 150), 0);
  EXPECT_EQ(pa::damage(333, 10, 0), 366);
  EXPECT_EQ(pa::health(1100, 10), 1210);
  EXPECT_EQ(pa::heal(10, 10), 11);
  EXPECT_EQ(pa::heal(30, -50), 15);
  EXPECT_DOUBLE_EQ(pa::crater(30.0, 45), 30.0 * 1.45);
}

TEST(PlayerAttributes, PointsNeedExactlyEightEntries) {
  const std::vector<int64_t> seven{1, 2, 3, 4, 5, 6, 7};
  const std::vector<int64_t> eight{1, 2, 3, 4, 5, 6, 7, 8};
  for (int i = 0; i < pa::COUNT; ++i) {
    // Seven entries read as 0 even at the indices they have.
    EXPECT_EQ(pa::points(seven, i), 0);
    EXPECT_EQ(pa::points(eight, i), i + 1);
  }
}
