#pragma once

#include <string>

#include "engine/core/vec2.hpp"
#include "engine/render/color.hpp"

// The arrow and label that point at a mobile outside the battlefield window, in canvas pixels.
struct OffscreenMarker {
  engine::Vec2 point;      // the arrow's base, inside the window
  engine::Vec2 direction;  // unit vector toward the mobile's screen point
  std::string label;       // "<who> · <metres>m"
  engine::Color tint;      // the mobile's colour
};
