#pragma once

#include "engine/core/vec2.hpp"

// A mobile's body as the shot geometry reads it: the box, its centre's offset from the
// mobile's position (turned with the tilt), and the position's height above the ground.
struct MobileBody {
  engine::Vec2 box;     // px, width and height
  engine::Vec2 offset;  // px
  double stance = 24.0;  // px
  bool operator==(const MobileBody&) const = default;
};
