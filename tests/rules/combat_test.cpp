/*
 * Checks the geometry and arithmetic under a shot: launch angle, flight position, where a segment
 * meets a tilted box, a mobile or the ground, and how blast damage falls with distance. The pure
 * functions run through tables of worked results, while the trace tests build tiny worlds from two
 * helpers, one placing a mobile and one filling a single terrain cell. Hits on boxes are given as
 * a fraction of the segment, 0 at its start and 1 at its end. Terrain cells are written first and
 * masks_changed is called before a trace reads them.
 */
#include "rules/combat.hpp"

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "rules/actor_state.hpp"
#include "rules/terrain.hpp"

using combat::TiltedBox;
using engine::Vec2;

namespace {

// What segment_box returns for a miss. Infinity is greater than any real fraction, so a miss loses
// every nearest-hit comparison without a separate flag.
constexpr double kMiss = std::numeric_limits<double>::infinity();

}  // namespace

// Facing left takes the angle from 180, then the tilt is subtracted in degrees: 0.1 radians is
// about 5.73, so 135 becomes 129.27 and 45 becomes 39.27. The result is cut toward zero, not
// floored, which is why -2.5 gives -2 and not -3.
TEST(Combat, LaunchThetaMirrorsWithFacingAndTurnsWithTilt) {
  struct Case { const char* name; double angle; int64_t facing; double rotation; int64_t want; };
  constexpr Case kCases[] = {
      {"right_flat", 45.0, 1, 0.0, 45},
      {"left_flat", 45.0, -1, 0.0, 135},
      {"left_tilted", 45.0, -1, 0.1, 129},
      {"right_tilted", 45.0, 1, 0.1, 39},
      {"fraction_truncates", 41.3, 1, 0.0, 41},
      {"negative_truncates_to_zero", 0.0, 1, 2.5 * std::numbers::pi / 180.0, -2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(combat::launch_theta(c.angle, c.facing, c.rotation), c.want);
  }
}

TEST(Combat, SegmentBoxSlabTest) {
  // Centre and full size, so the box spans x 90..110 and y 95..105. Going from x 80 to 120 at y 95
  // meets the side after 10 of 40 px, giving 0.25, and the drop from y 80 to 100 meets the top
  // after 15 of 20, giving 0.75.
  const TiltedBox box{{100.0f, 100.0f}, {20.0f, 10.0f}, 0.0};
  struct Case { const char* name; Vec2 from, to; double want; };
  const Case kCases[] = {
      {"enters_left_side", {80, 100}, {100, 100}, 0.5},
      {"starts_inside", {100, 100}, {200, 100}, 0.0},
      {"misses_above", {80, 90}, {120, 90}, kMiss},
      {"on_top_edge_counts_inside", {80, 95}, {120, 95}, 0.25},
      {"stops_short", {60, 100}, {85, 100}, kMiss},
      {"behind_start", {120, 100}, {140, 100}, kMiss},
      {"vertical_drop", {100, 80}, {100, 100}, 0.75},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(combat::segment_box(c.from, c.to, box), c.want);
  }
}

TEST(Combat, SegmentBoxTurnsWithTheTilt) {
  // A tall thin box turned a quarter turn lies across the horizontal path.
  const TiltedBox upright{{0.0f, 0.0f}, {2.0f, 40.0f}, 0.0};
  // After the quarter turn the box spans only y -1..1, so a path at y = 15 passes it by. Upright,
  // its left side is at x = -1, 9 px into a 20 px path, hence 0.45.
  const TiltedBox turned{{0.0f, 0.0f}, {2.0f, 40.0f}, std::numbers::pi / 2.0};
  const Vec2 from{-10.0f, 15.0f};
  const Vec2 to{10.0f, 15.0f};
  EXPECT_NEAR(combat::segment_box(from, to, upright), 0.45, 1e-9);
  EXPECT_EQ(combat::segment_box(from, to, turned), kMiss);
}

TEST(Combat, BoxGapIsZeroInsideAndEuclideanOutside) {
  const TiltedBox box{{0.0f, 0.0f}, {20.0f, 10.0f}, 0.0};
  EXPECT_DOUBLE_EQ(combat::box_gap({3.0f, 2.0f}, box), 0.0);
  EXPECT_DOUBLE_EQ(combat::box_gap({10.0f, 5.0f}, box), 0.0);
  EXPECT_DOUBLE_EQ(combat::box_gap({13.0f, 0.0f}, box), 3.0);
  // The point is 3 px past the right side and 4 px past the bottom, so the gap to the corner is 5.
  EXPECT_DOUBLE_EQ(combat::box_gap({13.0f, 9.0f}, box), 5.0);
  const TiltedBox turned{{0.0f, 0.0f}, {20.0f, 10.0f}, std::numbers::pi / 2.0};
  EXPECT_NEAR(combat::box_gap({0.0f, 13.0f}, turned), 3.0, 1e-5);
}

TEST(Combat, BlastDamageFallsOffWithTheCentreDistance) {
  struct Case { double distance, base, radius; int64_t want; };
  // Damage is base x radius / distance, with distances under 1 counted as 1 and the result
  // truncated: 100 x 10 / 7 = 142.86 gives 142. There is no cutoff here, as 60 with radius 30
  // still gives 100; the reach is tested by the caller, damage::blast.
  constexpr Case kCases[] = {{10, 200, 30, 600}, {30, 200, 30, 200}, {0.5, 200, 30, 6000},
                             {0.0, 200, 30, 6000}, {60, 200, 30, 100}, {7, 100, 10, 142}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(combat::blast_damage(c.distance, c.base, c.radius), c.want);
  }
}

TEST(Combat, ShooterIsIgnoredForTheFirstFifteenHundredths) {
  EXPECT_EQ(combat::ignored_shooter(0.0, 1), 1);
  EXPECT_EQ(combat::ignored_shooter(0.149, 0), 0);
  EXPECT_EQ(combat::ignored_shooter(0.15, 0), -1);
  // Summing steps of 0.05 gives a double just above 0.15, and the shooter must count as a target
  // from there on just as at 0.15 itself.
  EXPECT_EQ(combat::ignored_shooter(0.05 + 0.05 + 0.05, 0), -1);
}

TEST(Combat, SamplePositionWobblesAcrossTheFlight) {
  const Vec2 p{10.0f, 20.0f};
  EXPECT_EQ(combat::sample_position(p, {100.0f, 0.0f}, 0.3), p);
  // With no velocity there is no direction to wobble across, so the position must come back
  // unchanged even with an amplitude of 5.
  EXPECT_EQ(combat::sample_position(p, {0.0f, 0.0f}, 0.25, 5.0), p);
  const Vec2 q = combat::sample_position(p, {100.0f, 0.0f}, 0.25, 5.0);
  EXPECT_FLOAT_EQ(q.x, 10.0f);
  EXPECT_FLOAT_EQ(q.y, 25.0f);
  // A phase of pi flips the offset: the same instant that moved y from 20 to 25 now moves it to
  // 15.
  const Vec2 r = combat::sample_position(p, {100.0f, 0.0f}, 0.25, 5.0, std::numbers::pi);
  EXPECT_FLOAT_EQ(r.y, 15.0f);
}

namespace {

// Zar (box 46 x 30, centre 10 px below the position) whose box's left side is at x = left.
ActorState zar_with_left_side_at(float left, float y) {
  ActorState a;
  a.vehicle = 3;
  // Half the width of 46 is 23, and the 10 px offset is taken off so that the box's centre, not
  // the position, lies at y.
  a.pos = {left + 23.0f, y - 10.0f};
  a.hp = 100;
  return a;
}

// An empty procedural-sized grid with one solid cell.
std::unique_ptr<Terrain> one_cell(int64_t cx, int64_t cy) {
  auto t = std::make_unique<Terrain>();
  t->cells.assign(static_cast<size_t>(t->WIDTH * t->HEIGHT), 0);
  t->cells[static_cast<size_t>(cy * t->WIDTH + cx)] = 1;
  t->masks_changed();
  return t;
}

}  // namespace

// Ground hits carry actor -1 and no fraction, which is how a caller tells them from mobile hits.
TEST(Combat, TraceSegmentGivesTiesToTheGround) {
  // Cell (50, 50) covers x 100..101; the box's left side also lies at x = 100.
  const std::vector<ActorState> actors{zar_with_left_side_at(100.0f, 101.0f)};
  const Vec2 from{90.0f, 101.0f};
  const Vec2 to{110.0f, 101.0f};
  const auto tie = combat::trace_segment(from, to, *one_cell(50, 50), actors, -1);
  ASSERT_TRUE(tie.has_value());
  EXPECT_EQ(tie->actor, -1);
  EXPECT_EQ(tie->position, Vec2(100.0f, 101.0f));
  EXPECT_FALSE(tie->fraction.has_value());
  // Cell 51 starts at x = 102, 2 px behind the box's side, so the mobile is met first. Ignoring
  // actor 0 lets the same path run on to the ground.
  const auto mobile_first = combat::trace_segment(from, to, *one_cell(51, 50), actors, -1);
  ASSERT_TRUE(mobile_first.has_value());
  EXPECT_EQ(mobile_first->actor, 0);
  EXPECT_EQ(combat::trace_segment(from, to, *one_cell(51, 50), actors, 0)->actor, -1);
}

TEST(Combat, TraceActorsTakesTheNearestLiveBoxLowerIndexOnTies) {
  std::vector<ActorState> actors{zar_with_left_side_at(100.0f, 101.0f), zar_with_left_side_at(100.0f, 101.0f)};
  const Vec2 from{90.0f, 101.0f};
  const Vec2 to{110.0f, 101.0f};
  auto hit = combat::trace_actors(from, to, actors, -1);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->actor, 0);
  EXPECT_DOUBLE_EQ(*hit->fraction, 0.5);
  EXPECT_EQ(combat::trace_actors(from, to, actors, 0)->actor, 1);
  // Each mobile is ruled out for a different reason, no health or waiting in jewel mode, so both
  // conditions are needed to get an empty result.
  actors[0].hp = 0;
  actors[1].jewel_waiting = true;
  EXPECT_FALSE(combat::trace_actors(from, to, actors, -1).has_value());
}

TEST(Combat, BurrowExitFindsTheFirstFreeSample) {
  auto t = std::make_unique<Terrain>();
  t->cells.assign(static_cast<size_t>(t->WIDTH * t->HEIGHT), 0);
  for (int64_t y = 40; y < 60; ++y) t->cells[static_cast<size_t>(y * t->WIDTH + 10)] = 1;  // x 20..21, y 80..119
  t->masks_changed();
  EXPECT_FALSE(combat::burrow_exit(*t, {20.5f, 110.0f}, {20.5f, 90.0f}).has_value());
  const auto exit = combat::burrow_exit(*t, {20.5f, 84.0f}, {20.5f, 74.0f});
  ASSERT_TRUE(exit.has_value());
  EXPECT_DOUBLE_EQ(*exit->fraction, 0.5);  // 79.0 is the first free sample
  EXPECT_EQ(exit->position, Vec2(20.5f, 79.0f));
  // The start is inside the solid cell and the first 1 px step, to 79.5, is already above its top
  // at 80, so one step of ten gives 0.1.
  const auto at_once = combat::burrow_exit(*t, {20.5f, 80.5f}, {20.5f, 70.5f});
  ASSERT_TRUE(at_once.has_value());
  EXPECT_DOUBLE_EQ(*at_once->fraction, 0.1);
  // Each sample is from + (to - from) x i / steps, multiplied before it is divided: here the
  // fifth of nine samples is 75.4555588, where scaling by the fraction 5 / 9 gives 75.4555511.
  for (int64_t y = 38; y <= 40; ++y) t->cells[static_cast<size_t>(y * t->WIDTH + 10)] = 1;  // y 76..81
  t->masks_changed();
  // The 8.18 px path is cut into nine steps. The fourth sample, about 76.36, is still solid and
  // the fifth is the first above y 76.
  const auto ninth = combat::burrow_exit(*t, {20.5f, 80.0f}, {20.5f, 71.82f});
  ASSERT_TRUE(ninth.has_value());
  EXPECT_DOUBLE_EQ(*ninth->fraction, 5.0 / 9.0);
  EXPECT_EQ(ninth->position, Vec2(20.5f, 75.4555588f));
}

// A trace keeps each mobile's box while it stands still; after each change below the trace
// meets the box where the box worked out afresh says, never the box it kept.
TEST(Combat, TraceActorsFollowsAMobileThatMovesTurnsOrChangesVehicle) {
  // The second mobile stands beyond the path's end at x = 140, so only the first can be met. Its
  // changes add up from step to step until it is rebuilt.
  std::vector<ActorState> actors{zar_with_left_side_at(100.0f, 101.0f), zar_with_left_side_at(300.0f, 101.0f)};
  const Vec2 from{60.0f, 95.0f};
  const Vec2 to{140.0f, 99.0f};
  struct Step {
    const char* name;
    void (*change)(ActorState&);
  };
  const Step steps[] = {
      {"as it stands", [](ActorState&) {}},
      {"moved right", [](ActorState& a) { a.pos.x += 9.0f; }},
      {"tilted", [](ActorState& a) { a.tilt = 0.6; }},
      {"another vehicle", [](ActorState& a) { a.vehicle = 6; }},
      {"back where it was", [](ActorState& a) { a = zar_with_left_side_at(100.0f, 101.0f); }},
      {"moved out of the way", [](ActorState& a) { a.pos.y -= 80.0f; }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change(actors[0]);
    const double want = combat::segment_box(from, to, combat::body_box(actors[0]));
    const auto hit = combat::trace_actors(from, to, actors, -1);
    ASSERT_EQ(hit.has_value(), want != kMiss);
    if (want != kMiss) {
      // Compared exactly, since a box kept from an earlier step would give a slightly different
      // fraction that a tolerance might hide.
      EXPECT_EQ(*hit->fraction, want);
    }
  }
}
