/*
 * Turns the counts and flags of one credit into gold. apply_shot builds the delta in reals from
 * the old record, adds the damage to the running total, then scales and clamps the new gold. The
 * record passed in is left as it was; the caller stores the returned one.
 */
#include "rules/gold_rewards.hpp"

#include <cmath>
#include <limits>

namespace gold_rewards {

namespace {

constexpr int64_t MAX_GOLD = std::numeric_limits<int64_t>::max();
constexpr int64_t MIN_GOLD = std::numeric_limits<int64_t>::min();
// 2^63: the first real above every int64.
constexpr double GOLD_LIMIT = 9223372036854775808.0;

// Truncated toward zero and clamped, never wrapped.
int64_t to_gold(double value) {
  // NaN fails both comparisons below, and casting it to an integer is undefined, so it is caught
  // first.
  if (std::isnan(value)) return 0;
  if (value >= GOLD_LIMIT) return MAX_GOLD;
  if (value <= -GOLD_LIMIT) return MIN_GOLD;
  return static_cast<int64_t>(std::trunc(value));
}

int64_t saturating_add(int64_t a, int64_t b) {
  int64_t sum = 0;
  // Only two numbers of the same sign can overflow, so the sign of b tells which end was passed.
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? MAX_GOLD : MIN_GOLD;
  return sum;
}

double high_angle_bonus(const ShotGold& credit) {
  // Both ends of the angle range count, but the flight times are strict: exactly 4.0 earns 5, not
  // 10.
  if (credit.angle < 70.0 || credit.angle > 120.0) return 0.0;
  if (credit.travelled > 4.0) return 10.0;
  return credit.travelled > 2.5 ? 5.0 : 0.0;
}

double trick_bonus(const ShotGold& credit) {
  return (credit.tornado ? 10.0 : 0.0) + (credit.mirror ? 10.0 : 0.0) + (credit.rurada ? 10.0 : 0.0) +
         (credit.backward ? 5.0 : 0.0);
}

double size_bonus(int64_t enemy_damage) {
  if (enemy_damage > 500) return 15.0;
  if (enemy_damage > 250) return 10.0;
  return enemy_damage > 150 ? 5.0 : 0.0;
}

// The lower milestone when a shot crosses both.
double milestone_bonus(int64_t before, int64_t enemy_damage) {
  // From 900, a shot of 2500 reaches 3400 and earns 10; the next shot starts above both
  // milestones, so the 30 is never paid.
  const int64_t after = saturating_add(before, enemy_damage);
  if (before < LOW_MILESTONE && after >= LOW_MILESTONE) return 10.0;
  if (before < HIGH_MILESTONE && after >= HIGH_MILESTONE) return 30.0;
  return 0.0;
}

// The shot's own delta, in reals so that no count can overflow it.
double shot_delta(const GoldState& state, const ShotGold& credit) {
  double delta = static_cast<double>(KILL_GOLD) * static_cast<double>(credit.enemy_kills) +
                 static_cast<double>(SELF_KILL_GOLD) * static_cast<double>(credit.ally_kills);
  // The penalty is flat: 30 damage to oneself costs nothing, 31 or 300 costs 10.
  if (credit.ally_damage > SELF_DAMAGE_LIMIT) delta += static_cast<double>(SELF_DAMAGE_GOLD);
  if (credit.enemy_damage == 0 && credit.enemy_kills <= 0) return delta;
  delta += high_angle_bonus(credit) + trick_bonus(credit) + size_bonus(credit.enemy_damage);
  return delta + milestone_bonus(state.enemy_damage, credit.enemy_damage);
}

}  // namespace

GoldState apply_shot(const GoldState& state, const ShotGold& credit, int64_t popularity) {
  GoldState next = state;
  // Returning early keeps a shot without any effect from scaling the gold by popularity once more.
  if (credit.enemy_damage == 0 && credit.ally_damage == 0 && credit.enemy_kills == 0 && credit.ally_kills == 0) {
    return next;
  }
  const double delta = shot_delta(state, credit);
  next.enemy_damage = saturating_add(state.enemy_damage, credit.enemy_damage);
  const double factor = 1.0 + static_cast<double>(popularity) / 100.0;
  // Gold earned earlier is scaled again too: 100 plus a delta of 50 at popularity 50 gives 225.
  next.gold = to_gold((static_cast<double>(state.gold) + delta) * factor);
  return next;
}

int64_t result_bonus(bool victory, bool draw) {
  if (draw) return 0;
  return victory ? VICTORY_BONUS : LOSS_BONUS;
}

}  // namespace gold_rewards
