#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "engine/core/vec2i.hpp"
#include "rules/ricochet_tick.hpp"
#include "rules/shell_state.hpp"


// Zuva's ricochet shells (shot 2 and the special shot) on the one-pixel ground mask: an
// 8-pixel sweep with refinement finds the ground, the map's edges and (shot 2 only) bodies; at
// the ground the shell is snapped out of it, the slope is probed and the shell leaves on the
// mirrored heading at a fixed speed; after its first bounce it lives a fixed number of ticks
// and then explodes wherever it is. The match's part of a tick is `Match::advance_zuva`.
namespace zuva_flight {

inline constexpr int64_t T2 = 1;
inline constexpr int64_t SS = 2;
// Ticks after the first bounce, and fixed-point speed per tick after a bounce, by kind.
inline constexpr std::array<int64_t, 3> LIMITS = {0, 44, 40};
inline constexpr std::array<int64_t, 3> SPEEDS = {0, 1800, 1600};
inline constexpr int64_t SWEEP_STRIDE = 8;

// Bodies at an integer point; the weather columns at a sweep point, carrying the walk's
// force flag (false at the sweep's start) and answering its new value.
using BodyTest = std::function<bool(engine::Vec2i)>;
using WeatherSample = std::function<bool(engine::Vec2i, bool)>;

// 1 for flight "zuva_t2", 2 for "zuva_ss", else 0.
int64_t kind_of(const ShellState& shell);
// Marks a freshly seeded shell as a ricochet of the kind.
void begin(ShellState& shell, int64_t kind);
inline bool active(const ShellState& shell) { return shell.g_kind != 0; }
// One tick on the mask (w x h bytes, non-zero solid).
RicochetTick tick(ShellState& shell, std::span<const uint8_t> cells, int64_t w, int64_t h,
                  const BodyTest& hit_mobile, const WeatherSample& weather);
// The end of the match's tick: the count since the first bounce grows.
void finish_frame(ShellState& shell);

}  // namespace zuva_flight
