#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/image.hpp"
#include "engine/core/vec2.hpp"
#include "engine/render/color.hpp"

namespace engine {
class Button;
class Font;
class Label;
class Node;
class Panel;
class Slider;
class StyleBoxFlat;
class StyleBoxTexture;
}  // namespace engine

// The shared widget kit: one palette, two fonts and builders that make a widget, place it,
// style it, connect it, add it to its parent and return it. The main node makes one kit at
// start-up and hands it to every screen and overlay. Builders keep no reference to what they
// make: the parent owns it. Gradient button faces are made once per pair of colours and shared.
class Ui final {
 public:
  static constexpr engine::Color INK = engine::Color::hex(0x0b1b2e);
  static constexpr engine::Color CREAM = engine::Color::hex(0xedf5ff);
  static constexpr engine::Color MUTED = engine::Color::hex(0xafc8df);
  static constexpr engine::Color TEAL = engine::Color::hex(0x6fdbef);
  static constexpr engine::Color STEEL = engine::Color::hex(0x91b4d8);
  static constexpr engine::Color AMBER = engine::Color::hex(0xffc760);
  static constexpr engine::Color METAL_FACE = engine::Color::hex(0x284c72);
  static constexpr engine::Color BUTTON_FACE = engine::Color::hex(0x315880);
  static constexpr engine::Color DISABLED_FACE = engine::Color::hex(0x20354d);
  static constexpr engine::Color DISABLED_EDGE = engine::Color::hex(0x48617e);
  static constexpr engine::Color DISABLED_TEXT = engine::Color::hex(0x657a83);
  static constexpr engine::Color SLIDER_TRACK = engine::Color::hex(0x3a535c);
  static constexpr int BUTTON_FONT_SIZE = 17;
  static constexpr int REGULAR_WEIGHT = 500;
  static constexpr int BOLD_WEIGHT = 800;
  // Gradient face picture, in pixels.
  static constexpr int METAL_WIDTH = 32;
  static constexpr int METAL_HEIGHT = 128;

  Ui();
  ~Ui();
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  // Null only when the system has no font file at all.
  const engine::Font* font() const { return font_.get(); }
  const engine::Font* bold() const { return bold_.get(); }

  // Each of red, green and blue moved toward 1 by `amount`; alpha kept.
  static engine::Color lightened(engine::Color c, float amount);
  // Each of red, green and blue multiplied by 1 - `amount`; alpha kept.
  static engine::Color darkened(engine::Color c, float amount);

  // A flat panel style: fill, all corners rounded by `radius`, a border of `width` px on every
  // side, content margins 14 left and right, 5 top and bottom.
  std::shared_ptr<const engine::StyleBoxFlat> box(engine::Color color, float radius = 12.0f,
                                                  engine::Color border = engine::TRANSPARENT,
                                                  float width = 1.0f) const;
  engine::Panel& panel(engine::Node& parent, engine::Vec2 position, engine::Vec2 size, engine::Color color = INK,
                       float radius = 14.0f) const;
  // The gradient face of `color` with edges `edge`; the same object for the same colours.
  std::shared_ptr<const engine::StyleBoxTexture> metal_box(engine::Color color = METAL_FACE,
                                                           engine::Color edge = STEEL);
  size_t metal_style_count() const { return metal_styles_.size(); }
  // The gradient picture itself, METAL_WIDTH by METAL_HEIGHT.
  static engine::Image metal_picture(engine::Color color, engine::Color edge);

  engine::Label& label(engine::Node& parent, std::string text, engine::Vec2 position, engine::Vec2 size,
                       int font_size = 18, engine::Color color = CREAM, bool strong = false) const;
  engine::Button& button(engine::Node& parent, std::string text, engine::Vec2 position, engine::Vec2 size,
                         std::function<void()> callback, bool primary = false);
  engine::Slider& slider(engine::Node& parent, engine::Vec2 position, engine::Vec2 size, double minimum,
                         double maximum, double value, std::function<void(double)> callback) const;

 private:
  std::unique_ptr<engine::Font> font_;
  std::unique_ptr<engine::Font> bold_;
  std::map<std::pair<uint32_t, uint32_t>, std::shared_ptr<const engine::StyleBoxTexture>> metal_styles_;
};
