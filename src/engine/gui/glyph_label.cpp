/*
 * Measures and draws one line with a shared glyph font, using the same text and size for both;
 * without a font it measures as zero and draws nothing.
 */
#include "engine/gui/glyph_label.hpp"

#include <utility>

namespace engine {

GlyphLabel::GlyphLabel(std::shared_ptr<const GlyphFont> font, std::string text, float size)
    : font_(std::move(font)), text_(std::move(text)), size_(size) {
  set_mouse_filter(MouseFilter::ignore);
}

void GlyphLabel::set_colors(Color color, int outline, Color outline_color) {
  color_ = color;
  outline_ = outline;
  outline_color_ = outline_color;
}

Vec2 GlyphLabel::text_size() const { return font_ != nullptr ? font_->measure(text_, size_) : Vec2{}; }

void GlyphLabel::draw(Canvas& canvas) {
  // The control's own size plays no part here.
  if (font_ != nullptr) font_->draw(canvas, text_, {0.0f, 0.0f}, size_, color_, outline_, outline_color_);
}

}  // namespace engine
