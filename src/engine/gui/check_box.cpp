/*
 * Draws a toggle button as a square box, a check mark while pressed, and the text to its right. It
 * replaces Button::draw() entirely but reuses its style, colour and text helpers, so the
 * background and the focus style are painted here as well.
 */
#include "engine/gui/check_box.hpp"

#include <array>

#include "engine/render/canvas.hpp"

namespace engine {

CheckBox::CheckBox() {
  set_toggle_mode(true);
  set_alignment(HAlign::left);
}

CheckBox::CheckBox(std::string text) : CheckBox() { set_text(std::move(text)); }

void CheckBox::draw(Canvas& canvas) {
  const ButtonDrawMode mode = draw_mode();
  const StyleBox* style = style_for(mode);
  if (style != nullptr) style->draw(canvas, local_rect());
  const Rect2 area = content_area(style);
  const Color text_color = text_color_for(mode);
  // Centred vertically in the content area: a height of 26 puts the 18-pixel box 4 pixels down.
  const Rect2 box(area.position.x, area.position.y + (area.size.y - BOX_SIZE) * 0.5f, BOX_SIZE, BOX_SIZE);
  canvas.draw_rect(box, theme_color("box_fill_color", Color{0.0f, 0.0f, 0.0f, 0.25f}));
  canvas.draw_rect(box, theme_color("box_color", text_color), false, 2.0f);
  if (is_pressed()) {
    const Vec2 o = box.position;
    // Offsets from the box's corner, chosen to lie within BOX_SIZE; they do not scale with it, so
    // change them together.
    const std::array<Vec2, 3> mark{{{o.x + 4, o.y + 9}, {o.x + 8, o.y + 13}, {o.x + 14, o.y + 5}}};
    canvas.draw_polyline(mark, theme_color("check_color", text_color), 2.5f, false, true);
  }
  const float gap = static_cast<float>(theme_constant("h_separation", 4));
  const float text_x = BOX_SIZE + gap;
  // The text area loses on its width what it gains on the left: with the default gap, 100 wide
  // becomes 78, starting 22 further right.
  draw_text(canvas, Rect2(area.position.x + text_x, area.position.y, area.size.x - text_x, area.size.y), mode);
  if (has_focus()) {
    if (const StyleBox* focus = theme_style("focus")) focus->draw(canvas, local_rect());
  }
}

}  // namespace engine
