#pragma once

#include "hud/item_art_service.hpp"

// Until the item art exists: no flames, no aura, no beacon.
class PlainItemArt final : public ItemArtService {
 public:
  void react(const MatchEvent&, Sound*) override {}
  void tick(double) override {}
  void clear() override {}
  void draw_using(engine::Canvas&, const MobileSpriteService&, const engine::Dict&, double, engine::Vec2) override {}
  void draw_beacon(engine::Canvas&, const ShellState&, engine::Vec2) override {}
  void draw_flames(engine::Canvas&, engine::Vec2) override {}
};
