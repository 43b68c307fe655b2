/*
 * Draws a resizable frame from a fixed skin and turns Escape into the owner's callback. Corners
 * keep their size while the one-pixel strips between them stretch to fill the panel.
 */
#include "screens/classic_room_panel.hpp"

#include "engine/platform/input_event.hpp"
#include "engine/platform/keys.hpp"
#include "engine/render/canvas.hpp"

namespace {

constexpr float EDGE = 12.0f * ClassicRoomPanel::K;
constexpr float HEADER = 24.0f * ClassicRoomPanel::K;
constexpr float BOTTOM = 12.0f * ClassicRoomPanel::K;

struct Patch {
  engine::Rect2 target;
  engine::Rect2 source;  // native skin pixels
};

}  // namespace

void ClassicRoomPanel::draw(engine::Canvas& canvas) {
  if (texture == nullptr) return;
  // A 1252-pixel-wide picture gives 4, which scales the native source rectangles below to its own
  // pixels.
  const float d = static_cast<float>(texture->width()) / SKIN_WIDTH;
  const float w = size().x;
  const float h = size().y;
  // The panel must be at least 38.4 wide and 57.6 high, or the middle sizes turn negative.
  const float mid_w = w - 2.0f * EDGE;
  const float mid_h = h - HEADER - BOTTOM;
  const Patch patches[] = {
      {{EDGE, HEADER, mid_w, mid_h}, {200, 100, 1, 1}},
      {{0, 0, EDGE, HEADER}, {0, 0, 12, 24}},
      {{EDGE, 0, mid_w, HEADER}, {200, 0, 1, 24}},
      {{w - EDGE, 0, EDGE, HEADER}, {301, 0, 12, 24}},
      {{0, HEADER, EDGE, mid_h}, {0, 100, 12, 1}},
      {{w - EDGE, HEADER, EDGE, mid_h}, {301, 100, 12, 1}},
      {{0, h - BOTTOM, EDGE, BOTTOM}, {0, 148, 12, 12}},
      {{EDGE, h - BOTTOM, mid_w, BOTTOM}, {200, 148, 1, 12}},
      {{w - EDGE, h - BOTTOM, EDGE, BOTTOM}, {301, 148, 12, 12}},
  };
  for (const Patch& p : patches) {
    const engine::Rect2 source(p.source.position * d, p.source.size * d);
    canvas.draw_texture_region(*texture, p.target, source);
  }
}

void ClassicRoomPanel::input(engine::InputEvent& event) {
  // Echoes are ignored, so holding the key cancels once.
  if (event.type != engine::InputType::key || !event.pressed || event.echo || !is_visible_in_tree()) return;
  if (event.scancode != engine::scancode::ESCAPE && event.keycode != engine::keycode::ESCAPE) return;
  // The key is consumed even when no callback is set.
  event.handled = true;
  if (cancelled) cancelled();
}
