#pragma once

#include <span>
#include <vector>

#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"
#include "engine/render/color.hpp"
#include "engine/render/command_buffer.hpp"

// Turning shapes into triangles for the canvas.
namespace engine::geometry {

// Ear clipping of a simple polygon of either winding: indices into `polygon`, three per
// triangle; empty when fewer than three points or no area.
std::vector<int> triangulate(std::span<const Vec2> polygon);

// A stroke `width` wide along the points as one triangle list with mitred joins (limited so that
// sharp turns do not spike). With `antialiased`, a one-pixel fringe fades to transparent on
// each side.
void stroke(std::span<const Vec2> points, float width, bool closed, Color color, bool antialiased,
            std::vector<Vertex>& vertices, std::vector<int>& indices);

// Outline of a rectangle whose corners are quarter circles of `radius` (clamped to half the
// shorter side), `detail` segments per corner, clockwise on screen from the top-left corner.
std::vector<Vec2> rounded_rect(const Rect2& rect, float radius, int detail);

// Points of a circle; enough segments that the edge looks round at that radius.
std::vector<Vec2> circle(Vec2 center, float radius);

}  // namespace engine::geometry
