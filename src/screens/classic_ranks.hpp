#pragma once

#include <cstdint>

#include "engine/core/value.hpp"

// The rank codes of the game, −4 to 20; the profile keeps one and the screens show it.
namespace classic_ranks {

inline constexpr int64_t LOWEST = -4;
inline constexpr int64_t GM = 20;
inline constexpr int64_t CHICK = 19;

// A number (integer or real), finite, whole, within LOWEST..GM.
bool valid(const engine::Value& value);
// The value as a rank code when `valid`, else CHICK.
int64_t normalize(const engine::Value& value);

}  // namespace classic_ranks
