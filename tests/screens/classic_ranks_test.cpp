/*
 * Checks which values count as rank codes: whole numbers from -4 to 20 are kept, and every other
 * value in the table becomes Chick.
 */
#include "screens/classic_ranks.hpp"

#include <limits>

#include <gtest/gtest.h>

namespace {

using engine::Value;

struct RankCase {
  const char* name;
  Value value;
  int64_t want;
};

TEST(ClassicRanks, NormalizeKeepsWholeCodesInRangeAndGivesChickOtherwise) {
  // 3.5 isn't rounded, "3" isn't parsed and true isn't read as 1. Infinity, NaN and 1e300 have to
  // be turned away before any cast to int64_t, which is undefined for a real outside its range.
  const RankCase cases[] = {
      {"gm", Value(20), classic_ranks::GM},
      {"lowest", Value(-4), -4},
      {"whole real", Value(3.0), 3},
      {"above", Value(21), classic_ranks::CHICK},
      {"below", Value(-5), classic_ranks::CHICK},
      {"fraction", Value(3.5), classic_ranks::CHICK},
      {"text", Value("3"), classic_ranks::CHICK},
      {"infinity", Value(std::numeric_limits<double>::infinity()), classic_ranks::CHICK},
      {"nan", Value(std::numeric_limits<double>::quiet_NaN()), classic_ranks::CHICK},
      {"boolean", Value(true), classic_ranks::CHICK},
      {"none", Value(), classic_ranks::CHICK},
      {"huge real", Value(1e300), classic_ranks::CHICK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(classic_ranks::normalize(c.value), c.want);
    EXPECT_EQ(classic_ranks::valid(c.value), c.want != classic_ranks::CHICK) << "no case holds 19 itself";
  }
  EXPECT_EQ(classic_ranks::GM, 20);
  EXPECT_EQ(classic_ranks::CHICK, 19);
}

}  // namespace
