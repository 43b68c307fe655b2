// The mouse on the battlefield: drag aims before the widgets, and the respawn choice, the drag
// start and the hand pan among the events no widget took.
#include "app/game.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_fixture.hpp"
#include "engine/gui/control.hpp"
#include "engine/gui/gui.hpp"
#include "input_events.hpp"

namespace {

using engine::InputEvent;
using engine::Vec2;

using engine::mouse_button::LEFT;
using engine::mouse_button::MIDDLE;
using engine::mouse_button::RIGHT;

class BattlefieldMouse : public GameFixture {
 protected:
  // A match where the player acts first; on the wide ground or on the procedural ground, whose
  // 1280 by 800 world leaves the camera nothing to pan.
  Game& battle(bool wide, std::string_view mode = "solo", bool drag = false) {
    fakes_.logged_aim = true;
    Game& g = start_battle(Match::PLAYER, mode);
    g.options->aiming = drag ? Options::DRAG_AIMING : Options::HOLD_AIMING;
    if (wide) {
      put_on_wide_ground(g);
    } else {
      g.model.start(g.vehicle, 1, 11, "", "original", nullptr, {}, {}, {}, Match::PLAYER, -1, {}, mode);
      g.art->reset(g.model.actors);
      g.consume_events();
    }
    // At its goal, the camera stands still until something moves it.
    g.rig->position = g.clamp_camera(g.camera_goal());
    frame();
    return g;
  }

  std::vector<std::string> aim_calls() const {
    std::vector<std::string> kept;
    for (const std::string& call : fakes_.log.calls) {
      if (call.rfind("aim.", 0) == 0) kept.push_back(call);
    }
    return kept;
  }

  void send(const InputEvent& event) {
    tree_->input().note(event);
    tree_->push_input(event);
    frame();
  }

  // Presses a button at a point and moves the pointer by (-30, -10) with it held (the motion
  // reported where the press was, so no HUD widget lies under it): whether the press started a
  // drag aim and whether the camera followed the pointer.
  struct Outcome {
    bool drag = false;
    bool pan = false;
  };
  Outcome press_and_move(int button, Vec2 at) {
    fakes_.log.clear();
    send(mouse_button_event(button, at, true, mouse_mask(button)));
    const Vec2 before = game().rig->position;
    send(mouse_motion_event(at, {-30, -10}, mouse_mask(button)));
    return {fakes_.log.has("aim.begin_drag " + std::to_string(static_cast<int>(at.x))),
            game().rig->position != before};
  }
};

TEST_F(BattlefieldMouse, PressesStartADragAPanOrNothingByButtonPlaceAndWorld) {
  struct Case {
    const char* name;
    bool wide;
    const char* mode;
    bool drag_mode;
    int button;
    Vec2 at;
    Outcome expected;
  };
  const Vec2 field{640, 400};
  const std::vector<Case> cases{
      {"left in drag mode drags", true, "solo", true, LEFT, field, {true, false}},
      {"right in drag mode pans", true, "solo", true, RIGHT, field, {false, true}},
      {"middle in drag mode pans", true, "solo", true, MIDDLE, field, {false, true}},
      {"left in hold mode pans", true, "solo", false, LEFT, field, {false, true}},
      {"left on the header", true, "solo", true, LEFT, {640, 30}, {false, false}},
      {"right on the header", true, "solo", false, RIGHT, {640, 63.9f}, {false, false}},
      {"left on the footer", true, "solo", true, LEFT, {640, 760}, {false, false}},
      {"right on the footer", true, "solo", false, RIGHT, {640, 729.6f}, {false, false}},
      {"left on the jewel panel", true, "jewel", true, LEFT, {1100, 725}, {false, false}},
      {"right on the jewel panel", true, "jewel", false, RIGHT, {1100, 725}, {false, false}},
      {"right there outside jewel mode", true, "solo", false, RIGHT, {1100, 725}, {false, true}},
      {"small world: right pans nothing", false, "solo", false, RIGHT, field, {false, false}},
      {"small world: left in hold mode", false, "solo", false, LEFT, field, {false, false}},
      {"small world: left in drag mode drags", false, "solo", true, LEFT, field, {true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game& g = battle(c.wide, c.mode, c.drag_mode);
    ASSERT_TRUE(g.player_can_act());
    const Outcome got = press_and_move(c.button, c.at);
    EXPECT_EQ(got.drag, c.expected.drag);
    EXPECT_EQ(got.pan, c.expected.pan);
    EXPECT_EQ(g.rig->manual, c.expected.pan);
  }
}

TEST_F(BattlefieldMouse, TheScrollOptionScalesThePanFromHalfToTwiceThePointer) {
  for (const auto& [scroll, factor] : {std::pair{int64_t{0}, 0.5f}, std::pair{int64_t{50}, 1.0f}, std::pair{int64_t{100}, 2.0f}}) {
    Game& g = battle(true);
    g.options->scroll = scroll;
    send(mouse_button_event(RIGHT, {640, 400}, true, mouse_mask(RIGHT)));
    const Vec2 before = g.rig->position;
    send(mouse_motion_event({620, 410}, {-20, 10}, mouse_mask(RIGHT)));
    const Vec2 moved = g.rig->position - before;
    EXPECT_FLOAT_EQ(moved.x, 20.0f * factor) << scroll;
    EXPECT_FLOAT_EQ(moved.y, -10.0f * factor) << scroll;
  }
}

TEST_F(BattlefieldMouse, ARightButtonPanStopsAtItsReleaseEvenWithTheLeftHeld) {
  Game& g = battle(true);
  send(mouse_button_event(LEFT, {640, 400}, true, mouse_mask(LEFT)));
  send(mouse_button_event(RIGHT, {640, 400}, true, mouse_mask(LEFT) | mouse_mask(RIGHT)));
  send(mouse_motion_event({630, 400}, {-10, 0}, mouse_mask(LEFT) | mouse_mask(RIGHT)));
  EXPECT_TRUE(g.dragging);
  send(mouse_button_event(RIGHT, {630, 400}, false, mouse_mask(LEFT)));
  EXPECT_FALSE(g.dragging);
  const Vec2 stopped = g.rig->position;
  send(mouse_motion_event({600, 400}, {-30, 0}, mouse_mask(LEFT)));
  EXPECT_EQ(g.rig->position, stopped);

  // A pan whose button is let go without a release event ends at the next motion.
  send(mouse_button_event(MIDDLE, {640, 400}, true, mouse_mask(MIDDLE)));
  send(mouse_motion_event({600, 400}, {-40, 0}, 0));
  EXPECT_FALSE(g.dragging);
  EXPECT_EQ(g.rig->position, stopped);
}

TEST_F(BattlefieldMouse, AfterAPanTheCameraStaysUntilTheNextShot) {
  Game& g = battle(true);
  send(mouse_button_event(RIGHT, {640, 400}, true, mouse_mask(RIGHT)));
  send(mouse_motion_event({540, 400}, {-100, 0}, mouse_mask(RIGHT)));
  send(mouse_button_event(RIGHT, {540, 400}, false, 0));
  const Vec2 put = g.rig->position;
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(g.rig->position, put);
  EXPECT_TRUE(g.rig->manual);
  ASSERT_TRUE(g.model.fire(45.0, 60.0, 0));
  frame();
  EXPECT_FALSE(g.rig->manual);
  frame();
  EXPECT_NE(g.rig->position, put);
}

TEST_F(BattlefieldMouse, ARespawnIsChosenByALeftPressOnTheBattlefieldWhileNotPaused) {
  struct Case {
    const char* name;
    bool wide;
    bool paused;
    Vec2 at;
    bool chosen;
  };
  for (const Case& c : {Case{"on the field", true, false, {300, 400}, true},
                        Case{"paused", true, true, {300, 400}, false},
                        Case{"on the header", true, false, {300, 20}, false},
                        Case{"on the jewel panel", true, false, {1100, 725}, false},
                        Case{"small world", false, false, {300, 400}, true}}) {
    SCOPED_TRACE(c.name);
    Game& g = battle(c.wide, "jewel", true);
    ActorState& player = g.model.actors[Match::PLAYER];
    player.jewel_waiting = true;
    player.jewel_respawn_turn = -1;
    g.paused = c.paused;
    g.dragging = true;
    const float camera_x = g.rig->position.x;
    fakes_.log.clear();
    send(mouse_button_event(LEFT, c.at, true, mouse_mask(LEFT)));
    EXPECT_EQ(player.jewel_respawn_turn >= 0, c.chosen);
    if (c.chosen) {
      EXPECT_DOUBLE_EQ(player.jewel_respawn_x, std::floor(300.0 + camera_x));
      EXPECT_FALSE(g.dragging);
    }
    EXPECT_FALSE(fakes_.log.has("aim.begin_drag 300"));
  }
}

TEST_F(BattlefieldMouse, ADragAimFollowsThePointerEvenOverWidgetsAndEndsAtTheRelease) {
  Game& g = battle(true, "solo", true);
  auto& blocker = g.root->add_child<engine::Control>();
  blocker.set_rect({{0, 0}, {1280, 800}});  // takes every pointer event
  send(mouse_motion_event({700, 400}, {60, 0}, mouse_mask(LEFT)));
  EXPECT_FALSE(fakes_.log.has("aim.update_drag 700 60"));  // no drag yet

  g.aim->begin_drag(g, 640);
  fakes_.log.clear();
  send(mouse_motion_event({700, 400}, {60, 0}, mouse_mask(LEFT)));
  send(mouse_motion_event({690, 400}, {-10, 0}, mouse_mask(LEFT)));
  EXPECT_EQ(aim_calls(), (std::vector<std::string>{"aim.update_drag 700 60", "aim.update_drag 690 -10"}));
  send(mouse_button_event(LEFT, {690, 400}, false, 0));
  EXPECT_TRUE(fakes_.log.has("aim.release_drag"));
  EXPECT_FALSE(g.aim->charging);

  g.aim->begin_drag(g, 640);
  fakes_.log.clear();
  send(mouse_motion_event({700, 400}, {60, 0}, 0));  // the button went up unseen
  EXPECT_EQ(aim_calls(), (std::vector<std::string>{"aim.release_drag"}));
}

}  // namespace
