#pragma once

#include "art/classic_sprite.hpp"
#include "art/roza_projectile_art.hpp"

// Roza in battle: shots 1 and 2 as laser ribbons along their trail, the special shot as a
// classic shell with its light under it.
class ClassicRozaSprite : public ClassicSprite {
 public:
  using ClassicSprite::ClassicSprite;

  void draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules& weapon,
                       engine::Vec2 offset) override;
  const RozaProjectileArt& laser_art() const { return laser_art_; }

 private:
  RozaProjectileArt laser_art_;
};
