// A scripted run of the real main node with the plain services on the simulated device: only
// touches, the application's notices and back requests drive it, from the lobby through the
// room, the loading hold and a match, away and back, and out again.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/game_services.hpp"
#include "engine/audio/audio.hpp"
#include "engine/gui/base_button.hpp"
#include "engine/gui/button.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/scene/scene_tree.hpp"
#include "named_control.hpp"
#include "find_button.hpp"
#include "hud/classic_battle_options_art.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using engine::InputType;
using engine::Vec2;

class AndroidRun : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = unique_temp_dir("skv-android-run");
    fs::remove_all(data_);
    ::setenv("XDG_DATA_HOME", data_.string().c_str(), 1);
    auto canvas = std::make_unique<engine::RecordingCanvas>();
    canvas->set_window_size(VIEW);
    os_.set_screen_size(VIEW);
    os_.set_window_size(VIEW);
    os_.set_simulated_ticks_msec(0);
    tree_ = std::make_unique<engine::SceneTree>(std::move(canvas));
    os_.set_quit_handler([this](int code) { tree_->quit(code); });
    tree_->set_root(std::make_unique<Game>(os_, plain_services(), audio_));
  }

  void TearDown() override {
    tree_.reset();
    fs::remove_all(data_);
  }

  Game& game() { return static_cast<Game&>(tree_->root()); }

  // Frames of 1/60 s, the simulated clock following them.
  bool frames(int count) {
    for (int i = 0; i < count; ++i) {
      os_.set_simulated_ticks_msec(os_.ticks_msec() + 16);
      if (!tree_->step(1.0 / 60.0)) return false;
    }
    return true;
  }

  void touch(InputType type, Vec2 at, bool pressed, Vec2 relative = {}) {
    for (const engine::InputEvent& e : engine::Input::synthetic_touch(type, 0, at, pressed, relative)) tree_->push_input(e);
  }

  // A finger down and up on a view point, a few frames apart.
  void tap(Vec2 at) {
    touch(InputType::touch, at, true);
    frames(2);
    touch(InputType::touch, at, false);
    frames(2);
  }

  void back() {
    engine::InputEvent request;
    request.type = InputType::back;
    tree_->push_input(request);
    frames(20);  // past the gate
  }

  static engine::Button* button(engine::Node& node, std::string_view text) {
    if (auto* b = dynamic_cast<engine::Button*>(&node); b != nullptr && b->text() == text && b->is_visible_in_tree()) {
      return b;
    }
    for (const auto& child : node.children()) {
      if (engine::Button* found = button(*child, text)) return found;
    }
    return nullptr;
  }

  // The view point at the middle of the visible control of that name.
  Vec2 centre_of_named(std::string_view name) {
    engine::Control* c = find_named(game(), name);
    EXPECT_NE(c, nullptr) << name;
    if (c == nullptr) return {};
    return c->global_transform().xform(c->size() * 0.5f);
  }

  // The view point at the middle of the visible button with that text.
  Vec2 centre_of(std::string_view text) {
    engine::BaseButton* b = find_button(game(), text);
    EXPECT_NE(b, nullptr) << text;
    if (b == nullptr) return {};
    return b->global_transform().xform(b->size() * 0.5f);
  }

  // The battle options panel's leave button, found by its sheet.
  Vec2 leave_button_centre() {
    engine::Control* leave = nullptr;
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
      if (n.name == ClassicBattleOptionsArt::QUIT) leave = dynamic_cast<engine::Control*>(&n);
      for (const auto& c : n.children()) walk(*c);
    };
    walk(game());
    EXPECT_NE(leave, nullptr);
    if (leave == nullptr) return {};
    return leave->global_transform().xform(leave->size() * 0.5f);
  }

  Vec2 region_centre(std::string_view name) {
    for (const auto& [key, rect] : game().touch_regions()) {
      if (key == name) return rect.position + rect.size * 0.5f;
    }
    ADD_FAILURE() << "no region " << name;
    return {};
  }

  static constexpr Vec2 VIEW{2400.0f, 1080.0f};
  fs::path data_;
  engine::Os os_ = engine::Os::simulated_android({});
  engine::Audio audio_;
  std::unique_ptr<engine::SceneTree> tree_;
};

TEST_F(AndroidRun, FromTheLobbyThroughAMatchAwayAndBackToTheExit) {
  Game& g = game();
  ASSERT_TRUE(frames(3));
  EXPECT_EQ(g.screen, "lobby");
  tap(centre_of_named("Create"));
  ASSERT_EQ(g.screen, "menu");
  g.match_seed = 11;
  g.opening = Match::PLAYER;
  tap(centre_of("START"));
  ASSERT_EQ(g.screen, "loading");
  frames(5 * 60 + 10);
  ASSERT_EQ(g.screen, "match");
  ASSERT_NE(g.touch_layer, nullptr);
  ASSERT_TRUE(g.player_can_act());

  // The charge button: held half a second, then let go, fires.
  const Vec2 charge = region_centre("charge");
  touch(InputType::touch, charge, true);
  frames(30);
  EXPECT_TRUE(g.aim->charging);
  EXPECT_GT(g.aim->power, 0.0);
  touch(InputType::touch, charge, false);
  frames(1);
  EXPECT_FALSE(g.aim->charging);
  EXPECT_NE(g.model.phase, Match::PHASE_AIM);
  ASSERT_TRUE(g.model.last_shots[Match::PLAYER].has_value());

  // Away: both files saved; back: the card holds everything until its button is touched.
  fs::remove(g.profile->path());
  fs::remove(g.options->path());
  os_.notify(engine::OsNotice::paused);
  EXPECT_TRUE(fs::exists(g.profile->path()));
  EXPECT_TRUE(fs::exists(g.options->path()));
  os_.notify(engine::OsNotice::resumed);
  const double clock = g.elapsed;
  frames(30);
  EXPECT_EQ(g.elapsed, clock);
  ASSERT_NE(g.resume_card(), nullptr);
  tap(centre_of("Retomar"));
  EXPECT_FALSE(g.lifecycle.is_blocked());
  frames(2);
  EXPECT_GT(g.elapsed, clock);

  // Back: the pause in the match, whose quit leads to the room; back again to the lobby.
  back();
  ASSERT_EQ(g.overlays->kind(), "options");
  tap(leave_button_centre());
  ASSERT_EQ(g.screen, "menu");
  back();
  ASSERT_EQ(g.screen, "lobby");
  back();
  ASSERT_TRUE(g.exit_confirm_open());
  tap(centre_of("OK"));
  EXPECT_TRUE(os_.quit_requested());
  EXPECT_EQ(os_.exit_code(), 0);
  EXPECT_TRUE(tree_->quitting());
  EXPECT_EQ(tree_->exit_code(), 0);
}

}  // namespace
