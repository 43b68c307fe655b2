#pragma once

#include <vector>

#include "art/additive_sprite_art.hpp"
#include "art/classic_sprite.hpp"
#include "art/sprite_layer.hpp"

// Razaz: the classic sprite whose shells are a body and a light turned by the shell's
// fixed-point heading, shots 2 and the special shot turned upright by a vertical mirror while
// flying leftward, the lights in a glow pass of its own.
class RazazSprite : public ClassicSprite {
 public:
  using ClassicSprite::ClassicSprite;

  void begin_projectiles(engine::Canvas& view) override;
  void clear_projectiles() override;
  void draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules& weapon,
                       engine::Vec2 offset) override;
  // The layers of a shell, body first; none when it is not launched or its weapon is unknown.
  virtual std::vector<SpriteLayer> projectile_layers(const ShellState& shell, int64_t weapon, engine::Vec2 offset) const;

  // Degrees counter-clockwise from +x with y up of the shell's fixed-point velocity (its float
  // velocity turned fixed-point when it has none); flying leftward is strictly between 90 and 270.
  static int64_t heading(const ShellState& shell);
  static bool flying_left(int64_t heading) { return heading > 90 && heading < 270; }
  static engine::Transform2D turned(engine::Vec2 at, int64_t heading, bool flip);

  AdditiveSpriteArt& glow() { return glow_; }

 protected:
  AdditiveSpriteArt glow_;
};
