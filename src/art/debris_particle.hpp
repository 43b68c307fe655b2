#pragma once

#include <cstdint>

#include "engine/core/vec2.hpp"

// One piece of crater debris in flight: origin + speed x t + acceleration x t x t / 2 at age t.
struct DebrisParticle {
  engine::Vec2 origin;        // the impact point, world pixels
  double age = 0.0;           // seconds
  int64_t frame = 0;          // cell of the map's debris sheet
  engine::Vec2 speed;         // px/s
  engine::Vec2 acceleration;  // px/s², gravity plus wind
  double rotation = 0.0;      // radians, the launch direction
  double spin = 0.0;          // radians per second
  double growth = 0.0;        // scale change per second

  engine::Vec2 position() const {
    const auto t = static_cast<float>(age);
    return origin + speed * t + acceleration * (t * t / 2.0f);
  }
  bool operator==(const DebrisParticle&) const = default;
};
