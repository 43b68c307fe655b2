#pragma once

#include <array>
#include <string_view>

#include "engine/core/vec2.hpp"
#include "engine/render/color.hpp"

// One spark's square as the spark quad builder gives it: corners in world pixels, texture
// coordinates in the spark atlas, white with the spark's alpha, drawn additively.
struct SparkQuad {
  std::array<engine::Vec2, 4> points{};
  std::array<engine::Vec2, 4> uv{};
  engine::Color color = engine::WHITE;
  std::string_view blend = "add";
  std::string_view texture = "assets/kvd/weather/CrashTexture.png";  // for information
};
