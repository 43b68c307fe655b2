/*
 * Builds widgets as children of a given parent and styles them from one palette and two fonts
 * loaded in the constructor. Panels and sliders get flat boxes made anew on each call. Buttons get
 * gradient faces instead: metal_picture paints one from six colour stops, and metal_box wraps it
 * in a texture style and caches it by colour pair. That cache is why metal_box and button are not
 * const while the other builders are.
 */
#include "app/ui.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/gui/button.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/panel.hpp"
#include "engine/gui/slider.hpp"
#include "engine/gui/style_box_flat.hpp"
#include "engine/gui/style_box_texture.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/texture.hpp"

namespace {

using engine::Color;
using engine::Vec2;

const std::vector<std::string> FONT_FAMILIES{"Trebuchet MS", "Avenir Next", "Noto Sans"};
constexpr int BASE_FONT_SIZE = 18;
constexpr float HOVER_LIGHTEN = 0.16f;
constexpr float PRESSED_DARKEN = 0.2f;
constexpr float HIGHLIGHT_LIGHTEN = 0.15f;
constexpr float SLIDER_RADIUS = 3.0f;
constexpr engine::Margins BOX_CONTENT{14.0f, 5.0f, 14.0f, 5.0f};
constexpr engine::Margins METAL_TEXTURE_MARGINS{2.0f, 3.0f, 2.0f, 3.0f};
constexpr engine::Margins METAL_CONTENT{5.0f, 3.0f, 5.0f, 3.0f};

// One colour stop of a vertical gradient, with `at` running from 0 at the top to 1 at the bottom.
struct Stop {
  float at;
  Color color;
};

// Gives 0xRRGGBBAA, each channel clamped and rounded, so 0.5 becomes 128. As a cache key this
// merges colours that round to the same bytes, which would also give the same pixels at the stops.
uint32_t packed(Color c) {
  const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | byte(c.a);
}

// Expects the stops in ascending order. Values of t outside their range take the first or last
// colour.
Color sample(const std::array<Stop, 6>& stops, float t) {
  if (t <= stops.front().at) return stops.front().color;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t > stops[i].at) continue;
    const Stop& a = stops[i - 1];
    const Stop& b = stops[i];
    // For t = 0.335 between stops at 0.12 and 0.55, f is 0.215 / 0.43 = 0.5, an even mix of both
    // colours.
    const float f = (t - a.at) / (b.at - a.at);
    return Color{a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                 a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
  }
  return stops.back().color;
}

engine::Rgba8 to_rgba8(Color c) {
  const uint32_t p = packed(c);
  return {static_cast<uint8_t>(p >> 24), static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
          static_cast<uint8_t>(p)};
}

}  // namespace

Ui::Ui()
    : font_(engine::Font::find(FONT_FAMILIES, REGULAR_WEIGHT, BASE_FONT_SIZE)),
      bold_(engine::Font::find(FONT_FAMILIES, BOLD_WEIGHT, BASE_FONT_SIZE)) {}

// Defined here because the header only declares engine::Font, and unique_ptr needs the complete
// type to delete it.
Ui::~Ui() = default;

// A channel of 0.5 lightened by 0.2 becomes 0.6; inputs within 0..1 stay within it.
Color Ui::lightened(Color c, float a) {
  return Color{c.r + (1.0f - c.r) * a, c.g + (1.0f - c.g) * a, c.b + (1.0f - c.b) * a, c.a};
}

Color Ui::darkened(Color c, float a) { return Color{c.r * (1.0f - a), c.g * (1.0f - a), c.b * (1.0f - a), c.a}; }

std::shared_ptr<const engine::StyleBoxFlat> Ui::box(Color color, float radius, Color border, float width) const {
  auto style = std::make_shared<engine::StyleBoxFlat>(color);
  style->set_corner_radius_all(radius);
  style->set_border_color(border);
  style->set_border_width_all(width);
  style->set_content_margins(BOX_CONTENT);
  return style;
}

engine::Panel& Ui::panel(engine::Node& parent, Vec2 position, Vec2 size, Color color, float radius) const {
  auto& p = parent.add_child<engine::Panel>();
  p.set_position(position);
  p.set_size(size);
  p.add_theme_style_override("panel", box(color, radius));
  return p;
}

// The face runs from the edge colour through a thin highlight to the plain colour at 12% of the
// height, then darkens steadily until a darkened edge closes the bottom.
engine::Image Ui::metal_picture(Color face, Color edge) {
  const std::array<Stop, 6> stops{{
      {0.0f, edge},
      {0.035f, lightened(face, 0.2f)},
      {0.12f, face},
      {0.55f, darkened(face, 0.2f)},
      {0.96f, darkened(face, 0.4f)},
      {1.0f, darkened(edge, 0.35f)},
  }};
  engine::Image image(METAL_WIDTH, METAL_HEIGHT);
  for (int y = 0; y < METAL_HEIGHT; ++y) {
    // Samples at pixel centres: row 0 gives t of about 0.004 and row 127 about 0.996, so the
    // outermost rows are already slightly blended with the neighbouring stop.
    const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(METAL_HEIGHT);
    const engine::Rgba8 px = to_rgba8(sample(stops, t));
    for (int x = 0; x < METAL_WIDTH; ++x) image.set_pixel(x, y, px);
  }
  return image;
}

std::shared_ptr<const engine::StyleBoxTexture> Ui::metal_box(Color color, Color edge) {
  const auto key = std::make_pair(packed(color), packed(edge));
  if (const auto it = metal_styles_.find(key); it != metal_styles_.end()) return it->second;
  std::shared_ptr<const engine::Texture> texture =
      engine::Texture::from_image(metal_picture(color, edge), engine::TextureFilter::linear);
  auto style = std::make_shared<engine::StyleBoxTexture>(std::move(texture));
  style->set_texture_margins(METAL_TEXTURE_MARGINS);
  style->set_content_margins(METAL_CONTENT);
  // Entries stay until the kit is destroyed, so callers should draw on a small fixed set of
  // colours; a colour that changes every frame would add a picture each time.
  metal_styles_.emplace(key, style);
  return style;
}

engine::Label& Ui::label(engine::Node& parent, std::string text, Vec2 position, Vec2 size, int font_size, Color color,
                         bool strong) const {
  auto& l = parent.add_child<engine::Label>(std::move(text));
  l.set_position(position);
  l.set_size(size);
  // Keeps a label laid over another control from taking its mouse input.
  l.set_mouse_filter(engine::MouseFilter::ignore);
  // Passes a raw pointer to a font the kit owns, so the kit should outlive the widgets it has
  // styled.
  l.add_theme_font_override("font", strong ? bold() : font());
  l.add_theme_font_size_override("font_size", font_size);
  l.add_theme_color_override("font_color", color);
  return l;
}

engine::Button& Ui::button(engine::Node& parent, std::string text, Vec2 position, Vec2 size,
                           std::function<void()> callback, bool primary) {
  auto& b = parent.add_child<engine::Button>(std::move(text));
  b.set_position(position);
  b.set_size(size);
  b.set_focus_mode(engine::FocusMode::none);
  b.set_cursor_shape(engine::CursorShape::pointing_hand);
  b.add_theme_font_override("font", bold());
  b.add_theme_font_size_override("font_size", BUTTON_FONT_SIZE);
  const Color face = primary ? AMBER : BUTTON_FACE;
  const Color edge = primary ? AMBER : STEEL;
  // Plain and primary buttons share the disabled face, so both kinds together need seven cached
  // pictures: three each for normal, hover and pressed, plus one.
  b.add_theme_style_override("normal", metal_box(face, edge));
  b.add_theme_style_override("hover", metal_box(lightened(face, HOVER_LIGHTEN), AMBER));
  b.add_theme_style_override("pressed", metal_box(darkened(face, PRESSED_DARKEN), AMBER));
  b.add_theme_style_override("disabled", metal_box(DISABLED_FACE, DISABLED_EDGE));
  const Color text_color = primary ? INK : CREAM;
  // The same colour is set for all three active states, so that only the face changes under the
  // pointer.
  b.add_theme_color_override("font_color", text_color);
  b.add_theme_color_override("font_hover_color", text_color);
  b.add_theme_color_override("font_pressed_color", text_color);
  b.add_theme_color_override("font_disabled_color", DISABLED_TEXT);
  b.on_pressed = std::move(callback);
  return b;
}

engine::Slider& Ui::slider(engine::Node& parent, Vec2 position, Vec2 size, double minimum, double maximum,
                           double value, std::function<void(double)> callback) const {
  auto& s = parent.add_child<engine::Slider>();
  s.set_position(position);
  s.set_size(size);
  // Range and step are set before the value, so the value meets its final limits.
  s.set_range(minimum, maximum);
  s.set_step(1.0);
  s.set_value_no_signal(value);
  s.set_focus_mode(engine::FocusMode::none);
  s.add_theme_style_override("slider", box(SLIDER_TRACK, SLIDER_RADIUS));
  s.add_theme_style_override("grabber_area", box(TEAL, SLIDER_RADIUS));
  s.add_theme_style_override("grabber_area_highlight", box(lightened(TEAL, HIGHLIGHT_LIGHTEN), SLIDER_RADIUS));
  // Connected last, after a silent value change, so building the slider does not report a change
  // to the caller.
  s.on_value_changed = std::move(callback);
  return s;
}
