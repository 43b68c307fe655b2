#pragma once

#include <string>

#include "engine/gui/base_button.hpp"
#include "engine/gui/gui_text.hpp"
#include "engine/gui/label.hpp"

namespace engine {

// A button with a text, painted by the style of its state ("normal", "hover", "pressed",
// "hover_pressed", "disabled", then "focus" over it while focused) with the text colour of its
// state ("font_color", "font_hover_color", "font_pressed_color", "font_disabled_color").
class Button : public BaseButton {
 public:
  Button();
  explicit Button(std::string text);

  void set_text(std::string text);
  const std::string& text() const { return text_; }
  const std::string& shown_text() const { return translated(text_, shown_); }
  void set_alignment(HAlign a) { align_ = a; }
  void set_clip_text(bool on) { clip_text_ = on; }
  // Styles are looked up by state with these fallbacks (hover_pressed -> pressed, any -> normal).
  const StyleBox* style_for(ButtonDrawMode mode) const;
  Color text_color_for(ButtonDrawMode mode) const;

  void draw(Canvas& canvas) override;

 protected:
  gui_text::Face face() const;
  // Draws the text centred vertically in `area` (local pixels).
  void draw_text(Canvas& canvas, Rect2 area, ButtonDrawMode mode) const;

 private:
  std::string text_;
  mutable TranslatedText shown_;
  HAlign align_ = HAlign::center;
  bool clip_text_ = false;
};

}  // namespace engine
