/*
 * Tests the pixel-mask lookups that give a ricochet its surface angle, on small masks drawn as
 * text or filled as rectangles. Four scans return the nearest solid row or column from a start, or
 * FAR with a sign when there is none. A table lookup turns an offset into degrees, and angle_at
 * reports an angle together with a flag for whether one was found. The angle tests need the tables
 * that the fixture loads before each test.
 */
#include "mobiles/zuva_surface.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pixel_mask_fixture.hpp"
#include "rules/classic_ballistics.hpp"

namespace {

using zuva_surface::FAR;

// A failed ASSERT in SetUp skips the test body, so no case runs against unloaded tables.
class ZuvaSurface : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(classic_ballistics::warmup().ok); }
};

}  // namespace

TEST_F(ZuvaSurface, ColumnScansFindTheFirstSolidRowOrFar) {
  const PixelMask m = PixelMask::from_rows({
      "......",  // 0
      "..#...",  // 1
      "......",  // 2
      "..#...",  // 3
      "......",  // 4
  });
  // The start row itself is looked at, so row 1 answers 1 both ways. Row -40 clamps to the empty
  // row 0 and finds nothing above; row 90 clamps to row 4 and finds row 3 above it.
  struct Case { const char* name; int64_t y0, x, down, up; };
  const Case kCases[] = {
      {"from_the_top", 0, 2, 1, -FAR},
      {"start_on_solid_counts", 1, 2, 1, 1},
      {"between_two", 2, 2, 3, 1},
      {"start_above_the_mask_clamps_to_0", -40, 2, 1, -FAR},
      {"start_below_the_mask_clamps_to_h_minus_1", 90, 2, FAR, 3},
      {"empty_column", 0, 4, FAR, -FAR},
      {"column_left_of_the_mask", 2, -1, FAR, -FAR},
      {"column_right_of_the_mask", 2, 6, FAR, -FAR},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zuva_surface::scan_down(m.cells, m.w, m.h, c.y0, c.x), c.down);
    EXPECT_EQ(zuva_surface::scan_up(m.cells, m.w, m.h, c.y0, c.x), c.up);
  }
}

// The sideways scans walk the mask as one array: off one end of a row they go on in the
// neighbouring row, with x counted past the row's ends.
TEST_F(ZuvaSurface, RowScansRunOnIntoTheNeighbouringRows) {
  const PixelMask m = PixelMask::from_rows({
      "....#.",  // 0
      "......",  // 1
      ".#....",  // 2
      "......",  // 3
  });
  // With 6 columns, pixel (x, y) has index 6y + x. Going left from (3, 1), index 9, the scan meets
  // index 4 in row 0, which counted from row 1 is x = 4 - 6 = -2. Going right it meets index 13 in
  // row 2, so x = 1 + 6 = 7.
  struct Case { const char* name; int64_t y, x0, left, right; };
  const Case kCases[] = {
      {"same_row", 2, 4, 1, FAR},
      {"start_clamped_to_the_row", 2, 40, 1, FAR},
      {"left_crosses_into_rows_above", 1, 3, 4 - 6, 1 + 6},
      {"left_two_rows_up", 2, 0, 4 - 12, 1},
      {"right_crosses_into_rows_below", 0, 5, 4, 1 + 12},
      {"nothing_before_the_mask_start", 0, 3, -FAR, 4},
      {"nothing_after_the_mask_end", 3, 0, 1 - 6, FAR},
      {"row_above_the_mask", -1, 2, -FAR, FAR},
      {"row_below_the_mask", 4, 2, -FAR, FAR},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zuva_surface::scan_left(m.cells, m.w, m.h, c.y, c.x0), c.left);
    // scan_right takes the column before the row, the reverse of scan_left.
    EXPECT_EQ(zuva_surface::scan_right(m.cells, m.w, m.h, c.x0, c.y), c.right);
  }
  // A start left of the row answers -FAR to the left; a start right of it FAR to the right.
  EXPECT_EQ(zuva_surface::scan_left(m.cells, m.w, m.h, 2, -1), -FAR);
  EXPECT_EQ(zuva_surface::scan_right(m.cells, m.w, m.h, 6, 0), FAR);
  EXPECT_EQ(zuva_surface::scan_right(m.cells, m.w, m.h, -5, 2), 1);
}

TEST_F(ZuvaSurface, TableAngleHalvesBothUntilTheyFit) {
  // The vertical offset comes first and y grows downward: (-8, 8) is 8 up and 8 right, hence 45,
  // and (8, 0) is straight down, 270.
  EXPECT_EQ(zuva_surface::table_angle(0, 8), 0);
  EXPECT_EQ(zuva_surface::table_angle(-8, 8), 45);
  EXPECT_EQ(zuva_surface::table_angle(8, 0), 270);
  // No 3-degree rounding: the raw entry.
  EXPECT_EQ(zuva_surface::table_angle(-1, 8), classic_ballistics::angle_entry(8, -1));
  // 400 and -300 halve (truncating) to 100 and -75.
  EXPECT_EQ(zuva_surface::table_angle(-300, 400), classic_ballistics::angle_entry(100, -75));
  // 129 is one too large, so both halve once: 129 to 64, and 3 to 1.
  EXPECT_EQ(zuva_surface::table_angle(129, 3), classic_ballistics::angle_entry(1, 64));
}

namespace {

PixelMask air(int64_t w, int64_t h) { return PixelMask::from_rows(std::vector<std::string>(h, std::string(w, '.'))); }

PixelMask sloped_floor() {
  PixelMask m = air(40, 40);
  // Column 20 is solid from row 20 down, so the slope case at (20, 19) sits one pixel above
  // ground.
  for (int64_t x = 0; x < 40; ++x) m.fill(x, 30 - x / 2, x + 1, 40);  // rises 1 px per 2 px
  return m;
}

}  // namespace

TEST_F(ZuvaSurface, AngleComesFromTheFirstUsableProbe) {
  PixelMask floor = PixelMask::floor_at(40, 40, 20);
  PixelMask ceiling = air(40, 40);
  ceiling.fill(0, 0, 40, 11);
  PixelMask right_wall = air(40, 40);
  right_wall.fill(30, 0, 40, 40);
  PixelMask left_wall = air(40, 40);
  left_wall.fill(0, 0, 11, 40);
  PixelMask buried = air(40, 40);
  buried.fill(0, 0, 40, 40);
  const PixelMask slope = sloped_floor();
  struct Case { const char* name; const PixelMask* mask; int64_t cx, cy; SurfaceAngle want; };
  // The edge columns answer 90 although the floor is 15 rows below. The slope climbs 4 rows in 8
  // columns, hence table_angle(-4, 8).
  const Case kCases[] = {
      {"left_edge", &floor, 0, 5, {true, 90}},
      {"right_edge", &floor, 39, 5, {true, 90}},
      {"ceiling_row", &floor, 5, zuva_surface::CEILING, {true, 180}},
      {"bottom_row", &buried, 5, 39, {true, 0}},
      {"flat_floor", &floor, 20, 19, {true, 0}},
      {"floor_rising_to_the_right", &slope, 20, 19, {true, zuva_surface::table_angle(-4, 8)}},
      {"floor_too_far_below", &floor, 20, 9, {false, 0}},
      {"flat_ceiling", &ceiling, 20, 12, {true, 180}},
      {"wall_to_the_right", &right_wall, 29, 20, {true, 90}},
      {"wall_to_the_left", &left_wall, 11, 20, {true, 90}},
      {"buried_on_every_side", &buried, 20, 20, {false, 0}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // No fallback angle is passed here, so the two unusable cases expect 0.
    EXPECT_EQ(zuva_surface::angle_at(c.mask->cells, c.mask->w, c.mask->h, c.cx, c.cy), c.want);
  }
  // With every probe unusable the angle passed in comes back.
  EXPECT_EQ(zuva_surface::angle_at(buried.cells, 40, 40, 20, 20, 33), (SurfaceAngle{false, 33}));
}
