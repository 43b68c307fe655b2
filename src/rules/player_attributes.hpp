#pragma once

#include <array>
#include <cstdint>

#include "engine/core/value.hpp"

// The eight attribute points of a pilot: the level budget, validation and repair of stored
// values, equipment bonuses, and the percent formulas through which the points act.
namespace player_attributes {

inline constexpr int ATTACK = 0;
inline constexpr int HEALTH = 1;
inline constexpr int DEFENSE = 2;
inline constexpr int REGEN = 3;
inline constexpr int SHOT_DELAY = 4;
inline constexpr int ITEM_DELAY = 5;
inline constexpr int DIG = 6;
inline constexpr int POPULARITY = 7;
inline constexpr int COUNT = 8;

inline constexpr int64_t POINT_MAX = 50;
inline constexpr int64_t BONUS_LIMIT = 50;
inline constexpr int64_t BUDGET_PER_LEVEL = 10;
inline constexpr int64_t BUDGET_CAP = 180;
inline constexpr int64_t DEFAULT_LEVEL = 19;

using Points = std::array<int64_t, COUNT>;

// Points a pilot of this level may spend: 0 at level 1, 10 more per level, 180 from level 19.
int64_t budget(int64_t level);
// Exactly 8 whole finite numbers, each 0..50, summing to at most the budget.
bool valid(const engine::List& values, int64_t level);
// Repairs stored values: each entry's integer part clamped to 0..min(50, what is left of the
// budget), in index order, so earlier attributes take the budget first; non-numbers count 0.
Points sanitize(const engine::List& values, int64_t level = DEFAULT_LEVEL);
// Own points plus equipment bonuses per index, each sum clamped to -50..50.
Points with_equipment(const engine::List& base, const engine::List& bonuses);
Points with_equipment(const Points& base, const engine::List& bonuses);

// max(0, trunc(base x (1 + (attack - defense) / 100))).
int64_t damage(int64_t base, int64_t attack, int64_t defense);
// trunc(base x (1 + points / 100)): maximum health at match start.
int64_t health(int64_t base, int64_t points);
// trunc(base x (1 + points / 100)): regeneration and weather healing.
int64_t heal(int64_t base, int64_t points);
// base x (1 + points / 100): the radius of a round crater widened by dig points.
double crater(double base, int64_t points);
// The attributes[index] of an actor's point list when it has exactly 8 entries, else 0.
template <typename List>
int64_t points(const List& attributes, int index) {
  if (attributes.size() != static_cast<size_t>(COUNT) || index < 0 || index >= COUNT) return 0;
  return static_cast<int64_t>(attributes[static_cast<size_t>(index)]);
}

}  // namespace player_attributes
