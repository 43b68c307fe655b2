#pragma once

#include <cstdint>
#include <string_view>

#include "art/hd_sheet.hpp"
#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"
#include "engine/render/color.hpp"

namespace engine {
class Canvas;
class Image;
}  // namespace engine
struct EffectEntry;
struct ShellState;

// The high-resolution shells and explosions of the vehicles with a shell style: heads cut from
// one atlas (row = the style's row, column = weapon), flame tails from a second one, ribbon
// trails and glows drawn as lines and discs, and explosions blended between six phases of an
// effects atlas (or one picture turning). Declines (returns false) whenever its atlases are
// missing or not catalogued, so its owner draws its legacy strips instead.
class ProjectileArt final {
 public:
  static constexpr std::string_view HEADS = "hd/projectile_heads.png";
  static constexpr std::string_view FLAMES = "hd/shots.png";
  static constexpr std::string_view T1_FLAME = "t1_flame";
  static constexpr std::string_view SS_FLAME = "ss_flame";
  static constexpr int64_t PHASES = 6;

  // How one shell looks at its age.
  struct ShellSample {
    engine::Vec2 position;
    double rotation = 0.0;  // radians, the screen angle of the velocity
    bool ribbon = false;
    engine::Rect2 body;     // the head about the position, before the rotation
    double flame_length = 0.0;
    engine::Vec2 flame_tip;
    double pulse = 0.0;
    double ring_angle = 0.0;
    engine::Color tint;
  };
  // How an explosion looks at its age: the two phases it blends and its growth and fade.
  struct EffectSample {
    double progress = 0.0;
    double phase = 0.0;
    int64_t first = 0;
    int64_t second = 0;
    double blend = 0.0;
    double scale = 0.0;
    double alpha = 0.0;
  };

  ProjectileArt();

  bool available(std::string_view kind) const;
  // The source's size scaled to fit `size`, centred on the origin; empty for an empty source.
  static engine::Rect2 fit_rect(engine::Vec2 size, const engine::Rect2& source);
  ShellSample sample(std::string_view kind, int64_t weapon, const ShellState& shell) const;
  // True when handled (a shell not launched is handled by drawing nothing).
  bool draw(engine::Canvas& view, std::string_view kind, const ShellState& shell, int64_t weapon,
            engine::Vec2 offset) const;

  static EffectSample effect_sample(double age, double duration);
  // The componentwise largest opaque size over the picture's whole cells.
  static engine::Vec2 effect_size(const engine::Image& picture, engine::Vec2 cell);
  // One explosion from `atlas` row `row` (six phases), or from `emp` turning when given.
  static bool draw_effect(engine::Canvas& view, const EffectEntry& effect, const HdSheet& atlas, int64_t row,
                          engine::Vec2 size, double duration, engine::Vec2 offset, const HdSheet* emp);

  const HdSheet& sheet() const { return sheet_; }
  const HdSheet& flames() const { return flames_; }

 private:
  void draw_trail(engine::Canvas& view, const ShellState& shell, const ShellSample& look, engine::Vec2 offset) const;
  void draw_flame(engine::Canvas& view, const ShellSample& look, int64_t weapon) const;

  HdSheet sheet_;
  HdSheet flames_;
};
