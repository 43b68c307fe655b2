#pragma once

#include "art/jewel_art_service.hpp"

// Until the jewel presentation exists: no glow pass, nothing drawn.
class PlainJewelArt final : public JewelArtService {
 public:
  void draw(engine::Canvas&, const std::vector<JewelEntity>&, engine::Vec2) override {}
  void draw_lights(engine::Canvas&, const std::vector<JewelEntity>&, engine::Vec2) override {}
  void draw_effects(engine::Canvas&, const std::vector<EffectEntry>&, engine::Vec2) override {}
  void clear_glow() override {}
};
