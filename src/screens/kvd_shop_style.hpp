#pragma once

#include <string>

#include "engine/gui/style_box.hpp"

// The shop's plain surfaces drawn as flat layered boxes: a "panel", a "button" in one of its
// four states (0 normal, 1 hover, 2 pressed, 3 disabled), or a recessed "well". No content
// margins.
class KvdShopStyle final : public engine::StyleBox {
 public:
  static constexpr int NORMAL = 0;
  static constexpr int HOVER = 1;
  static constexpr int PRESSED = 2;
  static constexpr int DISABLED = 3;

  explicit KvdShopStyle(std::string surface = "panel", int button_state = NORMAL);

  const std::string& kind() const { return kind_; }
  int state() const { return state_; }

  void draw(engine::Canvas& canvas, engine::Rect2 rect) const override;

 private:
  void draw_button_face(engine::Canvas& canvas, engine::Rect2 rect) const;

  std::string kind_;
  int state_;
};
