/*
 * Feeds touch events to a PlainTouchInput and compares the commands it queues. Each call to handle
 * gets the event together with a TouchContext that describes the screen and the turn, and its
 * result tells whether the router took the event. The commands pile up in the router until
 * drain_commands takes them out, so each comparison covers just what happened since the last
 * drain. The tests go from the buttons through charge and pause to the battlefield, where a finger
 * pans, aims or picks a place to respawn.
 */
#include "hud/plain_touch_input.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/input_event.hpp"

namespace {

using engine::InputEvent;
using engine::InputType;
using engine::Vec2;

InputEvent press(int finger, Vec2 at) {
  InputEvent e;
  e.type = InputType::touch;
  e.finger = finger;
  e.pressed = true;
  e.position = at;
  return e;
}

// A lift is a press event with the flag turned off. With canceled set it stands for a touch that
// the system took away, which must not count as a release.
InputEvent lift(int finger, Vec2 at, bool canceled = false) {
  InputEvent e = press(finger, at);
  e.pressed = false;
  e.canceled = canceled;
  return e;
}

InputEvent drag(int finger, Vec2 at, Vec2 by) {
  InputEvent e;
  e.type = InputType::touch_drag;
  e.finger = finger;
  e.position = at;
  // The motion is given apart from the position, and the router is not asked to derive it, so a
  // caller has to keep the two in step.
  e.relative = by;
  return e;
}

// Buttons in a row at the top; the battlefield below them with a blocked corner.
TouchContext context() {
  TouchContext c;
  c.can_act = true;
  // The buttons are 50 wide and stand edge to edge, so x = 110 presses flip and x = 210 pause.
  c.regions = {{"move_left", {0, 0, 50, 50}}, {"move_right", {50, 0, 50, 50}}, {"flip", {100, 0, 50, 50}},
               {"charge", {150, 0, 50, 50}},   {"pause", {200, 0, 50, 50}},      {"camera", {250, 0, 50, 50}}};
  c.world_rect = {0, 100, 1000, 500};
  c.blocked_rects = {{900, 500, 100, 100}};
  return c;
}

std::vector<std::string> drained(PlainTouchInput& router) {
  std::vector<std::string> out;
  for (const TouchCommand& c : router.drain_commands()) {
    std::string text = c.action;
    // Only whole numbers are written out. The value of a pan is dropped, so its entry reads just
    // "pan".
    if (c.value.is_int()) text.append(" ").append(std::to_string(c.value.as_int()));
    out.push_back(text);
  }
  return out;
}

using Log = std::vector<std::string>;

TEST(PlainTouchInput, ButtonsQueueTheirCommands) {
  PlainTouchInput router;
  const TouchContext c = context();
  EXPECT_TRUE(router.handle(press(0, {10, 10}), c));
  EXPECT_TRUE(router.handle(press(1, {60, 10}), c));
  // held sums the fingers, -1 + 1 = 0, while the queued commands carry each finger's own
  // direction.
  EXPECT_EQ(router.held("move"), 0);
  EXPECT_EQ(drained(router), (Log{"move -1", "move 1"}));
  EXPECT_TRUE(router.handle(lift(0, {10, 10}), c));
  EXPECT_EQ(router.held("move"), 1);
  EXPECT_TRUE(router.handle(press(2, {110, 10}), c));
  // The flip is queued at the press, with its finger still down.
  EXPECT_EQ(drained(router), (Log{"move 0", "flip"}));
  // A finger it never took is not its business.
  EXPECT_FALSE(router.handle(lift(7, {10, 10}), c));
}

TEST(PlainTouchInput, ChargeFiresOnReleaseAndCancelsWhenTakenAway) {
  PlainTouchInput router;
  const TouchContext c = context();
  router.handle(press(0, {160, 10}), c);
  EXPECT_TRUE(router.busy());
  // While charging only pause gets through.
  EXPECT_TRUE(router.handle(press(1, {110, 10}), c));
  EXPECT_TRUE(router.handle(lift(0, {160, 10}), c));
  // The flip pressed in between was taken but left no command behind.
  EXPECT_EQ(drained(router), (Log{"charge_begin", "charge_end"}));
  router.handle(press(0, {160, 10}), c);
  router.handle(lift(0, {160, 10}, true), c);
  EXPECT_EQ(drained(router), (Log{"charge_begin", "charge_cancel"}));
  router.handle(press(0, {160, 10}), c);
  router.handle(press(1, {210, 10}), c);
  EXPECT_FALSE(router.busy());
  // The charge is cancelled and both axes are set to zero before pause is queued, so nothing is
  // still held when the pause takes effect.
  EXPECT_EQ(drained(router), (Log{"charge_begin", "charge_cancel", "move 0", "aim 0", "pause"}));
}

TEST(PlainTouchInput, RefusalsAndTheBattlefield) {
  PlainTouchInput router;
  TouchContext c = context();
  c.can_act = false;
  EXPECT_TRUE(router.handle(press(0, {110, 10}), c));  // taken, does nothing
  EXPECT_TRUE(router.handle(press(1, {260, 10}), c));  // works in any turn
  EXPECT_FALSE(router.handle(press(2, {500, 700}), c));  // outside everything
  EXPECT_FALSE(router.handle(press(3, {950, 550}), c));  // on the blocked corner
  EXPECT_TRUE(router.handle(press(4, {500, 300}), c));   // the battlefield pans
  EXPECT_TRUE(router.handle(drag(4, {510, 300}, {10, 0}), c));
  // The flip of finger 0 is missing because the player cannot act, whereas camera and panning do
  // not need the turn.
  EXPECT_EQ(drained(router), (Log{"camera", "pan"}));
  c.overlay = true;
  EXPECT_FALSE(router.handle(press(5, {10, 10}), c));
}

TEST(PlainTouchInput, DragAimAndRespawnOnTheBattlefield) {
  PlainTouchInput router;
  TouchContext c = context();
  c.drag_mode = true;
  router.handle(press(0, {300, 300}), c);
  router.handle(drag(0, {340, 300}, {40, 0}), c);
  router.handle(lift(0, {340, 300}), c);
  const std::vector<TouchCommand> commands = router.drain_commands();
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].action, "drag_begin");
  // The start of a drag carries only its x.
  EXPECT_DOUBLE_EQ(commands[0].value.as_real(), 300.0);
  EXPECT_EQ(commands[1].action, "drag_update");
  // An update packs two numbers into one vector: the finger's x, 340, and its horizontal motion,
  // 40. The second is not a y coordinate.
  EXPECT_EQ(commands[1].value.as_vec2(), Vec2(340, 40));
  EXPECT_EQ(commands[2].action, "drag_end");
  c.drag_mode = false;
  c.waiting = true;
  router.handle(press(0, {300, 300}), c);
  router.handle(lift(0, {305, 302}), c);
  const std::vector<TouchCommand> respawn = router.drain_commands();
  ASSERT_EQ(respawn.size(), 1u);
  EXPECT_EQ(respawn[0].action, "respawn");
  // The place is taken from the lift, not from the press at (300, 300). The slide of 5 and 2
  // between them still counts as a tap.
  EXPECT_EQ(respawn[0].value.as_vec2(), Vec2(305, 302));
}

}  // namespace
