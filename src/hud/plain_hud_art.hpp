#pragma once

#include <memory>
#include <string_view>

#include "hud/hud_art_service.hpp"

// Until the battle HUD exists: draws nothing; its buttons are plain buttons without a picture.
class PlainHudArt final : public HudArtService {
 public:
  void reset(const Match&) override {}
  void react(const MatchEvent&, const Match&) override {}
  void tick(double, const Match&, Sound*) override {}
  void update_movement(bool) override {}
  engine::BaseButton& make_button(engine::Node& parent, std::string_view kind, int64_t index) override;
  void style_button(engine::BaseButton&, bool) override {}
  engine::Rect2 strength_rect() const override { return {}; }
  void set_selector_from_screen(double) override {}
  int64_t hud_angle(const Match&, double angle, int64_t) const override;
  void draw_screen(engine::Canvas&, const Match&, const HudState&) override {}
  void draw_world(engine::Canvas&, const Match&, engine::Vec2, const HudState&) override {}
};
