// The lobby at start-up with two chat lines typed, and the settings panel open over it, through
// the real renderer; saved as lobby.png and settings_panel.png in the working folder so a
// person can look at them.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/windowed_game_fixture.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/gui/rich_text.hpp"
#include "screens/lobby_screen.hpp"
#include "screens/settings_panel.hpp"

namespace {

class LobbyScreenshot : public WindowedGameFixture {};

// The average brightness of a canvas rectangle, 0..255.
double brightness(const engine::Image& shot, int x0, int y0, int w, int h) {
  double sum = 0.0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      const engine::Rgba8 p = shot.pixel(x, y);
      sum += (p.r + p.g + p.b) / 3.0;
    }
  }
  return sum / (w * h);
}

TEST_F(LobbyScreenshot, TheLobbyWithTwoLinesAndThePanelOverIt) {
  if (!open({.data_prefix = "skv-lobby-shot"})) GTEST_SKIP() << "no renderer available";
  Game& game = *game_;
  auto* lobby = dynamic_cast<LobbyScreen*>(game.lobby.get());
  ASSERT_NE(lobby, nullptr);
  ASSERT_EQ(game.i18n.locale(), "en");
  lobby->submit_chat("Ready for a training round.");
  lobby->submit_chat("Wind looks calm on Davidi Town today!");

  const engine::Image shot = settle(*tree_);
  ASSERT_EQ(shot.width(), 1280);
  ASSERT_TRUE(shot.save_png(std::filesystem::absolute("lobby.png")));
  expect_pixel(shot, 40, 400, Game::FRONT_LEFT_BAR);
  expect_pixel(shot, 1240, 400, Game::FRONT_RIGHT_BAR);
  // The history lies over the chat well: its lines light it.
  const engine::Vec2 history = ClassicChrome::to_scene({42, 324});
  EXPECT_GT(brightness(shot, static_cast<int>(history.x), static_cast<int>(history.y), 300, 60),
            brightness(shot, static_cast<int>(history.x), static_cast<int>(history.y) + 160, 300, 60));

  // The panel over the lobby, placed as its owner places it.
  auto& panel = game.root->add_child<SettingsPanel>(
      game.ui, *game.options, game.profile->nickname(), [] {}, [] {}, [](int) {}, [](std::string_view) {},
      game.android_enabled());
  panel.begin_edit();
  panel.set_visible(true);
  const engine::Image over = settle(*tree_);
  ASSERT_TRUE(over.save_png(std::filesystem::absolute("settings_panel.png")));
  EXPECT_NE(over.pixel(640, 400).r, shot.pixel(640, 400).r);
}

}  // namespace
