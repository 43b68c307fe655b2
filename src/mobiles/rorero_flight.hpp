#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/shell_state.hpp"


// Rorero's shot-2 shells swing sideways on a wave that grows for ten ticks and then fades, the
// two shells in opposite phase, and keep the side vectors of the water ribbon.
namespace rorero_flight {

inline constexpr std::string_view MODE = "rorero_wave";
inline constexpr int64_t AMPLITUDE_DIVISOR = 100;  // amplitudes are in 1/100 px
inline constexpr int64_t HALF_WIDTH = 10;
inline constexpr int64_t START_AMPLITUDE = 1000;
inline constexpr int64_t START_STEP = 5;
inline constexpr int64_t GROWTH_TICKS = 10;
inline constexpr int64_t AMPLITUDE_GROWTH = 200;
inline constexpr int64_t STEP_GROWTH = 4;
inline constexpr int64_t AMPLITUDE_FADE = 20;
inline constexpr int64_t STEP_FADE = 1;

inline bool active(const ShellState& shell) { return shell.flight == MODE; }
void prepare(ShellState& shell, int64_t phase);
engine::Vec2 hit_point(const ShellState& shell, engine::Vec2 carrier);
void finish_tick(ShellState& shell);
// The sideways offset in fixed point for a velocity, a phase (degrees) and an amplitude.
engine::Vec2i offset_fp(engine::Vec2i velocity, int64_t phase, int64_t amplitude);
engine::Vec2 section_side(engine::Vec2i velocity);

}  // namespace rorero_flight
