#pragma once

#include <cstdint>
#include <string>

#include "engine/core/vec2.hpp"

// What the Orvath drawer shows this frame: the state, its sheet frame, where and how turned.
struct OrvathSample {
  std::string state;
  int64_t frame = 0;         // 0..55
  engine::Vec2 position;     // world pixels
  double rotation = 0.0;     // radians
  bool operator==(const OrvathSample&) const = default;
};
