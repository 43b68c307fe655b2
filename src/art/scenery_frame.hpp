#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"

// What one scenery row shows at a given age: which frame of its strip, and where on the
// backdrop its top-left corner sits.
struct SceneryFrame {
  int64_t frame = 0;        // frame number; the strip's frame n lies at x = n x cell width
  engine::Vec2 position;    // backdrop pixels
  std::string texture;      // the row's package path
  engine::Vec2 cell;        // frame size, px

  bool operator==(const SceneryFrame&) const = default;
};

// What the scenery rows of a map (as read from its catalog row) show at `age` seconds, in row
// order. A row without a texture, frames or cell, with a value of the wrong type, or without a
// position for a frame it plays is left out.
std::vector<SceneryFrame> scenery_frames(const engine::List& rows, double age);
