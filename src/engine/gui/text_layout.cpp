/*
 * Splits text into paragraphs and wraps them to a width, using a caller's measuring function
 * instead of a font. Results are byte ranges into the original text, so a caller can match them
 * with other offsets such as colour runs. Wrapping repeatedly takes the longest fitting prefix,
 * moves the cut back to a blank if there is one, and goes on after the blanks.
 */
#include "engine/gui/text_layout.hpp"

#include <algorithm>

#include "engine/core/utf8_edit.hpp"

namespace engine::text_layout {
namespace {

constexpr std::string_view ELLIPSIS = "\xE2\x80\xA6";

std::string_view trim_right(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Longest prefix of `text` (in bytes, at a code point boundary) whose width fits; at least
// one code point so that wrapping always advances.
size_t fitting_prefix(std::string_view text, float width, const Measure& measure) {
  // The first code point is taken without measuring, even if it is too wide.
  size_t best = utf8::next_offset(text, 0);
  for (size_t at = best; at < text.size();) {
    const size_t next = utf8::next_offset(text, at);
    if (measure(text.substr(0, next)) > width) break;
    best = next;
    at = next;
  }
  return std::min(best, text.size());
}

// Where to cut a paragraph that is too wide: after the last blank inside the fitting prefix,
// else inside the word.
size_t wrap_point(std::string_view text, float width, const Measure& measure) {
  const size_t fit = fitting_prefix(text, width, measure);
  if (fit >= text.size()) return fit;
  // The prefix ends exactly at a word's end, so no word needs to move to the next line.
  if (text[fit] == ' ' || text[fit] == '\t') return fit;
  const size_t blank = text.substr(0, fit).find_last_of(" \t");
  // With room for 11 characters, "hello big world" fits up to the "w"; the cut goes back to the
  // blank at 9 and the next line starts at 10. A blank at 0 is refused, so the cut lies past the
  // start.
  if (blank != std::string_view::npos && blank > 0) return blank;
  return fit;
}

size_t skip_blanks(std::string_view text, size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  return at;
}

size_t drop_trailing_blanks(std::string_view text, size_t begin, size_t end) {
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return end;
}

// `para` lies at [begin, end) of `text`.
void wrap_paragraph(std::string_view text, size_t begin, size_t end, float width, const Measure& measure,
                    std::vector<LineRange>& out) {
  // Also catches the empty paragraph, which must yield an empty range so that blank lines survive;
  // the loop below would add nothing for it.
  if (measure(text.substr(begin, end - begin)) <= width) {
    out.push_back({begin, end});
    return;
  }
  while (begin < end) {
    const std::string_view rest = text.substr(begin, end - begin);
    if (measure(rest) <= width) {
      out.push_back({begin, end});
      return;
    }
    const size_t cut = begin + wrap_point(rest, width, measure);
    out.push_back({begin, drop_trailing_blanks(text, begin, cut)});
    // Blanks at the cut belong to neither line. The search stops at the paragraph's end, and if
    // only blanks were left no further line is added.
    begin = skip_blanks(text.substr(0, end), cut);
  }
}

}  // namespace

std::vector<LineRange> line_ranges(std::string_view text, float width, bool wrap, const Measure& measure) {
  std::vector<LineRange> out;
  size_t start = 0;
  while (true) {
    const size_t feed = text.find('\n', start);
    size_t stop = feed == std::string_view::npos ? text.size() : feed;
    if (stop > start && text[stop - 1] == '\r') --stop;
    if (wrap && width > 0.0f) {
      wrap_paragraph(text, start, stop, width, measure, out);
    } else {
      out.push_back({start, stop});
    }
    // Checked after adding a line, so empty text gives one empty line and "a\n" gives two, the
    // second one empty.
    if (feed == std::string_view::npos) break;
    start = feed + 1;
  }
  return out;
}

std::vector<std::string> lines(std::string_view text, float width, bool wrap, const Measure& measure) {
  std::vector<std::string> out;
  for (const auto& r : line_ranges(text, width, wrap, measure)) out.emplace_back(text.substr(r.begin, r.end - r.begin));
  return out;
}

std::string ellipsized(std::string_view line, float width, const Measure& measure) {
  if (measure(line) <= width) return std::string(line);
  // The bare ellipsis is the fallback and is returned even if it is too wide itself.
  std::string best(ELLIPSIS);
  for (size_t at = 0; at < line.size();) {
    const size_t next = utf8::next_offset(line, at);
    // Blanks before the ellipsis are dropped: with room for 7 characters, "hello big" becomes
    // "hello" and the ellipsis.
    std::string candidate(trim_right(line.substr(0, next)));
    candidate += ELLIPSIS;
    if (measure(candidate) > width) break;
    best = std::move(candidate);
    at = next;
  }
  return best;
}

int visible_line_count(float height, float line_height) {
  if (line_height <= 0.0f) return 1;
  // The cast drops a partly visible line: 50 over 20 gives 2. At least one line is reported,
  // however small the height.
  return std::max(1, static_cast<int>(height / line_height));
}

}  // namespace engine::text_layout
