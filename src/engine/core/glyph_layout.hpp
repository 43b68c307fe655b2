#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"

namespace engine {

// One glyph of a glyph sheet: where it lies on the page, where it goes from the pen (its
// top-left, the pen at the line's top) and how far the pen moves, in the layout's pixels.
struct GlyphRecord {
  Rect2 source;
  Vec2 offset;
  float advance = 0.0f;
};

// A proportional font laid out on one page picture, at the size it was rendered at. The file is
// JSON: {"version": 1, "page": "<picture beside the file>", "size": px, "line_height": px,
// "glyphs": [[code, x, y, w, h, x offset, y offset, advance], ...]}.
struct GlyphLayout {
  std::string page;
  int size = 0;
  int line_height = 0;
  std::map<char32_t, GlyphRecord> glyphs;

  // Nothing for text that is not such a file, has no glyph, or a glyph off its own bounds (a
  // page name leaving its folder included).
  static std::optional<GlyphLayout> parse(std::string_view text);
  // The pen's advance over the text and the line height, at `size` px; characters without a
  // glyph take the space's advance.
  Vec2 measure(std::string_view text, float size) const;
};

}  // namespace engine
