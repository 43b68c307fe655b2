#pragma once

#include "engine/gui/button.hpp"

namespace engine {

// A toggle button with a box before its text; "h_separation" is the gap between box and text,
// "check_color" the mark's colour, "box_color" the box outline.
class CheckBox : public Button {
 public:
  static constexpr float BOX_SIZE = 18.0f;

  CheckBox();
  explicit CheckBox(std::string text);

  void draw(Canvas& canvas) override;
};

}  // namespace engine
