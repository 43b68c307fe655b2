#pragma once

#include <memory>
#include <string>

#include "engine/gui/control.hpp"
#include "engine/render/glyph_font.hpp"

namespace engine {

// A line of text in a packaged glyph-sheet font, drawn as it is (never translated), with an
// outline, from the control's top-left. It ignores the pointer.
class GlyphLabel final : public Control {
 public:
  GlyphLabel(std::shared_ptr<const GlyphFont> font, std::string text, float size);

  void set_colors(Color color, int outline, Color outline_color);
  const std::string& text() const { return text_; }
  // The text's size in this font (nothing without a font).
  Vec2 text_size() const;
  void draw(Canvas& canvas) override;

 private:
  std::shared_ptr<const GlyphFont> font_;
  std::string text_;
  float size_;
  Color color_{1.0f, 1.0f, 1.0f, 1.0f};
  int outline_ = 0;
  Color outline_color_{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine
