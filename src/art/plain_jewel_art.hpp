#pragma once

#include "art/jewel_art_service.hpp"

// Until the jewel presentation exists: no glow pass, nothing drawn, no glyph.
class PlainJewelArt final : public JewelArtService {
 public:
  void draw(engine::Canvas&, const std::vector<JewelEntity>&, engine::Vec2) override {}
  void draw_lights(engine::Canvas&, const std::vector<JewelEntity>&, engine::Vec2) override {}
  void draw_effects(engine::Canvas&, const std::vector<EffectEntry>&, engine::Vec2) override {}
  void clear_glow() override {}
  std::optional<SpriteLayer> layer(std::string_view, int64_t, const engine::Transform2D&, bool, bool) const override {
    return std::nullopt;
  }
};
