#pragma once

#include <array>

#include "engine/core/vec2.hpp"

// One 256 px tile of a Rorurizuz bolt: corners in world pixels, one of the sheet's four strips.
struct BoltQuad {
  std::array<engine::Vec2, 4> points{};
  std::array<engine::Vec2, 4> uv{};
  float alpha = 1.0f;
  bool operator==(const BoltQuad&) const = default;
};
