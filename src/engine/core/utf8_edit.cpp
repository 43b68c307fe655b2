/*
 * Editing helpers that count in characters but work on byte offsets, so cuts fall between
 * characters. Most rest on code_points and so share its treatment of malformed bytes; encode goes
 * the other way, from a code to bytes.
 */
#include "engine/core/utf8_edit.hpp"

namespace engine::utf8 {
namespace {

// The longest UTF-8 sequence is four bytes.
constexpr size_t MAX_SEQUENCE = 4;

// The length tells the cases apart: a genuine U+FFFD in the text takes three bytes.
bool is_malformed(const CodePoint& cp) { return cp.code == REPLACEMENT && cp.length == 1; }

}  // namespace

bool is_valid(std::string_view text) {
  for (const CodePoint& cp : code_points(text)) {
    if (is_malformed(cp)) return false;
  }
  return true;
}

size_t length(std::string_view text) { return code_points(text).size(); }

size_t offset_of(std::string_view text, size_t index) {
  const auto cps = code_points(text);
  // An index past the last character gives the end of the text, so prefix with too large a count
  // returns everything.
  return index < cps.size() ? cps[index].offset : text.size();
}

std::string_view prefix(std::string_view text, size_t count) { return text.substr(0, offset_of(text, count)); }

size_t next_offset(std::string_view text, size_t at) {
  if (at >= text.size()) return text.size();
  // Decodes four bytes at most, so the cost does not grow with the text. `at` should be the start
  // of a character; from a continuation byte it advances by one.
  const auto cps = code_points(text.substr(at, MAX_SEQUENCE));
  return at + (cps.empty() ? 1 : cps.front().length);
}

std::string encode(char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT;
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string sanitized(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const CodePoint& cp : code_points(text)) {
    if (is_malformed(cp)) {
      // One bad byte grows to three here, so the result can outgrow the reserved size.
      out += encode(REPLACEMENT);
    } else {
      out.append(text.substr(cp.offset, cp.length));
    }
  }
  return out;
}

}  // namespace engine::utf8
