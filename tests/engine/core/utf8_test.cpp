/*
 * Checks that decoding replaces malformed input byte by byte and that code points remember where
 * they came from. A cut-off or forbidden sequence yields one replacement per byte, not one for the
 * whole sequence.
 */
#include "engine/core/utf8.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace utf8_test {
namespace {

struct Utf8Case {
  const char* name;
  std::string_view bytes;
  std::u32string want;
};

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  const Utf8Case cases[] = {
      {"ascii", "Ok", U"Ok"},
      {"two_byte", "\xC3\xA9", U"é"},
      {"three_byte", "\xE2\x86\x90", U"←"},
      {"four_byte", "\xF0\x9F\x99\x82", U"\U0001F642"},
      {"stray_continuation", "a\x80" "b", U"a\uFFFDb"},
      {"truncated", "\xE2\x86", U"\uFFFD\uFFFD"},
      {"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8::decode(c.bytes), c.want);
  }
}

TEST(Utf8, CodePointsKeepTheirBytes) {
  // The bytes fall as a at 0, é at 1 to 2, the bad byte at 3 and the arrow at 4 to 6. A
  // replacement's length is the one byte it stands for in the source, not the three its own
  // encoding takes.
  const auto cps = utf8::code_points("a\xC3\xA9\xFF\xE2\x86\x90");
  ASSERT_EQ(cps.size(), 4u);
  EXPECT_EQ(cps[1].code, U'\u00E9');
  EXPECT_EQ(cps[1].offset, 1u);
  EXPECT_EQ(cps[1].length, 2u);
  EXPECT_EQ(cps[2].code, utf8::REPLACEMENT);
  EXPECT_EQ(cps[2].length, 1u);
  EXPECT_EQ(cps[3].offset, 4u);
  EXPECT_EQ(cps[3].length, 3u);
}

}  // namespace
}  // namespace engine

}  // namespace utf8_test
