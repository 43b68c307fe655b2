#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"

namespace engine {
class BaseButton;
class Canvas;
class Node;
}  // namespace engine
class Match;
class Sound;
struct HudState;
struct MatchEvent;

// The battle HUD painter: screen and world layers and the HUD's buttons.
class HudArtService {
 public:
  virtual ~HudArtService() = default;

  virtual void reset(const Match& match) = 0;
  virtual void react(const MatchEvent& event, const Match& match) = 0;
  virtual void tick(double seconds, const Match& match, Sound* sound) = 0;
  virtual void update_movement(bool active) = 0;
  // A picture button ("shot", "options" or "skip") placed and styled by the HUD layout.
  virtual engine::BaseButton& make_button(engine::Node& parent, std::string_view kind, int64_t index) = 0;
  virtual void style_button(engine::BaseButton& button, bool activated) = 0;
  virtual engine::Rect2 strength_rect() const = 0;
  virtual void set_selector_from_screen(double x) = 0;
  virtual int64_t hud_angle(const Match& match, double angle, int64_t weapon) const = 0;
  virtual void draw_screen(engine::Canvas& layer, const Match& match, const HudState& state) = 0;
  virtual void draw_world(engine::Canvas& view, const Match& match, engine::Vec2 offset, const HudState& state) = 0;

  double previous_power = -1.0;  // -1 for none
  int64_t previous_angle = -1;   // -1 for none
};
