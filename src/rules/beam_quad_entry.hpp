#pragma once

#include <array>
#include <cstdint>

#include "engine/core/vec2.hpp"

// One beam layer as a textured quad: corners origin + a, end + a, end + b, origin + b (a and b
// the two sides across the beam), their texture coordinates, and the colour as red, green,
// blue and alpha in 0..255.
struct BeamQuadEntry {
  std::array<engine::Vec2, 4> points;
  std::array<engine::Vec2, 4> uv;
  std::array<int64_t, 4> color{};
  bool operator==(const BeamQuadEntry&) const = default;
};
