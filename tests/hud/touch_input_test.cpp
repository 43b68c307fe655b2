/*
 * Runs scripted finger sequences through a TouchInput and compares the commands that come out.
 * Most of the rules stand in one table: a case prepares a context, plays its steps and lists the
 * expected commands as text, while each step also says whether the router should take the event.
 * Taking an event and owning its finger are different things, and many cases turn on that: a press
 * can be swallowed with no command, and its lift is then left alone. The last tests cover
 * cancel_all and held, which the table does not reach.
 */
#include "hud/touch_input.hpp"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/input_event.hpp"

namespace {

using engine::InputEvent;
using engine::InputType;
using engine::Vec2;
using Log = std::vector<std::string>;

// The buttons in two rows at the top, charge and pass at the bottom right, and the battlefield
// between them with the jewel panel's corner blocked.
TouchContext player_turn() {
  TouchContext c;
  c.can_act = true;
  // The buttons are 48 wide with gaps of 4 between them. A point in a gap, or at x = 48, belongs
  // to no button.
  c.regions = {{"move_left", {0, 0, 48, 48}},  {"move_right", {52, 0, 48, 48}}, {"aim_down", {104, 0, 48, 48}},
               {"aim_up", {156, 0, 48, 48}},   {"flip", {208, 0, 48, 48}},      {"camera", {600, 52, 48, 48}},
               {"weapons", {652, 52, 48, 48}}, {"items", {704, 52, 48, 48}},    {"pause", {756, 52, 48, 48}},
               {"charge", {700, 700, 96, 48}}, {"pass", {648, 700, 48, 48}}};
  c.world_rect = {0, 100, 1000, 560};
  c.blocked_rects = {{900, 500, 100, 100}};
  return c;
}

// Each point lies inside the button it is named after. WEAPON_1 is a button only while weapon_row
// has added its region; otherwise the point is plain battlefield.
constexpr Vec2 MOVE_LEFT{10, 10}, MOVE_RIGHT{60, 10}, AIM_UP{160, 10}, FLIP{220, 10}, CAMERA{610, 60},
    PAUSE{760, 60}, CHARGE{720, 720}, WEAPON_1{70, 160}, WORLD{500, 300};

struct Step {
  enum Kind { press, lift, cancel, move } kind;
  int finger;
  Vec2 at;
  Vec2 by{};  // motion of a move step
  // What handle must return for this step. It is true unless a step says otherwise, so a case
  // spells out just the events the router leaves alone.
  bool consumed = true;
  // Runs just before the step's event, and the change stays for the steps after it.
  std::function<void(TouchContext&)> change{};  // the context as it is at this step
};

InputEvent event_of(const Step& s) {
  InputEvent e;
  e.type = s.kind == Step::move ? InputType::touch_drag : InputType::touch;
  e.finger = s.finger;
  e.position = s.at;
  e.relative = s.by;
  // A lift and a cancel both arrive as not pressed, and only the canceled flag tells them apart.
  e.pressed = s.kind == Step::press;
  e.canceled = s.kind == Step::cancel;
  return e;
}

// Writes a command as its action followed by its value, if it has a number or vector. A whole real
// prints without decimals, so 500.0 reads "500".
std::string text_of(const TouchCommand& c) {
  std::ostringstream out;
  out << c.action;
  if (c.value.is_int()) out << ' ' << c.value.as_int();
  if (c.value.is_real()) out << ' ' << c.value.as_real();
  if (c.value.is_vec2()) out << ' ' << c.value.as_vec2().x << ',' << c.value.as_vec2().y;
  return out.str();
}

struct RouterCase {
  const char* name;
  // Changes a fresh player_turn context before the first step, so no case can affect another.
  std::function<void(TouchContext&)> setup;
  std::vector<Step> steps;
  Log commands;
};

void as_is(TouchContext&) {}
void computer_turn(TouchContext& c) { c.can_act = false; }
void drag_mode(TouchContext& c) { c.drag_mode = true; }
void camera_and_drag(TouchContext& c) { c.camera_mode = c.drag_mode = true; }
// The new region lies over the battlefield, so this also shows that a button wins over the world
// beneath it.
void weapon_row(TouchContext& c) { c.regions.push_back({"weapon_1", {60, 152, 48, 48}}); }
// Two pixels to a dp make the slide limit of twelve dp 24 pixels: a slide of 24 is still a tap,
// and one of 25 is not.
void respawning(TouchContext& c) {
  c.waiting = true;
  c.pixels_per_dp = 2.0f;
}

// With two fingers on one axis each command carries the new sum: -1, then -1 + 1 = 0, then 1 once
// the left finger is gone. Taps act at the release and need the finger still on its button, with
// the button still there. In the respawn cases the furthest slide decides, not the end point: 25
// pixels and back chooses nothing, although the finger lifts where it began.
const std::vector<RouterCase> ROUTER_CASES = {
    {"two move fingers cancel out, lifting one leaves the other", as_is,
     {{Step::press, 0, MOVE_LEFT}, {Step::press, 1, MOVE_RIGHT}, {Step::lift, 0, MOVE_LEFT}},
     {"move -1", "move 0", "move 1"}},
    {"a held charge swallows a flip press", as_is,
     {{Step::press, 0, CHARGE}, {Step::press, 1, FLIP}, {Step::lift, 1, FLIP, {}, false}},
     {"charge_begin"}},
    {"pause during a charge cancels it first", as_is,
     {{Step::press, 0, CHARGE}, {Step::press, 1, PAUSE}, {Step::lift, 0, CHARGE, {}, false}},
     {"charge_begin", "charge_cancel", "move 0", "aim 0", "pause"}},
    {"a charge forgets a held move finger without a word", as_is,
     {{Step::press, 0, MOVE_LEFT}, {Step::press, 1, CHARGE}, {Step::lift, 0, MOVE_LEFT, {}, false},
      {Step::lift, 1, CHARGE}},
     {"move -1", "charge_begin", "charge_end"}},
    {"a charge taken away by the system is cancelled", as_is,
     {{Step::press, 0, CHARGE}, {Step::cancel, 0, CHARGE}},
     {"charge_begin", "charge_cancel"}},
    {"camera mode pans the world even in drag mode and ignores charge", camera_and_drag,
     {{Step::press, 0, WORLD}, {Step::move, 0, WORLD + Vec2(5, 0), {5, 0}}, {Step::press, 1, CHARGE},
      {Step::lift, 1, CHARGE, {}, false}, {Step::lift, 0, WORLD}},
     {"pan 5,0"}},
    {"drag mode aims with the finger on the player's turn", drag_mode,
     {{Step::press, 0, WORLD}, {Step::move, 0, WORLD + Vec2(-30, 0), {-30, 0}}, {Step::lift, 0, WORLD}},
     {"drag_begin 500", "drag_update 470,-30", "drag_end"}},
    {"drag mode pans while the player cannot act", [](TouchContext& c) { computer_turn(c), drag_mode(c); },
     {{Step::press, 0, WORLD}, {Step::move, 0, WORLD, {0, 4}}},
     {"pan 0,4"}},
    {"flip during the computer's turn does nothing", computer_turn,
     {{Step::press, 0, FLIP}, {Step::lift, 0, FLIP, {}, false}},
     {}},
    {"a flip tap acts at its release", as_is,
     {{Step::press, 0, FLIP}, {Step::lift, 0, FLIP}},
     {"flip"}},
    {"a flip finger released off the button emits nothing", as_is,
     {{Step::press, 0, FLIP}, {Step::lift, 0, FLIP + Vec2(0, 60)}},
     {}},
    {"a weapon tap after its row closed emits nothing", weapon_row,
     {{Step::press, 0, WEAPON_1},
      {Step::lift, 0, WEAPON_1, {}, true, [](TouchContext& c) { c = player_turn(); }}},
     {}},
    {"a weapon tap inside its open row selects it", weapon_row,
     {{Step::press, 0, WEAPON_1}, {Step::lift, 0, WEAPON_1}},
     {"weapon_1"}},
    {"camera acts for the player at any time", computer_turn,
     {{Step::press, 0, CAMERA}, {Step::lift, 0, CAMERA}},
     {"camera"}},
    {"a respawn tap may slide exactly twelve dp", respawning,
     {{Step::press, 0, WORLD}, {Step::move, 0, WORLD + Vec2(24, 0), {24, 0}}, {Step::lift, 0, WORLD + Vec2(10, 0)}},
     {"respawn 510,300"}},
    {"a respawn tap that slid further chooses nothing", respawning,
     {{Step::press, 0, WORLD}, {Step::move, 0, WORLD + Vec2(0, 25), {0, 25}}, {Step::lift, 0, WORLD}},
     {}},
    {"a second press of an owned finger changes nothing", as_is,
     {{Step::press, 0, AIM_UP}, {Step::press, 0, MOVE_LEFT}, {Step::lift, 0, MOVE_LEFT}},
     {"aim 1", "aim 0"}},
    {"presses under an overlay are left alone", [](TouchContext& c) { c.overlay = true; },
     {{Step::press, 0, FLIP, {}, false}, {Step::press, 1, WORLD, {}, false}},
     {}},
    {"outside the world and every region, or on a blocked corner, is left alone", as_is,
     {{Step::press, 0, {400, 20}, {}, false}, {Step::press, 1, {950, 550}, {}, false}},
     {}},
    {"a region's right and bottom edges lie outside it", as_is,
     {{Step::press, 0, {48, 10}, {}, false}, {Step::press, 1, {10, 48}, {}, false}},
     {}},
    {"events of a finger never taken are left alone", as_is,
     {{Step::move, 3, WORLD, {1, 1}, false}, {Step::lift, 3, WORLD, {}, false}},
     {}},
};

TEST(TouchInput, EventSequencesGiveTheirCommands) {
  for (const RouterCase& c : ROUTER_CASES) {
    SCOPED_TRACE(c.name);
    TouchInput router;
    TouchContext context = player_turn();
    c.setup(context);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      // The context changes before the event is handled, as when a row closes while a finger is
      // still on it.
      if (step.change) step.change(context);
      EXPECT_EQ(router.handle(event_of(step), context), step.consumed) << "step " << i;
    }
    Log log;
    // Drained once after the last step, so the log shows the order of commands across the whole
    // sequence.
    for (const TouchCommand& command : router.drain_commands()) log.push_back(text_of(command));
    EXPECT_EQ(log, c.commands);
  }
}

TEST(TouchInput, CancelAllEndsHeldFingersAndForgetsThem) {
  TouchInput router;
  const TouchContext context = player_turn();
  router.handle(event_of({Step::press, 0, AIM_UP}), context);
  // The charge drops the aim finger from before, which is why the cancel below has to set the axes
  // to zero by itself.
  router.handle(event_of({Step::press, 1, CHARGE}), context);
  EXPECT_TRUE(router.busy());
  // Empties the queue of the presses' own commands, so that the log below holds only what
  // cancel_all adds.
  router.drain_commands();
  router.cancel_all("overlay");
  Log log;
  for (const TouchCommand& command : router.drain_commands()) log.push_back(text_of(command));
  EXPECT_EQ(log, (Log{"charge_cancel", "move 0", "aim 0"}));
  EXPECT_FALSE(router.busy());
  // The finger is still on the glass, but its lift no longer belongs to the router and must not
  // fire the charge.
  EXPECT_FALSE(router.handle(event_of({Step::lift, 1, CHARGE}), context));

  TouchContext drag = context;
  drag.drag_mode = true;
  // In drag mode a press on the battlefield begins an aim, which cancel_all has to end with
  // drag_cancel, not drag_end, so that no shot is fired.
  router.handle(event_of({Step::press, 2, WORLD}), drag);
  router.drain_commands();
  router.cancel_all("turn");
  ASSERT_FALSE(router.commands.empty());
  // Looks into the queue without draining it. The cancel of the drag must come before anything
  // else that is queued.
  EXPECT_EQ(router.commands.front().action, "drag_cancel");
}

TEST(TouchInput, HeldSumsTheFingersOfAnAxis) {
  TouchInput router;
  const TouchContext context = player_turn();
  EXPECT_EQ(router.held("move"), 0);
  router.handle(event_of({Step::press, 0, MOVE_RIGHT}), context);
  router.handle(event_of({Step::press, 1, AIM_UP}), context);
  // Fingers on different axes do not mix: each axis reads 1.
  EXPECT_EQ(router.held("move"), 1);
  EXPECT_EQ(router.held("aim"), 1);
  router.handle(event_of({Step::press, 2, MOVE_LEFT}), context);
  // Finger 0 adds 1 and finger 2 adds -1, while the aim finger stays out of the sum.
  EXPECT_EQ(router.held("move"), 0);
  EXPECT_EQ(router.held("mov"), 0);
}

}  // namespace
