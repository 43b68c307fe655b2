/*
 * Geometry of a trail strip: slide shifts the points in place, sides finds the offset across the
 * trail at each, quad joins two neighbours, and triangles flattens the quads into one indexed
 * list.
 */
#include "art/ribbon.hpp"

#include <cmath>

namespace ribbon {

using engine::Vec2;

Vec2 side(Vec2 tangent, float half_width) {
  const float length = std::sqrt(tangent.x * tangent.x + tangent.y * tangent.y);
  if (length == 0.0f) return {};
  return Vec2(tangent.y, -tangent.x) * (half_width / length);
}

std::vector<Vec2> sides(const std::vector<Vec2>& points, float half_width) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    // The first point is subtracted from itself, so it takes the direction to the next one, as
    // does a point equal to its predecessor. A lone point gets a zero side.
    Vec2 tangent = points[i] - points[i == 0 ? 0 : i - 1];
    if (tangent == Vec2() && i + 1 < points.size()) tangent = points[i + 1] - points[i];
    out.push_back(side(tangent, half_width));
  }
  return out;
}

void slide(std::vector<Vec2>& points, double fraction) {
  const auto f = static_cast<float>(fraction);
  // Runs from the tail so that each step reads a predecessor not yet moved: 0, 10, 20 at 0.5
  // become 0, 5, 15, where a forward pass would end in 12.5.
  for (size_t i = points.size(); i-- > 1;) points[i] = points[i - 1] + (points[i] - points[i - 1]) * f;
}

Quad quad(Vec2 newer, Vec2 newer_side, Vec2 older, Vec2 older_side) {
  Quad q;
  // Fills the corners alone; cell, cell size and colour are left to the caller.
  q.corners = {newer - newer_side, newer + newer_side, older + older_side, older - older_side};
  return q;
}

Triangles triangles(const std::vector<Quad>& quads) {
  Triangles out;
  for (const Quad& q : quads) {
    const auto b = static_cast<int>(out.vertices.size());
    const std::array<Vec2, 4> uv{q.cell, q.cell + Vec2(q.cell_size.x, 0.0f), q.cell + q.cell_size,
                                 q.cell + Vec2(0.0f, q.cell_size.y)};
    for (size_t i = 0; i < 4; ++i) out.vertices.push_back({q.corners[i], uv[i], q.color});
    for (const int k : {b, b + 1, b + 2, b, b + 2, b + 3}) out.indices.push_back(k);
  }
  return out;
}

}  // namespace ribbon
