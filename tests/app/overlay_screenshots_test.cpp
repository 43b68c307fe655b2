// Renders the help card over the lobby, the battle options panel over a running battle and the
// lobby settings in Portuguese through the real renderer (offscreen, software), and saves them
// in the working folder as help_card.png, battle_options.png and lobby_settings.png.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/windowed_game_fixture.hpp"
#include "engine/core/files.hpp"
#include "hud/classic_battle_options_art.hpp"
#include "hud/options_popup.hpp"

namespace {

class OverlayScreens : public WindowedGameFixture {};

TEST_F(OverlayScreens, HeadlessScreenshotsOfTheHelpCardTheBattleOptionsAndTheLobbySettings) {
  if (!open({.data_prefix = "skv-overlay-screens"})) GTEST_SKIP() << "no renderer available";
  engine::SceneTree& tree = *tree_;
  Game& game = *game_;
  const auto shoot = [&](const char* name) {
    const engine::Image shot = settle(tree);
    EXPECT_TRUE(shot.save_png(std::filesystem::absolute(name))) << name;
    return shot;
  };

  game.show_help();
  ASSERT_EQ(game.overlays->kind(), "help");
  shoot("help_card.png");
  game.close_overlay();

  game.show_menu();
  game.match_seed = 5;
  game.opening = Match::PLAYER;
  game.start_match();
  ASSERT_EQ(game.screen, "match");
  game.show_options();
  ASSERT_EQ(game.overlays->kind(), "options");
  const engine::Image options = shoot("battle_options.png");
  // The default options put a mark in the aiming, scroll, effects and background rings; the
  // middle of each mark shows the radio sheet's middle.
  const auto radio = engine::Image::load_png(engine::files::package_path(
      std::string(ClassicBattleOptionsArt::FALLBACK_FOLDER) + std::string(ClassicBattleOptionsArt::RADIO)));
  ASSERT_TRUE(radio.has_value());
  const engine::Rgba8 centre = radio->pixel(6, 6);
  const engine::Vec2 marks[] = {{113, 114}, {159, 168}, {239, 274}, {35, 374}};
  for (engine::Vec2 mark : marks) {
    const engine::Vec2 at = OptionsPopup::ORIGIN * OptionsPopup::K + OptionsPopup::point(mark) +
                            engine::Vec2{6.0f, 6.0f} * OptionsPopup::K;
    const engine::Rgba8 shown = options.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_NEAR(shown.r, centre.r, 6) << mark.x << "," << mark.y;
    EXPECT_NEAR(shown.g, centre.g, 6) << mark.x << "," << mark.y;
    EXPECT_NEAR(shown.b, centre.b, 6) << mark.x << "," << mark.y;
  }
  game.cancel_options();

  game.show_lobby();
  game.options->language = "pt_BR";
  game.apply_options();
  game.show_lobby_settings();
  ASSERT_EQ(game.overlays->kind(), "settings");
  shoot("lobby_settings.png");
  game.close_overlay();
}

}  // namespace
