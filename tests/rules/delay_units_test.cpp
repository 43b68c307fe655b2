/*
 * Checks that a cost loses its percent reduction, is cut to a whole number and is then divided by
 * 7.5.
 */
#include "rules/delay_units.hpp"

#include <gtest/gtest.h>

namespace {

struct FromOriginalCase {
  const char* name;
  int64_t cost;
  // Percent points: 10 takes 770 down to 693, while -10 takes 600 up to 660, hence 88.
  int64_t reduction;
  double want;
};

// The product is truncated in 64-bit reals, so 1300 x 0.7 and 600 x 0.67 lose a native unit.
constexpr FromOriginalCase kFromOriginal[] = {
    {"plain", 750, 0, 100.0},
    {"thirds", 770, 0, 770 / 7.5},
    {"ten_points", 770, 10, 693 / 7.5},
    {"thirty_points_loses_a_unit", 1300, 30, 909 / 7.5},
    {"thirty_three_points_loses_a_unit", 600, 33, 401 / 7.5},
    {"negative_points_raise", 600, -10, 88.0},
    {"item_cost", 150, 0, 20.0},
    {"zero_cost", 0, 25, 0.0},
};

TEST(DelayUnits, FromOriginal) {
  for (const auto& c : kFromOriginal) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(delay_units::from_original(c.cost, c.reduction), c.want);
  }
  // Exact equality, stricter than the rounding tolerance of EXPECT_DOUBLE_EQ above.
  EXPECT_EQ(delay_units::from_original(1300, 30), 121.2);
}

}  // namespace
