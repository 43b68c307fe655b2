#pragma once

#include <string>
#include <vector>

#include "engine/gui/control.hpp"
#include "engine/gui/gui_text.hpp"

namespace engine {

enum class HAlign { left, center, right };
enum class VAlign { top, center, bottom };

// One or more lines of text in a font, size and colour ("font", "font_size", "font_color"),
// with an optional outline ("outline_size", "font_outline_color"), alignment, word wrap,
// clipping to the box and an ellipsis for lines that do not fit. A "normal" style is drawn behind
// the text, which keeps inside the style's content margins. Transparent to the pointer
// unless its filter is changed (to show a tooltip).
class Label : public Control {
 public:
  Label();
  explicit Label(std::string text);

  void set_text(std::string text);
  const std::string& text() const { return text_; }
  // The text as shown (translated when this label translates).
  const std::string& shown_text() const { return translated(text_, shown_); }
  void set_horizontal_alignment(HAlign a) { h_align_ = a; }
  void set_vertical_alignment(VAlign a) { v_align_ = a; }
  void set_autowrap(bool on);
  bool autowrap() const { return autowrap_; }
  void set_clip_text(bool on) { clip_text_ = on; }
  void set_ellipsis(bool on) { ellipsis_ = on; }
  // Lines as laid out at the current size (after wrapping and ellipsis).
  std::vector<std::string> visible_lines() const;
  // Size the text needs when lines may be at most `max_width` wide (0: no limit).
  Vec2 text_size(float max_width = 0.0f) const;

  void draw(Canvas& canvas) override;

 protected:
  gui_text::Face face() const;
  // Where the lines go: inside the content margins of the "normal" style, if any.
  Rect2 text_area() const;

 private:
  std::string text_;
  mutable TranslatedText shown_;
  HAlign h_align_ = HAlign::left;
  VAlign v_align_ = VAlign::top;
  bool autowrap_ = false;
  bool clip_text_ = false;
  bool ellipsis_ = false;
  // Layout of the last drawn state; rebuilt when any input to it changes.
  struct LayoutCache {
    std::string text;
    Vec2 size;
    const Font* font = nullptr;
    int font_size = 0;
    int flags = -1;
    std::vector<std::string> lines;
  };
  mutable LayoutCache cache_;
};

}  // namespace engine
