/*
 * Cuts glyph cells out of a grid sheet and lines them up on one row of text. Both place and
 * text_width run the text through decode_utf8, so they agree on how many characters it holds.
 * place then asks glyph_source for each character's cell and sorts the results into drawable and
 * missing glyphs.
 */
#include "engine/bitmap_font.hpp"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Length of the sequence a lead byte opens and the payload bits it carries; 0 for a bad lead.
int sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// The bytes C0 80 decode to 0 with length 2, below the 0x80 minimum, so they are refused as
// overlong.
bool is_overlong_or_invalid(char32_t code, int length) {
  static constexpr char32_t MIN_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
  return code < MIN_FOR_LENGTH[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF);
}

}  // namespace

BitmapFont::BitmapFont(Image sheet, BitmapFontLayout layout) : sheet_(std::move(sheet)), layout_(layout) {
  // glyph_source divides by columns, so it must not be zero.
  layout_.columns = std::max(1, layout_.columns);
  layout_.density = std::max(1, layout_.density);
}

std::optional<Rect2> BitmapFont::glyph_source(char32_t code) const {
  const int64_t index = static_cast<int64_t>(code) - layout_.first_code;
  if (index < 0 || layout_.cell.x <= 0 || layout_.cell.y <= 0) return std::nullopt;
  // Cells are given in layout units and density turns them into sheet pixels: cell 8 x 8, density
  // 2, 16 columns and index 17 give x = 16, y = 16.
  const int64_t w = static_cast<int64_t>(layout_.cell.x) * layout_.density;
  const int64_t h = static_cast<int64_t>(layout_.cell.y) * layout_.density;
  const int64_t x = (index % layout_.columns) * w;
  const int64_t y = (index / layout_.columns) * h;
  // A cell that sticks out of the sheet even partly counts as missing.
  if (x + w > sheet_.width() || y + h > sheet_.height()) return std::nullopt;
  return Rect2(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
}

BitmapFont::Placed BitmapFont::place(std::string_view utf8, Vec2 at, float scale) const {
  Placed placed;
  const Vec2 cell_size(layout_.cell.x * scale, layout_.cell.y * scale);
  const float step = layout_.advance * scale;
  int i = 0;
  for (char32_t code : decode_utf8(utf8)) {
    BitmapGlyph glyph;
    glyph.code = code;
    glyph.target = Rect2(at + Vec2(step * i, 0), cell_size);
    if (auto source = glyph_source(code)) {
      glyph.source = *source;
      placed.glyphs.push_back(glyph);
    } else {
      placed.missing.push_back(glyph);
    }
    // Missing glyphs advance the position too, leaving a gap one step wide.
    ++i;
  }
  return placed;
}

float BitmapFont::text_width(std::string_view utf8, float scale) const {
  return static_cast<float>(decode_utf8(utf8).size()) * layout_.advance * scale;
}

std::u32string BitmapFont::decode_utf8(std::string_view utf8) {
  std::u32string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = sequence_length(lead);
    if (length == 0 || i + length > utf8.size()) {
      out.push_back(REPLACEMENT);
      ++i;
      continue;
    }
    // The shift keeps just the payload bits of the lead: E2 82 AC masks E2 with 0F to 2, then
    // builds 0x82 and 0x20AC.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    bool ok = true;
    for (int k = 1; k < length && ok; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      ok = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    if (!ok || is_overlong_or_invalid(code, length)) {
      out.push_back(REPLACEMENT);
      // Skipping one byte, not the whole sequence, lets a valid character right after a broken
      // lead still be decoded.
      ++i;
      continue;
    }
    out.push_back(code);
    i += length;
  }
  return out;
}

}  // namespace engine
