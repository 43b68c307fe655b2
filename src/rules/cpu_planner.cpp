/*
 * Turns the live match into one shot in three steps that share an AimSearchPlan. `begin` fixes
 * target, facing, weapon and limits, then captures the snapshot; `search` runs every grid
 * candidate through a predictor and `score`, keeping the lowest in the plan; `finish` blurs that
 * winner on the live match and releases the snapshot. The search reads and writes the plan alone,
 * which lets it run away from the match. The steps must run in that order, because each relies on
 * fields filled by the one before.
 */
#include "rules/cpu_planner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "rules/actor_state.hpp"
#include "rules/combat.hpp"
#include "rules/flight_simulation.hpp"
#include "rules/jewel_combat.hpp"
#include "rules/jewel_entity.hpp"
#include "rules/match.hpp"
#include "rules/match_mode.hpp"

namespace cpu_planner {

namespace {

constexpr int64_t COARSE_ANGLE_STEP = 5;
constexpr int64_t COARSE_POWER_STEP = 4;
constexpr int64_t FINE_ANGLE_REACH = 4;
constexpr int64_t FINE_ANGLE_STEP = 2;
constexpr int64_t FINE_POWER_REACH = 3;
constexpr int64_t SKIPPED_JEWEL_TYPE = 3;  // the jewel that costs its scorer points
constexpr double JEWEL_DISTANCE_WEIGHT = 0.01;
// The weights rank the jewel goals: one point of lead outweighs 100,000 px of distance, and one
// unit of damage outweighs 1,000 px, so distance mostly separates candidates that are otherwise
// equal.
constexpr double JEWEL_POINT_WEIGHT = 1000.0;
constexpr double JEWEL_DAMAGE_WEIGHT = 10.0;

double distance(engine::Vec2 a, engine::Vec2 b) {
  return std::hypot(static_cast<double>(a.x) - static_cast<double>(b.x),
                    static_cast<double>(a.y) - static_cast<double>(b.y));
}

// The live, settled jewel of a scoring kind nearest the searcher, lifted; else the other mobile.
engine::Vec2 choose_target(const Match& match, int64_t index) {
  const engine::Vec2 other = match.actors[static_cast<size_t>(Match::other(index))].pos;
  if (match.mode != match_mode::JEWEL || !match.jewel_state) return other;
  const engine::Vec2 from = match.actors[static_cast<size_t>(index)].pos;
  double nearest = std::numeric_limits<double>::infinity();
  engine::Vec2 target = other;
  for (const JewelEntity& jewel : match.jewel_state->entities) {
    if (jewel.removed || jewel.drop || jewel.type == SKIPPED_JEWEL_TYPE) continue;
    const engine::Vec2 at(static_cast<float>(jewel.pos.x), static_cast<float>(jewel.pos.y));
    const double d = distance(at, from);
    // Distance is measured to the jewel itself, before the lift, and on a tie the earlier jewel
    // stays.
    if (d >= nearest) continue;
    nearest = d;
    target = at - engine::Vec2(0.0f, static_cast<float>(TARGET_LIFT));
  }
  return target;
}

int64_t choose_weapon(Match& match, int64_t index) {
  int64_t weapon = static_cast<double>(match.rng.randf()) < S2_CHANCE ? 1 : 0;
  if (match.can_use_special(index) && static_cast<double>(match.rng.randf()) < SS_CHANCE) {
    weapon = Match::SPECIAL_WEAPON;
  }
  return weapon;
}

void consider(AimSearchPlan& plan, const Predictor& predict, int64_t angle, double power) {
  const double value = score(plan, predict(angle, power));
  // Only a strictly lower score replaces the best, so among equal candidates the first one tried
  // wins and the result depends on grid order.
  if (value >= plan.best_score) return;
  plan.best_score = value;
  plan.best = ShotChoice{static_cast<double>(angle), power, plan.weapon};
}

}  // namespace

AimSearchPlan begin(Match& match) {
  const int64_t index = match.active;
  AimSearchPlan plan;
  plan.actor = index;
  plan.target = choose_target(match, index);
  ActorState& actor = match.actors[static_cast<size_t>(index)];
  // The facing is written to the live actor before the snapshot is captured, so the predictions
  // see the new facing. A target at the same x counts as left.
  actor.facing = plan.target.x > actor.pos.x ? 1 : -1;
  plan.weapon = choose_weapon(match, index);
  plan.limits = match.aim_limits(index, plan.weapon);
  plan.min_power = match.minimum_power(index);
  plan.snapshot = flight_snapshot::capture(match);
  plan.snapshot->active = index;
  if (match.mode == match_mode::JEWEL && match.jewel_state) {
    plan.jewel_baseline = match.jewel_state->scores;
    plan.jewel_progress = jewel_combat::progress(*match.jewel_state, index);
  }
  // A fallback shot, which stays only if no candidate scores below infinity.
  plan.best = ShotChoice{45.0, 65.0, plan.weapon};
  match.cpu_thinking = true;
  return plan;
}

void search(AimSearchPlan& plan) {
  // One simulation serves all candidates; the plan must still hold its snapshot here.
  FlightSimulation simulation(*plan.snapshot, FlightSimulation::Adopt{});
  const int64_t actor = plan.actor;
  const int64_t weapon = plan.weapon;
  search(plan, [&simulation, actor, weapon](int64_t angle, double power) {
    return simulation.predict(actor, static_cast<double>(angle), power, weapon);
  });
}

void search(AimSearchPlan& plan, const Predictor& predict) {
  plan.best_score = std::numeric_limits<double>::infinity();
  const std::vector<double> powers = coarse_powers(plan.min_power);
  for (const int64_t angle : coarse_angles(plan.limits)) {
    for (const double power : powers) consider(plan, predict, angle, power);
  }
  // The best score is not reset between the passes, so the coarse winner stands unless a fine
  // candidate beats it. A winner at 45 degrees and power 64 is refined over 41, 43, 45, 47, 49 and
  // 61 to 67, at most 35 more predictions.
  const ShotChoice center = plan.best;
  const std::vector<double> fine = fine_powers(plan.min_power, center.power);
  for (const int64_t angle : fine_angles(plan.limits, center.angle)) {
    for (const double power : fine) consider(plan, predict, angle, power);
  }
}

ShotChoice finish(Match& match, AimSearchPlan& plan) {
  // The clamp keeps any difficulty value inside the three-entry error tables.
  const auto level = static_cast<size_t>(std::clamp<int64_t>(match.difficulty, 0, 2));
  const auto angle_error = static_cast<float>(ANGLE_ERROR[level]);
  const auto power_error = static_cast<float>(POWER_ERROR[level]);
  const double angle = plan.best.angle + static_cast<double>(match.rng.randf_range(-angle_error, angle_error));
  // Clamped after the error is added, so a winner near a limit cannot be pushed to an angle
  // outside it.
  plan.best.angle = std::clamp(angle, static_cast<double>(plan.limits.x), static_cast<double>(plan.limits.y));
  const double power = plan.best.power + static_cast<double>(match.rng.randf_range(-power_error, power_error));
  plan.best.power = std::clamp(power, plan.min_power, combat::MAX_POWER);
  plan.snapshot.reset();
  match.cpu_thinking = false;
  return plan.best;
}

std::vector<int64_t> coarse_angles(engine::Vec2 limits) {
  const auto low = static_cast<int64_t>(limits.x);
  const auto high = static_cast<int64_t>(limits.y);
  std::vector<int64_t> angles;
  for (int64_t angle = low; angle <= high; angle += COARSE_ANGLE_STEP) angles.push_back(angle);
  // Adds the upper limit when the step jumps over it: limits 10 to 52 give 10, 15, ..., 50, 52.
  if (angles.empty() || angles.back() != high) angles.push_back(high);
  return angles;
}

std::vector<double> coarse_powers(double min_power) {
  std::vector<double> powers{min_power};
  for (int64_t power = COARSE_POWER_STEP; power <= static_cast<int64_t>(combat::MAX_POWER); power += COARSE_POWER_STEP) {
    powers.push_back(static_cast<double>(power));
  }
  return powers;
}

std::vector<int64_t> fine_angles(engine::Vec2 limits, double center) {
  const auto middle = static_cast<int64_t>(center);
  std::vector<int64_t> angles;
  for (int64_t angle = middle - FINE_ANGLE_REACH; angle <= middle + FINE_ANGLE_REACH; angle += FINE_ANGLE_STEP) {
    const auto a = static_cast<double>(angle);
    // Candidates beyond a limit are dropped, not clamped: with limits 10 to 52 and centre 50, 54
    // goes and 46, 48, 50, 52 remain.
    if (static_cast<double>(limits.x) <= a && a <= static_cast<double>(limits.y)) angles.push_back(angle);
  }
  return angles;
}

std::vector<double> fine_powers(double min_power, double center) {
  // A fractional centre is truncated and may be missing from its own grid: minimum and centre 2.5
  // give 3, 4, 5.
  const auto middle = static_cast<int64_t>(center);
  std::vector<double> powers;
  for (int64_t power = middle - FINE_POWER_REACH; power <= middle + FINE_POWER_REACH; ++power) {
    const auto p = static_cast<double>(power);
    if (min_power <= p && p <= combat::MAX_POWER) powers.push_back(p);
  }
  return powers;
}

double score(const AimSearchPlan& plan, const ShotPrediction& impact) {
  const double d = distance(impact.position, plan.target);
  const int64_t other = Match::other(plan.actor);
  const bool jewel = plan.snapshot && plan.snapshot->mode == match_mode::JEWEL;
  if (jewel && impact.jewel) {
    const auto& scores = impact.jewel->scores;
    const int64_t own = scores[static_cast<size_t>(plan.actor)] - plan.jewel_baseline[static_cast<size_t>(plan.actor)];
    const int64_t enemy = scores[static_cast<size_t>(other)] - plan.jewel_baseline[static_cast<size_t>(other)];
    // Gains count from the state at planning time. Landing 200 px away with two points gained,
    // none for the enemy and 5 more damage gives 2 - 2000 - 50 = -2048.
    return d * JEWEL_DISTANCE_WEIGHT - JEWEL_POINT_WEIGHT * static_cast<double>(own - enemy) -
           JEWEL_DAMAGE_WEIGHT * (impact.jewel->damage - plan.jewel_progress);
  }
  // The bonus lets a hit beat a slightly closer miss: a hit 12 px from the target scores -8, a
  // miss at 5 px scores 5.
  if (impact.actor == other) return d - HIT_BONUS;
  if (impact.actor == plan.actor) return d + SELF_PENALTY;
  return d;
}

}  // namespace cpu_planner

AimSearchPlan Match::begin_cpu_plan() { return cpu_planner::begin(*this); }

void Match::search_cpu_plan(AimSearchPlan& plan) { cpu_planner::search(plan); }

ShotChoice Match::finish_cpu_plan(AimSearchPlan& plan) { return cpu_planner::finish(*this, plan); }
