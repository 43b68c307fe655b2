/*
 * Feeds hand-made match events to the Roza and Serpo spark generators and compares the resulting
 * sparks with exact expected values. An event passes through accept, which draws from a seeded
 * random state and appends particles; sync then moves the clock on, ageing sparks and dropping old
 * ones; draw turns the remaining sparks into quads in the generator's own draw list. Both
 * generators share one random function but keep separate states, so the number of values drawn
 * matters as much as the sparks: one draw too many or too few shifts every later spark.
 */
#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "art/roza_spark_art.hpp"
#include "art/roza_sparks.hpp"
#include "art/serpo_sparks.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/match_event.hpp"
#include "weather_view_fixture.hpp"

namespace spark_art_test {
namespace {

using engine::List;
using engine::Vec2;
using engine::Vec2i;

List ints(std::initializer_list<int64_t> values) {
  List out;
  for (const int64_t v : values) out.emplace_back(v);
  return out;
}

// A sample is four integers: x, y and two that steer the spark. With 100 and 0 in those places a
// force spark appears; 0 and 1 give an electric miss.
MatchEvent roza_event(int64_t tick, std::initializer_list<int64_t> samples) {
  return match_event::make("roza_spark_samples", {{"tick", tick}, {"samples", ints(samples)}});
}

// The key names the shell whose counter is used, and first restarts that counter.
MatchEvent serpo_event(int64_t tick, bool first, Vec2i from, Vec2i to, const char* key = "0:0") {
  return match_event::make("serpo_spark_sweep", {{"tick", tick},
                                                 {"key", key},
                                                 {"first", first},
                                                 {"from", ints({from.x, from.y})},
                                                 {"to", ints({to.x, to.y})}});
}

// How many values a generator in this state has drawn since the seed.
int draws_since(uint32_t seed, uint32_t state) {
  // The seed is a by-value copy that is advanced until it meets the state. Equal states count as 0
  // draws, and a state not met within 100 comparisons gives -1, which no expected count can match.
  for (int n = 0; n < 100; ++n) {
    if (seed == state) return n;
    roza_spark_art::_rand(seed);
  }
  return -1;
}

class SparkArt : public WeatherViewFixture {
 protected:
  // The tables are loaded once and reused by later tests. A failed assertion here keeps the test
  // body from running without them.
  void SetUp() override { ASSERT_TRUE(classic_ballistics::tables_loaded() || classic_ballistics::warmup().ok); }
};

TEST_F(SparkArt, TheSharedGeneratorGivesTheNativeSequenceForBothSeeds) {
  struct Case {
    uint32_t seed;
    std::array<int64_t, 5> first;
  };
  const Case cases[] = {{4242, {13891, 22171, 8669, 6693, 17999}}, {1414, {4656, 1614, 17048, 14778, 11903}}};
  // The state is passed by reference and advanced by the call, so the five values have to be read
  // in order.
  for (const Case& c : cases) {
    uint32_t state = c.seed;
    for (const int64_t want : c.first) EXPECT_EQ(roza_spark_art::_rand(state), want) << c.seed;
  }
}

TEST_F(SparkArt, RozaThrowsAForceSparkFromTheFirstRollAndDrawsFourValues) {
  RozaSparks sparks;
  sparks.reset();
  sparks.sync(7);
  // The event belongs to the current tick, yet the spark already has tick 1 and has turned by one
  // degree, from 213 to 214. The angle 213 is what 6693, the fourth value after seed 4242, leaves
  // modulo 360.
  sparks.accept(roza_event(7, {100, 200, 100, 0}));
  ASSERT_EQ(sparks.particles.size(), 1u);
  const RozaSpark& spark = sparks.particles[0];
  EXPECT_EQ(spark.kind, "force");
  EXPECT_EQ(spark.position, (Vec2i{106, 207}));
  EXPECT_EQ(spark.initial_angle, 213);
  EXPECT_EQ(spark.tick, 1);
  EXPECT_EQ(spark.angle, 214);
  EXPECT_EQ(draws_since(RozaSparks::DEFAULT_SEED, sparks.random_state), 4);
}

TEST_F(SparkArt, RozaElectricMissDrawsThreeValuesAndSparksNothing) {
  RozaSparks sparks;
  sparks.reset();
  sparks.accept(roza_event(0, {100, 200, 0, 1}));
  EXPECT_TRUE(sparks.particles.empty());
  // A miss still uses up its values. Skipping them would change the sparks that follow.
  EXPECT_EQ(draws_since(RozaSparks::DEFAULT_SEED, sparks.random_state), 3);
}

TEST_F(SparkArt, ASerpoSweepOfOnePointThrowsTheThreeNativeSparks) {
  SerpoSparks sparks;
  sparks.reset();
  sparks.accept(serpo_event(0, true, {100, 100}, {100, 100}));
  ASSERT_EQ(sparks.particles.size(), 3u);
  // The last three numbers of each spark are its initial angle, tick and current angle. Serpo
  // sparks turn six degrees in a step, 18 to 24, where Roza's turn one. The first angle is again a
  // fourth value modulo 360: 14778 after seed 1414 leaves 18.
  const std::array<SerpoSpark, 3> want{{{{99, 98}, 0, 18, 1, 24}, {{104, 102}, 0, 193, 1, 199}, {{102, 103}, 0, 91, 1, 97}}};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(sparks.particles[i], want[i]) << i;
}

// The longer axis advances by 8 and the other follows the slope. From (0, 0) to (20, 5) the
// samples stop at x 16, because 24 would pass the end. At x 8 the line is at y 2 and the sample at
// 3. Mirrored, the line is at -2 but the sample at -4, so negating the input does not simply
// negate the result.
TEST_F(SparkArt, SerpoSamplesWalkEightPixelStridesWithTheMinorAxisAhead) {
  struct Case {
    Vec2i from, to;
    std::vector<Vec2i> want;
  };
  const Case cases[] = {
      {{0, 0}, {20, 5}, {{0, 1}, {8, 3}, {16, 5}}},
      {{0, 0}, {-20, -5}, {{0, -2}, {-8, -4}, {-16, -6}}},
      {{100, 50}, {97, 90}, {{99, 50}, {98, 58}, {98, 66}, {97, 74}, {97, 82}, {96, 90}}},
  };
  for (const Case& c : cases) EXPECT_EQ(SerpoSparks::samples(c.from, c.to), c.want);
  // Far out, x 65536 leaves 32 bits; the walk still lands on the line.
  const std::vector<Vec2i> far = SerpoSparks::samples({40000, 40000}, {40016, 40004});
  // 40000 x 65536 is 2,621,440,000, above the signed 32-bit limit of 2,147,483,647. The last
  // sample is still just one pixel ahead of the line's 40004.
  ASSERT_EQ(far.size(), 3u);
  EXPECT_EQ(far.back(), (Vec2i{40016, 40005}));
}

TEST_F(SparkArt, SerpoCountersLetThreeOfEverySixPointsOfAShellEmit) {
  SerpoSparks sparks;
  sparks.reset();
  // Seven points along x; the key's counter runs across the next event of the same shell.
  sparks.accept(serpo_event(0, true, {0, 0}, {48, 0}));
  // The counter runs modulo 6: x from 0 to 48 in steps of 8 makes seven points, which leaves 1.
  // The next event adds two points, 48 and 56, so the shared end point is counted again and the
  // counter reaches 3. The restart then gives 1, not 4.
  EXPECT_EQ(sparks.counters.at("0:0"), 1);
  sparks.accept(serpo_event(0, false, {48, 0}, {56, 0}));
  EXPECT_EQ(sparks.counters.at("0:0"), 3);
  sparks.accept(serpo_event(0, true, {0, 0}, {0, 0}));
  EXPECT_EQ(sparks.counters.at("0:0"), 1);
}

TEST_F(SparkArt, SizesShrinkWithAgeForBothKinds) {
  struct Case {
    int64_t age, serpo, roza;
  };
  for (const Case c : {Case{1, 24, 30}, Case{15, 1, 2}}) {
    SCOPED_TRACE(c.age);
    const SerpoSpark serpo{{40, 50}, 0, 0, c.age, 33};
    const RozaSpark roza{"force", {40, 50}, 0, 0, c.age, 33};
    // The integer division comes before the cast on purpose: each atlas cell serves two ages, so
    // age 1 uses cell 0 and age 15 uses cell 7.
    const double u = static_cast<double>(c.age / 2) * roza_spark_art::CELL;
    // Alpha falls from 239 at age 1 to 15 at age 15. At 16 it would be -1, and there no quad is
    // made at all.
    const auto alpha = 255 - 16 * c.age;
    EXPECT_EQ(SerpoSparks::quad(serpo)->points,
              roza_spark_art::native_quad({40, 50}, 33, c.serpo, u, SerpoSparks::ROW, alpha).points);
    EXPECT_EQ(roza_spark_art::quad(roza)->points, roza_spark_art::native_quad({40, 50}, 33, c.roza, u, 0.25, alpha).points);
  }
  EXPECT_FALSE(SerpoSparks::quad({{0, 0}, 0, 0, 16, 0}));
  EXPECT_FALSE(roza_spark_art::quad({"force", {0, 0}, 0, 0, 16, 0}));
  EXPECT_FALSE(roza_spark_art::quad({"smoke", {0, 0}, 0, 0, 1, 0}));
}

TEST_F(SparkArt, TheNativeSquareHasItsCornersAtTheNativePoints) {
  const SparkQuad quad = roza_spark_art::native_quad({100, 200}, 0, 30, 0.125, 0.25, 255);
  // A size of 30 reaches 15 px before the centre but only 14 past it, 85 to 114 across, so the
  // side measures 29. The turned square below has the same side.
  const std::array<Vec2, 4> want{{{85, 185}, {114, 185}, {114, 214}, {85, 214}}};
  EXPECT_EQ(quad.points, want);
  const std::array<Vec2, 4> uv{{{0.125f, 0.25f}, {0.25f, 0.25f}, {0.25f, 0.375f}, {0.125f, 0.375f}}};
  EXPECT_EQ(quad.uv, uv);
  EXPECT_EQ(quad.color.a, 1.0f);
  // A turned square keeps its centre and its side.
  const SparkQuad turned = roza_spark_art::native_quad({100, 200}, 30, 30, 0.0, 0.25, 128);
  const Vec2 side = turned.points[1] - turned.points[0];
  EXPECT_NEAR(std::hypot(side.x, side.y), 29.0, 1e-3);
  EXPECT_NEAR(turned.color.a, 128.0 / 255.0, 1e-6);
}

TEST_F(SparkArt, SyncRemovesSparksFifteenStepsAfterTheirBirth) {
  RozaSparks roza;
  roza.reset();
  roza.accept(roza_event(0, {100, 200, 100, 0}));
  SerpoSparks serpo;
  serpo.reset();
  serpo.accept(serpo_event(0, true, {100, 100}, {100, 100}));
  // A spark born at tick 0 has age 15 at clock 14, its last visible step. One tick later it would
  // be 16, so it is removed.
  roza.sync(14);
  serpo.sync(14);
  EXPECT_EQ(roza.particles.size(), 1u);
  EXPECT_EQ(roza.particles[0].tick, 15);
  EXPECT_EQ(serpo.particles.size(), 3u);
  roza.sync(15);
  serpo.sync(15);
  EXPECT_TRUE(roza.particles.empty());
  EXPECT_TRUE(serpo.particles.empty());
}

TEST_F(SparkArt, AnOldEventStillDrawsItsValuesButAddsNoSpark) {
  RozaSparks sparks;
  sparks.reset();
  // By clock 40 a spark from tick 10 has long outlived its 15 steps. The four values are drawn
  // regardless, so the random state depends on the events accepted and not on how late they
  // arrive.
  sparks.sync(40);
  sparks.accept(roza_event(10, {100, 200, 100, 0}));
  EXPECT_TRUE(sparks.particles.empty());
  EXPECT_EQ(draws_since(RozaSparks::DEFAULT_SEED, sparks.random_state), 4);
}

TEST_F(SparkArt, EachGeneratorDrawsOneArrayIntoItsOwnListForceBeforeElectric) {
  RozaSparks roza;
  SerpoSparks serpo;
  roza.reset();
  serpo.reset();
  // Nothing yet and no list: nothing is made.
  frame([&](engine::Canvas& c) {
    roza.draw(c, {});
    serpo.draw(c, {});
  });
  EXPECT_TRUE(roza.canvases().canvases().empty());
  // An electric spark first in the list, a force spark after it: force is drawn first.
  roza.particles.push_back({"electricity", {50, 60}, 0, 0, 1, 6});
  // The particles are pushed directly, which fixes their kinds and order without using random
  // values.
  roza.particles.push_back({"force", {10, 20}, 0, 0, 1, 1});
  serpo.accept(serpo_event(0, true, {100, 100}, {100, 100}));
  frame([&](engine::Canvas& c) {
    roza.draw(c, {5, 5});
    serpo.draw(c, {});
  });
  const auto roza_list = listed(RozaSparks::DRAW_INDEX);
  const auto serpo_list = listed(SerpoSparks::DRAW_INDEX);
  ASSERT_EQ(roza_list.size(), 1u);
  ASSERT_EQ(serpo_list.size(), 1u);
  EXPECT_EQ(roza_list[0].blend, engine::BlendMode::add);
  // A quad takes six indices and four vertices: two Roza sparks make 12 indices, three Serpo
  // sparks 18, and the second quad starts at vertex 4.
  EXPECT_EQ(roza_list[0].index_count, 12u);
  EXPECT_EQ(serpo_list[0].index_count, 18u);
  const auto v = vertices(roza_list[0]);
  EXPECT_FLOAT_EQ(v[0].uv.y, 0.25f);  // force row
  EXPECT_FLOAT_EQ(v[4].uv.y, 0.375f);
  // With the sparks gone the list empties but stays.
  roza.particles.clear();
  // The draw call is still needed when there are no sparks, since it is what clears the previous
  // frame's array from the list.
  frame([&](engine::Canvas& c) { roza.draw(c, {}); });
  EXPECT_TRUE(listed(RozaSparks::DRAW_INDEX).empty());
  EXPECT_EQ(roza.canvases().canvases().size(), 1u);
}

}  // namespace

}  // namespace spark_art_test
