#pragma once

#include <functional>

#include "engine/gui/control.hpp"

// A control that lets the pointer through and paints whatever its owner sets as `paint`.
class PaintLayer final : public engine::Control {
 public:
  PaintLayer() { set_mouse_filter(engine::MouseFilter::ignore); }

  void draw(engine::Canvas& canvas) override {
    if (paint) paint(canvas);
  }

  std::function<void(engine::Canvas&)> paint;
};
