/*
 * Scales native button rectangles and offsets by K into canvas ones, and tests whether a canvas
 * point falls on the battlefield.
 */
#include "hud/battle_hud_layout.hpp"

namespace battle_hud_layout {

namespace {

constexpr engine::Rect2 native_button(std::string_view kind, int64_t index) {
  // Shot 2 starts at native 88, 462, which button_rect turns into canvas 140.8, 739.2.
  if (kind == "shot") return {6.0f + 41.0f * static_cast<float>(index), static_cast<float>(FOOTER_Y) + 6.0f, 35.0f, 34.0f};
  if (kind == "options") return {11.0f, 3.0f, 40.0f, 30.0f};
  return {750.0f, 3.0f, 40.0f, 30.0f};
}

engine::Vec2 to_canvas(engine::Vec2 native) {
  return {static_cast<float>(native.x * K), static_cast<float>(native.y * K)};
}

}  // namespace

engine::Rect2 button_rect(std::string_view kind, int64_t index) {
  const engine::Rect2 native = native_button(kind, index);
  return {to_canvas(native.position), to_canvas(native.size)};
}

engine::Vec2 point(engine::Vec2 offset) {
  return to_canvas(engine::Vec2{400.0f, static_cast<float>(FOOTER_Y) + 22.0f} + offset);
}

bool in_world(engine::Vec2 point, std::string_view mode) {
  if (!WORLD.has_point(point)) return false;
  // The panel's top, 721.6, reaches 8 px above the world's bottom edge, 729.6, so the overlap has
  // to be cut out.
  return mode != "jewel" || !JEWEL_PANEL.has_point(point);
}

}  // namespace battle_hud_layout
