#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/game_services.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/files.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/scene/scene_tree.hpp"
#include "rules/terrain.hpp"
#include "app/fakes/fake_services.hpp"
#include "temp_dir.hpp"

// A main node at the root of a scene tree without pixels, started on recording fakes, with the
// user data folder in a scratch folder of the test's own.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = unique_temp_dir("skv-game");
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ::setenv("XDG_DATA_HOME", dir_.string().c_str(), 1);
    fakes_.smoke_profile = dir_ / "isolated" / "profile.json";
  }

  void TearDown() override {
    engine::files::inject_write_fault(engine::files::WriteFault::none);
    tree_.reset();
    audio_.reset();
    std::filesystem::remove_all(dir_);
  }

  // Starts the main node (its start-up runs as it becomes the root).
  Game& start(std::vector<std::string> arguments = {}, bool android = false) {
    tree_.reset();  // a second start in one test: the first tree goes before its audio
    os_ = std::make_unique<engine::Os>(android ? engine::Os::simulated_android(std::move(arguments))
                                               : engine::Os(std::move(arguments), {"pc", "linux"}));
    audio_ = std::make_unique<engine::Audio>();
    auto canvas = std::make_unique<engine::RecordingCanvas>();
    recording_ = canvas.get();
    if (android) {
      // The simulated device: one window filling its screen, the view as large as both.
      canvas->set_window_size(device_view);
      os_->set_screen_size(device_view);
      os_->set_window_size(device_view);
    }
    tree_ = std::make_unique<engine::SceneTree>(std::move(canvas));
    tree_->set_root(std::make_unique<Game>(*os_, fakes_.make(), *audio_));
    return game();
  }

  // Starts the main node and a match from the room, its random numbers seeded (the room's 7, the
  // match's 11), where `opening` acts first; a mode given is chosen in the room before it starts.
  Game& start_battle(int64_t opening = Match::PLAYER, std::string_view mode = {}) {
    Game& g = start();
    g.show_menu();
    g.room_rng.seed(7);
    if (!mode.empty()) g.set_room_mode(mode);
    g.match_seed = 11;
    g.opening = opening;
    g.start_match();
    return g;
  }

  // Moves a started match onto a 2560 by 800 world with flat ground from y 600 down, wide
  // enough for the camera to scroll, the player at x 600 and the computer at x 1800.
  static void put_on_wide_ground(Game& g) {
    auto ground = std::make_unique<Terrain>();
    ground->generate();
    ground->WIDTH = 1280;
    ground->cells.assign(static_cast<size_t>(1280 * 400), 0);
    for (size_t i = static_cast<size_t>(1280 * 300); i < ground->cells.size(); ++i) ground->cells[i] = 1;
    ground->ground_cells = {0, 0, 1280, 400};
    ground->native_cells.clear();
    ground->enable_native();
    g.model.terrain = std::move(ground);
    g.model.actors[Match::PLAYER].pos = {600, 575};
    g.model.actors[Match::CPU].pos = {1800, 575};
  }

  // Starts the real main node on the plain services, as the program runs it (no fakes).
  Game& start_plain() {
    os_ = std::make_unique<engine::Os>(engine::Os({}, {"pc", "linux"}));
    audio_ = std::make_unique<engine::Audio>();
    tree_ = std::make_unique<engine::SceneTree>(std::make_unique<engine::RecordingCanvas>());
    tree_->set_root(std::make_unique<Game>(*os_, plain_services(), *audio_));
    return game();
  }

  Game& game() { return static_cast<Game&>(tree_->root()); }
  // The simulated device turned or resized: window, screen and view follow, and the main node
  // hears of it.
  void resize_device(engine::Vec2 size) {
    recording_->set_window_size(size);
    os_->set_screen_size(size);
    os_->set_window_size(size);
  }
  void frame() { tree_->step(1.0 / 60.0); }
  std::filesystem::path user_profile() const { return dir_ / "skorvane-talvik" / "profile.json"; }

  std::filesystem::path dir_;
  FakeServices fakes_;
  std::unique_ptr<engine::Os> os_;
  std::unique_ptr<engine::Audio> audio_;
  std::unique_ptr<engine::SceneTree> tree_;
  engine::RecordingCanvas* recording_ = nullptr;
  // The screen of an Android start, in pixels.
  engine::Vec2 device_view{1280.0f, 800.0f};
};
