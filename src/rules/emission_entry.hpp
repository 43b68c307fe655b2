#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/vec2.hpp"

// How one shell of a shot leaves the muzzle; one entry per shell.
struct EmissionEntry {
  // Launch time after the shot is fired, seconds.
  double spawn = 0.0;
  // Degrees added to the aim angle (mirrored with the facing).
  double angle = 0.0;
  // Percent added to the power; only for mobiles that spread after the clamp.
  double power = 0.0;
  // Degrees added to the aim angle times the facing (keeps its screen direction).
  int64_t native_angle = 0;
  // Added to the native power (fixed-point launch units).
  int64_t native_power = 0;
  // Launch group; the shell takes the entry's index when this is absent.
  std::optional<int64_t> sound_group;
  bool sound = true;
  double pose_start_at = 0.0;
  std::string flight;
  int64_t dodav_component = 0;
  int64_t vovo_component = 0;
  int64_t wave_phase = 0;
  // Generic orbit offset, its turn rate and starting angle.
  engine::Vec2 orbit;
  double spin = 0.0;
  double phase = 0.0;

  // The launch group of the entry standing at `index` of its list.
  int64_t group(size_t index) const { return sound_group.value_or(static_cast<int64_t>(index)); }

  bool operator==(const EmissionEntry&) const = default;
};
