#pragma once

#include <cstdint>
#include <string>

#include "engine/core/vec2i.hpp"

// One spark thrown by a Roza shell's contact walk, aged in match steps.
struct RozaSpark {
  std::string kind;          // "force" or "electricity"
  engine::Vec2i position;    // world pixels
  int64_t birth = 0;         // spark tick of its event
  int64_t initial_angle = 0; // degrees 0..359
  int64_t tick = 1;          // age in steps, 1..15
  int64_t angle = 0;         // degrees 0..359
  bool operator==(const RozaSpark&) const = default;
};
