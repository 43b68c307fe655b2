/*
 * Checks how the computer chooses a shot: begin_cpu_plan turns the mobile, picks a target and
 * draws a weapon, search_cpu_plan tries angles and powers and keeps the lowest score, and
 * finish_cpu_plan adds an error set by the difficulty and ends the plan. The search grids and the
 * score are also tested alone against worked values. Every plan carries a snapshot of the match
 * from begin to finish. Random draws come from the match's own generator, so their number and
 * order are part of what is checked.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "rules/actor_state.hpp"
#include "rules/aim_search_plan.hpp"
#include "rules/cpu_planner.hpp"
#include "rules/jewel_entity.hpp"
#include "rules/jewel_state.hpp"
#include "rules/match.hpp"
#include "rules/terrain.hpp"

namespace {

using engine::Vec2;

// Starts a match with the computer's vehicle and seed fixed, so the draws repeat from run to run.
// EXPECT is used because a gtest ASSERT can't stand in a function that returns a value.
std::unique_ptr<Match> computer_to_move(int64_t cpu_vehicle, int64_t seed = 3, std::string_view mode = "solo") {
  auto m = std::make_unique<Match>();
  EXPECT_TRUE(m->start(2, 1, seed, "davidi_town_a", "original", std::make_unique<Terrain>(), {}, {}, {}, Match::CPU,
                       cpu_vehicle, {}, mode));
  return m;
}

}  // namespace

TEST(CpuPlanner, CoarseAnglesStepFiveAndEndOnTheUpperLimit) {
  // Limits are truncated to whole degrees, and the upper one is added only when the steps of five
  // miss it: 12.7 to 20.9 gives 12, 17, 20, while 15 to 50 ends on 50 once.
  struct Case { Vec2 limits; std::vector<int64_t> want; };
  const Case kCases[] = {
      {{18.0f, 40.0f}, {18, 23, 28, 33, 38, 40}},
      {{23.0f, 35.0f}, {23, 28, 33, 35}},
      {{15.0f, 50.0f}, {15, 20, 25, 30, 35, 40, 45, 50}},
      {{30.0f, 30.0f}, {30}},
      {{12.7f, 20.9f}, {12, 17, 20}},
  };
  for (const Case& c : kCases) EXPECT_EQ(cpu_planner::coarse_angles(c.limits), c.want) << c.limits.x;
  const std::vector<double> powers = cpu_planner::coarse_powers(10.0 / 45.0);
  // The minimum power comes first, followed by the 25 multiples of 4 from 4 to 100.
  ASSERT_EQ(powers.size(), 26u);
  EXPECT_DOUBLE_EQ(powers[0], 10.0 / 45.0);
  EXPECT_EQ(powers[1], 4.0);
  EXPECT_EQ(powers[25], 100.0);
}

TEST(CpuPlanner, FinePassStaysWithinTheLimitsAndTheMinimumPower) {
  // Steps of 2 reach 4 degrees either side of the coarse best, and values outside the limits are
  // dropped, not clamped, so no angle is tried twice.
  EXPECT_EQ(cpu_planner::fine_angles({18.0f, 40.0f}, 40.0), (std::vector<int64_t>{36, 38, 40}));
  EXPECT_EQ(cpu_planner::fine_angles({18.0f, 40.0f}, 18.0), (std::vector<int64_t>{18, 20, 22}));
  EXPECT_EQ(cpu_planner::fine_angles({15.0f, 50.0f}, 33.0), (std::vector<int64_t>{29, 31, 33, 35, 37}));
  // The centre 0.222 leaves 1, 2 and 3, since 0 and below fall under the minimum power.
  EXPECT_EQ(cpu_planner::fine_powers(10.0 / 45.0, 10.0 / 45.0), (std::vector<double>{1.0, 2.0, 3.0}));
  EXPECT_EQ(cpu_planner::fine_powers(0.2, 100.0), (std::vector<double>{97.0, 98.0, 99.0, 100.0}));
  EXPECT_EQ(cpu_planner::fine_powers(0.2, 40.0).size(), 7u);
}

TEST(CpuPlanner, ScoresFavourHittingTheOtherAndPunishHittingOneself) {
  auto m = computer_to_move(3);
  AimSearchPlan plan = m->begin_cpu_plan();
  plan.target = {100.0f, 100.0f};
  struct Case { int64_t actor; double want; };
  // Lower is better. The impact is 30 and 40 px off the target, so 50 away; hitting the other
  // mobile takes off 20 and hitting oneself adds 500.
  const Case kCases[] = {{-1, 50.0}, {Match::PLAYER, 30.0}, {Match::CPU, 550.0}};
  for (const Case& c : kCases) {
    const ShotPrediction impact{{130.0f, 140.0f}, c.actor, true, std::nullopt};
    EXPECT_DOUBLE_EQ(cpu_planner::score(plan, impact), c.want) << c.actor;
  }

  auto jewel = computer_to_move(3, 3, "jewel");
  AimSearchPlan jewel_plan = jewel->begin_cpu_plan();
  jewel_plan.target = {100.0f, 100.0f};
  jewel_plan.jewel_baseline = {10, 20};
  jewel_plan.jewel_progress = 1.0;
  const ShotPrediction on_other{{130.0f, 140.0f}, Match::PLAYER, true, ShotPrediction::JewelOutcome{{10, 25}, 3.0, -1}};
  // In jewel mode distance counts for only a hundredth, 50 becoming 0.5, and points decide: five
  // gained by the computer take off 5000 and two of progress take off 20. Which mobile was hit
  // adds nothing here.
  EXPECT_DOUBLE_EQ(cpu_planner::score(jewel_plan, on_other), 0.5 - 1000.0 * (5 - 0) - 10.0 * 2.0);
  const ShotPrediction on_self{{130.0f, 140.0f}, Match::CPU, true, ShotPrediction::JewelOutcome{{12, 20}, 1.0, -1}};
  // The first score of the pair is the other side's, so its rise from 10 to 12 costs the computer
  // 2000.
  EXPECT_DOUBLE_EQ(cpu_planner::score(jewel_plan, on_self), 0.5 - 1000.0 * (0 - 2));
}

TEST(CpuPlanner, BeginTurnsTowardTheTargetAndDrawsTheWeapon) {
  auto m = computer_to_move(3);
  m->actors[Match::CPU].facing = 1;
  // A copy of the generator, taken before the plan, replays the same draws without disturbing the
  // match.
  engine::Rng expected = m->rng;
  const float first = expected.randf();
  const float second = expected.randf();
  AimSearchPlan plan = m->begin_cpu_plan();
  EXPECT_EQ(plan.actor, Match::CPU);
  EXPECT_EQ(plan.target, m->actors[Match::PLAYER].pos);
  EXPECT_EQ(m->actors[Match::CPU].facing, -1);
  // The snapshot must be taken after the turn, or the search would try its shots facing the wrong
  // way.
  EXPECT_EQ(plan.snapshot->actors[Match::CPU].facing, -1);
  EXPECT_EQ(plan.snapshot->active, Match::CPU);
  EXPECT_TRUE(m->cpu_thinking);
  // The second draw is tested first, so weapon 2 wins when both chances come up.
  const int64_t want = static_cast<double>(second) < cpu_planner::SS_CHANCE ? 2
                       : static_cast<double>(first) < cpu_planner::S2_CHANCE ? 1
                                                                              : 0;
  EXPECT_EQ(plan.weapon, want);
  EXPECT_EQ(plan.best, (ShotChoice{45.0, 65.0, want}));
  EXPECT_EQ(plan.limits, m->aim_limits(Match::CPU, want));
  // Equal states prove that exactly two draws were used; one more would shift every later random
  // result of the match.
  EXPECT_EQ(m->rng.state(), expected.state());

  // With the special shot locked exactly one real is drawn and weapon 2 never comes.
  for (int64_t seed = 1; seed <= 40; ++seed) {
    auto locked = computer_to_move(3, seed);
    locked->actors[Match::CPU].ss_lock = 2;
    engine::Rng one = locked->rng;
    one.randf();
    const AimSearchPlan p = locked->begin_cpu_plan();
    EXPECT_NE(p.weapon, 2);
    EXPECT_EQ(locked->rng.state(), one.state());
  }
}

TEST(CpuPlanner, TheDifficultyBoundsTheErrorAndTheLimitsClampIt) {
  struct Case { int64_t difficulty; double angle_error, power_error; };
  const Case kCases[] = {{0, 5.0, 10.0}, {1, 2.5, 4.0}, {2, 0.7, 1.0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.difficulty);
    double widest_angle = 0.0;
    double widest_power = 0.0;
    auto m = computer_to_move(3);
    m->difficulty = c.difficulty;
    for (int draw = 0; draw < 60; ++draw) {
      AimSearchPlan plan = m->begin_cpu_plan();
      // The search is skipped and a known best put in its place, so the distance of the final shot
      // from 30 and 50 is the error alone.
      plan.best = ShotChoice{30.0, 50.0, plan.weapon};
      const ShotChoice shot = m->finish_cpu_plan(plan);
      widest_angle = std::max(widest_angle, std::abs(shot.angle - 30.0));
      widest_power = std::max(widest_power, std::abs(shot.power - 50.0));
      EXPECT_FALSE(m->cpu_thinking);
      EXPECT_EQ(plan.snapshot, nullptr);
      // At the edges the error is clamped to the limits and to min_power..100.
      AimSearchPlan edge = m->begin_cpu_plan();
      edge.best = ShotChoice{static_cast<double>(edge.limits.y), 100.0, edge.weapon};
      const ShotChoice high = m->finish_cpu_plan(edge);
      EXPECT_LE(high.angle, edge.limits.y);
      EXPECT_LE(high.power, 100.0);
      AimSearchPlan low = m->begin_cpu_plan();
      low.best = ShotChoice{static_cast<double>(low.limits.x), low.min_power, low.weapon};
      const ShotChoice bottom = m->finish_cpu_plan(low);
      EXPECT_GE(bottom.angle, low.limits.x);
      EXPECT_GE(bottom.power, low.min_power);
    }
    EXPECT_LE(widest_angle, c.angle_error + 1e-6);
    EXPECT_LE(widest_power, c.power_error + 1e-6);
    // Without a lower bound, an error that was zero or far too small would pass. Sixty draws must
    // reach past half the allowed width.
    EXPECT_GT(widest_angle, c.angle_error * 0.5);
    EXPECT_GT(widest_power, c.power_error * 0.5);
  }
}

TEST(CpuPlanner, SearchFindsAShotAtTheOtherMobile) {
  auto m = computer_to_move(3);
  AimSearchPlan plan = m->begin_cpu_plan();
  // The weapon was drawn at random, so it is pinned here. The best shot's weapon and the limits
  // have to change with it, as the limits depend on the weapon.
  plan.weapon = 0;
  plan.best.weapon = 0;
  plan.limits = m->aim_limits(Match::CPU, 0);
  Match::search_cpu_plan(plan);
  EXPECT_LT(plan.best_score, 60.0);
  EXPECT_GE(plan.best.angle, plan.limits.x);
  EXPECT_LE(plan.best.angle, plan.limits.y);
  const ShotPrediction best = m->predict_shot(Match::CPU, plan.best.angle, plan.best.power, 0);
  // The search ran on the plan alone; predicting its best shot again in the match itself must give
  // the very same score.
  EXPECT_DOUBLE_EQ(cpu_planner::score(plan, best), plan.best_score);
}

TEST(CpuPlanner, JewelModeAimsAtTheNearestLiveSettledScoringJewel) {
  auto m = computer_to_move(3, 3, "jewel");
  ASSERT_TRUE(m->jewel_state.has_value());
  const engine::Vec2i cpu{static_cast<int32_t>(m->actors[Match::CPU].pos.x),
                          static_cast<int32_t>(m->actors[Match::CPU].pos.y)};
  auto jewel = [&cpu](int32_t dx, int64_t type, bool drop, bool removed) {
    JewelEntity e;
    e.pos = {cpu.x + dx, cpu.y};
    e.type = type;
    e.drop = drop;
    e.removed = removed;
    return e;
  };
  // The three decoys are all nearer than 300 px, so letting any one through would move the target.
  // The last entry checks that a tie goes to the earlier jewel.
  m->jewel_state->entities = {
      jewel(5, 3, false, false),     // costs points
      jewel(-8, 1, true, false),     // still dropping
      jewel(9, 0, false, true),      // broken
      jewel(-300, 2, false, false),  // the one
      jewel(300, 2, false, false),   // as near, later in the list
  };
  AimSearchPlan plan = m->begin_cpu_plan();
  // The aim point is 10 px above the jewel's position.
  EXPECT_EQ(plan.target, Vec2(static_cast<float>(cpu.x - 300), static_cast<float>(cpu.y) - 10.0f));

  m->jewel_state->entities = {jewel(0, 3, false, false)};
  // With only a point-costing jewel left, the target falls back to the other mobile.
  EXPECT_EQ(m->begin_cpu_plan().target, m->actors[Match::PLAYER].pos);
}
