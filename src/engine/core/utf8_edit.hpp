#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/utf8.hpp"

namespace engine::utf8 {

// Text lengths that players see (the nickname limit, the chat limit) count code points, never
// bytes; these helpers measure and cut texts that way. A malformed byte counts as one code point.

bool is_valid(std::string_view text);
size_t length(std::string_view text);
// The first `count` code points.
std::string_view prefix(std::string_view text, size_t count);
// Byte offset of code point `index` (text.size() when past the end).
size_t offset_of(std::string_view text, size_t index);
// Byte offset just past the code point that starts at `at`.
size_t next_offset(std::string_view text, size_t at);
// Valid UTF-8: each malformed byte becomes REPLACEMENT.
std::string sanitized(std::string_view text);
std::string encode(char32_t code_point);

}  // namespace engine::utf8
