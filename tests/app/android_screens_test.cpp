// Renders the Android layer on the simulated device (a 2400 x 1080 screen) through the real
// renderer, offscreen and in software, and saves android_matte.png (the lobby between the matte
// bars), android_touch_plain.png (the touch buttons in a match, the item row open) and android_resume.png (the
// resume card with its save notice) in the working folder, so a person can look at them.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/game_services.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/files.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"
#include "temp_dir.hpp"

namespace {

constexpr int VIEW_W = 2400;
constexpr int VIEW_H = 1080;

engine::Image settle(engine::SceneTree& tree) {
  for (int i = 0; i < 3; ++i) tree.step(1.0 / 60.0);
  std::optional<engine::Image> frame = tree.read_frame();
  return frame ? std::move(*frame) : engine::Image();
}

void expect_pixel(const engine::Image& shot, int x, int y, engine::Color color) {
  const engine::Rgba8 p = shot.pixel(x, y);
  EXPECT_NEAR(p.r, color.r * 255.0f, 1.0f) << x << "," << y;
  EXPECT_NEAR(p.g, color.g * 255.0f, 1.0f) << x << "," << y;
  EXPECT_NEAR(p.b, color.b * 255.0f, 1.0f) << x << "," << y;
}

TEST(AndroidScreens, HeadlessScreenshotsOfTheMatteTheTouchLayerAndTheResumeCard) {
  const std::filesystem::path data = unique_temp_dir("skv-android-screens");
  std::filesystem::remove_all(data);
  ::setenv("XDG_DATA_HOME", data.string().c_str(), 1);
  engine::Window::Options options;
  options.vsync = false;
  options.width = VIEW_W;
  options.height = VIEW_H;
  auto window = engine::Window::create(options);
  if (window == nullptr) GTEST_SKIP() << "no renderer available";
  engine::Os os = engine::Os::simulated_android({});
  os.set_screen_size({VIEW_W, VIEW_H});
  os.set_window_size({VIEW_W, VIEW_H});
  engine::Audio audio;
  engine::SceneTree tree(std::move(window));
  auto& game = static_cast<Game&>(tree.set_root(std::make_unique<Game>(os, plain_services(), audio)));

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
  std::filesystem::remove_all(data);
}

}  // namespace
