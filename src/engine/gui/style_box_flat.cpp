/*
 * Builds a rounded box from polygons: a filled inner shape and, when a border is visible, a ring
 * of triangles around it. draw() first fits the radii to the rectangle, then derives the inner
 * radii from the border widths and has outline() trace both shapes. Both outlines must use the
 * same detail, because draw_ring() joins their points by index.
 */
#include "engine/gui/style_box_flat.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/canvas.hpp"

namespace engine {
namespace {

struct CornerArc {
  Vec2 center;
  Vec2 radius;     // per axis, so uneven borders give an elliptic inner arc
  float start_angle;
};

// Outline of a rounded rectangle, clockwise from the top-left corner, `detail` + 1 points per
// corner (a corner with no radius repeats its point, so inner and outer outlines pair up).
std::vector<Vec2> outline(Rect2 r, const std::array<Vec2, 4>& radii, int detail) {
  // With y pointing down, growing angles turn clockwise on screen. The top-left arc starts at pi,
  // its leftmost point, and ends at its top. `detail` must be at least 1, as it divides the angle;
  // 8 gives 36 points.
  const float pi = std::numbers::pi_v<float>;
  const Vec2 e = r.end();
  const std::array<CornerArc, 4> arcs{{
      {{r.position.x + radii[0].x, r.position.y + radii[0].y}, radii[0], pi},
      {{e.x - radii[1].x, r.position.y + radii[1].y}, radii[1], 1.5f * pi},
      {{e.x - radii[2].x, e.y - radii[2].y}, radii[2], 0.0f},
      {{r.position.x + radii[3].x, e.y - radii[3].y}, radii[3], 0.5f * pi},
  }};
  std::vector<Vec2> points;
  points.reserve(static_cast<size_t>(4 * (detail + 1)));
  for (const auto& arc : arcs) {
    for (int i = 0; i <= detail; ++i) {
      const float a = arc.start_angle + 0.5f * pi * static_cast<float>(i) / static_cast<float>(detail);
      points.push_back({arc.center.x + std::cos(a) * arc.radius.x, arc.center.y + std::sin(a) * arc.radius.y});
    }
  }
  return points;
}

// Radii shrunk so that two corners on one side never overlap.
std::array<float, 4> fitted_radii(const std::array<float, 4>& radius, Vec2 size) {
  std::array<float, 4> r = radius;
  for (float& v : r) v = std::max(0.0f, v);
  const float widest = std::max(r[0] + r[1], r[3] + r[2]);
  const float tallest = std::max(r[0] + r[3], r[1] + r[2]);
  // One scale for the four corners keeps their proportions. Radii of 15 in a box of 100 by 20 need
  // 30 on the short side, so they shrink by 20/30 to 10.
  float scale = 1.0f;
  if (widest > size.x && widest > 0.0f) scale = std::min(scale, size.x / widest);
  if (tallest > size.y && tallest > 0.0f) scale = std::min(scale, size.y / tallest);
  for (float& v : r) v *= scale;
  return r;
}

// Outer point i becomes vertex 2i and inner point i vertex 2i + 1, so both outlines need the same
// length and order. Two triangles fill the gap to the next pair, and the modulo closes the ring
// from the last pair to the first.
void draw_ring(Canvas& canvas, const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color color) {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  const int n = static_cast<int>(outer.size());
  vertices.reserve(static_cast<size_t>(2 * n));
  for (int i = 0; i < n; ++i) {
    vertices.push_back(Vertex{outer[static_cast<size_t>(i)], {}, color});
    vertices.push_back(Vertex{inner[static_cast<size_t>(i)], {}, color});
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    indices.insert(indices.end(), {2 * i, 2 * j, 2 * i + 1, 2 * i + 1, 2 * j, 2 * j + 1});
  }
  canvas.draw_triangles(nullptr, vertices, indices);
}

}  // namespace

void StyleBoxFlat::draw(Canvas& canvas, Rect2 rect) const {
  if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
  const Margins& b = border_;
  const bool has_border = border_color_.a > 0.0f && (b.left > 0 || b.top > 0 || b.right > 0 || b.bottom > 0);
  const std::array<float, 4> r = fitted_radii(radius_, rect.size);
  const int detail = std::max(1, corner_detail_);
  const std::array<Vec2, 4> outer_radii{{{r[0], r[0]}, {r[1], r[1]}, {r[2], r[2]}, {r[3], r[3]}}};
  const Rect2 inner_rect(rect.position.x + b.left, rect.position.y + b.top,
                         std::max(0.0f, rect.size.x - b.left - b.right),
                         std::max(0.0f, rect.size.y - b.top - b.bottom));
  // An outer radius of 10 with a left border of 4 and a top border of 2 leaves 6 by 8. A border at
  // least as wide as the radius gives a square inner corner.
  const std::array<Vec2, 4> inner_radii{{
      {std::max(0.0f, r[0] - b.left), std::max(0.0f, r[0] - b.top)},
      {std::max(0.0f, r[1] - b.right), std::max(0.0f, r[1] - b.top)},
      {std::max(0.0f, r[2] - b.right), std::max(0.0f, r[2] - b.bottom)},
      {std::max(0.0f, r[3] - b.left), std::max(0.0f, r[3] - b.bottom)},
  }};
  const std::vector<Vec2> inner = outline(has_border ? inner_rect : rect, has_border ? inner_radii : outer_radii, detail);
  if (fill_.a > 0.0f && inner_rect.size.x > 0.0f && inner_rect.size.y > 0.0f) canvas.draw_polygon(inner, fill_);
  // The ring ends on the same points the fill was drawn with, so the two meet without a gap and a
  // translucent border does not show the fill beneath it.
  if (has_border) draw_ring(canvas, outline(rect, outer_radii, detail), inner, border_color_);
}

}  // namespace engine
