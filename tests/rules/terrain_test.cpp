/*
 * Tests the ground of a map, which is held in two masks: cells of 2 by 2 pixels, and single pixels
 * once enable_native was called. Small grids drawn as text are asked for surfaces and rays, or cut
 * with round craters (carve) and span craters (carve_native), and the masks, the picture and the
 * removed count are compared. Later tests recompute results by brute force. Two orders of calls
 * matter: masks_changed after a direct write to a mask, and begin_journal before the craters that
 * rewind is to undo.
 */
#include "rules/terrain.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "rules/maps.hpp"
#include "rules/terrain_fixture.hpp"

namespace {

// Columns 0..4; column 4 has no ground; a block floats over a floor.
Terrain hill() {
  return terrain_from_rows({
      ".....",
      ".##..",
      ".##..",
      ".....",
      "####.",
      "####.",
  });
}

// Positions and results are in pixels while the drawing is in cells of 2 pixels: the block that
// begins in row 1 has its top at y = 2.
struct SurfaceCase {
  const char* name;
  double x, from_y, want;
};

TEST(Terrain, SurfaceAtFindsTheFirstSolidCellAtOrBelow) {
  const Terrain t = hill();
  const double none = t.void_y();
  // The answer for no ground lies 50 pixels below the grid: 6 rows x 2 + 50 = 62. It is thus
  // deeper than every real surface.
  EXPECT_EQ(none, 2.0 * 6 + 50.0);
  // x = 3 is in column 1. From y = 5 the scan starts in row 2, which is solid, so the top of that
  // very cell, 4, is the answer; from y = 6 it starts in the empty row 3 and finds the floor of
  // row 4 at 8.
  const SurfaceCase cases[] = {
      {"top_of_block", 2.5, 0.0, 2.0},
      {"inside_solid_gives_own_cell_top", 3.0, 5.0, 4.0},
      {"below_the_block_finds_the_floor", 3.0, 6.0, 8.0},
      {"negative_from_y_scans_from_row_0", 2.0, -30.0, 2.0},
      {"column_without_ground", 8.5, 0.0, none},
      {"left_of_the_grid", -0.5, 0.0, none},
      {"right_of_the_grid", 10.0, 0.0, none},
      {"below_all_ground", 0.0, 12.0, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(t.surface_at(c.x, c.from_y), c.want);
  }
  EXPECT_TRUE(t.is_void(t.surface_at(-0.5, 0.0)));
  EXPECT_FALSE(t.is_void(t.surface_at(0.0, 0.0)));
}

TEST(Terrain, IsSolidFloorsAndAnswersFalseOutside) {
  const Terrain t = hill();
  EXPECT_TRUE(t.is_solid({2.0f, 2.0f}));
  EXPECT_TRUE(t.is_solid({5.9f, 5.9f}));
  // Cutting -0.25 toward zero would give column 0, whose row 4 is solid, so this point tells floor
  // from a plain cast.
  EXPECT_FALSE(t.is_solid({-0.5f, 9.0f}));  // floor(-0.25) is column -1
  EXPECT_TRUE(t.is_solid({0.0f, 9.0f}));
  EXPECT_FALSE(t.is_solid({0.0f, 12.0f}));
}

TEST(Terrain, RaycastWalksCellsInEntryOrder) {
  Terrain t = terrain_from_rows({
      ".#....",
      "#.#...",
      ".#.#..",
      "..#.#.",
      "...##.",
      "......",
  });
  {
    SCOPED_TRACE("starting inside a solid cell hits at once");
    const auto hit = t.raycast({2.5f, 0.5f}, {11.0f, 11.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->fraction, 0.0);
    EXPECT_EQ(hit->position, engine::Vec2(2.5f, 0.5f));
  }
  {
    SCOPED_TRACE("through exact corners it steps diagonally past the side cells");
    // (1,1) -> (9,9) crosses the corners (2,2), (4,4), (6,6): cells (1,0), (0,1), (2,1), (1,2)
    // are solid beside the path but only the diagonal (0,0), (1,1), (2,2), (3,3), (4,4) is met.
    const auto hit = t.raycast({1.0f, 1.0f}, {9.0f, 9.0f});
    ASSERT_TRUE(hit);
    // The path is 8 long on each axis. It meets the first corner after 1, a fraction of 1/8, and
    // crosses each further cell in 2, a fraction of 1/4. Three cells later, at 0.875, it enters
    // the solid cell (4, 4) at (8, 8).
    EXPECT_DOUBLE_EQ(hit->fraction, 0.125 + 0.25 * 3);
    EXPECT_EQ(hit->position, engine::Vec2(8.0f, 8.0f));
  }
  {
    SCOPED_TRACE("horizontal ray stops at the left edge of the first solid cell");
    const auto hit = t.raycast({0.5f, 5.0f}, {11.5f, 5.0f});
    ASSERT_TRUE(hit);
    EXPECT_DOUBLE_EQ(hit->fraction, (2.0 - 0.5) / 11.0);
    EXPECT_FLOAT_EQ(hit->position.x, 2.0f);
  }
  {
    SCOPED_TRACE("a segment ending before the ground misses");
    // Both ends lie in row 3 and in columns 0 and 1, which are empty; the solid cell begins at x =
    // 4, just past the end.
    EXPECT_FALSE(t.raycast({0.5f, 7.0f}, {3.5f, 7.0f}));
  }
  {
    SCOPED_TRACE("a segment from outside the grid enters it");
    const auto hit = t.raycast({9.0f, -10.0f}, {9.0f, 20.0f});
    ASSERT_TRUE(hit);
    // x = 9 is column 4, whose first solid cell is in row 3, so the hit is at y = 6 even though
    // the ray starts above the grid.
    EXPECT_FLOAT_EQ(hit->position.y, 6.0f);
  }
  // A segment without length has no direction to walk in; in the empty cell (1, 3) it must end as
  // a miss.
  EXPECT_FALSE(t.raycast({3.0f, 7.0f}, {3.0f, 7.0f}));
}

// The open-sky shortcut looks at the box of cells between the segment's two ends: a segment
// that reaches one solid cell from any side, however far from its start, still meets it.
TEST(Terrain, RaycastMeetsALoneCellFromEverySide) {
  std::vector<std::string> rows(10, std::string(10, '.'));
  rows[5][5] = '#';  // pixels 10..12 on both axes
  const Terrain t = terrain_from_rows(rows);
  // The middle of the only solid cell, so each ray below ends inside ground and has to meet an
  // edge on the way.
  const engine::Vec2 centre{11.0f, 11.0f};
  struct Case {
    const char* name;
    engine::Vec2 from;
  };
  const Case kCases[] = {
      {"from the left", {1.0f, 11.0f}},        {"from the right", {19.5f, 11.0f}},
      {"from above", {11.0f, 0.5f}},           {"from below", {11.0f, 19.5f}},
      {"from the upper left", {2.5f, 1.5f}},   {"from the upper right", {19.0f, 2.0f}},
      {"from the lower left", {1.5f, 19.0f}},  {"from the lower right", {19.5f, 18.5f}},
      {"from above the grid", {11.0f, -30.0f}}, {"from left of the grid", {-25.0f, 11.0f}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto hit = t.raycast(c.from, centre);
    ASSERT_TRUE(hit);
    EXPECT_LT(hit->fraction, 1.0);
    // The hit point is rounded to 32-bit floats, so it may lie a hair outside the cell; the
    // tolerance allows for that.
    EXPECT_GE(hit->position.x, 10.0f - 1e-4f);
    EXPECT_LE(hit->position.x, 12.0f + 1e-4f);
    EXPECT_GE(hit->position.y, 10.0f - 1e-4f);
    EXPECT_LE(hit->position.y, 12.0f + 1e-4f);
    // Stopping halfway to the ground misses it.
    const engine::Vec2 short_end = c.from + (centre - c.from) * static_cast<float>(hit->fraction * 0.5);
    EXPECT_FALSE(t.raycast(c.from, short_end));
  }
}

// The segment's vector and the hit point are 2D float vectors: to - from is rounded to 32 bits
// before the walk divides by it, and the point is from + d x fraction in 32-bit floats.
TEST(Terrain, RaycastWorksWithTheSegmentVectorIn32BitFloats) {
  const Terrain t = terrain_from_rows({"..#..."});
  const engine::Vec2 from{0.3f, 1.0f};
  const engine::Vec2 to{11.7f, 1.0f};
  const engine::Vec2 d = to - from;
  // Checks the premise of the test: if the rounded difference equalled the exact one, both ways of
  // calculating would agree and the checks below would prove nothing.
  ASSERT_NE(static_cast<double>(d.x), static_cast<double>(to.x) - static_cast<double>(from.x));
  // The solid cell is column 2, so its left edge is at x = 4, and the fraction is the way there
  // over the rounded length.
  const double want = (4.0 - static_cast<double>(from.x)) / static_cast<double>(d.x);
  const auto hit = t.raycast(from, to);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->fraction, want);
  EXPECT_EQ(hit->position, from + d * static_cast<float>(want));
}

TEST(Terrain, RoundCraterClearsCellsByTheirCornerAndBothMasks) {
  Terrain t = terrain_from_rows({"######", "######", "######", "######", "######", "######"});
  t.enable_native();
  {
    SCOPED_TRACE("radius 0 at an even point clears exactly that cell");
    EXPECT_EQ(t.carve({4.0f, 6.0f}, 0.0), 1);
    EXPECT_EQ(cell_rows(t), (std::vector<std::string>{"######", "######", "######", "##.###", "######",
                                                       "######"}));
    for (int y = 6; y < 8; ++y) {
      for (int x = 4; x < 6; ++x) EXPECT_FALSE(t.native_solid({x, y}));
    }
    EXPECT_TRUE(t.native_solid({3, 6}));
    EXPECT_TRUE(t.native_solid({6, 7}));
  }
  {
    SCOPED_TRACE("radius 2 takes the corners at distance 2 and counts only solid cells");
    // The cells (1, 3), (3, 3), (2, 2) and (2, 4) have their corners exactly 2 pixels away and go.
    // The centre cell lies in the circle too but is already empty, so the count is 4 and not 5.
    EXPECT_EQ(t.carve({4.0f, 6.0f}, 2.0), 4);
    EXPECT_EQ(cell_rows(t), (std::vector<std::string>{"######", "######", "##.###", "#...##", "##.###",
                                                       "######"}));
    EXPECT_EQ(t.carve({4.0f, 6.0f}, 2.0), 0);
  }
  {
    SCOPED_TRACE("a crater past the edge clamps to the grid");
    // From (-1, -1) the corners (2, 0) and (0, 2) are sqrt(10) = 3.16 away and inside 3.5, while
    // (2, 2) at 4.24 is not. With (0, 0) that makes three cells.
    EXPECT_EQ(t.carve({-1.0f, -1.0f}, 3.5), 3);
    EXPECT_FALSE(t.cell_solid(0, 0));
    EXPECT_FALSE(t.cell_solid(1, 0));
    EXPECT_FALSE(t.cell_solid(0, 1));
  }
}

TEST(Terrain, SpanCraterClampsAndCountsQuarterPixels) {
  Terrain t = terrain_from_rows({"####", "####", "####"});
  t.enable_native();
  const int64_t before = t.revision;
  // A span is a row and a half-open range of x. The grid has pixel rows 0 to 5, so rows -1, 6 and
  // 100 are skipped whole.
  EXPECT_EQ(t.carve_native({{-1, 0, 8}, {6, 0, 8}, {100, -50, 50}}), 0);
  EXPECT_EQ(std::count(t.native_cells.begin(), t.native_cells.end(), 1), 8 * 6);
  // 8 pixels of row 0 (clamped from -5..100) and 3 of row 1: 11 / 4.
  EXPECT_EQ(t.carve_native({{0, -5, 100}, {1, 0, 3}}), 2);
  EXPECT_EQ(std::count(t.native_cells.begin(), t.native_cells.end(), 1), 8 * 6 - 11);
  // Touched cells take their lower right pixel: (1, 1) is cleared, (3, 1), (5, 1), (7, 1) not.
  EXPECT_EQ(cell_rows(t), (std::vector<std::string>{".###", "####", "####"}));
  EXPECT_EQ(t.carve_native({{0, 0, 8}}), 0);
  // Each of the three calls raises the revision by one, including the first, which touched no row
  // of the grid, and the last, which found nothing left to remove.
  EXPECT_EQ(t.revision, before + 3);
}

TEST(Terrain, SpanCraterLeavesCellsOutsideTheDrawnGroundEmpty) {
  // A map whose pixel mask has ground right of the crop: the cell column 3 is outside it.
  Terrain t = terrain_from_rows({"###.", "###."});
  t.map_id = "fixture";
  t.ground_cells = {0, 0, 3, 2};
  t.native_cells.assign(8 * 4, 1);
  t.masks_changed();
  // Clearing pixel row 0 removes 8 pixels, counted as 2 cells, but the lower right pixels that
  // decide the cells are in row 1 and still solid. Column 3 has solid pixels there as well and
  // stays empty only because ground_cells ends before it.
  EXPECT_EQ(t.carve_native({{0, 0, 8}}), 2);
  EXPECT_EQ(cell_rows(t), (std::vector<std::string>{"###.", "###."}));
  EXPECT_EQ(t.carve_native({{1, 0, 8}}), 2);
  EXPECT_EQ(cell_rows(t), (std::vector<std::string>{"....", "###."}));
}

// A map terrain with a 20 by 20 opaque picture drawn at (10, 20).
Terrain pictured_map() {
  Terrain t = terrain_from_rows(std::vector<std::string>(30, std::string(20, '#')));
  t.map_id = "fixture";
  t.visual = engine::Image(20, 20);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) t.visual.set_pixel(x, y, {200, 100, 50, 255});
  }
  // The grid is 40 by 60 pixels and solid throughout; the picture covers x from 10 to 30 and y
  // from 20 to 40, so a world point minus (10, 20) is its picture pixel.
  t.visual_rect = {10.0f, 20.0f, 20.0f, 20.0f};
  t.enable_native();
  return t;
}

TEST(Terrain, RoundCraterCutsThePictureWhereTheMasksWereCut) {
  Terrain t = pictured_map();
  // Reading the damage box also empties it. Done before the crater, this makes the box read
  // further down belong to that crater alone.
  t.take_picture_damage();
  t.carve({20.0f, 30.0f}, 4.0);
  // The world centre (20, 30) is picture pixel (10, 10).
  EXPECT_EQ(t.visual.pixel(10, 10).a, 0);
  EXPECT_EQ(t.visual.pixel(12, 10).a, 0);
  const engine::Rgba8 rim = t.visual.pixel(15, 10);  // middle 5.5 px away: inside the ring
  // A ring around the hole keeps 0.4 of each colour channel and its full alpha: 200 x 0.4 = 80
  // here, and 80 x 0.4 = 32 after the second crater.
  EXPECT_EQ(rim, (engine::Rgba8{80, 40, 20, 255}));
  // The middle of this pixel is 8.5 away from the centre, beyond the ring, so it keeps its colour.
  EXPECT_EQ(t.visual.pixel(18, 10), (engine::Rgba8{200, 100, 50, 255}));
  EXPECT_EQ(t.visual.pixel(0, 0), (engine::Rgba8{200, 100, 50, 255}));
  // The masks get no rim.
  EXPECT_TRUE(t.is_solid({26.0f, 30.0f}));
  EXPECT_FALSE(t.is_solid({21.0f, 30.0f}));
  const GridBox damage = t.take_picture_damage();
  // The box must reach at least 7 columns to either side of the centre, from 3 to 17; a larger box
  // is accepted.
  EXPECT_LE(damage.x0, 3);
  EXPECT_GE(damage.x1, 17);
  EXPECT_TRUE(t.take_picture_damage().empty());
  // A second crater darkens the rim again.
  t.carve({20.0f, 30.0f}, 4.0);
  EXPECT_EQ(t.visual.pixel(15, 10), (engine::Rgba8{32, 16, 8, 255}));
}

TEST(Terrain, SpanCraterClearsThePictureExactly) {
  Terrain t = pictured_map();
  // World row 25 is picture row 5, and x from 12 to 16 is picture columns 2 to 5. Unlike a round
  // crater, this cut darkens nothing beside it.
  t.carve_native({{25, 12, 16}});
  for (int x = 0; x < 20; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(t.visual.pixel(x, 5).a, (x >= 2 && x < 6) ? 0 : 255);
    EXPECT_EQ(t.visual.pixel(x, 4), (engine::Rgba8{200, 100, 50, 255}));
    EXPECT_EQ(t.visual.pixel(x, 6), (engine::Rgba8{200, 100, 50, 255}));
  }
}

TEST(Terrain, CollisionCopyNeverReachesItsSource) {
  Terrain source = pictured_map();
  // These are copies by value taken before the other terrain is cut, so they reveal a change that
  // reached the source through shared storage.
  const auto cells = source.cells;
  const auto native = source.native_cells;
  const engine::Image picture = source.visual;
  const int64_t revision = source.revision;
  auto copy = source.collision_copy();
  EXPECT_TRUE(copy->visual.empty());
  EXPECT_TRUE(copy->image.empty());
  EXPECT_EQ(copy->revision, revision);
  EXPECT_EQ(copy->map_id, "fixture");
  for (int i = 0; i < 40; ++i) {
    // x runs through 3 to 37 and y through 20 to 59, so the craters spread over the lower part of
    // the 40 by 60 pixel grid and some reach past its edges.
    const float x = static_cast<float>(3 + (i * 7) % 35);
    EXPECT_GE(copy->carve({x, static_cast<float>(20 + i)}, 6.0), 0);
    copy->carve_native({{20 + i, i, i + 10}});
  }
  EXPECT_NE(copy->cells, cells);
  EXPECT_EQ(source.cells, cells);
  EXPECT_EQ(source.native_cells, native);
  EXPECT_EQ(source.visual, picture);
  EXPECT_EQ(source.revision, revision);
}

// A journaled copy that is rewound after every batch of craters is the same ground as a fresh
// copy, and the same craters cut on it remove what they remove on a fresh copy.
TEST(Terrain, RewindUndoesEveryCraterSinceTheJournalBegan) {
  Terrain source = pictured_map();
  auto journaled = source.collision_copy();
  // One begin_journal serves all three batches: rewind returns to the state of this moment and the
  // journal goes on recording afterwards.
  journaled->begin_journal();
  for (int batch = 0; batch < 3; ++batch) {
    SCOPED_TRACE(batch);
    auto fresh = source.collision_copy();
    for (int i = 0; i < 12; ++i) {
      // The batch number shifts centres and spans, so a leftover of an earlier batch would not be
      // hidden by identical craters.
      const engine::Vec2 at{static_cast<float>(3 + (i * 11 + batch * 5) % 35), static_cast<float>(18 + i + batch)};
      const double radius = 4.0 + (i % 3) * 3.0;
      EXPECT_EQ(journaled->carve(at, radius), fresh->carve(at, radius));
      const std::vector<CraterSpan> spans{{20 + i, i + batch, i + 12}, {21 + i, i, i + 3 + batch}};
      EXPECT_EQ(journaled->carve_native(spans), fresh->carve_native(spans));
    }
    EXPECT_EQ(journaled->cells, fresh->cells);
    EXPECT_EQ(journaled->native_cells, fresh->native_cells);
    // Makes sure that the batch removed something; otherwise the comparison after the rewind would
    // hold without any work done.
    EXPECT_NE(journaled->cells, source.cells);
    journaled->rewind();
    EXPECT_EQ(journaled->cells, source.cells);
    EXPECT_EQ(journaled->native_cells, source.native_cells);
    EXPECT_EQ(journaled->revision, source.revision);
  }
}

TEST(Terrain, ProceduralGroundIsAFloatingIsland) {
  Terrain t;
  t.generate();
  EXPECT_EQ(t.world_size(), engine::Vec2(1280.0f, 800.0f));
  EXPECT_EQ(t.map_id, "");
  int64_t highest = t.HEIGHT;
  for (int64_t x = 0; x < t.WIDTH; ++x) {
    SCOPED_TRACE(x);
    int64_t top = -1, bottom = -1, solid = 0;
    for (int64_t y = 0; y < t.HEIGHT; ++y) {
      if (!t.cell_solid(x, y)) continue;
      if (top < 0) top = y;
      bottom = y + 1;
      ++solid;
    }
    // The grid is 640 cells wide, and 14 columns on either side (0 to 13 and 626 to 639) hold no
    // ground.
    if (x < 14 || x > 625) {
      EXPECT_EQ(solid, 0);
      continue;
    }
    EXPECT_GE(top, 223);
    EXPECT_LE(top, 250);
    EXPECT_GE(bottom, 246);
    EXPECT_LE(bottom, 316);
    EXPECT_EQ(solid, bottom - top);  // one run, no holes
    // The image has one pixel per cell, so it is read with cell coordinates and not with world
    // pixels.
    EXPECT_EQ(t.image.pixel(static_cast<int>(x), static_cast<int>(top)), (engine::Rgba8{0xc7, 0xe8, 0x84, 255}));
    EXPECT_EQ(t.image.pixel(static_cast<int>(x), static_cast<int>(top) - 1).a, 0);
    highest = std::min(highest, top);
  }
  // The cell rows are compared in cells, but first_solid_y is in pixels, hence the factor 2.
  EXPECT_EQ(t.first_solid_y, 2.0 * static_cast<double>(highest));
}

TEST(Terrain, ProceduralGroundColoursByDepth) {
  // Depth is the row minus the last argument, so these three lines look at depths 1, 3 and 7, each
  // with a colour of its own.
  EXPECT_EQ(Terrain::ground_colour(100, 230, 229), (engine::Rgba8{0xc7, 0xe8, 0x84, 255}));
  EXPECT_EQ(Terrain::ground_colour(100, 232, 229), (engine::Rgba8{0x62, 0x9b, 0x54, 255}));
  EXPECT_EQ(Terrain::ground_colour(100, 236, 229), (engine::Rgba8{0x41, 0x6b, 0x4a, 255}));
  // Deep ground darkens toward 594e53 and never gets lighter than the shallow strata base.
  const engine::Rgba8 deep = Terrain::ground_colour(0, 400, 0);
  EXPECT_LT(deep.r, 0xb1);
  EXPECT_GE(deep.r, 0x59);
}

TEST(Terrain, ProceduralCraterLeavesASandyRim) {
  Terrain t;
  t.generate();
  t.enable_native();
  const double top = t.surface_at(640.0);
  const int64_t removed = t.carve({640.0f, static_cast<float>(top)}, 20.0);
  EXPECT_GT(removed, 0);
  const double floor = t.surface_at(640.0);
  EXPECT_GT(floor, top);
  // World positions are halved to reach the image: x = 640 is column 320. The new surface under
  // the hole takes the rim colour, while the cell of the old surface has become transparent.
  EXPECT_EQ(t.image.pixel(320, static_cast<int>(floor / 2)), (engine::Rgba8{0xd8, 0xb2, 0x8b, 255}));
  EXPECT_EQ(t.image.pixel(320, static_cast<int>(top / 2)).a, 0);
  // The pixel mask is addressed with world pixels, so nothing is halved here.
  EXPECT_FALSE(t.native_solid({640, static_cast<int>(top)}));
}

struct CropCase {
  const char* name;
  GridBox crop_px;
  int64_t width, height;  // cells
  GridBox want;
};

TEST(Terrain, TheCropsCellRangeRoundsItsEndUp) {
  // Starts are halved downward and ends upward, so a cell that the crop covers only in part is
  // kept: 17 / 2 gives 8 and 1783 / 2 = 891.5 gives 892. Rounding the end down would lose the last
  // half cell.
  const CropCase cases[] = {
      {"even crop", {2, 4, 8, 10}, 10, 8, {1, 2, 4, 5}},
      {"odd start keeps the cell it starts in", {3, 5, 8, 10}, 10, 8, {1, 2, 4, 5}},
      {"odd end keeps its last half cell", {2, 4, 9, 11}, 10, 8, {1, 2, 5, 6}},
      {"clamped to the grid", {-6, -2, 40, 40}, 10, 8, {0, 0, 10, 8}},
      {"the default map's crop", {17, 1344, 1783, 1800}, 900, 900, {8, 672, 892, 900}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Terrain::crop_cells(c.crop_px, c.width, c.height), c.want);
  }
}

// The lower right pixel of each 2 by 2 block decides its cell, and only cells in the crop count.
TEST(Terrain, CellMaskOfAPictureReadsTheLowerRightPixelInsideTheCrop) {
  engine::Image picture(10, 6);  // 5 by 3 cells
  // An alpha of 1, the smallest above 0, shows that a barely visible pixel already counts as
  // ground.
  const engine::Rgba8 ground{90, 60, 30, 1};
  for (const auto& [x, y] : {std::pair{3, 1},    // cell (1, 0): its lower right pixel
                             std::pair{4, 2},    // cell (2, 1): only its upper left pixel
                             std::pair{5, 5},    // cell (2, 2), the last column of an odd crop end
                             std::pair{1, 1},    // cell (0, 0): left of the crop
                             std::pair{7, 3}}) {  // cell (3, 1): right of the crop
    picture.set_pixel(x, y, ground);
  }
  // The crop spans x from 2 to 5 and y from 1 to 6 in pixels, which is cell columns 1 and 2 and
  // rows 0 to 2. Pixel (5, 5) is just past the crop's end and still counts, since the cell it
  // decides is in the rounded range.
  const std::vector<uint8_t> cells = Terrain::build_cells(picture, {2, 1, 5, 6});
  EXPECT_EQ(cells, (std::vector<uint8_t>{0, 1, 0, 0, 0,  //
                                         0, 0, 0, 0, 0,  //
                                         0, 0, 1, 0, 0}));
}

TEST(Terrain, LoadsThePackagedDefaultMapAndCopiesItsCachedMasks) {
  Terrain first;
  ASSERT_TRUE(first.load_map(maps::DEFAULT));
  EXPECT_EQ(first.world_size(), engine::Vec2(1800.0f, 1800.0f));
  EXPECT_EQ(first.visual_rect, engine::Rect2(17.0f, 1344.0f, 1766.0f, 456.0f));
  EXPECT_EQ(first.visual.width(), 1766);
  EXPECT_EQ(first.visual.height(), 456);
  EXPECT_GE(first.first_solid_y, 1344.0);
  // Nothing outside the crop is ground in the cell mask.
  for (int64_t y = 0; y < first.HEIGHT; ++y) EXPECT_FALSE(first.cell_solid(7, y));
  // The crop begins at cell (8, 672), so column 7 and row 671 are the nearest cells outside it.
  EXPECT_FALSE(first.cell_solid(450, 671));
  first.enable_native();
  EXPECT_EQ(first.native_cells.size(), 1800u * 1800u);
  // The picture holds no ground outside its crop, so the pixel mask has no invisible ground.
  int64_t outside = 0;
  for (int y = 0; y < 1800; ++y) {
    for (int x = 0; x < 1800; ++x) {
      const bool in_crop = x >= 17 && x < 1783 && y >= 1344;
      if (!in_crop && first.native_solid({x, y})) ++outside;
    }
  }
  EXPECT_EQ(outside, 0);
  // The masks are saved before the craters are cut. The second terrain loads the same map after
  // them and must match the saved masks, so craters in one terrain must not reach what later loads
  // receive.
  const auto cells = first.cells;
  const auto native = first.native_cells;
  first.carve({900.0f, static_cast<float>(first.surface_at(900.0))}, 40.0);
  first.carve_native({{1500, 0, 1800}});

  Terrain second;
  // With false the masks are loaded without the picture.
  ASSERT_TRUE(second.load_map(maps::DEFAULT, false));
  EXPECT_TRUE(second.visual.empty());
  second.enable_native();
  EXPECT_EQ(second.cells, cells);
  EXPECT_EQ(second.native_cells, native);
  EXPECT_FALSE(second.load_map("no_such_map"));
  EXPECT_EQ(second.map_id, maps::DEFAULT);  // a failed load changes nothing
  EXPECT_FALSE(Terrain::texture_image("assets/kvd/maps/no_such_map/foreground.png"));
}

}  // namespace

namespace {

// The first solid row of a mask column at or below from_y, read straight from the mask.
int64_t scanned_top(const Terrain& t, bool native, int64_t x, int64_t from_y) {
  const int64_t w = native ? 2 * t.WIDTH : t.WIDTH;
  const int64_t h = native ? 2 * t.HEIGHT : t.HEIGHT;
  const std::vector<uint8_t>& mask = native ? t.native_cells : t.cells;
  for (int64_t y = std::max<int64_t>(0, from_y); y < h; ++y) {
    if (mask[static_cast<size_t>(y * w + x)] != 0) return y;
  }
  // The height, one past the last row, stands for no ground; the callers below translate it into
  // the terrain's own answer for that.
  return h;
}

// Every answer the terrain keeps from its masks against the masks themselves.
void expect_kept_answers_fresh(const Terrain& t) {
  for (const bool native : {false, true}) {
    const int64_t w = native ? 2 * t.WIDTH : t.WIDTH;
    const int64_t h = native ? 2 * t.HEIGHT : t.HEIGHT;
    for (int64_t x = 0; x < w; ++x) {
      // The start rows include one above the grid, which must act like row 0, and the last row,
      // where at most one cell is left to find.
      for (const int64_t from : {int64_t{-7}, int64_t{0}, h / 3, h / 2, h - 1}) {
        const int64_t want = scanned_top(t, native, x, from);
        if (native) {
          // A failed ASSERT leaves only this helper; the calling test goes on with its next check.
          ASSERT_EQ(t.native_surface_at(x, from), want < h ? want : Terrain::NATIVE_NO_GROUND) << x << " " << from;
        } else {
          // The query takes pixels: 2x + 1 is the middle of cell column x, and twice the row is
          // the top of the starting cell.
          const double got = t.surface_at(2.0 * static_cast<double>(x) + 1.0, 2.0 * static_cast<double>(from));
          ASSERT_EQ(got, want < h ? 2.0 * static_cast<double>(want) : t.void_y()) << x << " " << from;
        }
      }
      for (const int64_t span : {0, 3, 40}) {
        for (const int64_t bottom : {h / 4, h / 2, h - 1}) {
          bool open = true;
          for (int64_t c = std::max<int64_t>(0, x - span); c <= std::min(w - 1, x + span); ++c) {
            // A column is open when its first solid row lies below bottom. A column without ground
            // gives h, which is greater than the bottoms tried, so it counts as open. The loop
            // clips the range to the grid, while open_above gets it unclipped.
            open = open && scanned_top(t, native, c, 0) > bottom;
          }
          ASSERT_EQ(t.open_above(native, x - span, x + span, bottom), open) << x << " " << bottom;
        }
      }
    }
  }
}

}  // namespace

// After every kind of mask write, the answers kept from the masks (the skylines behind
// surface_at, native_surface_at and open_above) equal a fresh reading, and the mask stamp
// names the new content: a write draws a new one, rewind and a copy carry theirs.
TEST(Terrain, KeptAnswersFollowEveryMaskWrite) {
  Terrain t = terrain_from_rows({
      "................",
      "....####........",
      "....####....##..",
      "............##..",
      "..........######",
      "################",
      "################",
      "######....######",
      "################",
  });
  t.enable_native();
  t.begin_journal();
  // Taken when the journal begins, because the rewind step must bring back exactly this stamp.
  const uint64_t start_stamp = t.mask_stamp;
  struct Step {
    const char* name;
    std::function<void(Terrain&)> write;
    bool new_stamp;
  };
  // The steps run on one terrain and build on each other: the rewind undoes the six craters before
  // it. In {11, 2, 3} only pixel (2, 11) goes, so cell (1, 5) loses a pixel yet stays solid,
  // because its lower right pixel (3, 11) remains; there the two masks must answer differently.
  const std::vector<Step> steps = {
      {"round crater through the floating block", [](Terrain& g) { g.carve({11.0f, 3.0f}, 4.0); }, true},
      {"span crater across a column top", [](Terrain& g) { g.carve_native({{8, 24, 27}, {9, 24, 27}}); }, true},
      {"span crater leaving a cell half cut", [](Terrain& g) { g.carve_native({{11, 2, 3}}); }, true},
      {"round crater into the floor", [](Terrain& g) { g.carve({16.0f, 10.0f}, 5.0); }, true},
      {"span crater whose rows leave gaps",
       [](Terrain& g) { g.carve_native({{13, 0, 4}, {13, 9, 12}, {12, 2, 30}, {13, 5, 7}, {14, 1, 2}}); }, true},
      {"round crater over the grid's corner", [](Terrain& g) { g.carve({31.0f, -1.0f}, 7.0); }, true},
      {"rewind", [](Terrain& g) { g.rewind(); }, false},
      {"crater after the rewind", [](Terrain& g) { g.carve({26.0f, 5.0f}, 3.0); }, true},
      {"direct write", [](Terrain& g) {
         // Writes cell (1, 1) and, separately, pixel (3, 2), which lies in that cell's upper
         // right. The terrain cannot notice such writes, so masks_changed has to follow them.
         g.cells[static_cast<size_t>(g.WIDTH + 1)] = 1;
         g.native_cells[static_cast<size_t>(2 * 2 * g.WIDTH + 3)] = 1;
         g.masks_changed();
       }, true},
      {"procedural ground", [](Terrain& g) {
         // generate replaces the ground with a grid of another size, so the pixel mask has to be
         // made again before the crater is cut.
         g.generate();
         g.enable_native();
         g.carve({400.0f, 480.0f}, 30.0);
       }, true},
      {"the packaged map", [](Terrain& g) {
         ASSERT_TRUE(g.load_map("davidi_town_a", false));
         g.enable_native();
         g.carve_native({{300, 380, 460}, {301, 380, 460}});
       }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const uint64_t before = t.mask_stamp;
    step.write(t);
    if (step.new_stamp) {
      EXPECT_NE(t.mask_stamp, before);
    } else {
      // Only the rewind arrives here: the content is that of the start again, so the stamp must be
      // too.
      EXPECT_EQ(t.mask_stamp, start_stamp);
    }
    expect_kept_answers_fresh(t);
    auto copy = t.collision_copy();
    EXPECT_EQ(copy->mask_stamp, t.mask_stamp);
    EXPECT_TRUE(copy->cells == t.cells);
    EXPECT_TRUE(copy->native_cells == t.native_cells);
    // The copy is cut only after it was found equal to its source; its stamp must then part from
    // the source's.
    copy->carve({6.0f, 4.0f}, 6.0);
    EXPECT_NE(copy->mask_stamp, t.mask_stamp);
    expect_kept_answers_fresh(*copy);
    // The source is checked again after the cut in its copy, because kept answers shared between
    // the two would now be wrong for one of them.
    expect_kept_answers_fresh(t);
  }
}

namespace {

struct RoundCraterCase {
  const char* name;
  engine::Vec2 center;
  double radius;
};

}  // namespace

// A cell goes when its top-left corner lies in the circle, found here by testing every cell.
TEST(Terrain, RoundCraterClearsExactlyTheCellsWhoseCornerLiesInIt) {
  // The grid is 24 by 22 pixels, so centres such as (-3.5, 10) and (25, 21) lie outside while
  // their circles reach in. Around (8, 8) with radius 4 the corner (12, 8) is exactly on the rim
  // and belongs to the crater.
  const RoundCraterCase cases[] = {
      {"radius 0 on a corner", {8.0f, 6.0f}, 0.0},
      {"corners exactly on the rim", {8.0f, 8.0f}, 4.0},
      {"a middle between cells", {9.3f, 7.7f}, 5.2},
      {"a thin row at the top and bottom", {11.0f, 9.0f}, 2.01},
      {"past the left edge", {-3.5f, 10.0f}, 6.0},
      {"past the right edge and the floor", {25.0f, 21.0f}, 5.5},
      {"above the grid", {12.0f, -4.0f}, 7.0},
      {"wholly outside", {60.0f, 10.0f}, 4.0},
      {"wider than the grid", {12.0f, 10.0f}, 40.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // 12 by 11 cells with a hole, so the count must skip cells that were already empty.
    std::vector<std::string> rows(11, std::string(12, '#'));
    rows[4][5] = rows[5][5] = '.';
    Terrain t = terrain_from_rows(rows);
    t.enable_native();
    // Holds the masks from before the crater for the comparison after the rewind.
    const Terrain before = std::move(*t.collision_copy());
    int64_t want_count = 0;
    std::vector<uint8_t> want_cells = t.cells;
    std::vector<uint8_t> want_pixels = t.native_cells;
    for (int64_t y = 0; y < t.HEIGHT; ++y) {
      for (int64_t x = 0; x < t.WIDTH; ++x) {
        const double dx = 2.0 * static_cast<double>(x) - c.center.x;
        const double dy = 2.0 * static_cast<double>(y) - c.center.y;
        // Skipping only what is strictly farther keeps corners on the rim in the crater, and lets
        // radius 0 still clear the cell whose corner is the centre.
        if (dx * dx + dy * dy > c.radius * c.radius) continue;
        // The count adds the cell's old value, 0 or 1, so it has to come before the clearing;
        // cells that were already empty add nothing.
        want_count += want_cells[static_cast<size_t>(y * t.WIDTH + x)];
        want_cells[static_cast<size_t>(y * t.WIDTH + x)] = 0;
        for (int64_t py = 2 * y; py < 2 * y + 2; ++py) {
          // A cleared cell takes all four of its pixels with it, so the pixel mask follows the
          // cells and not the exact circle.
          for (int64_t px = 2 * x; px < 2 * x + 2; ++px) want_pixels[static_cast<size_t>(py * 2 * t.WIDTH + px)] = 0;
        }
      }
    }
    // The journal begins before the crater, so that the rewind below can restore both masks.
    t.begin_journal();
    EXPECT_EQ(t.carve(c.center, c.radius), want_count);
    EXPECT_EQ(t.cells, want_cells);
    EXPECT_EQ(t.native_cells, want_pixels);
    expect_kept_answers_fresh(t);
    t.rewind();
    EXPECT_EQ(t.cells, before.cells);
    EXPECT_EQ(t.native_cells, before.native_cells);
    expect_kept_answers_fresh(t);
  }
}

namespace {

struct SpanCraterCase {
  const char* name;
  std::vector<CraterSpan> spans;
};

}  // namespace

// However the spans of a crater overlap, repeat or leave gaps, each pixel is cleared and
// counted once and each touched cell takes its lower right pixel, as one span at a time would.
TEST(Terrain, SpanCraterClearsEachPixelOnceWhateverItsSpansOverlap) {
  // In the row where a later span joins two, the lengths 3 + 3 + 6 add up to 12, but the spans
  // cover only the 10 pixels from 0 to 9. The count is therefore 10 / 4 = 2 and not 12 / 4 = 3.
  const SpanCraterCase cases[] = {
      {"nested rows of a circle", {{10, 4, 20}, {9, 6, 18}, {10, 8, 16}, {11, 6, 18}, {9, 10, 14}}},
      {"one span repeated", {{7, 3, 9}, {7, 3, 9}, {7, 3, 9}}},
      {"a gap in a row", {{12, 1, 5}, {12, 9, 13}, {13, 2, 4}}},
      {"spans that only touch", {{6, 2, 6}, {6, 6, 11}}},
      {"a later span joining two", {{8, 0, 3}, {8, 7, 10}, {8, 2, 8}}},
      {"out of the grid and empty", {{-1, 0, 8}, {22, 0, 8}, {5, 9, 9}, {5, 30, 40}, {4, -6, 2}}},
      {"into the row without ground", {{21, 0, 24}, {20, 3, 7}}},
      {"rows in order, each one run", {{2, 0, 3}, {2, 2, 7}, {3, 1, 5}, {4, 4, 9}, {4, 0, 5}}},
      {"rows in order, then a gap", {{4, 0, 5}, {4, 3, 8}, {5, 1, 4}, {5, 9, 12}, {6, 0, 3}}},
      {"rows in order, then back a row", {{3, 0, 4}, {4, 2, 6}, {3, 3, 9}, {5, 1, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // 12 by 11 cells; the drawn ground leaves out the last cell row and column.
    std::vector<std::string> rows(11, std::string(12, '#'));
    rows[3][2] = rows[6][4] = '.';
    Terrain t = terrain_from_rows(rows);
    t.map_id = "fixture";
    // Ground ends before cell column 11 and cell row 10, so cells there are never rewritten,
    // although their pixels can still be cut and counted.
    t.ground_cells = {0, 0, 11, 10};
    t.enable_native();
    const Terrain before = std::move(*t.collision_copy());
    // One span at a time, as the spans read.
    const int64_t w = 2 * t.WIDTH;
    std::vector<uint8_t> want_pixels = t.native_cells;
    std::vector<uint8_t> want_cells = t.cells;
    std::vector<std::pair<int64_t, int64_t>> touched;
    int64_t solid = 0;
    for (const CraterSpan& span : c.spans) {
      if (span.y < 0 || span.y >= 2 * t.HEIGHT) continue;
      for (int64_t x = std::max<int64_t>(0, span.x_from); x < std::min(w, span.x_to); ++x) {
        // Adds the pixel's value before clearing it, so a pixel met again by an overlapping span
        // adds 0.
        solid += want_pixels[static_cast<size_t>(span.y * w + x)];
        want_pixels[static_cast<size_t>(span.y * w + x)] = 0;
        touched.emplace_back(x / 2, span.y / 2);
      }
    }
    // Cells are settled only after all spans are cut, since a later span may clear the lower right
    // pixel of a cell touched earlier. A touched cell whose deciding pixel remains stays solid.
    for (const auto& [x, y] : touched) {
      if (x >= 11 || y >= 10) continue;
      want_cells[static_cast<size_t>(y * t.WIDTH + x)] = want_pixels[static_cast<size_t>((2 * y + 1) * w + 2 * x + 1)];
    }
    t.begin_journal();
    // Four pixels make one cell, and the remainder is dropped: 11 pixels count as 2.
    EXPECT_EQ(t.carve_native(c.spans), solid / 4);
    EXPECT_EQ(t.native_cells, want_pixels);
    EXPECT_EQ(t.cells, want_cells);
    expect_kept_answers_fresh(t);
    t.rewind();
    EXPECT_EQ(t.cells, before.cells);
    EXPECT_EQ(t.native_cells, before.native_cells);
    // The answers are compared again after the rewind, because those kept for the cut ground would
    // no longer fit the restored masks.
    expect_kept_answers_fresh(t);
  }
}
