#pragma once

#include <cstdint>
#include <string_view>

#include "rules/native_data.hpp"

struct ActorState;
struct ShellState;

// The arithmetic every native shooter shares: stamping a new shell with its damage, dimension,
// crater percent and blast radius from the shooter's attack and dig points, and turning the
// shell into the record of its blast.
namespace native_shot {

// The attack and dig bonus percents of the item used this turn, truncated: 30 for power_up,
// 33 for blood, a dig of 25 for bunge_shot, 0 without an item.
int64_t item_attack(std::string_view item);
int64_t item_dig(std::string_view item);

// damage = power + quot(3 x ATTACK, divisor); dimension_key = dimension + quot(quot(DIG, 2),
// divisor); blast_radius = quot(dimension_key, 2); crater_key = 100 + the item's dig bonus.
void stamp(ShellState& shell, const ActorState& actor, int64_t power, int64_t dimension, int64_t divisor,
           int64_t& dimension_key, int64_t& crater_key);
// The blast of a stamped shell: its damage and dimension, the row's aspect and flags, its
// native_force as weather bonus and 100 + the item's attack bonus as percent.
NativeData parameters(const ShellState& shell, const ActorState& actor, int64_t dimension, int64_t aspect,
                      int64_t flags);

}  // namespace native_shot
