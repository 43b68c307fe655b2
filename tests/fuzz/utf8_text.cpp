// UTF-8 decoding and editing: any bytes measure, cut and clean consistently.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/utf8.hpp"
#include "engine/core/utf8_edit.hpp"

namespace u = engine::utf8;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Three separate walks over the bytes must agree on the count, malformed input included.
  const auto points = u::code_points(text);
  const size_t length = u::length(text);
  if (points.size() != length || u::decode(text).size() != length) std::abort();
  size_t at = 0;
  // The points must tile the text: each starts where the last one ended and none is empty, so no
  // byte is skipped or counted twice.
  for (const auto& point : points) {
    if (point.offset != at || point.length == 0 || u::next_offset(text, at) != at + point.length) std::abort();
    at += point.length;
  }
  if (at != text.size() || u::offset_of(text, length) != text.size()) std::abort();
  const size_t half = length / 2;
  if (u::length(u::prefix(text, half)) != half || u::prefix(text, half).size() != u::offset_of(text, half)) std::abort();
  // Cleaning may replace a malformed sequence but not drop or add points, and valid text must come
  // back unchanged.
  const std::string clean = u::sanitized(text);
  if (!u::is_valid(clean) || u::length(clean) != length) std::abort();
  if (u::is_valid(text) && clean != text) std::abort();
  std::string encoded;
  // The round trip starts from the cleaned text because malformed bytes need not survive decoding.
  for (const char32_t c : u::decode(clean)) encoded += u::encode(c);
  if (encoded != clean) std::abort();
  return 0;
}
