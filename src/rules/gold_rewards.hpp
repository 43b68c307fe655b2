#pragma once

#include <cstdint>

#include "rules/gold_state.hpp"
#include "rules/shot_gold.hpp"

// The gold formula: what one credited shot earns, and the bonus for the match's result.
namespace gold_rewards {

inline constexpr int64_t KILL_GOLD = 30;
inline constexpr int64_t SELF_KILL_GOLD = -50;
inline constexpr int64_t SELF_DAMAGE_GOLD = -10;
inline constexpr int64_t SELF_DAMAGE_LIMIT = 30;
inline constexpr int64_t LOW_MILESTONE = 1000;
inline constexpr int64_t HIGH_MILESTONE = 3000;
inline constexpr int64_t VICTORY_BONUS = 4;
inline constexpr int64_t LOSS_BONUS = 1;

// A new record after one credit: kills, self-harm, trick-shot bonuses (only when the enemy was
// hurt or killed), the size of the damage and at most one damage milestone make the shot's
// delta; then the whole running total plus the delta is scaled by (1 + popularity / 100) and
// truncated. A credit with all four counts 0 returns the record unchanged. The compounding is
// computed in reals and clamped to the 64-bit range, so a long match never wraps.
GoldState apply_shot(const GoldState& state, const ShotGold& credit, int64_t popularity);
// 0 for a draw, 4 for a victory, 1 for a loss.
int64_t result_bonus(bool victory, bool draw);

}  // namespace gold_rewards
