/*
 * Pins down the random generator's sequence, its seeding and state handling, and the bounds of its
 * ranged draws. The helper pulls raw words from a generator passed by reference, so successive
 * calls continue one sequence. Seeds are fixed throughout, which makes each result repeatable,
 * including the check that small ranges get fully covered.
 */
#include "engine/core/rng.hpp"

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<uint32_t> draws(engine::Rng& rng, int count) {
  std::vector<uint32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(rng.randi());
  return out;
}

TEST(Rng, SameSeedSameSequence) {
  engine::Rng a(12345);
  engine::Rng b(12345);
  EXPECT_EQ(draws(a, 64), draws(b, 64));
  engine::Rng c(12346);
  engine::Rng d(12345);
  EXPECT_NE(draws(c, 8), draws(d, 8));

  // Reseeding restarts the sequence; the saved state resumes it.
  engine::Rng e(7);
  const auto first = draws(e, 4);
  const uint64_t saved = e.state();
  const auto next = draws(e, 4);
  e.seed(7);
  EXPECT_EQ(draws(e, 4), first);
  // Restoring the state moves the position only: the seed reported afterwards is still 7.
  e.set_state(saved);
  EXPECT_EQ(draws(e, 4), next);
  EXPECT_EQ(e.get_seed(), 7u);
}

// The generator is PCG32 (XSH-RR over the 64-bit LCG, seeded as the reference does with this
// stream's increment): a match replays only while these words stay the same on every build.
TEST(Rng, DrawsThePcg32Sequence) {
  struct Case {
    uint64_t seed;
    std::vector<uint32_t> words;
  };
  const Case cases[] = {
      {42, {0xc2f57bd6u, 0x6b07c4a9u, 0x72b7b29bu, 0x44215383u, 0xf5af5eadu, 0x68beb632u}},
      {0, {0xe823a24eu, 0x7a7ecbd9u, 0x89fd6c06u}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    engine::Rng rng(c.seed);
    EXPECT_EQ(draws(rng, static_cast<int>(c.words.size())), c.words);
  }
}

// Bounds may come in either order and both ends can be drawn. The widest case spans 2^64 values, a
// count that wraps to 0 in 64 bits, and the 2^40 case needs more than one 32-bit word can cover.
TEST(Rng, RandiRangeIsInclusiveInEitherOrder) {
  struct Case {
    const char* name;
    int64_t from, to, low, high;
    bool every_value_seen;
  };
  constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
  constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
  const Case cases[] = {
      {"small", 1, 3, 1, 3, true},
      {"reversed", 3, 1, 1, 3, true},
      {"negative", -2, 2, -2, 2, true},
      {"single", 5, 5, 5, 5, true},
      {"widest", MIN, MAX, MIN, MAX, false},
      {"wider than 32 bits", 0, int64_t{1} << 40, 0, int64_t{1} << 40, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Rng rng(99);
    std::set<int64_t> seen;
    for (int i = 0; i < 400; ++i) {
      const int64_t v = rng.randi_range(c.from, c.to);
      EXPECT_GE(v, c.low);
      EXPECT_LE(v, c.high);
      seen.insert(v);
    }
    if (c.every_value_seen) {
      // The count is computed only for the small ranges, since high - low + 1 would overflow
      // int64_t for the widest one. For -2 to 2 it gives 5, which 400 draws must all hit.
      EXPECT_EQ(seen.size(), static_cast<size_t>(c.high - c.low + 1));
    }
  }
}

TEST(Rng, RealsStayInRange) {
  engine::Rng rng(3);
  for (int i = 0; i < 1000; ++i) {
    const float f = rng.randf();
    EXPECT_GE(f, 0.0f);
    // The upper end is inclusive, so callers scaling randf() to an index must allow for exactly
    // 1.0.
    EXPECT_LE(f, 1.0f);
    const float g = rng.randf_range(-2.0f, 3.0f);
    EXPECT_GE(g, -2.0f);
    EXPECT_LE(g, 3.0f);
  }
}

}  // namespace
