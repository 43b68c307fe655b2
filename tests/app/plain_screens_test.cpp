// Renders the plain lobby, the plain training room, the loading view, the battle HUD and the
// overlays through the real renderer (offscreen, software) and saves them as plain_*.png in the
// working folder, so a person can look at them.
#include <filesystem>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/windowed_game_fixture.hpp"

namespace {

class PlainScreens : public WindowedGameFixture {};

TEST_F(PlainScreens, HeadlessScreenshotsOfTheLobbyAndTheRoom) {
  if (!open({.data_prefix = "skv-plain-screens"})) GTEST_SKIP() << "no renderer available";
  engine::SceneTree& tree = *tree_;
  Game& game = *game_;

  const engine::Image lobby = settle(tree);
  ASSERT_EQ(lobby.width(), 1280);
  ASSERT_TRUE(lobby.save_png(std::filesystem::absolute("plain_lobby.png")));
  expect_pixel(lobby, 40, 400, Game::FRONT_LEFT_BAR);
  expect_pixel(lobby, 1240, 400, Game::FRONT_RIGHT_BAR);

  game.show_menu();
  const engine::Image room = settle(tree);
  ASSERT_TRUE(room.save_png(std::filesystem::absolute("plain_room.png")));
  expect_pixel(room, 40, 400, Game::FRONT_LEFT_BAR);
  EXPECT_EQ(game.screen, "menu");

  // START: the loading view over the stage, its bar filled by the hold spent.
  game.room_callbacks().start();
  ASSERT_EQ(game.screen, "loading");
  game._tick_loading(2.5 - 3.0 / 60.0);
  const engine::Image loading = settle(tree);
  ASSERT_TRUE(loading.save_png(std::filesystem::absolute("plain_loading.png")));
  EXPECT_EQ(game.screen, "loading");
}

TEST_F(PlainScreens, HeadlessScreenshotsOfTheBattleHudAndTheOverlays) {
  if (!open({.data_prefix = "skv-plain-hud"})) GTEST_SKIP() << "no renderer available";
  engine::SceneTree& tree = *tree_;
  Game& game = *game_;
  const auto shoot = [&](const char* name) {
    const engine::Image shot = settle(tree);
    EXPECT_TRUE(shot.save_png(std::filesystem::absolute(name))) << name;
    return shot;
  };

  game.show_menu();
  game.match_seed = 5;
  game.opening = Match::PLAYER;
  game.start_match();
  ASSERT_EQ(game.screen, "match");
  game.hud->previous_power = 64.0;
  game.hud->previous_angle = 38;
  game.aim->power = 42.0;
  game.select_weapon(1);
  shoot("plain_hud.png");

  game.show_help();
  shoot("plain_help.png");
  game.close_overlay();
  game.show_options();
  shoot("plain_options.png");
  game.cancel_options();

  game.model.phase = std::string(Match::PHASE_FINISHED);
  game.model.winner = Match::PLAYER;
  game.reward = 120;
  game.gold_reward = 35;
  game.show_result();
  EXPECT_EQ(game.overlays->kind(), "result");
  shoot("plain_result.png");

  game.show_lobby();
  game.show_lobby_settings();
  EXPECT_EQ(game.overlays->kind(), "settings");
  shoot("plain_settings.png");
}

}  // namespace
