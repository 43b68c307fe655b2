#pragma once

#include <string_view>
#include <vector>

#include "art/razaz_sprite.hpp"

// Rorurizuz: Razaz's shells never mirrored, the special shot's body and light both glowing, and
// a destroyed hull drawn without its pilot.
class RorurizuzSprite : public RazazSprite {
 public:
  using RazazSprite::RazazSprite;

  std::vector<SpriteLayer> projectile_layers(const ShellState& shell, int64_t weapon, engine::Vec2 offset) const override;
  static bool rider_visible(std::string_view pose) { return pose != "destroyed"; }
  void draw(engine::Canvas& view, const SpritePose& request) override;
};
