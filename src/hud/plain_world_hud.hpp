#pragma once

#include "engine/core/vec2.hpp"

namespace engine {
class Canvas;
}
class Match;
class Ui;
struct HudState;

// The world HUD of the plain HUD painter: over each living mobile its name and its health and
// shield bars, and while the player aims, a short line at the player's angle.
class PlainWorldHud final {
 public:
  static constexpr float BAR_WIDTH = 56.0f;
  static constexpr float BAR_HEIGHT = 6.0f;
  static constexpr float BAR_RISE = 32.0f;  // px above the mobile's reference point
  static constexpr float AIM_START = 30.0f;  // px from the reference point, past the barrel
  static constexpr float AIM_LENGTH = 30.0f;

  // `kit` gives the bold font of the names.
  void draw(engine::Canvas& view, const Match& match, engine::Vec2 offset, const HudState& state, const Ui& kit) const;

 private:
  void draw_plate(engine::Canvas& view, const Match& match, size_t index, engine::Vec2 at, const HudState& state,
                  const Ui& kit) const;
  void draw_aim(engine::Canvas& view, const Match& match, engine::Vec2 offset, const HudState& state) const;
};
