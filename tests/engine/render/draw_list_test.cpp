/*
 * Checks lists of draw commands that are filled once and drawn with a node every frame until they
 * are cleared. A list attaches to a view; stepping the tree draws the view, then its lists in
 * index order, into a recording canvas. The tests pick a list's commands out of the recorded frame
 * by the list's id. They also cover what happens when either the view or the list goes away first.
 */
#include "engine/render/draw_list.hpp"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/canvas.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene_tree.hpp"

namespace engine {
namespace {

// A view that draws one plain rectangle of its own, after its lists were filled, under a draw
// transform that must not reach the lists.
class PlainView final : public Node {
 public:
  void draw(Canvas& canvas) override {
    // Shifts this node's own rectangle by 500. If the shift leaked into the lists, the expected
    // transforms below would be off by that much.
    canvas.set_draw_transform(Transform2D::translation({500.0f, 500.0f}));
    canvas.draw_rect({0.0f, 0.0f, 10.0f, 10.0f}, Color::hex(0x00ff00));
  }
};

// The tree owns the canvas; the plain pointer stays behind to read what was recorded.
struct Fixture {
  RecordingCanvas* rec = nullptr;
  std::unique_ptr<SceneTree> tree;
  std::unique_ptr<Texture> texture = Texture::from_image(Image(8, 8));

  Fixture() {
    auto r = std::make_unique<RecordingCanvas>();
    rec = r.get();
    tree = std::make_unique<SceneTree>(std::move(r));
  }
  // Returns the recorder's own vector, not a copy, so its contents change with the next frame.
  const std::vector<DrawCommand>& frame() {
    tree->step(0.016);
    return rec->commands();
  }
  // The pointers lead into the recorded frame, so use them before stepping again.
  std::vector<const DrawCommand*> of_list(const DrawList& list) {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : rec->commands()) {
      if (c.list == list.id()) {
        out.push_back(&c);
      }
    }
    return out;
  }
};

TEST(DrawList, CommandsPersistUntilClearedAndKeepTheirFields) {
  Fixture f;
  Node& view = f.tree->root().add_child<PlainView>();
  view.set_position({100.0f, 50.0f});
  DrawList list(BlendMode::add);
  list.attach(view);
  list.set_transform(Transform2D::translation({3.0f, 4.0f}));
  list.add_texture_region(*f.texture, {1.0f, 2.0f, 8.0f, 8.0f}, {0.0f, 0.0f, 4.0f, 4.0f}, Color{1, 0.5f, 0.25f, 0.5f});

  // The list is filled once, outside the loop. One command in each of three frames shows that
  // drawing neither uses the list up nor adds copies.
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    f.frame();
    const auto cmds = f.of_list(list);
    ASSERT_EQ(cmds.size(), 1u);
    const DrawCommand& c = *cmds[0];
    EXPECT_EQ(c.texture, f.texture->id());
    EXPECT_EQ(c.source, Rect2(0.0f, 0.0f, 4.0f, 4.0f));
    EXPECT_EQ(c.target, Rect2(1.0f, 2.0f, 8.0f, 8.0f));
    // The view's placement applies, its draw transform does not.
    EXPECT_EQ(c.transform, Transform2D::translation({103.0f, 54.0f}));
    EXPECT_EQ(c.color, (Color{1, 0.5f, 0.25f, 0.5f}));
    EXPECT_EQ(c.blend, BlendMode::add);
    EXPECT_EQ(c.node, view.instance_id());
  }
  list.clear();
  f.frame();
  EXPECT_TRUE(f.of_list(list).empty());
  // Clearing drops the commands but leaves the list attached.
  EXPECT_EQ(list.view_id(), view.instance_id());
}

TEST(DrawList, TriangleCommandsKeepTheirVerticesAndTexture) {
  Fixture f;
  Node& view = f.tree->root().add_child<Node>();
  view.set_position({10.0f, 0.0f});
  DrawList list(BlendMode::add);
  list.attach(view);
  const Vertex tri[3] = {{{0, 0}, {0, 0}, WHITE}, {{8, 0}, {1, 0}, WHITE}, {{0, 8}, {0, 1}, Color{1, 0, 0, 0.5f}}};
  list.set_transform(Transform2D::scaling({2.0f, 2.0f}));
  list.add_triangles(f.texture.get(), tri);
  list.add_triangles(nullptr, std::span(tri, 2));  // fewer than three vertices: nothing
  f.frame();
  const auto cmds = f.of_list(list);
  ASSERT_EQ(cmds.size(), 1u);
  const DrawCommand& c = *cmds[0];
  EXPECT_EQ(c.kind, DrawKind::triangles);
  EXPECT_EQ(c.texture, f.texture->id());
  // The list's scale of 2 applies first and the view's position after it, so the offset stays 10
  // instead of being doubled.
  EXPECT_EQ(c.transform, (Transform2D{2.0f, 0.0f, 0.0f, 2.0f, 10.0f, 0.0f}));
  ASSERT_EQ(c.vertex_count, 3u);
  // Triangle commands hold a start and a count into one vertex array for the frame, so the third
  // vertex is found at the start plus 2.
  EXPECT_EQ(f.rec->last_frame().vertices[c.first_vertex + 2].color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(c.blend, BlendMode::add);
}

// The five commands come out as the view's own rectangle, the lists at -200, -100 and 0, then the
// sibling. A negative index orders lists among themselves; it doesn't move one below its view's
// own drawing.
TEST(DrawList, ListsDrawAboveTheViewsOwnLaterDrawingInAscendingIndex) {
  Fixture f;
  Node& view = f.tree->root().add_child<PlainView>();
  Node& above = f.tree->root().add_child<PlainView>();
  DrawList zero, low, mid;
  low.set_draw_index(-200);
  mid.set_draw_index(-100);
  for (DrawList* l : {&zero, &low, &mid}) {  // attached out of index order on purpose
    l->attach(view);
    l->add_rect({0.0f, 0.0f, 1.0f, 1.0f}, WHITE);
  }
  const auto& cmds = f.frame();
  ASSERT_EQ(cmds.size(), 5u);
  EXPECT_EQ(cmds[0].node, view.instance_id());  // the view's own rectangle
  // A list id of 0 marks a command that a node drew directly.
  EXPECT_EQ(cmds[0].list, 0u);
  EXPECT_EQ(cmds[1].list, low.id());
  EXPECT_EQ(cmds[2].list, mid.id());
  EXPECT_EQ(cmds[3].list, zero.id());
  EXPECT_EQ(cmds[1].draw_index, -200);
  EXPECT_EQ(cmds[4].node, above.instance_id());  // a later sibling covers the lists
}

TEST(DrawList, DrawIndexSurvivesClearAndRefill) {
  Fixture f;
  Node& view = f.tree->root().add_child<Node>();
  DrawList list(BlendMode::add);
  list.attach(view);
  list.set_draw_index(-150);
  // Clearing twice also covers clearing a list that is already empty.
  list.clear();
  list.clear();
  list.add_rect({0, 0, 2, 2}, WHITE);
  f.frame();
  ASSERT_EQ(f.of_list(list).size(), 1u);
  EXPECT_EQ(f.of_list(list)[0]->draw_index, -150);
  EXPECT_EQ(list.draw_index(), -150);
}

// Clearing one list must leave the other's two commands alone, even though both are drawn in the
// same frame.
TEST(DrawList, TwoViewsKeepSeparateLists) {
  Fixture f;
  Node& a = f.tree->root().add_child<Node>();
  Node& b = f.tree->root().add_child<Node>();
  DrawList la, lb;
  la.attach(a);
  lb.attach(b);
  la.add_rect({0, 0, 1, 1}, WHITE);
  lb.add_rect({0, 0, 1, 1}, WHITE);
  lb.add_rect({1, 1, 1, 1}, WHITE);
  la.clear();
  f.frame();
  EXPECT_TRUE(f.of_list(la).empty());
  EXPECT_EQ(f.of_list(lb).size(), 2u);
}

TEST(DrawList, FreedViewStopsDrawingAndIsNeverConfusedWithANewNode) {
  Fixture f;
  Node& view = f.tree->root().add_child<Node>();
  // Saved now, because the reference to the view is invalid once the frame has freed it.
  const uint64_t old_id = view.instance_id();
  DrawList list;
  list.attach(view);
  list.add_rect({0, 0, 1, 1}, WHITE);
  view.queue_free();
  f.frame();  // freed at the end of this frame, after drawing
  EXPECT_EQ(f.of_list(list).size(), 1u);
  EXPECT_FALSE(Node::is_instance_valid(old_id));
  EXPECT_FALSE(list.is_view_alive());
  EXPECT_EQ(list.view_id(), old_id);  // the owner can still tell which view it belonged to

  Node& fresh = f.tree->root().add_child<Node>();
  // Ids are not handed out again, so a list holding the old id can't start drawing with a new
  // node, even one placed at the same address.
  EXPECT_NE(fresh.instance_id(), old_id);
  f.frame();
  EXPECT_TRUE(f.of_list(list).empty());
  list.add_rect({0, 0, 1, 1}, WHITE);  // drawing into an orphan list is harmless
  f.frame();
  EXPECT_TRUE(f.of_list(list).empty());
}

TEST(DrawList, DestroyedListDetachesFromItsView) {
  Fixture f;
  Node& view = f.tree->root().add_child<Node>();
  {
    // The list dies before its view here. The view must drop it from its own record, or the next
    // frame would reach a destroyed list.
    DrawList list;
    list.attach(view);
    list.add_rect({0, 0, 1, 1}, WHITE);
    EXPECT_EQ(view.draw_lists().size(), 1u);
  }
  EXPECT_TRUE(view.draw_lists().empty());
  EXPECT_TRUE(f.frame().empty());
}

TEST(DrawList, FollowsTheViewsTintAndVisibility) {
  Fixture f;
  Node& parent = f.tree->root().add_child<Node>();
  Node& view = parent.add_child<Node>();
  parent.set_modulate({1.0f, 1.0f, 1.0f, 0.5f});
  view.set_modulate({0.5f, 1.0f, 1.0f, 1.0f});
  DrawList list;
  list.attach(view);
  list.add_rect({0, 0, 1, 1}, WHITE);
  ASSERT_EQ(f.frame().size(), 1u);
  // Tints multiply channel by channel from parent to list: red 1 * 0.5 = 0.5 and alpha 0.5 * 1 =
  // 0.5. Hiding the parent hides the view's lists as well.
  EXPECT_EQ(f.rec->commands()[0].color, (Color{0.5f, 1.0f, 1.0f, 0.5f}));
  parent.set_visible(false);
  EXPECT_TRUE(f.frame().empty());
}

// Commands refer to textures by id, so looking up a destroyed texture has to give null and not a
// stale pointer.
TEST(Texture, IdsResolveOnlyWhileTheTextureLives) {
  auto texture = Texture::from_image(Image(2, 2));
  const uint64_t id = texture->id();
  EXPECT_EQ(Texture::find(id), texture.get());
  texture.reset();
  EXPECT_EQ(Texture::find(id), nullptr);
}

}  // namespace
}  // namespace engine
