#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::markup {

// The small bracket markup of rich text views: [color=#rrggbb] or [color=#rrggbbaa] ...
// [/color] (nestable), and the escapes [lb] and [rb] for literal brackets. Any other bracketed
// text, and a bracket that opens no tag, is shown as it stands.
struct Span {
  std::string text;
  // 0xRRGGBBAA, or none for the view's default colour.
  std::optional<uint32_t> rgba;
  bool operator==(const Span&) const = default;
};

std::vector<Span> parse(std::string_view source);
// The text without tags, as the player sees it.
std::string plain(std::string_view source);
// Makes any text safe to embed: every "[" becomes "[lb]".
std::string escaped(std::string_view text);
// "#rrggbb" or "#rrggbbaa" (the "#" optional) as 0xRRGGBBAA.
std::optional<uint32_t> parse_hex_color(std::string_view text);

}  // namespace engine::markup
