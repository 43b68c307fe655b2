#pragma once

#include <cstdint>

#include "engine/core/rng.hpp"

// The random mobile choice of the training room.
namespace room_choice {

// The choice value of a random mobile.
inline constexpr int64_t RANDOM = -2;
// The pool a random choice is drawn from.
inline constexpr int64_t POOL_FIRST = 14;  // Serpo
inline constexpr int64_t POOL_SECOND = 15;  // Davara

// 14 or 15 from one integer draw in 0..1.
int64_t roll(engine::Rng& rng);

}  // namespace room_choice
