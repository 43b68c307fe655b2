#pragma once

#include "engine/gui/style_box.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture_face.hpp"

// A shop card drawn as flat shapes: frame, portrait well, price well and a wavy header whose
// tone follows the card state, read from which column of the card skin sheet `skin` shows
// (cards 105 sheet pixels wide, times the sheet's density). No content margins.
class ShopCardStyle final : public engine::StyleBox {
 public:
  static constexpr engine::Color PRICE_COLOR = engine::Color::hex(0x0083b3);
  static constexpr float CARD_WIDTH = 105.0f;
  static constexpr int WAVE_STEPS = 80;

  explicit ShopCardStyle(engine::TextureFace skin = {}, float density = 1.0f);

  // The card state the skin region stands for: 0, 1 or another column.
  int state() const;

  void draw(engine::Canvas& canvas, engine::Rect2 rect) const override;

 private:
  void draw_header(engine::Canvas& canvas, engine::Rect2 rect) const;

  engine::TextureFace skin_;
  float density_;
};
