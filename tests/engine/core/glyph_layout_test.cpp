/*
 * Checks that GlyphLayout::parse turns a glyph table in JSON into glyphs that measure text, and
 * that it refuses a damaged one. The refusals start from the one valid text, GOOD, mostly with a
 * single part swapped by with().
 */
#include "engine/core/glyph_layout.hpp"

#include <string>

#include <gtest/gtest.h>

namespace {

// Each row holds the code point, the source x, y, width and height, the offset x and y, and the
// advance.
constexpr const char* GOOD = R"({"version": 1, "page": "page.png", "size": 12, "line_height": 17,
  "glyphs": [[32, 0, 0, 0, 0, 0, 13, 3], [65, 1, 1, 8, 10, 0, 4, 8], [233, 10, 1, 7, 11, 0, 3, 7]]})";

std::string with(const std::string& from, const std::string& to) {
  std::string text = GOOD;
  // `from` must occur in GOOD: replace throws when given the npos of a failed find.
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST(GlyphLayout, AFileReadsIntoItsGlyphsAndMeasuresAtAnySize) {
  const auto layout = engine::GlyphLayout::parse(GOOD);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->page, "page.png");
  ASSERT_EQ(layout->glyphs.size(), 3u);
  EXPECT_EQ(layout->glyphs.at(U'A').source, engine::Rect2(1, 1, 8, 10));
  EXPECT_EQ(layout->glyphs.at(U'A').offset, engine::Vec2(0, 4));
  // The advances add up to 8 + 8 + 3 + 8 = 27 at the file's own size of 12, and size 24 doubles
  // both width and height.
  EXPECT_EQ(layout->measure("AA A", 12.0f), engine::Vec2(27, 17));
  EXPECT_EQ(layout->measure("AA A", 24.0f), engine::Vec2(54, 34));
  EXPECT_EQ(layout->measure("é?", 12.0f), engine::Vec2(10, 17)) << "a missing glyph takes the space's advance";
  EXPECT_EQ(layout->measure("", 12.0f), engine::Vec2(0, 17));
}

TEST(GlyphLayout, AnythingElseIsRefused) {
  // 1114112 is 0x110000, one past the last Unicode code point.
  for (const std::string& text :
       {std::string("not json"), std::string("[]"), with(R"("version": 1)", R"("version": 2)"),
        with(R"("page.png")", R"("../page.png")"), with(R"("page.png")", R"("a/page.png")"),
        with(R"("size": 12)", R"("size": 0)"), with(R"("line_height": 17)", R"("line_height": "17")"),
        with("[65, 1, 1, 8, 10, 0, 4, 8]", "[65, 1, 1, 8, 10, 0, 4]"),
        with("[65, 1, 1, 8, 10, 0, 4, 8]", "[65, -1, 1, 8, 10, 0, 4, 8]"),
        with("[65, 1, 1, 8, 10, 0, 4, 8]", "[65, 1, 1, 8, 1e9, 0, 4, 8]"),
        with("[65, 1, 1, 8, 10, 0, 4, 8]", "[1114112, 1, 1, 8, 10, 0, 4, 8]"),
        std::string(R"({"version": 1, "page": "p.png", "size": 12, "line_height": 17, "glyphs": []})")}) {
    EXPECT_FALSE(engine::GlyphLayout::parse(text)) << text;
  }
}

}  // namespace
