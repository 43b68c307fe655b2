#pragma once

#include <cstdint>

#include "engine/core/vec2i.hpp"

// Where a ray of lightning traced down from the top of the world met ground.
struct GroundRayRecord {
  engine::Vec2i position;
  bool contact = false;
  int64_t direction = 0;  // 0 vertical, +1 or -1 diagonal (px sideways per row)
  bool operator==(const GroundRayRecord&) const = default;
};
