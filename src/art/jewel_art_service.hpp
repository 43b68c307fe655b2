#pragma once

#include <vector>

#include "engine/core/vec2.hpp"
#include "rules/jewel_entity.hpp"

namespace engine {
class Canvas;
}
struct EffectEntry;

// The jewels of jewel mode: bodies, lights and break flames.
class JewelArtService {
 public:
  virtual ~JewelArtService() = default;

  virtual void draw(engine::Canvas& view, const std::vector<JewelEntity>& jewels, engine::Vec2 offset) = 0;
  // Opens the jewel glow pass, then adds each jewel's light.
  virtual void draw_lights(engine::Canvas& view, const std::vector<JewelEntity>& jewels, engine::Vec2 offset) = 0;
  // Effects of the jewel form; one past its flame's length paints nothing.
  virtual void draw_effects(engine::Canvas& view, const std::vector<EffectEntry>& effects, engine::Vec2 offset) = 0;
  // Empties every draw list of the glow pass, so that no jewel light stays on screen.
  virtual void clear_glow() = 0;
};
