/*
 * Lays out text from a glyph sheet cut into a fixed grid, without drawing it. place decodes UTF-8
 * and asks glyph_source for each character's cell, sorting characters into found and missing ones.
 */
#include "engine/render/bitmap_font.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/utf8.hpp"

namespace engine {

BitmapFont::BitmapFont(Image sheet, BitmapFontLayout layout) : sheet_(std::move(sheet)), layout_(layout) {
  // At least 1, because glyph_source divides by the column count.
  layout_.columns = std::max(1, layout_.columns);
  layout_.density = std::max(1, layout_.density);
}

std::optional<Rect2> BitmapFont::glyph_source(char32_t code) const {
  // Signed 64-bit arithmetic makes a code below first_code negative instead of wrapping to a huge
  // index.
  const int64_t index = static_cast<int64_t>(code) - layout_.first_code;
  if (index < 0 || layout_.cell.x <= 0 || layout_.cell.y <= 0) return std::nullopt;
  const int64_t w = static_cast<int64_t>(layout_.cell.x) * layout_.density;
  const int64_t h = static_cast<int64_t>(layout_.cell.y) * layout_.density;
  // With 16 columns, first_code 32, cell 8 x 12 and density 4, code 65 has index 33: column 1, row
  // 2, so x = 32 and y = 96.
  const int64_t x = (index % layout_.columns) * w;
  const int64_t y = (index / layout_.columns) * h;
  if (x + w > sheet_.width() || y + h > sheet_.height()) return std::nullopt;
  return Rect2(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
}

BitmapFont::Placed BitmapFont::place(std::string_view text, Vec2 at, float scale) const {
  Placed placed;
  const Vec2 cell_size(layout_.cell.x * scale, layout_.cell.y * scale);
  const float step = layout_.advance * scale;
  int i = 0;
  for (char32_t code : utf8::decode(text)) {
    BitmapGlyph glyph;
    glyph.code = code;
    glyph.target = Rect2(at + Vec2(step * i, 0), cell_size);
    if (auto source = glyph_source(code)) {
      glyph.source = *source;
      placed.glyphs.push_back(glyph);
    } else {
      placed.missing.push_back(glyph);
    }
    // Counts missing characters too, so a fallback glyph has its own gap.
    ++i;
  }
  return placed;
}

float BitmapFont::text_width(std::string_view text, float scale) const {
  return static_cast<float>(utf8::decode(text).size()) * layout_.advance * scale;
}

}  // namespace engine
