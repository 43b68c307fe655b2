#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/gui/control.hpp"
#include "engine/gui/gui_text.hpp"
#include "engine/gui/markup.hpp"
#include "engine/gui/text_layout.hpp"

namespace engine {

// A read-only view of text with the small bracket markup (colour tags, [lb] and [rb]; see
// markup.hpp) or of plain text, word-wrapped to its width, clipped to its box and scrolled by
// the wheel. With `scroll_following` the view shows the last line after every change of the
// text. Style "normal" behind the text, which keeps inside its content margins; colours
// "default_color"; font "normal_font" and "normal_font_size".
class RichText : public Control {
 public:
  static constexpr int WHEEL_LINES = 3;

  RichText();

  void set_text(std::string text);
  void append_text(std::string_view text);
  const std::string& text() const { return text_; }
  // The text as the player reads it (tags removed).
  const std::string& plain_text() const;
  void set_markup_enabled(bool on);
  void set_autowrap(bool on) { autowrap_ = on; }
  void set_scroll_active(bool on) { scroll_active_ = on; }
  void set_scroll_following(bool on) { scroll_following_ = on; }
  float scroll_offset() const { return scroll_; }
  void set_scroll_offset(float offset);
  float scroll_max() const;
  // Lines at the current width.
  std::vector<std::string> layout_lines() const;

  bool gui_input(InputEvent& event) override;
  void draw(Canvas& canvas) override;

 private:
  struct Run {
    size_t end = 0;
    std::optional<uint32_t> rgba;
  };
  gui_text::Face face() const;
  // Parses the shown text again when it changed (new text, language or markup switch).
  void refresh() const;
  const std::vector<text_layout::LineRange>& lines() const;
  float line_height() const;
  // Inside the content margins of the "normal" style, if any.
  Rect2 text_area() const;
  void draw_line(Canvas& canvas, const text_layout::LineRange& line, float left, float baseline) const;

  std::string text_;
  mutable TranslatedText shown_;
  mutable std::string parsed_source_;
  mutable bool parsed_ = false;
  mutable std::string plain_;
  mutable std::vector<Run> runs_;
  bool markup_ = true;
  bool autowrap_ = true;
  bool scroll_active_ = true;
  bool scroll_following_ = false;
  mutable bool follow_pending_ = false;
  mutable float scroll_ = 0.0f;
  mutable std::vector<text_layout::LineRange> lines_;
  mutable float laid_width_ = -1.0f;
  mutable const Font* laid_font_ = nullptr;
  mutable int laid_size_ = 0;
};

}  // namespace engine
