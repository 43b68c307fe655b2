#pragma once

#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"

namespace engine {
class Canvas;
}
class MobileSpriteService;
class Sound;
struct MatchEvent;
struct ShellState;

// Item pictures and effects in battle: teleport flames, the beacon, the item-use aura.
class ItemArtService {
 public:
  virtual ~ItemArtService() = default;

  virtual void react(const MatchEvent& event, Sound* sound) = 0;
  virtual void tick(double seconds) = 0;
  // Drops the flames.
  virtual void clear() = 0;
  virtual void draw_using(engine::Canvas& view, const MobileSpriteService& sprite, const engine::Dict& motion,
                          double facing, engine::Vec2 offset) = 0;
  virtual void draw_beacon(engine::Canvas& view, const ShellState& shell, engine::Vec2 offset) = 0;
  virtual void draw_flames(engine::Canvas& view, engine::Vec2 offset) = 0;
};
