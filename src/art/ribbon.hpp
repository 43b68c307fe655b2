#pragma once

#include <array>
#include <vector>

#include "engine/core/vec2.hpp"
#include "engine/render/color.hpp"
#include "engine/render/command_buffer.hpp"

// The strips of textured quads laid along a shell's newest trail points: the newest quad first
// and opaque, each older one fainter, the texture cell scrolling with the flight steps.
namespace ribbon {

inline constexpr int MAX_QUADS = 15;

struct Quad {
  // Newer point - side, newer + side, older + side, older - side.
  std::array<engine::Vec2, 4> corners;
  engine::Vec2 cell;       // texture cell origin, 0..1
  engine::Vec2 cell_size;  // 0..1
  engine::Color color;
};

// The vertices and indices of one triangle list.
struct Triangles {
  std::vector<engine::Vertex> vertices;
  std::vector<int> indices;
};

// h x (t.y, -t.x) / |t|, or nothing for a zero tangent.
engine::Vec2 side(engine::Vec2 tangent, float half_width);
// One side per point, from the tangent at each (back to the previous point, else on to the
// next one).
std::vector<engine::Vec2> sides(const std::vector<engine::Vec2>& points, float half_width);
// Moves every point but the first toward its place by `fraction` from its predecessor's.
void slide(std::vector<engine::Vec2>& points, double fraction);
// The quad between two points with their sides.
Quad quad(engine::Vec2 newer, engine::Vec2 newer_side, engine::Vec2 older, engine::Vec2 older_side);
// Two triangles per quad: (b, b + 1, b + 2) and (b, b + 2, b + 3).
Triangles triangles(const std::vector<Quad>& quads);

}  // namespace ribbon
