/*
 * Checks that additive sprite layers are collected in one draw list per view, keyed by the view's
 * instance id, and that a list keeps its layers over frames until it is begun again or cleared.
 * The fixture's tests paint through a callback, step the tree one frame and read the recorded
 * commands back. The last test draws in a real window instead and reads pixels, because the order
 * of blending shows only there.
 */
#include "art/additive_sprite_art.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/image.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene_tree.hpp"

namespace {

using engine::Canvas;
using engine::DrawCommand;
using engine::Rect2;
using engine::Transform2D;

// A view whose draw callback is whatever the test gives it this frame.
class View final : public engine::Node {
 public:
  // Runs inside a tree step, not when it is assigned, so whatever it captures by reference must
  // live until the last frame that uses it. Null means the view draws nothing.
  std::function<void(Canvas&)> paint;
  void draw(Canvas& canvas) override {
    if (paint) paint(canvas);
  }
};

engine::Image white_image() {
  engine::Image image(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) image.set_pixel(x, y, {255, 255, 255, 255});
  }
  return image;
}

class AdditiveSpriteArtTest : public ::testing::Test {
 protected:
  // The tree takes ownership of the recorder; rec is only a way to read it and is valid as long as
  // the tree lives.
  AdditiveSpriteArtTest() {
    auto recorder = std::make_unique<engine::RecordingCanvas>();
    rec = recorder.get();
    tree = std::make_unique<engine::SceneTree>(std::move(recorder));
  }

  View& add_view() { return tree->root().add_child<View>(); }
  void frame() { tree->step(0.016); }
  // One layer at x into the view's list.
  std::function<void(Canvas&)> layer(float x) {
    // Captures x by value because the call comes later, in frame(). It never calls begin, so each
    // frame painted with it adds one more layer.
    return [this, x](Canvas& c) { art.draw(c, *texture, {x, 0, 4, 4}, {0, 0, 4, 4}, Transform2D::translation({x, 0})); };
  }
  std::function<void(Canvas&)> begin_only() {
    return [this](Canvas& c) { art.begin(c); };
  }
  // Keeps the view's commands that came through a draw list; those with list 0, such as direct
  // drawing on the canvas, are left out.
  std::vector<DrawCommand> of_view(const View& view) const {
    std::vector<DrawCommand> out;
    for (const DrawCommand& c : rec->commands()) {
      if (c.node == view.instance_id() && c.list != 0) out.push_back(c);
    }
    return out;
  }
  // at() throws when the view has no list, so a missing list fails the test instead of being
  // created by the lookup.
  const engine::DrawList& list_of(const View& view) const { return *art.canvases().at(view.instance_id()); }

  engine::RecordingCanvas* rec = nullptr;
  std::unique_ptr<engine::SceneTree> tree;
  std::unique_ptr<engine::Texture> texture = engine::Texture::from_image(white_image());
  // Declared last and so destroyed first, before the texture and the tree it was used with.
  AdditiveSpriteArt art;
};

TEST_F(AdditiveSpriteArtTest, ClearBeforeAnythingWasBegunDoesNothing) {
  art.clear();
  EXPECT_TRUE(art.canvases().empty());
}

TEST_F(AdditiveSpriteArtTest, DrawWithoutBeginMakesTheListWithExactlyThatLayer) {
  View& view = add_view();
  view.paint = [this](Canvas& c) {
    c.set_draw_transform(Transform2D::translation({500, 500}));  // the view's own, not the list's
    art.draw(c, *texture, {1, 2, 4, 4}, {0, 0, 2, 2}, Transform2D::translation({10, 0}), engine::Color{1, 0, 0, 0.5f});
  };
  frame();
  ASSERT_EQ(art.canvases().size(), 1u);
  const std::vector<DrawCommand> cmds = of_view(view);
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].blend, engine::BlendMode::add);
  EXPECT_EQ(cmds[0].texture, texture->id());
  EXPECT_EQ(cmds[0].target, Rect2(1, 2, 4, 4));
  EXPECT_EQ(cmds[0].source, Rect2(0, 0, 2, 2));
  EXPECT_EQ(cmds[0].transform, Transform2D::translation({10, 0}));
  EXPECT_EQ(cmds[0].color, (engine::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(cmds[0].list, list_of(view).id());
}

// The layer counts of the two views go from 1 and 1, unchanged by the idle frame, to 0 and 1 after
// the begin, then to 2 for the second view.
TEST_F(AdditiveSpriteArtTest, LayersStayUntilBegunAgainAndTwoViewsKeepTheirOwn) {
  View& first = add_view();
  View& second = add_view();
  first.paint = layer(0);
  second.paint = layer(20);
  frame();
  first.paint = nullptr;  // a frame that draws nothing new keeps what the lists hold
  second.paint = nullptr;
  frame();
  EXPECT_EQ(of_view(first).size(), 1u);
  EXPECT_EQ(of_view(second).size(), 1u);

  first.paint = begin_only();  // emptied even though nothing is drawn afterwards
  frame();
  EXPECT_TRUE(of_view(first).empty());
  EXPECT_EQ(of_view(second).size(), 1u);

  second.paint = layer(30);  // no begin: adds to what it holds
  frame();
  EXPECT_EQ(of_view(second).size(), 2u);
}

TEST_F(AdditiveSpriteArtTest, ADrawIndexSetOnAListSurvivesBeginAndClear) {
  View& view = add_view();
  view.paint = [this](Canvas& c) {
    engine::DrawList* list = art.begin(c);
    // A failed ASSERT returns from this callback only, not from the test; it still keeps the null
    // list from being used on the next line.
    ASSERT_NE(list, nullptr);
    list->set_draw_index(-150);
  };
  frame();
  view.paint = begin_only();
  frame();
  // Cleared between frames, so the layer painted next must go into a list that kept its index
  // through both a begin and a clear.
  art.clear();
  view.paint = layer(0);
  frame();
  EXPECT_EQ(list_of(view).draw_index(), -150);
  ASSERT_EQ(of_view(view).size(), 1u);
  EXPECT_EQ(of_view(view)[0].draw_index, -150);
}

TEST_F(AdditiveSpriteArtTest, ClearEmptiesEveryListAndKeepsItAttached) {
  View& view = add_view();
  view.paint = layer(0);
  frame();
  art.clear();
  view.paint = nullptr;
  frame();
  EXPECT_TRUE(of_view(view).empty());
  EXPECT_EQ(list_of(view).view_id(), view.instance_id());
}

// A freed view's list is kept, drawn nowhere, until the next begin (for any view) or clear.
TEST_F(AdditiveSpriteArtTest, AFreedViewsListGoesAtTheNextBeginOrClear) {
  for (const bool by_begin : {true, false}) {
    SCOPED_TRACE(by_begin ? "begin" : "clear");
    // New for each round, while the tree and its views are shared by both.
    AdditiveSpriteArt own;
    View& doomed = add_view();
    View& other = add_view();
    const uint64_t doomed_id = doomed.instance_id();
    doomed.paint = [&](Canvas& c) { own.begin(c); };
    frame();
    doomed.queue_free();
    frame();
    // The view is gone after that frame, yet its entry is still there, which shows that freeing
    // alone does not remove it.
    ASSERT_EQ(own.canvases().count(doomed_id), 1u);
    if (by_begin) {
      other.paint = [&](Canvas& c) { own.begin(c); };
      frame();
      other.paint = nullptr;
    } else {
      own.clear();
    }
    EXPECT_EQ(own.canvases().count(doomed_id), 0u);
    // After a begin the one list left is the new one of the other view; in the clear round that
    // view never began, so none remain.
    EXPECT_EQ(own.canvases().size(), by_begin ? 1u : 0u);
    other.queue_free();
    // Removes the other view while own still exists, so no later frame can call a callback that
    // refers to it.
    frame();
  }
}

// The glow of a shell is added before the blast drawn later in the same callback, and still
// lands on top of it.
TEST(AdditiveSpriteArt, ALightAddedEarlyShowsAboveAPlainEffectDrawnLater) {
  engine::Window::Options options;
  options.vsync = false;
  auto window = engine::Window::create(options);
  if (window == nullptr) GTEST_SKIP() << "no renderer available";
  engine::SceneTree tree(std::move(window));
  const std::unique_ptr<engine::Texture> white = engine::Texture::from_image(white_image());
  AdditiveSpriteArt art;
  View& view = tree.root().add_child<View>();
  view.paint = [&](Canvas& c) {
    art.begin(c);
    // The light covers 100 to 140 and the red square 90 to 150 on both axes. At (120, 120) both
    // meet, and a square painted over the light would leave no blue there; (95, 95) lies in the
    // square alone.
    art.draw(c, *white, {100, 100, 40, 40}, {0, 0, 4, 4}, {}, engine::Color{0.0f, 0.0f, 1.0f, 1.0f});
    c.draw_rect({90, 90, 60, 60}, engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
  };
  tree.step(0.016);
  const std::optional<engine::Image> shot = tree.read_frame();
  ASSERT_TRUE(shot.has_value());
  const engine::Rgba8 lit = shot->pixel(120, 120);
  EXPECT_GE(lit.r, 250);  // the effect beneath
  EXPECT_GE(lit.b, 250);  // the light added onto it
  const engine::Rgba8 plain = shot->pixel(95, 95);
  EXPECT_GE(plain.r, 250);
  EXPECT_LE(plain.b, 5);
}

}  // namespace
