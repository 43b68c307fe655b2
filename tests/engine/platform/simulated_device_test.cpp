// What the engine gives a simulated mobile device: touches with the mouse events the platform
// makes from them, its own clock, the keyboard put away, and the back request's default quit.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/input.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/scene/scene_tree.hpp"

namespace {

using engine::InputEvent;
using engine::InputType;
using engine::Vec2;

// The touch comes first and the mouse event made from it second, at the same position and marked
// as emulated. The touch itself is not marked, so a receiver can tell the two apart and ignore one
// of them.
TEST(SimulatedDevice, TheFirstFingerAlsoMovesTheMouseMadeFromIt) {
  const std::vector<InputEvent> press = engine::Input::synthetic_touch(InputType::touch, 0, {30, 40}, true);
  ASSERT_EQ(press.size(), 2u);
  EXPECT_EQ(press[0].type, InputType::touch);
  EXPECT_TRUE(press[0].pressed);
  EXPECT_EQ(press[0].finger, 0);
  EXPECT_FALSE(press[0].emulated);
  EXPECT_EQ(press[1].type, InputType::mouse_button);
  EXPECT_TRUE(press[1].emulated);
  EXPECT_EQ(press[1].button, 1);
  EXPECT_EQ(press[1].button_mask, engine::MOUSE_MASK_LEFT);
  EXPECT_EQ(press[1].position, Vec2(30, 40));

  // The drag passes false for pressed, yet the mouse motion still reports the left button as held,
  // since finger 0 stays down until it lifts.
  const std::vector<InputEvent> motion = engine::Input::synthetic_touch(InputType::touch_drag, 0, {35, 40}, false, {5, 0});
  ASSERT_EQ(motion.size(), 2u);
  EXPECT_EQ(motion[0].relative, Vec2(5, 0));
  EXPECT_EQ(motion[1].type, InputType::mouse_motion);
  EXPECT_EQ(motion[1].button_mask, engine::MOUSE_MASK_LEFT);

  const std::vector<InputEvent> lift = engine::Input::synthetic_touch(InputType::touch, 0, {35, 40}, false);
  EXPECT_FALSE(lift[1].pressed);
  EXPECT_EQ(lift[1].button_mask, 0u);
  // Other fingers make no mouse events.
  EXPECT_EQ(engine::Input::synthetic_touch(InputType::touch, 1, {0, 0}, true).size(), 1u);
}

// Pushed events go through the same held state as real ones, read here after a step. One finger
// sets both finger 0 and mouse button 1, and the lift has to release both.
TEST(SimulatedDevice, HeldStateFollowsPushedTouches) {
  engine::SceneTree tree(std::make_unique<engine::RecordingCanvas>());
  for (const InputEvent& e : engine::Input::synthetic_touch(InputType::touch, 0, {10, 10}, true)) tree.push_input(e);
  tree.step(1.0 / 60.0);
  EXPECT_TRUE(tree.input().is_finger_down(0));
  EXPECT_TRUE(tree.input().is_mouse_button_pressed(1));
  for (const InputEvent& e : engine::Input::synthetic_touch(InputType::touch, 0, {10, 10}, false)) tree.push_input(e);
  tree.step(1.0 / 60.0);
  EXPECT_FALSE(tree.input().is_finger_down(0));
  EXPECT_FALSE(tree.input().is_mouse_button_pressed(1));
}

TEST(SimulatedDevice, ClockAndKeyboard) {
  engine::Os os = engine::Os::simulated_android({});
  const int64_t real = os.ticks_msec();
  EXPECT_GE(real, 0);
  os.set_simulated_ticks_msec(1234);
  EXPECT_EQ(os.ticks_msec(), 1234);
  // An empty optional puts the real clock back. The earlier real reading is a lower bound, because
  // that clock doesn't run backwards.
  os.set_simulated_ticks_msec(std::nullopt);
  EXPECT_GE(os.ticks_msec(), real);
  os.set_virtual_keyboard_height(600);
  os.hide_virtual_keyboard();
  EXPECT_EQ(os.virtual_keyboard_height(), 0);
  EXPECT_EQ(os.keyboard_hide_count(), 1);
}

// The step returns whether to keep running. With the default quit turned off, the back event
// passes without effect and the step returns true. With it on, no node handles the event, so the
// step returns false and the exit code is 0.
TEST(SimulatedDevice, AnUnhandledBackRequestQuitsUnlessTurnedOff) {
  InputEvent back;
  back.type = InputType::back;
  engine::SceneTree tree(std::make_unique<engine::RecordingCanvas>());
  tree.set_quit_on_go_back(false);
  tree.push_input(back);
  EXPECT_TRUE(tree.step(1.0 / 60.0));
  tree.set_quit_on_go_back(true);
  tree.push_input(back);
  EXPECT_FALSE(tree.step(1.0 / 60.0));
  EXPECT_EQ(tree.exit_code(), 0);
}

}  // namespace
