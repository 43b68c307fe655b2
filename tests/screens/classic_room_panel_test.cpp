/*
 * Exercises a room panel along two separate paths. Drawing goes through a scene tree with a
 * recording canvas, so one step of the tree turns the panel's state into draw commands that can be
 * compared. Input skips the tree: key events go straight to the panel's input method, and the test
 * looks at both the callback and the event's handled flag.
 */
#include "screens/classic_room_panel.hpp"

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/platform/keys.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_tree.hpp"

namespace {

engine::InputEvent key(int scancode, int keycode, bool echo = false) {
  engine::InputEvent e;
  e.type = engine::InputType::key;
  e.scancode = scancode;
  e.keycode = keycode;
  e.pressed = true;
  e.echo = echo;
  return e;
}

TEST(ClassicRoomPanel, DrawsNinePatchesAtTheSkinsDensity) {
  auto recorder = std::make_unique<engine::RecordingCanvas>();
  // The tree takes ownership of the recorder below, so this reference is taken first and stays
  // valid for as long as the tree lives.
  engine::RecordingCanvas& rec = *recorder;
  engine::SceneTree tree(std::move(recorder));
  auto& panel = tree.root().add_child<ClassicRoomPanel>();
  panel.set_size({300, 200});
  tree.step(0.016);
  EXPECT_TRUE(rec.commands().empty()) << "nothing without a skin";

  panel.texture = engine::Texture::from_image(engine::Image(626, 320));  // density 2
  tree.step(0.016);
  const auto& commands = rec.commands();
  ASSERT_EQ(commands.size(), 9u);
  // Targets compare within a tolerance because values such as 19.2 have no exact float form;
  // source rectangles must match exactly. The order of the nine commands is not checked.
  const auto has = [&](engine::Rect2 target, engine::Rect2 source) {
    return std::any_of(commands.begin(), commands.end(), [&](const engine::DrawCommand& c) {
      return std::abs(c.target.position.x - target.position.x) < 1e-3f &&
             std::abs(c.target.position.y - target.position.y) < 1e-3f &&
             std::abs(c.target.size.x - target.size.x) < 1e-3f && std::abs(c.target.size.y - target.size.y) < 1e-3f &&
             c.source == source;
    });
  };
  // Source pixels shrink by 0.8: 24 become 19.2 and 48 become 38.4. The centre takes what the
  // borders leave, 300 - 2 x 19.2 = 261.6 wide and 200 - 38.4 - 19.2 = 142.4 high.
  EXPECT_TRUE(has({19.2f, 38.4f, 261.6f, 142.4f}, {400, 200, 2, 2})) << "centre";
  EXPECT_TRUE(has({0, 0, 19.2f, 38.4f}, {0, 0, 24, 48})) << "top left";
  EXPECT_TRUE(has({280.8f, 0, 19.2f, 38.4f}, {602, 0, 24, 48})) << "top right";
  EXPECT_TRUE(has({280.8f, 180.8f, 19.2f, 19.2f}, {602, 296, 24, 24})) << "bottom right";
  EXPECT_TRUE(has({19.2f, 180.8f, 261.6f, 19.2f}, {400, 296, 2, 24})) << "bottom";
}

TEST(ClassicRoomPanel, EscapeCancelsWhileShown) {
  engine::Node root;
  auto& panel = root.add_child<ClassicRoomPanel>();
  int cancels = 0;
  panel.cancelled = [&] { ++cancels; };
  // The first two rows set one code and leave the other at 0, so either code alone has to be
  // enough to cancel.
  const struct {
    const char* name;
    engine::InputEvent event;
    bool cancels;
  } cases[] = {
      {"physical escape", key(engine::scancode::ESCAPE, 0), true},
      {"layout escape", key(0, engine::keycode::ESCAPE), true},
      {"a repeat", key(engine::scancode::ESCAPE, engine::keycode::ESCAPE, true), false},
      {"another key", key(engine::scancode::SPACE, ' '), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cancels = 0;
    // A copy, because input() marks the event as handled and the table is const.
    engine::InputEvent e = c.event;
    panel.input(e);
    EXPECT_EQ(cancels, c.cancels ? 1 : 0);
    EXPECT_EQ(e.handled, c.cancels);
  }
  panel.set_visible(false);
  // Carries both codes, so being hidden is the one reason left for the panel to ignore it and
  // leave it unhandled for others.
  engine::InputEvent hidden = key(engine::scancode::ESCAPE, engine::keycode::ESCAPE);
  cancels = 0;
  panel.input(hidden);
  EXPECT_EQ(cancels, 0);
  EXPECT_FALSE(hidden.handled);
}

}  // namespace
