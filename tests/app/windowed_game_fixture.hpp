#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/game_services.hpp"
#include "engine/audio/audio.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"
#include "temp_dir.hpp"

// How a windowed test starts: the prefix of its scratch user data folder, the platform and the
// window's size.
struct WindowedGameSetup {
  std::string_view data_prefix;
  // A simulated Android device whose screen and window are as large as the window.
  bool android = false;
  int width = 0;  // 0 for the window's own default size
  int height = 0;
};

// The real main node on the plain services in a real window, rendered in software (offscreen in
// the tests) with vsync off, with the user data folder in a scratch folder of the test's own.
class WindowedGameFixture : public ::testing::Test {
 protected:
  // Opens the window and starts the main node; false when no renderer is available (the caller
  // skips the test).
  bool open(const WindowedGameSetup& setup) {
    data_ = unique_temp_dir(setup.data_prefix);
    std::filesystem::remove_all(data_);
    ::setenv("XDG_DATA_HOME", data_.string().c_str(), 1);
    engine::Window::Options options;
    options.vsync = false;
    if (setup.width > 0) options.width = setup.width;
    if (setup.height > 0) options.height = setup.height;
    auto window = engine::Window::create(options);
    if (window == nullptr) return false;
    os_ = std::make_unique<engine::Os>(setup.android ? engine::Os::simulated_android({})
                                                     : engine::Os({}, {"pc", "linux"}));
    if (setup.android) {
      const engine::Vec2 size{static_cast<float>(options.width), static_cast<float>(options.height)};
      os_->set_screen_size(size);
      os_->set_window_size(size);
    }
    audio_ = std::make_unique<engine::Audio>();
    tree_ = std::make_unique<engine::SceneTree>(std::move(window));
    game_ = &static_cast<Game&>(tree_->set_root(std::make_unique<Game>(*os_, plain_services(), *audio_)));
    return true;
  }

  void TearDown() override {
    tree_.reset();
    audio_.reset();
    os_.reset();
    std::filesystem::remove_all(data_);
  }

  std::filesystem::path data_;
  std::unique_ptr<engine::Os> os_;
  std::unique_ptr<engine::Audio> audio_;
  std::unique_ptr<engine::SceneTree> tree_;
  Game* game_ = nullptr;
};

// Three frames to settle, then the last one's pixels (empty when it cannot be read).
inline engine::Image settle(engine::SceneTree& tree) {
  for (int i = 0; i < 3; ++i) tree.step(1.0 / 60.0);
  std::optional<engine::Image> frame = tree.read_frame();
  return frame ? std::move(*frame) : engine::Image();
}

inline void expect_pixel(const engine::Image& shot, int x, int y, engine::Color color) {
  const engine::Rgba8 p = shot.pixel(x, y);
  EXPECT_NEAR(p.r, color.r * 255.0f, 1.0f) << x << "," << y;
  EXPECT_NEAR(p.g, color.g * 255.0f, 1.0f) << x << "," << y;
  EXPECT_NEAR(p.b, color.b * 255.0f, 1.0f) << x << "," << y;
}
