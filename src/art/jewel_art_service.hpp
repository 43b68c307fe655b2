#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "art/sprite_layer.hpp"
#include "engine/core/transform2d.hpp"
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
  // Frame `index` of a catalog sheet as one quad under `transform` (the battle HUD takes the
  // "score_digits" glyphs this way); none when the sheet or the frame is missing.
  virtual std::optional<SpriteLayer> layer(std::string_view sheet, int64_t index, const engine::Transform2D& transform,
                                           bool additive, bool clipped = false) const = 0;
};
