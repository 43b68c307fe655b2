#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text_layout {

// Width in pixels of a run of text in some font; the layout knows nothing else of fonts.
using Measure = std::function<float(std::string_view)>;

// Splits `text` into lines at line feeds and, when `wrap` is on, at the last blank that keeps
// a line within `width` (a word wider than the line is broken between code points). Blanks at
// a wrap point are dropped. A width of 0 or less never wraps.
std::vector<std::string> lines(std::string_view text, float width, bool wrap, const Measure& measure);

// The same lines as byte ranges [begin, end) of `text`, for callers that colour the text by
// offset (rich text).
struct LineRange {
  size_t begin = 0;
  size_t end = 0;
  bool operator==(const LineRange&) const = default;
};
std::vector<LineRange> line_ranges(std::string_view text, float width, bool wrap, const Measure& measure);

// `line` itself when it fits `width`, else its longest prefix (by code points, trailing
// blanks dropped) followed by "…" that fits; "…" alone when nothing else fits.
std::string ellipsized(std::string_view line, float width, const Measure& measure);

// Line count that fits a box of `height` with lines of `line_height` (at least 1).
int visible_line_count(float height, float line_height);

}  // namespace engine::text_layout
