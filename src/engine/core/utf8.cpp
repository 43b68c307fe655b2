/*
 * Splits UTF-8 text into characters with their byte positions. Malformed input never stops the
 * walk: read_at answers a bad byte with a one-byte replacement, and reading resumes at the next
 * byte.
 */
#include "engine/core/utf8.hpp"

namespace engine::utf8 {

namespace {

// Length of the sequence a lead byte opens; 0 for a byte that cannot open one.
size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

bool is_valid(char32_t code, size_t length) {
  // Indexed by sequence length, this rejects overlong forms: C0 80 decodes to 0, below the 0x80 a
  // two-byte sequence must reach. Surrogates are refused too.
  static constexpr char32_t MIN_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
  return code >= MIN_FOR_LENGTH[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

// The character at `offset`, or REPLACEMENT of length 1.
CodePoint read_at(std::string_view text, size_t offset) {
  const auto lead = static_cast<unsigned char>(text[offset]);
  const size_t length = sequence_length(lead);
  const CodePoint bad{REPLACEMENT, offset, 1};
  if (length == 0 || offset + length > text.size()) return bad;
  // Strips the length marker from the lead byte. For C3 A9 the mask is 0x1F, leaving 3; the loop
  // then appends 0x29, giving 0xE9.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[offset + k]);
    if ((next & 0xC0) != 0x80) return bad;
    code = (code << 6) | (next & 0x3F);
  }
  if (!is_valid(code, length)) return bad;
  return CodePoint{code, offset, length};
}

}  // namespace

std::vector<CodePoint> code_points(std::string_view text) {
  std::vector<CodePoint> out;
  for (size_t offset = 0; offset < text.size();) {
    const CodePoint cp = read_at(text, offset);
    out.push_back(cp);
    // The length is at least 1 even for a bad byte, so the loop ends.
    offset += cp.length;
  }
  return out;
}

std::u32string decode(std::string_view text) {
  std::u32string out;
  for (const CodePoint& cp : code_points(text)) out.push_back(cp.code);
  return out;
}

}  // namespace engine::utf8
