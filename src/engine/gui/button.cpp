/*
 * Paints a text button. Each draw asks BaseButton for the current mode, and that mode picks both
 * the style and the text colour. The style goes down first, then the text within the style's
 * content area, then the focus style on top. Theme overrides are looked up on every draw, so a
 * changed one shows at the next draw without a refresh call.
 */
#include "engine/gui/button.hpp"

#include <cmath>
#include <memory>

#include "engine/gui/style_box_flat.hpp"
#include "engine/render/canvas.hpp"

namespace engine {
namespace {

std::shared_ptr<const StyleBox> default_style(uint32_t fill, uint32_t border) {
  auto style = std::make_shared<StyleBoxFlat>(Color::hex(fill));
  style->set_border_color(Color::hex(border));
  style->set_border_width_all(1.0f);
  style->set_corner_radius_all(3.0f);
  style->set_content_margins({8.0f, 4.0f, 8.0f, 4.0f});
  return style;
}

// Built-in looks for buttons without theme styles. The statics are built on the first call and
// shared by all buttons, so the returned reference stays valid after the call.
const StyleBox& fallback_style(ButtonDrawMode mode) {
  static const auto normal = default_style(0x2a3440, 0x55606c);
  static const auto hover = default_style(0x34414f, 0x7a8896);
  static const auto pressed = default_style(0x1e262f, 0x7a8896);
  static const auto disabled = default_style(0x22272d, 0x3a4148);
  switch (mode) {
    case ButtonDrawMode::hover: return *hover;
    case ButtonDrawMode::pressed:
    case ButtonDrawMode::hover_pressed: return *pressed;
    case ButtonDrawMode::disabled: return *disabled;
    case ButtonDrawMode::normal: break;
  }
  return *normal;
}

const char* style_name(ButtonDrawMode mode) {
  switch (mode) {
    case ButtonDrawMode::hover: return "hover";
    case ButtonDrawMode::pressed: return "pressed";
    case ButtonDrawMode::hover_pressed: return "hover_pressed";
    case ButtonDrawMode::disabled: return "disabled";
    case ButtonDrawMode::normal: break;
  }
  return "normal";
}

}  // namespace

Button::Button() = default;

Button::Button(std::string text) { set_text(std::move(text)); }

void Button::set_text(std::string text) { text_ = std::move(text); }

gui_text::Face Button::face() const { return {theme_font("font"), theme_font_size("font_size", 16)}; }

// Tries the mode's own override, then "pressed" for hover_pressed, then "normal", and last the
// built-in look. With only "normal" set, all modes share it; with only "hover" set, the other
// modes use built-in styles.
const StyleBox* Button::style_for(ButtonDrawMode mode) const {
  if (const StyleBox* s = theme_style(style_name(mode))) return s;
  if (mode == ButtonDrawMode::hover_pressed) {
    if (const StyleBox* s = theme_style("pressed")) return s;
  }
  // Tests for the entry, not the pointer: a null style stored under "normal" is returned as null,
  // and draw() then paints no background and gives the text the whole rectangle.
  if (has_theme_style("normal")) return theme_style("normal");
  return &fallback_style(mode);
}

Color Button::text_color_for(ButtonDrawMode mode) const {
  const Color base = theme_color("font_color", Color::hex(0xe6edf3));
  switch (mode) {
    case ButtonDrawMode::hover: return theme_color("font_hover_color", base);
    case ButtonDrawMode::pressed:
    case ButtonDrawMode::hover_pressed: return theme_color("font_pressed_color", base);
    // Without its own colour, disabled text is the base colour at half its alpha: 1.0 becomes 0.5.
    case ButtonDrawMode::disabled: return theme_color("font_disabled_color", base.with_alpha(base.a * 0.5f));
    case ButtonDrawMode::normal: break;
  }
  return base;
}

void Button::draw(Canvas& canvas) {
  const ButtonDrawMode mode = draw_mode();
  const StyleBox* style = style_for(mode);
  if (style != nullptr) style->draw(canvas, local_rect());
  const Rect2 area = content_area(style);
  draw_text(canvas, area, mode);
  if (has_focus()) {
    if (const StyleBox* focus = theme_style("focus")) focus->draw(canvas, local_rect());
  }
}

void Button::draw_text(Canvas& canvas, Rect2 area, ButtonDrawMode mode) const {
  const std::string& shown = shown_text();
  if (shown.empty()) return;
  const gui_text::Face f = face();
  const float w = gui_text::width(f, shown);
  float x = area.position.x;
  // Rounded down so centred text starts on a whole local pixel: an area at x 8, 84 wide, with text
  // 51 wide gives 24.5, so 24. Text wider than the area sticks out equally on both sides, give or
  // take that rounding.
  if (align_ == HAlign::center) x = std::floor(area.position.x + (area.size.x - w) * 0.5f);
  if (align_ == HAlign::right) x = area.end().x - w;
  const float line_h = gui_text::line_height(f);
  const float top = area.position.y + (area.size.y - line_h) * 0.5f;
  const int outline = theme_constant("outline_size", 0);
  const Color outline_color = theme_color("font_outline_color", Color{0.0f, 0.0f, 0.0f, 1.0f});
  // Clips to the whole control, not to `area`, so long text may run into the margins but not past
  // the button's edge. The pop below must match this push.
  if (clip_text_) canvas.push_clip(local_rect());
  // The line is placed by its baseline, which lies one ascent below the top of the centred line
  // box.
  gui_text::draw_line(canvas, f, {x, std::floor(top + gui_text::ascent(f))}, shown, text_color_for(mode), outline,
                      outline_color);
  if (clip_text_) canvas.pop_clip();
}

}  // namespace engine
