/*
 * Works out the canvas size from the scaling settings or the window, and turns the canvas
 * placement into a transform.
 */
#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 Renderer::canvas_size() const {
  if (scaling_.enabled) {
    return {std::max(1.0f, std::round(scaling_.base_size.x)), std::max(1.0f, std::round(scaling_.base_size.y))};
  }
  const float factor = scaling_.factor > 0.0f ? scaling_.factor : 1.0f;
  const Vec2 window = window_size();
  // A window 1001 units wide at factor 2 gives 500 canvas pixels; a zero-sized window still gives
  // 1.
  return {std::max(1.0f, std::floor(window.x / factor)), std::max(1.0f, std::floor(window.y / factor))};
}

Transform2D Renderer::screen_transform() const {
  const Letterbox box = placement();
  return {box.scale, 0.0f, 0.0f, box.scale, box.viewport.position.x, box.viewport.position.y};
}

}  // namespace engine
