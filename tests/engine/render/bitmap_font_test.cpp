/*
 * Checks how text is cut from a sheet of equal cells and laid out. Placing a string turns its
 * characters into source rectangles on the sheet and target rectangles on the canvas, and lists
 * characters without a cell separately. The tests compare the rectangles with positions worked out
 * by hand.
 */
#include "engine/render/bitmap_font.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A sheet with a 16-column grid of 8 x 12 cells for codes 0..127.
Image ascii_sheet(int density) {
  // Density 1 gives 128 by 96 pixels and density 4 gives 512 by 384. The image stays blank, as the
  // tests look at rectangles and not at pixels.
  return Image(16 * 8 * density, 8 * 12 * density);
}

TEST(BitmapFont, PlacesGlyphsOnTheGridAndAdvancesBySix) {
  BitmapFont font(ascii_sheet(1), BitmapFontLayout{{8, 12}, 16, 0, 6, 1});
  const BitmapFont::Placed placed = font.place("Az!", Vec2(10, 20));
  ASSERT_EQ(placed.glyphs.size(), 3u);
  EXPECT_TRUE(placed.missing.empty());
  // 'A' = 65: column 1, row 4; 'z' = 122: column 10, row 7; '!' = 33: column 1, row 2.
  EXPECT_EQ(placed.glyphs[0].source, Rect2(8, 48, 8, 12));
  EXPECT_EQ(placed.glyphs[1].source, Rect2(80, 84, 8, 12));
  EXPECT_EQ(placed.glyphs[2].source, Rect2(8, 24, 8, 12));
  EXPECT_EQ(placed.glyphs[0].target, Rect2(10, 20, 8, 12));
  // The advance of 6 is smaller than the 8 wide cell, so neighbouring targets overlap by 2. The
  // width counts advances: 3 * 6 = 18.
  EXPECT_EQ(placed.glyphs[1].target, Rect2(16, 20, 8, 12));
  EXPECT_EQ(placed.glyphs[2].target, Rect2(22, 20, 8, 12));
  EXPECT_EQ(font.text_width("Az!"), 18.0f);
}

TEST(BitmapFont, DenseSheetCutsLargerCellsIntoTheSameTargets) {
  BitmapFont font(ascii_sheet(4), BitmapFontLayout{{8, 12}, 16, 0, 6, 4});
  const BitmapFont::Placed placed = font.place("A", Vec2(0, 0), 2.0f);
  ASSERT_EQ(placed.glyphs.size(), 1u);
  // The source grows with the density: column 1 * 8 * 4 = 32 and row 4 * 12 * 4 = 192. The target
  // ignores density and follows the text scale: 8 by 12 doubled.
  EXPECT_EQ(placed.glyphs[0].source, Rect2(32, 192, 32, 48));
  EXPECT_EQ(placed.glyphs[0].target, Rect2(0, 0, 16, 24));
}

TEST(BitmapFont, CharactersOffTheSheetAreMissingButKeepTheirCell) {
  BitmapFont font(ascii_sheet(1), BitmapFontLayout{{8, 12}, 16, 0, 6, 1});
  // The string is read as four characters, although it takes seven bytes in UTF-8. Both missing
  // ones still advance by 6, so "b" lands at 3 * 6 = 18.
  const BitmapFont::Placed placed = font.place("aé€b", Vec2(0, 0));
  ASSERT_EQ(placed.glyphs.size(), 2u);
  ASSERT_EQ(placed.missing.size(), 2u);
  EXPECT_EQ(placed.missing[0].code, U'é');
  EXPECT_EQ(placed.missing[0].target, Rect2(6, 0, 8, 12));
  EXPECT_EQ(placed.missing[1].code, U'€');
  EXPECT_EQ(placed.glyphs[1].target, Rect2(18, 0, 8, 12));
  EXPECT_EQ(font.text_width("aé€b"), 24.0f);
  // Code 128 is the first one past the sheet's 8 rows of 16.
  EXPECT_FALSE(font.glyph_source(U'\x80').has_value());
}

TEST(BitmapFont, FirstCodeShiftsTheGrid) {
  // Digits sheet: one row of 11 cells, '0' first.
  BitmapFont digits(Image(11 * 10, 17), BitmapFontLayout{{10, 17}, 11, '0', 11, 1});
  EXPECT_EQ(digits.glyph_source('0'), Rect2(0, 0, 10, 17));
  EXPECT_EQ(digits.glyph_source('9'), Rect2(90, 0, 10, 17));
  // The slash has the code just before '0', so it falls in front of the first cell.
  EXPECT_FALSE(digits.glyph_source('/').has_value());
}

}  // namespace
}  // namespace engine
