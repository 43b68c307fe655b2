#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/shell_state.hpp"


// Roza's beam shells: the side vectors of the ribbon the presentation draws, and for the wave
// shells (shot 2) a sideways sine offset of 13 px, the two strands in opposite phase.
namespace roza_flight {

inline constexpr std::string_view LASER = "roza_laser";
inline constexpr std::string_view WAVE = "roza_wave";
inline constexpr int64_t HALF_WIDTH = 8;
inline constexpr double WAVE_AMPLITUDE = 13.0;
inline constexpr int64_t WAVE_STEP = 40;   // degrees per tick: a full swing every 9 ticks
inline constexpr size_t MAX_SIDES = 16;

inline bool active(const ShellState& shell) { return shell.flight == LASER || shell.flight == WAVE; }
// phase in degrees, any whole number (reduced to 0..359).
void prepare(ShellState& shell, int64_t phase);
engine::Vec2 hit_point(const ShellState& shell, engine::Vec2 carrier);
void finish_tick(ShellState& shell);
// Whole pixels across the flight direction of a fixed-point velocity, HALF_WIDTH long.
engine::Vec2 section_side(engine::Vec2i velocity);
// The wave's sideways offset in whole pixels.
engine::Vec2 wave_offset(engine::Vec2i velocity, int64_t phase);

}  // namespace roza_flight
