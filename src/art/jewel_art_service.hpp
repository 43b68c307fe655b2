#pragma once

#include <vector>

#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"

namespace engine {
class Canvas;
}

// The jewels of jewel mode: bodies, lights and break flames.
class JewelArtService {
 public:
  virtual ~JewelArtService() = default;

  virtual void draw(engine::Canvas& view, const std::vector<engine::Dict>& jewels, engine::Vec2 offset) = 0;
  // Opens the jewel glow pass, then adds each jewel's light.
  virtual void draw_lights(engine::Canvas& view, const std::vector<engine::Dict>& jewels, engine::Vec2 offset) = 0;
  // Records {jewel, kind, pos, age}; one past its flame's length paints nothing.
  virtual void draw_effects(engine::Canvas& view, const std::vector<engine::Dict>& effects, engine::Vec2 offset) = 0;
  // Empties every draw list of the glow pass, so that no jewel light stays on screen.
  virtual void clear_glow() = 0;
};
