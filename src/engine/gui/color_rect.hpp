#pragma once

#include "engine/gui/control.hpp"

namespace engine {

// A filled rectangle (shades, dimmers, plates). Takes the pointer by default, like a panel.
class ColorRect : public Control {
 public:
  explicit ColorRect(Color color = Color{1.0f, 1.0f, 1.0f, 1.0f});
  void set_color(Color c) { color_ = c; }
  Color color() const { return color_; }
  void draw(Canvas& canvas) override;

 private:
  Color color_;
};

}  // namespace engine
