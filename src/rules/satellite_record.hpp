#pragma once

#include <cstdint>
#include <string>

#include "engine/core/vec2i.hpp"

// The satellite that hovers over a ZOraz, or the Ion over a Davara (kind "davara"): where it
// is, where it points and what it is doing, for the rules and the drawing.
struct SatelliteRecord {
  std::string kind{};                // "" for a ZOraz satellite, "davara" for an Ion
  int64_t owner = -1;
  engine::Vec2i pos{};
  engine::Vec2i previous_pos{};      // pos before the last tick, for drawing between ticks
  std::string state = "normal";      // "normal", "move", "fire1" or "fire2"
  int64_t state_tick = 0;
  int64_t angle = 270;               // degrees
  int64_t weapon = 0;                // ZOraz: 1 after a shot-2 guide (hovers higher), else 0
  bool busy = false;                 // an effect controls it
  int64_t idle_tick = 0;             // 0..21
  engine::Vec2i target{};            // Ion: the point it aims at
  bool operator==(const SatelliteRecord&) const = default;
};
