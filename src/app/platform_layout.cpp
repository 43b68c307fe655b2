/*
 * Converts between screen, view and canvas pixels with plain rectangle and transform arithmetic.
 * The usable part of the window is found in screen pixels, mapped into view pixels through the
 * inverse screen transform, and the canvas is then fitted into it. Lengths are scaled by one basis
 * vector, which holds for uniform scaling.
 */
#include "app/platform_layout.hpp"

#include <algorithm>
#include <cmath>

namespace platform_layout {
namespace {

bool has_area(engine::Vec2 size) { return size.x > 0.0f && size.y > 0.0f; }

float first_basis_length(const engine::Transform2D& t) { return std::hypot(t.a, t.b); }

// Rectangles that merely touch at an edge share no area and give the all-zero rectangle.
engine::Rect2 intersection(const engine::Rect2& a, const engine::Rect2& b) {
  const engine::Vec2 start(std::max(a.position.x, b.position.x), std::max(a.position.y, b.position.y));
  const engine::Vec2 end(std::min(a.end().x, b.end().x), std::min(a.end().y, b.end().y));
  if (end.x <= start.x || end.y <= start.y) return {};
  return {start, end - start};
}

}  // namespace

engine::Transform2D fit(engine::Vec2 /*view_size*/, const engine::Rect2& safe, engine::Vec2 canvas) {
  if (!has_area(safe.size) || !has_area(canvas)) return {};
  // The smaller ratio keeps both sides inside: an 800x600 canvas in a 1600x900 area has ratios 2
  // and 1.5, so it becomes 1200x900 with 200 pixels left free on each side.
  const float factor = std::min(safe.size.x / canvas.x, safe.size.y / canvas.y);
  const engine::Vec2 offset = safe.position + (safe.size - canvas * factor) * 0.5f;
  engine::Transform2D t = engine::Transform2D::scaling({factor, factor});
  t.tx = offset.x;
  t.ty = offset.y;
  return t;
}

engine::Vec2 to_canvas(engine::Vec2 point, const engine::Transform2D& transform) {
  return transform.affine_inverse().xform(point);
}

engine::Rect2 safe_canvas(const engine::Rect2& safe_window, const engine::Transform2D& screen_transform) {
  const engine::Transform2D inverse = screen_transform.affine_inverse();
  return {inverse.xform(safe_window.position), safe_window.size * first_basis_length(inverse)};
}

float dp_scale(const engine::Transform2D& screen_transform, float dpi) {
  // At 320 dpi with a screen transform that doubles, this is 2 * 0.5 = 1 view pixel per dp.
  return std::max(1.0f, dpi / DP_DPI) * first_basis_length(screen_transform.affine_inverse());
}

engine::Rect2 safe_window(const engine::Rect2& display_safe, const engine::Rect2& window, engine::Vec2 screen_size,
                          int keyboard_height) {
  const engine::Rect2 safe = has_area(display_safe.size) ? display_safe : window;
  const engine::Vec2 screen = has_area(screen_size) ? screen_size : window.end();
  const float keyboard = static_cast<float>(std::max(0, keyboard_height));
  const engine::Rect2 above_keyboard(0.0f, 0.0f, screen.x, std::max(0.0f, screen.y - keyboard));
  // All three rectangles are in screen coordinates here; the shift to window coordinates must wait
  // until after the clipping.
  engine::Rect2 usable = intersection(intersection(safe, window), above_keyboard);
  if (!has_area(usable.size)) return {};
  usable.position = usable.position - window.position;
  return usable;
}

}  // namespace platform_layout
