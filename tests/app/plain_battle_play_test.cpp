// The program's own path on the plain services, through the real renderer (offscreen,
// software): Create in the lobby and START in the room by two clicks, the loading hold, then a
// match on "davidi_town_a" played by keys alone for two full turns (the player's shot, then the
// computer's), with a picture of the computer's shell in flight saved as battle_keys.png.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/windowed_game_fixture.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/gui.hpp"
#include "find_button.hpp"
#include "input_events.hpp"
#include "named_control.hpp"

namespace plain_battle_play_test {
namespace {

using engine::scancode::SPACE;
using engine::scancode::W;

constexpr double FRAME = 1.0 / 60.0;

class PlainBattlePlay : public WindowedGameFixture {
 protected:
  void SetUp() override {
    if (!open({.data_prefix = "skv-battle-play"})) GTEST_SKIP() << "no renderer available";
    step();
  }

  void TearDown() override {
    if (game_ != nullptr) {
      // Leave the computer's search to finish before the tree goes.
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (game_->cpu.searching() && !game_->cpu.search_finished() && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
    WindowedGameFixture::TearDown();
  }

  void step() { tree_->step(FRAME); }

  void push(engine::InputEvent event) {
    tree_->input().note(event);
    tree_->push_input(event);
    step();
  }

  // A left click at the middle of the visible button with that text.
  bool click(const std::string& text) { return click_on(find_button(game_->gui(), text)); }
  // The same on the visible control of that name.
  bool click_named(const std::string& name) { return click_on(find_named(game_->gui(), name)); }

  bool click_on(const engine::Control* control) {
    if (control == nullptr) return false;
    const engine::Vec2 at = control->to_canvas(control->rect().size / 2.0f);
    push(mouse_motion_event(at));
    for (const bool pressed : {true, false}) {
      push(mouse_button_event(engine::mouse_button::LEFT, at, pressed, pressed ? engine::MOUSE_MASK_LEFT : 0u));
    }
    return true;
  }

  void key(int scancode, bool pressed) { push(key_event(scancode, pressed)); }

  // Frames until `done`, letting the computer's aim search run on its worker between them.
  template <class Done>
  bool play_until(Done done, int frames = 60 * 60) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    for (int i = 0; i < frames && std::chrono::steady_clock::now() < give_up; ++i) {
      if (done()) return true;
      while (game_->cpu.searching() && !game_->cpu.search_finished() && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      step();
    }
    return done();
  }

  bool turn_of(int64_t actor) const {
    return game_->model.active == actor && game_->model.phase == Match::PHASE_AIM;
  }
};

TEST_F(PlainBattlePlay, TwoClicksThenKeysAlonePlayTwoFullTurnsOnTheDefaultMap) {
  Game& g = *game_;
  // Fixed seeds, so the run is the same every time; the player opens.
  g.room_rng.seed(3);
  g.impact_rng.seed(4);
  g.match_seed = 12;
  g.opening = Match::PLAYER;

  ASSERT_TRUE(click_named("Create"));
  ASSERT_EQ(g.screen, "menu");
  g.room_rng.seed(3);
  ASSERT_TRUE(click("START"));
  ASSERT_EQ(g.screen, "loading");
  ASSERT_TRUE(play_until([&] { return g.screen == "match"; }, 400));
  ASSERT_EQ(g.model.map_id, "davidi_town_a");
  ASSERT_TRUE(turn_of(Match::PLAYER));
  const int64_t turns = g.model.total_turns;

  // The player's turn: W twice, Space held a second, released.
  for (int i = 0; i < 2; ++i) {
    key(W, true);
    key(W, false);
  }
  key(SPACE, true);
  for (int i = 0; i < 59; ++i) step();
  key(SPACE, false);
  ASSERT_EQ(g.model.phase, Match::PHASE_FLIGHT);
  bool blasted = false;
  ASSERT_TRUE(play_until([&] {
    blasted = blasted || !g.effects.empty();
    return turn_of(Match::CPU);
  }));
  EXPECT_TRUE(blasted);

  // The computer's turn, to its shell in flight and then back to the player.
  bool saved = false;
  ASSERT_TRUE(play_until([&] {
    if (!saved && g.model.phase == Match::PHASE_FLIGHT) {
      for (const ShellState& shell : g.model.projectiles) {
        if (!shell.launched || shell.flight_ticks < 10) continue;
        const std::optional<engine::Image> shot = tree_->read_frame();
        saved = shot && shot->width() == 1280 && shot->height() == 800 &&
                shot->save_png(std::filesystem::absolute("battle_keys.png"));
        break;
      }
    }
    return turn_of(Match::PLAYER) && g.model.total_turns > turns;
  }));
  EXPECT_TRUE(saved);
  EXPECT_EQ(g.model.total_turns, turns + 2);
  EXPECT_TRUE(g.player_can_act());
}

}  // namespace

}  // namespace plain_battle_play_test
