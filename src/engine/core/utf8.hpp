#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

inline constexpr char32_t REPLACEMENT = 0xFFFD;

// One character of a UTF-8 text and the bytes it takes.
struct CodePoint {
  char32_t code = 0;
  size_t offset = 0;
  size_t length = 0;
};

// Every character in order; a malformed or truncated byte is one REPLACEMENT of length 1.
std::vector<CodePoint> code_points(std::string_view text);
std::u32string decode(std::string_view text);

}  // namespace engine::utf8
