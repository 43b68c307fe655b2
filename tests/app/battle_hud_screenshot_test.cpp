// Renders four battle frames on "davidi_town_a" through the real renderer (offscreen, software)
// and stitches them into battle_hud.png in the working folder, so a person can look at the HUD:
// the player charging (crosshair, power, previous power, timer), the computer's countdown
// balloon, damage numbers after a hit, and jewel mode with its score panel.
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/windowed_game_fixture.hpp"
#include "hud/hud_art.hpp"
#include "rules/match_event.hpp"

namespace battle_hud_screenshot_test {
namespace {

constexpr double FRAME = 1.0 / 60.0;

class BattleHudScreenshot : public WindowedGameFixture {
 protected:
  void SetUp() override {
    if (!open({.data_prefix = "skv-battle-hud"})) GTEST_SKIP() << "no renderer available";
  }

  void start(std::string_view mode, int64_t opening) {
    Game& g = *game_;
    g.show_menu();
    g.set_room_mode(mode);
    g.room_rng.seed(3);
    g.impact_rng.seed(4);
    g.match_seed = 12;
    g.opening = opening;
    g.start_match();
  }

  void frames(double seconds) {
    for (double t = 0.0; t < seconds; t += FRAME) tree_->step(FRAME);
  }

  engine::Image picture() {
    tree_->step(FRAME);
    std::optional<engine::Image> frame = tree_->read_frame();
    return frame ? std::move(*frame) : engine::Image();
  }

  void paste(engine::Image& sheet, const engine::Image& shot, int column, int row) {
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) sheet.set_pixel(column * 1280 + x, row * 800 + y, shot.pixel(x, y));
    }
  }
};

TEST_F(BattleHudScreenshot, FourBattleFramesOnDavidiTownA) {
  Game& g = *game_;
  engine::Image sheet(2560, 1600);

  // The player charging a shot, a little after the first second of the turn.
  start("solo", Match::PLAYER);
  ASSERT_EQ(g.model.map_id, "davidi_town_a");
  frames(1.3);
  g.hud->previous_power = 71.0;
  g.hud->set_selector_from_screen(820.0);
  g.aim->angle = 48.0;
  g.aim->begin_charge(g);
  frames(0.6);
  const engine::Image charging = picture();
  ASSERT_EQ(charging.width(), 1280);
  paste(sheet, charging, 0, 0);
  g.aim->set_charging(false);

  // The computer's turn in its last 20 seconds, the balloon over it.
  start("solo", Match::CPU);
  frames(0.3);
  g.model.turn_time = 14.6;
  ASSERT_EQ(g.model.active, Match::CPU);
  ASSERT_EQ(g.model.phase, Match::PHASE_AIM);
  paste(sheet, picture(), 1, 0);

  // A blast on the computer: one number counting up the shield and health hits.
  start("solo", Match::PLAYER);
  const engine::Vec2 cpu_at = g.model.actors[Match::CPU].pos;
  g.model.actors[Match::CPU].hp -= 160;
  g.model.actors[Match::CPU].shield = 0;
  g.model.events.push_back(match_event::make("shield_damage", {{"actor", int64_t{Match::CPU}}, {"amount", int64_t{40}},
                                                               {"position", cpu_at}}));
  g.model.events.push_back(match_event::make("damage", {{"actor", int64_t{Match::CPU}}, {"amount", int64_t{160}},
                                                        {"position", cpu_at}}));
  g.consume_events();
  g.rig->manual = true;
  g.rig->position = g.clamp_camera(cpu_at - engine::Vec2{640.0f, 420.0f});
  frames(1.1);
  paste(sheet, picture(), 0, 1);

  // Jewel mode on the player's turn, the score panel over the footer's right end.
  start("jewel", Match::PLAYER);
  ASSERT_EQ(g.model.mode, "jewel");
  ASSERT_TRUE(g.model.jewel_state);
  g.model.jewel_state->scores = {45, 7};
  frames(1.0);
  ASSERT_EQ(g.model.phase, Match::PHASE_AIM);
  paste(sheet, picture(), 1, 1);

  ASSERT_TRUE(sheet.save_png(std::filesystem::absolute("battle_hud.png")));
}

}  // namespace

}  // namespace battle_hud_screenshot_test
