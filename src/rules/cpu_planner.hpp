#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/vec2.hpp"
#include "rules/aim_search_plan.hpp"
#include "rules/shot_choice.hpp"
#include "rules/shot_prediction.hpp"

class Match;

// The computer opponent's aim: a random weapon, a coarse then a fine grid of angles and powers
// each predicted exactly on the plan's snapshot, the candidate landing nearest the target, then
// a random error by difficulty. `search` draws nothing; `begin` and `finish` draw from the
// match generator (weapon, special shot, angle error, power error, in that order).
namespace cpu_planner {

inline constexpr double S2_CHANCE = 0.35;
inline constexpr double SS_CHANCE = 0.45;
inline constexpr std::array<double, 3> ANGLE_ERROR = {5.0, 2.5, 0.7};
inline constexpr std::array<double, 3> POWER_ERROR = {10.0, 4.0, 1.0};
inline constexpr double TARGET_LIFT = 10.0;      // px above a target jewel
inline constexpr double HIT_BONUS = 20.0;        // score taken off a hit on the other mobile
inline constexpr double SELF_PENALTY = 500.0;    // score added to a hit on oneself

// One candidate's prediction, as the search asks for it.
using Predictor = std::function<ShotPrediction(int64_t angle, double power)>;

// On the live match, main thread: target, facing, weapon, snapshot; sets `cpu_thinking`.
AimSearchPlan begin(Match& match);
// The whole search on the plan's snapshot; writes only the plan's best candidate.
void search(AimSearchPlan& plan);
// The same search with each candidate predicted by `predict`.
void search(AimSearchPlan& plan, const Predictor& predict);
// On the live match after the search: the best candidate spoiled by the difficulty's error;
// drops the snapshot and clears `cpu_thinking`.
ShotChoice finish(Match& match, AimSearchPlan& plan);

// The coarse angles: every 5 degrees from the lower limit, then the upper limit.
std::vector<int64_t> coarse_angles(engine::Vec2 limits);
// The coarse powers: the minimum, then 4, 8, ..., 100.
std::vector<double> coarse_powers(double min_power);
// The fine angles (every 2 degrees, 4 either side) and powers (every 1, 3 either side) around
// the coarse winner that lie within the limits.
std::vector<int64_t> fine_angles(engine::Vec2 limits, double center);
std::vector<double> fine_powers(double min_power, double center);
// A candidate's score on the plan (lower is better).
double score(const AimSearchPlan& plan, const ShotPrediction& impact);

}  // namespace cpu_planner
