#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "art/mobile_sprite_service.hpp"
#include "engine/render/color.hpp"

// Until the mobiles' own sprites exist: a figure drawn as a hull in the mobile's catalog colour
// with a dark outline, two wheels and a barrel, mirrored by its facing. Without `setup` (the
// room's random figure) it is a neutral steel hull. Draws nothing else.
class PlainSprite final : public MobileSpriteService {
 public:
  static constexpr engine::Color NEUTRAL = engine::Color::hex(0x91b4d8);
  static constexpr engine::Color OUTLINE = engine::Color::hex(0x0b1b2e);

  bool offers(SpriteOperation operation) const override { return operation == SpriteOperation::setup; }
  // Takes the catalog colour of the kind's mobile.
  void setup(std::string_view kind) override;

  void draw_satellite(engine::Canvas&, const engine::Dict&, engine::Vec2, double) override {}
  void draw_projectile(engine::Canvas&, const ShellState&, const WeaponRules&, engine::Vec2) override {}
  void draw_effect(engine::Canvas&, const EffectEntry&, engine::Vec2) override {}
  void draw(engine::Canvas& view, const SpritePose& pose) override;
  int64_t frame_index(std::string_view, double, int64_t, bool) const override { return 0; }
  bool native_animation() const override { return false; }

  engine::Color color() const { return color_; }
  const std::string& kind() const { return kind_; }

  // The hull outline of a figure `width` wide standing at the origin, facing +x for facing 1.
  static std::vector<engine::Vec2> hull_points(float width, float facing);

 private:
  engine::Color color_ = NEUTRAL;
  std::string kind_;
};
