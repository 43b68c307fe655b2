#pragma once

#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"

namespace engine {

// The canvas scaled uniformly to fit a window and centred, bars on the two free sides.
struct Letterbox {
  Rect2 viewport;  // where the canvas lies, in window units
  float scale = 1.0f;

  static Letterbox fit(Vec2 window, Vec2 canvas);
  Vec2 to_canvas(Vec2 window_point) const;
  Vec2 to_window(Vec2 canvas_point) const;
};

}  // namespace engine
