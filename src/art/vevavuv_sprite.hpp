#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "art/mobile_sprite.hpp"

// Vevavuv drawn from a fixed sequence table over its own hull sheet, with flame shells and
// explosions: the high-resolution ones when their atlases are catalogued, else the legacy
// strips of its folder. No look row names this class; it is a complete alternative to the
// data-driven Vevavuv.
class VevavuvSprite final : public MobileSprite {
 public:
  static constexpr std::string_view FOLDER = "assets/quorvelle/vevavuv";
  static constexpr engine::Vec2 CELL{129.0f, 130.0f};
  static constexpr engine::Vec2 PIVOT{75.0f, 88.0f};
  static constexpr double HULL = 49.0;
  static constexpr double CONTACT = 119.0;
  static constexpr std::array<engine::Vec2, 3> EFFECT_CELLS{engine::Vec2(166, 158), engine::Vec2(175, 183),
                                                            engine::Vec2(192, 192)};
  static constexpr std::array<engine::Vec2, 3> BULLET_CELLS{engine::Vec2(63, 40), engine::Vec2(18, 15),
                                                            engine::Vec2(69, 35)};
  static constexpr std::array<int64_t, 3> BULLET_FRAMES{5, 10, 5};

  static const Sequences& SEQUENCES();

  VevavuvSprite();
  explicit VevavuvSprite(AvatarArt::Library& library);

  engine::Vec2 effect_cell(int64_t weapon) const override;
  void draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules& weapon,
                       engine::Vec2 offset) override;
  void draw_effect(engine::Canvas& view, const EffectEntry& effect, engine::Vec2 offset) override;

 private:
  void build();

  std::vector<std::shared_ptr<const engine::Texture>> bullets_;
};
