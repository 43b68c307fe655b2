/*
 * Pushes hand-built SDL events through a real window and checks the engine events that come out.
 * The fixture puts a collecting node in a scene tree, and a batch travels from the SDL queue
 * through one tree step to that node. Most expected positions rest on one mapping: a 1280 by 800
 * canvas fitted into a 1000 by 1000 window at scale 0.78125 with a 187.5 pixel offset in y. Held
 * state is polled from the tree's input object after the step. Without a window the fixture's tree
 * stays null, so the tests assert on it first.
 */
#include "engine/platform/input.hpp"

#include <memory>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"

namespace engine {
namespace {

class Collector final : public Node {
 public:
  // Stores a copy, so the events can still be read after the step that delivered them.
  void input(InputEvent& e) override { events.push_back(e); }
  std::vector<InputEvent> events;
};

// A square 1000 by 1000 window: the canvas shows 1000 by 625 with 187.5 high bars above and below.
struct LetterboxedFixture {
  // Borrowed from the window, which moves into the tree; like the collector, it is usable as long
  // as the tree lives.
  SDL_Window* sdl = nullptr;
  std::unique_ptr<SceneTree> tree;
  Collector* collector = nullptr;

  // The order matters: the SDL handle is read before the window is moved into the tree, and a
  // first step of zero seconds runs before the SDL queue is flushed. Events queued by opening the
  // window would otherwise land in a test's first batch and upset its exact event counts.
  LetterboxedFixture() {
    Window::Options options;
    options.width = 1000;
    options.height = 1000;
    options.vsync = false;
    auto window = Window::create(options);
    if (window == nullptr) {
      return;
    }
    sdl = window->sdl_window();
    tree = std::make_unique<SceneTree>(std::move(window));
    collector = &tree->root().add_child<Collector>();
    tree->step(0.0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    collector->events.clear();
  }
  // Queues the batch in order and runs one frame. The collector is emptied just before the step,
  // so the returned copy holds the events of this batch and none from an earlier one. Held keys,
  // buttons and fingers do carry over between calls.
  std::vector<InputEvent> run(std::vector<SDL_Event> events) {
    for (SDL_Event& e : events) {
      SDL_PushEvent(&e);
    }
    collector->events.clear();
    tree->step(0.016);
    return collector->events;
  }
  // SDL events name their window by this number, so the window, mouse and wheel events built here
  // carry it.
  uint32_t id() const { return SDL_GetWindowID(sdl); }
};

SDL_Event mouse_button(uint32_t window, int x, int y, bool down, uint8_t button) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = window;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, not pixels: 0.5 in a 1000 pixel window is
// pixel 500, which maps to canvas x 640.
SDL_Event finger(uint32_t type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The scale is the smaller of the two ratios, and the rest is split evenly between the bars. For
// 2560 by 800 the ratios are 2 and 1, so the scale is 1 and each side bar is (2560 - 1280) / 2 =
// 640. Points in a bar are not clamped: y 0 in the square window gives (0 - 187.5) / 0.78125 =
// -240.
TEST(InputMapping, LetterboxFitsTheCanvasAndMapsBothWays) {
  struct Case { const char* name; Vec2 window; Vec2 point; Vec2 canvas; };
  const Case cases[] = {
      {"same_size", {1280, 800}, {1280, 800}, {1280, 800}},
      {"square_centre", {1000, 1000}, {500, 500}, {640, 400}},
      {"square_top_bar_edge", {1000, 1000}, {0, 187.5f}, {0, 0}},
      {"wide_side_bar", {2560, 800}, {640, 0}, {0, 0}},
      {"in_the_bar_is_outside", {1000, 1000}, {0, 0}, {0, -240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Letterbox box = Letterbox::fit(c.window, {1280, 800});
    const Vec2 got = box.to_canvas(c.point);
    EXPECT_FLOAT_EQ(got.x, c.canvas.x);
    EXPECT_FLOAT_EQ(got.y, c.canvas.y);
    const Vec2 back = box.to_window(c.canvas);
    EXPECT_FLOAT_EQ(back.x, c.point.x);
    EXPECT_FLOAT_EQ(back.y, c.point.y);
  }
}

// Positions lose the bar offset and are divided by the scale, while relative motion is only
// divided: 25 / 0.78125 = 32 and -50 / 0.78125 = -64. The button's y of 343 becomes (343 - 187.5)
// / 0.78125 = 199.04.
TEST(InputMapping, MouseThroughALetterboxedWindow) {
  LetterboxedFixture f;
  ASSERT_NE(f.tree, nullptr);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = f.id();
  motion.motion.x = 500;
  motion.motion.y = 500;
  motion.motion.xrel = 25;
  motion.motion.yrel = -50;
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = f.id();
  wheel.wheel.preciseY = 1.0f;
  wheel.wheel.y = 1;
  const auto events = f.run({motion, mouse_button(f.id(), 250, 343, true, SDL_BUTTON_RIGHT), wheel,
                             mouse_button(f.id(), 250, 343, false, SDL_BUTTON_RIGHT)});
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].type, InputType::mouse_motion);
  EXPECT_FLOAT_EQ(events[0].position.x, 640.0f);
  EXPECT_FLOAT_EQ(events[0].position.y, 400.0f);
  EXPECT_FLOAT_EQ(events[0].relative.x, 32.0f);
  EXPECT_FLOAT_EQ(events[0].relative.y, -64.0f);
  EXPECT_EQ(events[1].type, InputType::mouse_button);
  EXPECT_TRUE(events[1].pressed);
  // The mask shows the state after the event, so a press already includes its own button and the
  // release below reports 0.
  EXPECT_EQ(events[1].button_mask, MOUSE_MASK_RIGHT);
  EXPECT_FLOAT_EQ(events[1].position.x, 320.0f);
  EXPECT_FLOAT_EQ(events[1].position.y, 199.04f);
  EXPECT_EQ(events[2].type, InputType::mouse_wheel);
  EXPECT_FLOAT_EQ(events[2].wheel.y, 1.0f);
  // The wheel event was given no position; 320 is where the preceding button press left the
  // pointer (250 / 0.78125).
  EXPECT_FLOAT_EQ(events[2].position.x, 320.0f);
  EXPECT_EQ(events[3].button_mask, 0u);
  EXPECT_FALSE(f.tree->input().is_mouse_button_pressed(SDL_BUTTON_RIGHT));
}

// Mobile platforms also report every touch as a mouse event; the touch router has to tell those
// apart from a real mouse.
TEST(InputMapping, PointerEventsMadeFromTouchAreMarked) {
  LetterboxedFixture f;
  ASSERT_NE(f.tree, nullptr);
  struct Case { const char* name; uint32_t which; bool emulated; };
  // SDL sets the device field of a mouse event to SDL_TOUCH_MOUSEID when it made the event from a
  // touch. The mark must reach motion, button and wheel events alike.
  const Case cases[] = {{"real_mouse", 0, false}, {"from_touch", SDL_TOUCH_MOUSEID, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = f.id();
    motion.motion.which = c.which;
    motion.motion.x = 500;
    motion.motion.y = 500;
    SDL_Event down = mouse_button(f.id(), 500, 500, true, SDL_BUTTON_LEFT);
    down.button.which = c.which;
    SDL_Event up = mouse_button(f.id(), 500, 500, false, SDL_BUTTON_LEFT);
    up.button.which = c.which;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = f.id();
    wheel.wheel.which = c.which;
    wheel.wheel.preciseY = 1.0f;
    const auto events = f.run({motion, down, wheel, up});
    ASSERT_EQ(events.size(), 4u);
    for (const InputEvent& e : events) EXPECT_EQ(e.emulated, c.emulated);
  }
}

TEST(InputMapping, KeysEchoAndHeldPolling) {
  LetterboxedFixture f;
  ASSERT_NE(f.tree, nullptr);
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.scancode = SDL_SCANCODE_SPACE;
  down.key.keysym.sym = SDLK_SPACE;
  SDL_Event echo = down;
  echo.key.repeat = 1;
  auto events = f.run({down, echo});
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].pressed);
  EXPECT_FALSE(events[0].echo);
  EXPECT_TRUE(events[1].echo);
  EXPECT_EQ(events[1].scancode, SDL_SCANCODE_SPACE);
  // A repeat is delivered as another press with the echo flag set, and the key still counts as
  // held.
  EXPECT_TRUE(f.tree->input().is_key_pressed(SDL_SCANCODE_SPACE));
  SDL_Event up = down;
  up.type = SDL_KEYUP;
  SDL_Event back = down;
  // The key symbol is still that of the space bar, copied from the earlier event, so it is the
  // scancode that turns this into a back event.
  back.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  events = f.run({up, back});
  ASSERT_EQ(events.size(), 2u);
  EXPECT_FALSE(events[0].pressed);
  EXPECT_EQ(events[1].type, InputType::back);
  EXPECT_FALSE(f.tree->input().is_key_pressed(SDL_SCANCODE_SPACE));
}

// SDL's finger ids can be arbitrary numbers, so they are mapped to small indices: 71 gets 0 and 93
// gets 1. Lifting 71 frees 0, which finger 12 then takes. When focus is lost, 93 and 12 are both
// down, which gives two canceled touches.
TEST(InputMapping, FingersGetSmallIndicesAndFocusLossCancelsThem) {
  LetterboxedFixture f;
  ASSERT_NE(f.tree, nullptr);
  auto events = f.run({finger(SDL_FINGERDOWN, 71, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 93, 0.0f, 0.1875f),
                       finger(SDL_FINGERMOTION, 93, 0.1f, 0.1875f), finger(SDL_FINGERUP, 71, 0.5f, 0.5f),
                       finger(SDL_FINGERDOWN, 12, 0.25f, 0.5f)});
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].finger, 0);
  EXPECT_FLOAT_EQ(events[0].position.x, 640.0f);
  EXPECT_FLOAT_EQ(events[0].position.y, 400.0f);
  EXPECT_EQ(events[1].finger, 1);
  EXPECT_FLOAT_EQ(events[1].position.y, 0.0f);
  EXPECT_EQ(events[2].type, InputType::touch_drag);
  EXPECT_FLOAT_EQ(events[2].position.x, 128.0f);
  EXPECT_EQ(events[3].finger, 0);
  EXPECT_FALSE(events[3].pressed);
  EXPECT_FALSE(events[3].canceled);
  EXPECT_EQ(events[4].finger, 0);  // the lowest free index again

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = f.id();
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  events = f.run({focus, finger(SDL_FINGERUP, 93, 0.1f, 0.1875f)});
  ASSERT_EQ(events.size(), 2u);  // the later lift of a canceled finger is not reported again
  for (const InputEvent& e : events) {
    EXPECT_EQ(e.type, InputType::touch);
    EXPECT_TRUE(e.canceled);
    EXPECT_FALSE(e.pressed);
  }
  EXPECT_FALSE(f.tree->input().is_finger_down(0));
  EXPECT_FALSE(f.tree->input().is_finger_down(1));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(InputMapping, ContentScalingOffMakesTheWindowTheCanvas) {
  LetterboxedFixture f;
  ASSERT_NE(f.tree, nullptr);
  const ContentScaling saved = f.tree->content_scaling();
  // The scale 0.78125 is 25/32, which a float holds exactly, so comparing with plain equality
  // works here.
  EXPECT_EQ(f.tree->screen_transform(), (Transform2D{0.78125f, 0, 0, 0.78125f, 0, 187.5f}));

  // The canvas size and the transform change at once, without a step. Window pixel (900, 950) then
  // arrives as canvas point (900, 950), where the letterbox would have shifted and scaled it.
  f.tree->set_content_scaling({.enabled = false, .base_size = {}, .factor = 1.0f});
  EXPECT_EQ(f.tree->canvas_size(), Vec2(1000, 1000));
  EXPECT_EQ(f.tree->screen_transform(), Transform2D{});
  const auto events = f.run({mouse_button(f.id(), 900, 950, true, SDL_BUTTON_LEFT)});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].position, Vec2(900, 950));
  const std::optional<Image> frame = f.tree->read_frame();
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->width(), 1000);
  EXPECT_EQ(frame->height(), 1000);

  f.tree->set_content_scaling(saved);
  // A frame is drawn with the restored scaling before it is read back. The image follows the
  // canvas and not the window: 1280 wide although the window is 1000.
  f.tree->step(0.016);
  EXPECT_EQ(f.tree->canvas_size(), Vec2(1280, 800));
  EXPECT_EQ(f.tree->read_frame()->width(), 1280);
}

}  // namespace
}  // namespace engine
