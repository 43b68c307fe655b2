/*
 * Builds a whole game on a recording canvas over a scratch data folder and opens the avatar shop
 * in it, so that tests can act on the real screen and read what it drew. start() makes the
 * platform, the canvas and the tree, and the two open functions build on it, one of them after
 * swapping in a saved profile with chosen balances. Time moves only through frame(), so a change
 * shows in the recorded commands after the next frame. Each start() replaces the game, and
 * references from game() or shop() must not be kept across it.
 */
#pragma once

// The real main node on a recording renderer with a profile in a scratch folder, opened on the
// avatar shop.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/profile.hpp"
#include "avatar_fixture.hpp"
#include "engine/audio/audio.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/scene/scene_tree.hpp"
#include "screens/avatar_shop.hpp"
#include "temp_dir.hpp"

// What a fixture profile starts with.
struct ShopWallet {
  // The defaults give a male player with no experience and with balances that no fixture price
  // comes near.
  int64_t xp = 0;
  int64_t gold = Profile::INITIAL_TEST_BALANCE;
  int64_t cash = Profile::INITIAL_TEST_BALANCE;
  int64_t gender = 0;
};

class ShopScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = unique_temp_dir("skv-shop-screen");
    // The folder is cleared and the data path set before a Game exists, so the game looks for its
    // data here and not in the user's own folder.
    std::filesystem::remove_all(dir_);
    ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
  }
  void TearDown() override {
    // The tree goes first because the game in it still uses the profile folder, the platform
    // object and the audio.
    tree_.reset();
    std::filesystem::remove_all(dir_);
  }

  Game& start(engine::Vec2 window = {1280.0f, 800.0f}, bool android = false) {
    // The old game was built on a reference to *os_, so it must be gone before the next line
    // replaces that object.
    tree_.reset();
    os_ = std::make_unique<engine::Os>(android ? engine::Os::simulated_android({})
                                               : engine::Os({}, {"pc", "linux"}));
    auto canvas = std::make_unique<engine::RecordingCanvas>();
    canvas->set_window_size(window);
    if (android) {
      os_->set_screen_size(window);
      os_->set_window_size(window);
    }
    // Taken before the canvas moves into the tree, which owns it from then on. The pointer is
    // valid only as long as this tree.
    recording_ = canvas.get();
    tree_ = std::make_unique<engine::SceneTree>(std::move(canvas));
    tree_->set_root(std::make_unique<Game>(*os_, plain_services(), audio_));
    frame();
    return game();
  }
  AvatarShop& open_shop(engine::Vec2 window = {1280.0f, 800.0f}, bool android = false) {
    Game& g = start(window, android);
    g.show_shop();
    frame();
    return shop();
  }

  // The shop opened over a profile of the shop fixture catalog in the scratch folder, with that
  // experience, balances and gender; the profile is saved first.
  AvatarShop& open_fixture_shop(ShopWallet wallet = {}, engine::Vec2 window = {1280.0f, 800.0f}, bool android = false) {
    Game& g = start(window, android);
    auto player = std::make_unique<Profile>(profile_path(), shop_fixture_catalog());
    // The starting values are put in by editing a snapshot and restoring it. The shop part is
    // copied out, changed and put back, so its other entries keep their values.
    engine::Dict record = player->snapshot();
    record["xp"] = wallet.xp;
    engine::Dict part = record["shop"].as_dict();
    part["gold"] = wallet.gold;
    part["cash"] = wallet.cash;
    part["gender"] = wallet.gender;
    record["shop"] = std::move(part);
    player->restore(record);
    // An ASSERT cannot be used here, because it returns without a value and this function returns
    // a reference.
    EXPECT_TRUE(player->save_profile());
    // The profile is swapped before show_shop(), so the shop opens on the fixture catalog and not
    // on the one the game started with.
    g.profile = std::move(player);
    g.show_shop();
    frame();
    return shop();
  }
  std::filesystem::path profile_path() const { return dir_ / "fixture" / "profile.json"; }
  std::string profile_bytes() const { return engine::files::read(profile_path()).value_or(""); }

  Game& game() { return static_cast<Game&>(tree_->root()); }
  AvatarShop& shop() { return dynamic_cast<AvatarShop&>(*game().shop); }
  void frame() { tree_->step(1.0 / 60.0); }
  void resize(engine::Vec2 window) {
    // The canvas and, on Android, the platform get the new size before the notice goes out, since
    // the nodes that react to it may read either one.
    recording_->set_window_size(window);
    if (os_->has_feature("android")) {
      os_->set_screen_size(window);
      os_->set_window_size(window);
    }
    tree_->notify_all(engine::Notice::size_changed);
    frame();
  }
  // The commands a node drew in the last frame.
  std::vector<engine::DrawCommand> drawn_by(const engine::Node& node) const {
    std::vector<engine::DrawCommand> found;
    for (const engine::DrawCommand& command : recording_->commands()) {
      // Commands are matched by the node's instance id and copied, so the result stays valid after
      // the next frame.
      if (command.node == node.instance_id()) found.push_back(command);
    }
    return found;
  }

  std::filesystem::path dir_;
  engine::Audio audio_;
  std::unique_ptr<engine::Os> os_;
  engine::RecordingCanvas* recording_ = nullptr;
  // Members are destroyed in reverse order, so being declared last makes the tree go before the
  // audio and the platform it uses.
  std::unique_ptr<engine::SceneTree> tree_;
};
