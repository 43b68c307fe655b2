// A match played by touch on the simulated Android device, through the main node and the real
// touch router: fingers go in as the platform hands them over and frames pass between them.
#include <string_view>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/game_fixture.hpp"
#include "engine/platform/input.hpp"

namespace {

using engine::InputType;
using engine::Vec2;

class TouchPlay : public GameFixture {
 protected:
  // The 2400 x 1080 device (2 pixels per dp) in a match on the default map, the player first.
  Game& battle() {
    device_view = {2400.0f, 1080.0f};
    Game& g = start({}, true);
    g.show_menu();
    g.match_seed = 11;
    g.opening = Match::PLAYER;
    g.start_match();
    frames(1);
    return g;
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }

  void finger(InputType type, Vec2 at, bool pressed, Vec2 relative = {}) {
    for (const engine::InputEvent& e : engine::Input::synthetic_touch(type, 0, at, pressed, relative)) {
      tree_->push_input(e);
    }
    frame();
  }
  void down(Vec2 at) { finger(InputType::touch, at, true); }
  void up(Vec2 at) { finger(InputType::touch, at, false); }
  void slide(Vec2 from, Vec2 to) { finger(InputType::touch_drag, to, false, to - from); }

  Vec2 centre(std::string_view name) {
    for (const auto& [key, rect] : game().touch_regions()) {
      if (key == name) return rect.position + rect.size * 0.5f;
    }
    ADD_FAILURE() << "no region " << name;
    return {};
  }

  // Where the player must choose a return point in jewel mode.
  void wait_for_respawn(Game& g) {
    g.model.mode = "jewel";
    g.model.actors[Match::PLAYER].jewel_waiting = true;
    g.model.actors[Match::PLAYER].jewel_respawn_turn = -1;
  }

  // A point of the battlefield, clear of the header and the jewel panel.
  Vec2 battlefield(const Game& g) {
    const engine::Rect2 world = g.touch_context().world_rect;
    return world.position + Vec2(world.size.x * 0.3f, world.size.y * 0.5f);
  }
};

TEST_F(TouchPlay, HoldingAndReleasingChargeFiresExactlyOneShot) {
  Game& g = battle();
  const Vec2 charge = centre("charge");
  down(charge);
  frames(40);
  EXPECT_TRUE(g.aim->charging);
  EXPECT_EQ(fakes_.log.count("art.react fire"), 0u);
  up(charge);
  frames(5);
  EXPECT_EQ(fakes_.log.count("art.react fire"), 1u);
  EXPECT_FALSE(g.aim->charging);
  ASSERT_TRUE(g.model.last_shots[Match::PLAYER].has_value());
}

TEST_F(TouchPlay, OpeningThePauseCancelsAHeldChargeWithoutAShot) {
  Game& g = battle();
  const Vec2 charge = centre("charge");
  down(charge);
  frames(20);
  ASSERT_TRUE(g.aim->charging);
  for (const engine::InputEvent& e : engine::Input::synthetic_touch(InputType::touch, 1, centre("pause"), true)) {
    tree_->push_input(e);
  }
  frame();
  EXPECT_FALSE(g.aim->charging);
  up(charge);  // the charge finger was forgotten: its release fires nothing
  frames(30);
  EXPECT_EQ(fakes_.log.count("art.react fire"), 0u);
  EXPECT_FALSE(g.model.last_shots[Match::PLAYER].has_value());
  EXPECT_EQ(g.model.phase, Match::PHASE_AIM);
}

TEST_F(TouchPlay, AFlipTapThatSlidesOffTheButtonDoesNotTurnTheMobile) {
  Game& g = battle();
  const int64_t facing = g.model.actors[Match::PLAYER].facing;
  const Vec2 flip = centre("flip");
  const Vec2 off = flip + Vec2(0.0f, 200.0f);
  down(flip);
  slide(flip, off);
  up(off);
  EXPECT_EQ(g.model.actors[Match::PLAYER].facing, facing);
  down(flip);
  up(flip);
  EXPECT_EQ(g.model.actors[Match::PLAYER].facing, -facing);
}

TEST_F(TouchPlay, ARespawnTapThatSlidesFurtherThanTwelveDpChoosesNothing) {
  Game& g = battle();
  wait_for_respawn(g);
  const Vec2 at = battlefield(g);
  const Vec2 far = at + Vec2(25.0f, 0.0f);  // 12 dp are 24 pixels here
  down(at);
  slide(at, far);
  up(far);
  EXPECT_EQ(g.model.actors[Match::PLAYER].jewel_respawn_turn, -1);
  const Vec2 near = at + Vec2(24.0f, 0.0f);
  down(at);
  slide(at, near);
  up(near);
  EXPECT_NE(g.model.actors[Match::PLAYER].jewel_respawn_turn, -1);
}

}  // namespace
