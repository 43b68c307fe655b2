#pragma once

#include <string>

#include "engine/render/color.hpp"
#include "engine/core/vec2.hpp"

// A text rising and fading over the battlefield for 1.5 s: a message id (translated when drawn)
// or a signed number.
struct FloatingText {
  engine::Vec2 pos;
  std::string text;
  double age = 0.0;  // s
  engine::Color color;
};
