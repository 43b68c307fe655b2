// Renders the Android layer on the simulated device (a 2400 x 1080 screen) through the real
// renderer, offscreen and in software, and saves android_matte.png (the lobby between the matte
// bars), android_touch_plain.png (the touch buttons in a match, the item row open) and android_resume.png (the
// resume card with its save notice) in the working folder, so a person can look at them.
#include <filesystem>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/windowed_game_fixture.hpp"
#include "engine/core/files.hpp"

namespace {

constexpr int VIEW_W = 2400;
constexpr int VIEW_H = 1080;

class AndroidScreens : public WindowedGameFixture {};

TEST_F(AndroidScreens, HeadlessScreenshotsOfTheMatteTheTouchLayerAndTheResumeCard) {
  const WindowedGameSetup device{.data_prefix = "skv-android-screens", .android = true, .width = VIEW_W, .height = VIEW_H};
  if (!open(device)) GTEST_SKIP() << "no renderer available";
  engine::Os& os = *os_;
  engine::SceneTree& tree = *tree_;
  Game& game = *game_;

  const engine::Image lobby = settle(tree);
  ASSERT_EQ(lobby.width(), VIEW_W);
  ASSERT_EQ(lobby.height(), VIEW_H);
  ASSERT_TRUE(lobby.save_png(std::filesystem::absolute("android_matte.png")));
  // 336-pixel bars beside a 1728-pixel canvas, whose own side strips start right after them.
  expect_pixel(lobby, 100, 540, Game::MATTE_COLOR);
  expect_pixel(lobby, VIEW_W - 100, 540, Game::MATTE_COLOR);
  expect_pixel(lobby, 340, 540, Game::FRONT_LEFT_BAR);

  game.show_menu();
  game.match_seed = 11;
  game.opening = Match::PLAYER;
  game.start_match();
  game.touch_selector = "item";  // the item row open under the buttons
  const engine::Image match = settle(tree);
  ASSERT_TRUE(match.save_png(std::filesystem::absolute("android_touch_plain.png")));
  expect_pixel(match, 100, 540, Game::MATTE_COLOR);

  // Away with a failed save, then back: the card and its notice over the match.
  engine::files::inject_write_fault(engine::files::WriteFault::open);
  os.notify(engine::OsNotice::paused);
  os.notify(engine::OsNotice::resumed);
  const engine::Image card = settle(tree);
  ASSERT_TRUE(card.save_png(std::filesystem::absolute("android_resume.png")));
  EXPECT_TRUE(game.platform_save_failed);
  ASSERT_NE(game.resume_card(), nullptr);
  engine::files::inject_write_fault(engine::files::WriteFault::none);
}

}  // namespace
