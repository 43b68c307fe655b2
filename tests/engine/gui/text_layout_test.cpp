/*
 * Checks line breaking and ellipsis shortening with a made-up measure in place of a font, so each
 * expected result can be counted by hand.
 */
#include "engine/gui/text_layout.hpp"

#include <gtest/gtest.h>

#include "engine/core/utf8_edit.hpp"

namespace {

using namespace engine;

// Every code point is 10 px wide, so widths read as character counts.
const text_layout::Measure kMono = [](std::string_view s) { return 10.0f * static_cast<float>(utf8::length(s)); };

struct WrapCase {
  const char* name;
  std::string text;
  float width;
  bool wrap;
  std::vector<std::string> want;
};

TEST(TextLayout, Lines) {
  // A width of 75 holds seven characters, so "abc def" fits and the blank at the break is dropped.
  // A width of 0 turns wrapping off instead of breaking at every character.
  const WrapCase cases[] = {
      {"fits", "abc def", 100, true, {"abc def"}},
      {"no_wrap_keeps_line", "abc def ghi", 50, false, {"abc def ghi"}},
      {"breaks_at_blank", "abc def ghi", 75, true, {"abc def", "ghi"}},
      {"feeds_always_split", "ab\ncd", 1000, false, {"ab", "cd"}},
      {"empty_paragraphs_kept", "a\n\nb", 100, true, {"a", "", "b"}},
      {"long_word_broken", "abcdefgh", 30, true, {"abc", "def", "gh"}},
      {"multibyte_word_broken", "ãéíõú", 20, true, {"ãé", "íõ", "ú"}},
      {"zero_width_never_wraps", "abc def", 0, true, {"abc def"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text_layout::lines(c.text, c.width, c.wrap, kMono), c.want);
  }
}

TEST(TextLayout, Ellipsis) {
  EXPECT_EQ(text_layout::ellipsized("Piloto", 60, kMono), "Piloto");
  // The ellipsis counts towards the width: 50 holds four letters and the mark.
  EXPECT_EQ(text_layout::ellipsized("Piloto", 50, kMono), "Pilo…");
  // Three characters and the mark would fit, but the blank before the mark is dropped.
  EXPECT_EQ(text_layout::ellipsized("ab cdef", 40, kMono), "ab…");
  EXPECT_EQ(text_layout::ellipsized("Ação", 30, kMono), "Aç…");
  // The mark is returned even where it is itself too wide, 10 against 5.
  EXPECT_EQ(text_layout::ellipsized("abc", 5, kMono), "…");
}

}  // namespace
