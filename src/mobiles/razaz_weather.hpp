#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/vec2i.hpp"
#include "mobiles/vadir_combat.hpp"
#include "rules/shell_state.hpp"

class Match;
struct WeatherColumn;

// How the weather columns act on native shells, which meet them at the points of their own
// contact walk rather than through the generic weather contact, and the tornado bounce of
// every caught shell.
namespace razaz_weather {

// Roza, Vevavuv, Rurada, Rorurizuz, Zuva and Razaz.
inline constexpr std::array<int64_t, 6> NATIVE_TERRAIN_VEHICLES = {1, 2, 6, 8, 13, 16};
inline constexpr int64_t TORNADO_MIN_SPEED = 200;  // fixed-point units per tick, sideways
inline constexpr int64_t TORNADO_EXITS = 3;        // the third exit frees the shell
inline constexpr int64_t FORCE_MIN = 20;
inline constexpr int64_t FORCE_MAX = 100;

// NATIVE_TERRAIN_VEHICLES as one bit per vehicle: every shell of every tick asks.
constexpr uint64_t native_terrain_bits() {
  uint64_t bits = 0;
  for (const int64_t vehicle : NATIVE_TERRAIN_VEHICLES) bits |= uint64_t{1} << vehicle;
  return bits;
}
inline constexpr uint64_t NATIVE_TERRAIN_BITS = native_terrain_bits();
static_assert(std::all_of(NATIVE_TERRAIN_VEHICLES.begin(), NATIVE_TERRAIN_VEHICLES.end(),
                          [](int64_t vehicle) { return vehicle >= 0 && vehicle < 64; }));

// The shell takes the native weather rules: Vadir's shot 1 or a shell of the vehicles above,
// never a beacon.
inline bool active(const ShellState& shell) {
  if (shell.beacon || !shell.vehicle) return false;
  if (vadir_combat::active(shell)) return true;
  const int64_t vehicle = *shell.vehicle;
  return vehicle >= 0 && vehicle < 64 && ((NATIVE_TERRAIN_BITS >> vehicle) & 1u) != 0;
}
// Centre x and half-width of a column's span, whole pixels.
engine::Vec2i geometry(const WeatherColumn& column);
// One point of a native shell's walk against every column; force_sampled is carried through
// one walk (false at its start) and the new value is returned.
bool sample(Match& model, ShellState& shell, engine::Vec2i point, bool force_sampled);
// The tornado step at the end of a tick without contact; true when gravity and wind are
// added this tick (the shell is free).
bool finish(ShellState& shell);

}  // namespace razaz_weather
