#pragma once

#include <cstdint>

#include "engine/core/vec2i.hpp"

// One spark of a Serpo shell's flight step, aged in match steps.
struct SerpoSpark {
  engine::Vec2i position;    // world pixels
  int64_t birth = 0;         // spark tick of its event
  int64_t initial_angle = 0; // degrees 0..359
  int64_t age = 1;           // steps, 1..15
  int64_t angle = 0;         // degrees 0..359
  bool operator==(const SerpoSpark&) const = default;
};
