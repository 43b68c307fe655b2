#pragma once

#include <memory>
#include <string_view>

#include "engine/render/color.hpp"
#include "hud/hud_art_service.hpp"
#include "hud/plain_world_hud.hpp"

namespace engine {
class Font;
}
class Ui;

// The battle HUD until the classic one exists. Its buttons are widget-kit buttons placed in the
// header and footer bands, lit when activated. The screen layer paints the two bands: the wind
// arrow and force, the turn timer, the turn queue and the gold in the header; the power bar
// (with the last shot's mark and the selector), the angle and the movement bar in the footer.
// The world layer is the plain one: names and bars over the mobiles, the player's aim line.
class PlainHudArt final : public HudArtService {
 public:
  static constexpr engine::Rect2 STRENGTH_RECT{300.0f, 744.0f, 560.0f, 22.0f};
  static constexpr engine::Rect2 MOVEMENT_RECT{300.0f, 776.0f, 560.0f, 8.0f};

  PlainHudArt();
  ~PlainHudArt() override;

  void reset(const Match&) override {}
  void react(const MatchEvent&, const Match&) override {}
  void tick(double, const Match&, Sound*) override {}
  void update_movement(bool active) override { moving_ = active; }
  engine::BaseButton& make_button(engine::Node& parent, std::string_view kind, int64_t index) override;
  void style_button(engine::BaseButton& button, bool activated) override;
  engine::Rect2 strength_rect() const override { return STRENGTH_RECT; }
  void set_selector_from_screen(double x) override;
  // The aim angle rounded to a whole degree.
  int64_t hud_angle(const Match&, double angle, int64_t) const override;
  void draw_screen(engine::Canvas& layer, const Match& match, const HudState& state) override;
  void draw_world(engine::Canvas& view, const Match& match, engine::Vec2 offset, const HudState& state) override {
    world_.draw(view, match, offset, state, kit());
  }

  // Power 0..100 under the selector mark, -1 while none is set.
  double selector() const { return selector_; }

 private:
  Ui& kit();
  const engine::Font* font(int size, bool strong);
  void draw_bands(engine::Canvas& layer);
  void draw_wind(engine::Canvas& layer, const Match& match);
  void draw_timer(engine::Canvas& layer, const Match& match);
  void draw_queue(engine::Canvas& layer, const Match& match, const HudState& state);
  void draw_gold(engine::Canvas& layer, const HudState& state);
  void draw_power(engine::Canvas& layer, const HudState& state);
  void draw_angle(engine::Canvas& layer, const HudState& state);
  void draw_movement(engine::Canvas& layer, const HudState& state);
  void centred(engine::Canvas& layer, engine::Rect2 box, std::string_view text, int size, engine::Color color,
               bool strong = true);

  std::unique_ptr<Ui> ui_;  // made when first needed: fonts and button faces
  double selector_ = -1.0;
  bool moving_ = false;
  PlainWorldHud world_;
};
