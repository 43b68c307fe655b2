#pragma once

#include <array>
#include <cstdint>

#include "engine/core/vec2i.hpp"
#include "rules/emission_entry.hpp"
#include "rules/native_data.hpp"

struct ActorState;
struct ShellState;

// Vevavuv's bombs (vehicle 2, all weapons) under the native damage rules: per weapon the power,
// dimension and aspect, and the bomb count that divides the attack and dig bonuses. The mobile
// catalog reads the same numbers for the weapon rows (damage POWER, radius DIMENSION x 0.5).
namespace vevavuv_combat {

inline constexpr std::array<int64_t, 3> POWER = {86, 70, 92};
inline constexpr std::array<int64_t, 3> DIMENSION = {52, 40, 48};
inline constexpr std::array<int64_t, 3> ASPECT = {134, 124, 126};
inline constexpr std::array<int64_t, 3> DIVISOR = {4, 6, 8};
inline constexpr int64_t FLAGS = 8;

bool active(const ShellState& shell);
void prepare(ShellState& shell, const ActorState& actor);
NativeData parameters(const ShellState& shell, const ActorState& actor);
// One bomb's fixed-point launch velocity: theta (the clamped aim as a heading, less the tilt)
// and the shot's native power, each with the bomb's own offset added.
engine::Vec2i launch_velocity_fp(int64_t theta, int64_t power, const EmissionEntry& entry);

}  // namespace vevavuv_combat
