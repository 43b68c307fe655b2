#pragma once

#include "engine/core/rect2.hpp"
#include "engine/core/transform2d.hpp"
#include "engine/core/vec2.hpp"

// The geometry of fitting the fixed canvas into a device's usable area. Screen pixels are the
// device's; view pixels are the root view's, in which touches arrive; the screen transform maps
// view to screen pixels. No state.
namespace platform_layout {

// A density-independent pixel is 1/160 inch; screens below that density count as 160 dpi.
inline constexpr float DP_DPI = 160.0f;

// The canvas scaled uniformly as large as fits in `safe` and centred there (view pixels); the
// identity when `safe` or `canvas` has no area. `view_size` is not used.
engine::Transform2D fit(engine::Vec2 view_size, const engine::Rect2& safe, engine::Vec2 canvas);
// A view point in canvas pixels.
engine::Vec2 to_canvas(engine::Vec2 point, const engine::Transform2D& transform);
// A rectangle relative to the window (screen pixels) in view pixels.
engine::Rect2 safe_canvas(const engine::Rect2& safe_window, const engine::Transform2D& screen_transform);
// View pixels per dp.
float dp_scale(const engine::Transform2D& screen_transform, float dpi);
// The part of the window that the display leaves usable above the on-screen keyboard, relative
// to the window, in screen pixels; empty (all zero) when nothing is left.
engine::Rect2 safe_window(const engine::Rect2& display_safe, const engine::Rect2& window, engine::Vec2 screen_size,
                          int keyboard_height);

}  // namespace platform_layout
