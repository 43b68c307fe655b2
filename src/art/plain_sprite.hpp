#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "art/mobile_sprite_service.hpp"
#include "engine/render/color.hpp"

// Until the mobiles' own sprites exist: a figure drawn as a hull in the mobile's catalog colour
// with a dark outline, two wheels and a barrel, mirrored by its facing. Without `setup` (the
// room's random figure) it is a neutral steel hull. A shell is a bright core with a darker rim
// in its weapon's colour; a blast a white-yellow core and an orange ring growing to the blast
// radius, both fading out within the effect's 1.5 s. No satellites.
class PlainSprite final : public MobileSpriteService {
 public:
  static constexpr engine::Color NEUTRAL = engine::Color::hex(0x91b4d8);
  static constexpr engine::Color OUTLINE = engine::Color::hex(0x0b1b2e);

  bool offers(SpriteOperation operation) const override { return operation == SpriteOperation::setup; }
  // Takes the catalog colour of the kind's mobile.
  void setup(std::string_view kind) override;

  static constexpr double EFFECT_LIFE = 1.5;  // s
  static constexpr float SHELL_RADIUS = 7.0f;

  void draw_satellite(engine::Canvas&, const SatelliteRecord&, engine::Vec2, double) override {}
  void draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules& weapon,
                       engine::Vec2 offset) override;
  void draw_effect(engine::Canvas& view, const EffectEntry& effect, engine::Vec2 offset) override;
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
