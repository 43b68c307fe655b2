/*
 * Splits marked-up text into coloured spans in one pass from left to right. Plain characters
 * gather in text_, and a colour tag flushes them as a span before it changes the stack of open
 * colours. Whatever apply_tag rejects stays in the text as typed, so parsing never fails. A colour
 * left open runs to the end.
 */
#include "engine/gui/markup.hpp"

namespace engine::markup {
namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Parser {
 public:
  explicit Parser(std::string_view source) : source_(source) {}

  std::vector<Span> run() {
    for (size_t at = 0; at < source_.size();) {
      if (source_[at] != '[') {
        text_ += source_[at++];
        continue;
      }
      // No tag holds "[", so a "[" met before the "]" makes this one literal; stopping there
      // keeps the scan linear on text full of unmatched brackets.
      const size_t close = source_.find_first_of("[]", at + 1);
      if (close == std::string_view::npos || source_[close] == '[' ||
          !apply_tag(source_.substr(at + 1, close - at - 1))) {
        // Only the bracket is taken as literal and scanning resumes right after it, so "[x[lb]"
        // gives "[x[".
        text_ += source_[at++];
        continue;
      }
      at = close + 1;
    }
    flush();
    return std::move(spans_);
  }

 private:
  bool apply_tag(std::string_view tag) {
    if (tag == "lb") return append_literal("[");
    if (tag == "rb") return append_literal("]");
    if (tag == "/color") {
      // A closing tag with no open colour is refused and therefore shown as text.
      if (colors_.empty()) return false;
      flush();
      colors_.pop_back();
      return true;
    }
    constexpr std::string_view OPEN = "color=";
    if (tag.substr(0, OPEN.size()) != OPEN) return false;
    const auto rgba = parse_hex_color(tag.substr(OPEN.size()));
    if (!rgba) return false;
    flush();
    colors_.push_back(*rgba);
    return true;
  }

  bool append_literal(std::string_view s) {
    text_ += s;
    return true;
  }

  void flush() {
    if (text_.empty()) return;
    std::optional<uint32_t> color;
    if (!colors_.empty()) color = colors_.back();
    // Neighbours of equal colour are joined, so "a[color=#ff0000][/color]b" gives a single span
    // "ab".
    if (!spans_.empty() && spans_.back().rgba == color) {
      spans_.back().text += text_;
    } else {
      spans_.push_back({std::move(text_), color});
    }
    // The string may have been moved from, so clear puts it back into a known empty state.
    text_.clear();
  }

  std::string_view source_;
  std::string text_;
  std::vector<uint32_t> colors_;
  std::vector<Span> spans_;
};

}  // namespace

std::optional<uint32_t> parse_hex_color(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    const int d = hex_digit(c);
    if (d < 0) return std::nullopt;
    value = (value << 4) | static_cast<uint32_t>(d);
  }
  // Six digits get full alpha: "#ff8000" becomes 0xff8000ff.
  if (text.size() == 6) value = (value << 8) | 0xFF;
  return value;
}

std::vector<Span> parse(std::string_view source) { return Parser(source).run(); }

std::string plain(std::string_view source) {
  std::string out;
  for (const auto& span : parse(source)) out += span.text;
  return out;
}

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Escaping "[" is enough, as a "]" without an opening bracket is already literal: "[b]"
    // becomes "[lb]b]".
    if (c == '[') {
      out += "[lb]";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace engine::markup
