#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/image.hpp"
#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"

namespace engine {

// How a glyph sheet is cut: character code c sits in grid cell
// ((c - first_code) mod columns, (c - first_code) div columns), each cell `cell` layout pixels.
struct BitmapFontLayout {
  Vec2i cell{8, 12};
  int columns = 16;
  int first_code = 0;
  // Pen step per character in layout pixels; may be narrower than the cell.
  int advance = 8;
  // Sheet pixels per layout pixel (4 for a sheet drawn at four times the detail).
  int density = 1;
};

// One character placed by BitmapFont::place: where to cut it from the sheet (sheet pixels; empty
// for a missing glyph) and where it goes (the caller's units).
struct BitmapGlyph {
  char32_t code = 0;
  Rect2 source;
  Rect2 target;
};

// A font drawn from a glyph sheet on a fixed grid. It only lays text out; the caller draws each
// glyph's source region of the sheet (as a texture) into its target.
class BitmapFont final {
 public:
  struct Placed {
    std::vector<BitmapGlyph> glyphs;
    // Characters the sheet has no cell for, with their target cells, for a fallback font.
    std::vector<BitmapGlyph> missing;
  };

  BitmapFont(Image sheet, BitmapFontLayout layout);

  const Image& sheet() const { return sheet_; }
  const BitmapFontLayout& layout() const { return layout_; }

  // The glyph's cell in sheet pixels; none when the code is outside the grid or the sheet.
  std::optional<Rect2> glyph_source(char32_t code) const;
  // Character i of the UTF-8 text goes to at + (i * advance * scale, 0), cell size cell * scale.
  Placed place(std::string_view text, Vec2 at, float scale = 1.0f) const;
  // advance * characters * scale.
  float text_width(std::string_view text, float scale = 1.0f) const;

 private:
  Image sheet_;
  BitmapFontLayout layout_;
};

}  // namespace engine
