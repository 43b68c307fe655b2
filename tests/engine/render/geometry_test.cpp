/*
 * Checks the geometry helpers by measuring what they return. Triangulations are summed into an
 * area and compared with the polygon's, rounded rectangles are tested point by point and then
 * triangulated themselves, and strokes are judged by vertex count, width and edge alpha. The first
 * two tests share the area sum, so a fault in triangulate also shows in the rounded rectangle
 * test.
 */
#include "engine/render/geometry.hpp"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

float triangle_area_sum(const std::vector<Vec2>& p, const std::vector<int>& idx) {
  float sum = 0.0f;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vec2 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
    // The absolute value makes either winding count the same, and overlapping triangles add up
    // instead of cancelling.
    sum += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  return sum;
}

TEST(Geometry, TriangulationCoversExactlyThePolygon) {
  struct Case { const char* name; std::vector<Vec2> points; float area; };
  // A 30 x 30 square without its 20 x 20 corner: 900 - 400 = 500.
  const std::vector<Vec2> ell{{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}};
  std::vector<Vec2> ell_reversed(ell.rbegin(), ell.rend());
  const Case cases[] = {
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
      {"concave_ell", ell, 500},
      {"concave_ell_other_winding", ell_reversed, 500},
      {"collinear_and_repeated_points", {{0, 0}, {5, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
      {"no_area", {{0, 0}, {5, 5}, {10, 10}}, 0},
      {"too_few", {{0, 0}, {5, 5}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> idx = geometry::triangulate(c.points);
    EXPECT_EQ(idx.size() % 3, 0u);
    EXPECT_NEAR(triangle_area_sum(c.points, idx), c.area, 1e-3);
  }
}

TEST(Geometry, RoundedRectStaysInsideAndKeepsCorners) {
  const Rect2 r{10, 20, 100, 40};
  const std::vector<Vec2> ring = geometry::rounded_rect(r, 50, 6);  // radius clamped to 20
  // Four corners of 6 segments, each with 7 points: 4 * 7 = 28.
  ASSERT_EQ(ring.size(), 28u);
  for (const Vec2& p : ring) {
    EXPECT_GE(p.x, 10.0f - 1e-3f);
    EXPECT_LE(p.x, 110.0f + 1e-3f);
    EXPECT_GE(p.y, 20.0f - 1e-3f);
    EXPECT_LE(p.y, 60.0f + 1e-3f);
  }
  const float full = 100.0f * 40.0f;
  // About 343. Six chords in place of each quarter circle cut roughly 14 more, which the tolerance
  // of 15 below has to admit.
  const float corners_cut = (4.0f - 3.14159265f) * 20.0f * 20.0f;
  EXPECT_NEAR(triangle_area_sum(ring, geometry::triangulate(ring)), full - corners_cut, 15.0f);
  EXPECT_EQ(geometry::rounded_rect(r, 0, 6).size(), 4u);
}

TEST(Geometry, StrokeIsAsWideAsAsked) {
  std::vector<Vertex> v;
  std::vector<int> idx;
  const Vec2 line[2] = {{0, 0}, {10, 0}};
  geometry::stroke(line, 4.0f, false, WHITE, false, v, idx);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_FLOAT_EQ(std::abs(v[0].pos.y - v[1].pos.y), 4.0f);
  EXPECT_EQ(idx.size(), 6u);
  v.clear();
  idx.clear();
  geometry::stroke(line, 4.0f, false, WHITE, true, v, idx);  // fringe rows fade to clear
  ASSERT_EQ(v.size(), 8u);
  EXPECT_EQ(v[0].color.a, 0.0f);
  EXPECT_EQ(v[1].color.a, 1.0f);
  // The outer rows lie 6 apart for a width of 4, so the fringe adds 2 in total.
  EXPECT_FLOAT_EQ(std::abs(v[0].pos.y - v[3].pos.y), 6.0f);
}

}  // namespace
}  // namespace engine
