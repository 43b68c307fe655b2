/*
 * Exercises the UTF-8 helpers used for editing text: counting, validating, repairing, cutting and
 * encoding. Each malformed byte counts as one code point, and the repaired text has the same
 * length, so positions in code points agree before and after repair.
 */
#include "engine/core/utf8_edit.hpp"

#include <gtest/gtest.h>

namespace {

using namespace engine;

struct Utf8Case {
  const char* name;
  std::string text;
  size_t length;
  bool valid;
};

TEST(Utf8Edit, LengthCountsCodePointsAndFlagsMalformedInput) {
  // The malformed cases decode to forbidden values: E0 80 AF is "/" spelled in three bytes, ED A0
  // 80 is U+D800, and F4 90 80 80 is U+110000, one past the maximum.
  const Utf8Case cases[] = {
      {"empty", "", 0, true},
      {"ascii", "Piloto", 6, true},
      {"two_byte", "Você", 4, true},
      {"three_byte", "1×1 …", 5, true},
      {"four_byte", "\xF0\x9F\x99\x82!", 2, true},
      {"lone_continuation", "a\x80" "b", 3, false},
      {"truncated_lead", "ab\xC3", 3, false},
      {"overlong_slash", "\xE0\x80\xAF", 3, false},
      {"surrogate", "\xED\xA0\x80", 3, false},
      {"beyond_max", "\xF4\x90\x80\x80", 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8::length(c.text), c.length);
    EXPECT_EQ(utf8::is_valid(c.text), c.valid);
    EXPECT_TRUE(utf8::is_valid(utf8::sanitized(c.text)));
    EXPECT_EQ(utf8::length(utf8::sanitized(c.text)), c.length);
  }
}

// The five letters take two bytes each, so a prefix of 3 is 6 bytes long. Asking for 6 returns the
// whole text.
TEST(Utf8Edit, PrefixNeverSplitsASequence) {
  const std::string text = "ÁéíÕü";
  for (size_t n = 0; n <= 6; ++n) {
    SCOPED_TRACE(n);
    const auto p = utf8::prefix(text, n);
    EXPECT_TRUE(utf8::is_valid(p));
    EXPECT_EQ(utf8::length(p), std::min<size_t>(n, 5));
  }
}

TEST(Utf8Edit, EncodeRoundTripsThroughTheDecoder) {
  // One code point for each encoded length, from one byte to four.
  for (char32_t cp : {U'A', U'ã', U'€', U'\U0001F642'}) {
    const auto s = utf8::encode(cp);
    EXPECT_EQ(utf8::decode(s), std::u32string(1, cp));
    EXPECT_EQ(utf8::next_offset(s, 0), s.size());
  }
  EXPECT_EQ(utf8::encode(0xD800), utf8::encode(utf8::REPLACEMENT));
}

}  // namespace
