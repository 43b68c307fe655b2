/*
 * Fits a canvas into a window and converts points both ways through the resulting offset and
 * scale.
 */
#include "engine/render/letterbox.hpp"

#include <algorithm>

namespace engine {

Letterbox Letterbox::fit(Vec2 window, Vec2 canvas) {
  // Scale 1 here keeps `to_canvas` from dividing by zero.
  if (window.x <= 0.0f || window.y <= 0.0f || canvas.x <= 0.0f || canvas.y <= 0.0f) {
    return {{{0.0f, 0.0f}, canvas}, 1.0f};
  }
  // Window 1000x500 with canvas 100x100 gives scale 5 and side bars of 250.
  const float scale = std::min(window.x / canvas.x, window.y / canvas.y);
  const Vec2 size = canvas * scale;
  return {{(window - size) * 0.5f, size}, scale};
}

Vec2 Letterbox::to_canvas(Vec2 window_point) const { return (window_point - viewport.position) / scale; }

Vec2 Letterbox::to_window(Vec2 canvas_point) const { return canvas_point * scale + viewport.position; }

}  // namespace engine
