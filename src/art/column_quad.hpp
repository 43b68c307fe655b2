#pragma once

#include <array>
#include <string>

#include "engine/core/vec2.hpp"
#include "engine/render/color.hpp"

// One 64 px tall piece of a weather column: corners top-left, top-right, bottom-right,
// bottom-left in world pixels, their texture coordinates, and how it blends ("add" for
// electricity, "mix" for force and tornado).
struct ColumnQuad {
  std::array<engine::Vec2, 4> points{};
  std::array<engine::Vec2, 4> uv{};
  engine::Color color = engine::WHITE;
  std::string blend;
  std::string texture;  // the sheet's package path, for information
};
