#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "art/mobile_sprite.hpp"

// Roza drawn from a fixed sequence table over its own hull sheet, with ribbon lasers, an orb
// special shot and fading explosions (the special one an EMP picture turning): the
// high-resolution ones when their atlases are catalogued, else the legacy strips of its folder.
// No look row names this class; the live Roza is the classic Roza sprite.
class RozaSprite final : public MobileSprite {
 public:
  static constexpr std::string_view FOLDER = "assets/quorvelle/roza";
  static constexpr engine::Vec2 CELL{109.0f, 150.0f};
  static constexpr engine::Vec2 PIVOT{52.0f, 85.0f};
  static constexpr double HULL = 46.0;
  static constexpr double CONTACT = 117.0;
  static constexpr std::array<engine::Vec2, 3> EFFECT_CELLS{engine::Vec2(193, 192), engine::Vec2(143, 142),
                                                            engine::Vec2(385, 384)};
  static constexpr engine::Vec2 LASER_CELL{16.0f, 16.0f};
  static constexpr int64_t LASER_COLUMNS = 8;
  static constexpr int64_t LASER_LAST = 72;  // frames 0..72: newest to oldest trail point
  static constexpr engine::Vec2 ORB_CELL{54.0f, 54.0f};
  static constexpr int64_t ORB_FRAMES = 15;
  static constexpr int64_t EFFECT_ROW = 3;  // Roza's rows of the effects atlas start here

  static const Sequences& SEQUENCES();

  RozaSprite();
  explicit RozaSprite(AvatarArt::Library& library);

  engine::Vec2 effect_cell(int64_t weapon) const override;
  // The explosion frame at an age, held on the last one.
  int64_t effect_frame(int64_t weapon, double age) const;
  // The laser strip frame of trail point `i` of `n` (0 the oldest).
  static int64_t trail_frame(size_t i, size_t n);
  void draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules& weapon,
                       engine::Vec2 offset) override;
  void draw_effect(engine::Canvas& view, const EffectEntry& effect, engine::Vec2 offset) override;

  const HdSheet* emp() const { return emp_.get(); }

 private:
  void build();
  void draw_laser(engine::Canvas& view, const ShellState& shell, size_t weapon, engine::Vec2 offset) const;

  std::vector<std::shared_ptr<const engine::Texture>> lasers_;
  std::shared_ptr<const engine::Texture> orb_;
  std::unique_ptr<HdSheet> emp_;
};
