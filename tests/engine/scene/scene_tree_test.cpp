/*
 * Drives a scene tree one step at a time on a canvas that records commands instead of showing
 * them, and checks what happened in which order. Probe nodes append their callbacks to a log owned
 * by the test, which is then compared as a whole or filtered by suffix. The tests on transforms,
 * clips and draw lists read the recorded commands instead, so they keep a reference to the canvas
 * before handing it to the tree.
 */
#include "engine/scene/scene_tree.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/canvas.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/recording_canvas.hpp"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Writes every callback to a shared log; optionally handles input or draws a marker.
class Probe final : public Node {
 public:
  Probe(Log& log, std::string label, bool handles = false) : log_(log), label_(std::move(label)), handles_(handles) {}
  void enter_tree() override { log_.push_back(label_ + ".enter"); }
  void ready() override { log_.push_back(label_ + ".ready"); }
  void exit_tree() override { log_.push_back(label_ + ".exit"); }
  void process(double) override { log_.push_back(label_ + ".process"); }
  void draw(Canvas& canvas) override {
    log_.push_back(label_ + ".draw");
    canvas.draw_rect({0, 0, 1, 1}, WHITE);
  }
  void input(InputEvent& e) override {
    log_.push_back(label_ + ".input");
    // Assigned in both cases, so a probe built without the flag writes false rather than leaving
    // the event as it came.
    e.handled = handles_;
  }

 private:
  Log& log_;
  std::string label_;
  bool handles_;
};

std::unique_ptr<SceneTree> recording_tree() { return std::make_unique<SceneTree>(std::make_unique<RecordingCanvas>()); }

// Keeps the entries with the given ending and cuts it off, in log order: "low.kid.process"
// filtered by ".process" gives "low.kid". An entry equal to the suffix becomes an empty string but
// still counts as an entry.
Log only(const Log& log, const std::string& suffix) {
  Log out;
  for (const std::string& s : log) {
    if (s.ends_with(suffix)) {
      out.push_back(s.substr(0, s.size() - suffix.size()));
    }
  }
  return out;
}

TEST(SceneTree, EnterReadyAndExitOrder) {
  Log log;
  auto tree = recording_tree();
  auto a = std::make_unique<Probe>(log, "a");
  // The children join while "a" is still outside the tree. The log expected below holds nothing
  // from this stage: callbacks begin when the whole branch is attached, parents entering first and
  // children becoming ready first.
  a->add_child<Probe>(log, "a1");
  a->add_child<Probe>(log, "a2");
  Node& a_ref = tree->root().add_child(std::move(a));
  EXPECT_EQ(log, (Log{"a.enter", "a1.enter", "a2.enter", "a1.ready", "a2.ready", "a.ready"}));
  log.clear();
  // The returned pointer owns the detached branch. Keeping it in a variable is what lets the same
  // nodes be added again below.
  auto back = tree->root().remove_child(a_ref);
  EXPECT_EQ(log, (Log{"a2.exit", "a1.exit", "a.exit"}));
  log.clear();
  tree->root().add_child(std::move(back));  // ready runs only once per node
  EXPECT_EQ(only(log, ".ready"), Log{});
}

TEST(SceneTree, ProcessInTreeOrderDrawByZInputTopmostFirst) {
  Log log;
  auto tree = recording_tree();
  Node& low = tree->root().add_child<Probe>(log, "low");
  low.add_child<Probe>(log, "low.kid");
  Node& high = tree->root().add_child<Probe>(log, "high");
  tree->root().add_child<Probe>(log, "mid");
  // Moves "high" behind "mid" in drawing order, while processing keeps the order in which the
  // nodes were added.
  high.set_z_index(5);
  tree->push_input(InputEvent{});
  tree->step(0.016);
  EXPECT_EQ(only(log, ".process"), (Log{"low", "low.kid", "high", "mid"}));
  EXPECT_EQ(only(log, ".draw"), (Log{"low", "low.kid", "mid", "high"}));
  // Exactly the drawing order reversed, so what is painted last is asked first, and a child before
  // its parent.
  EXPECT_EQ(only(log, ".input"), (Log{"high", "mid", "low.kid", "low"}));
}

TEST(SceneTree, HandledInputStopsAtTheHandler) {
  Log log;
  auto tree = recording_tree();
  tree->root().add_child<Probe>(log, "below");
  // Added last with equal z, so it is asked before "below" and ends the event there.
  Node& top = tree->root().add_child<Probe>(log, "top", true);
  top.set_visible(false);  // input does not depend on visibility
  tree->push_input(InputEvent{});
  tree->step(0.016);
  EXPECT_EQ(only(log, ".input"), Log{"top"});
  EXPECT_EQ(only(log, ".draw"), Log{"below"});
}

// A root that logs its preview of each event and may stop it there.
class PreviewRoot final : public Node {
 public:
  PreviewRoot(Log& log, bool stops) : log_(log), stops_(stops) {}
  void preview_input(InputEvent& e) override {
    log_.push_back("root.preview");
    e.handled = stops_;
  }
  void input(InputEvent&) override { log_.push_back("root.input"); }

 private:
  Log& log_;
  bool stops_;
};

TEST(SceneTree, TheRootPreviewsEveryEventBeforeTheNodesAboveIt) {
  for (const bool stops : {false, true}) {
    Log log;
    auto tree = recording_tree();
    // The root is replaced before children are added, so that they hang under the new one.
    tree->set_root(std::make_unique<PreviewRoot>(log, stops));
    tree->root().add_child<Probe>(log, "widget", true);
    tree->root().add_child<Probe>(log, "kid");
    tree->push_input(InputEvent{});
    tree->step(0.016);
    // When the preview lets the event pass, "kid" is asked first because it was added last.
    // "widget" then handles it, so the root's own input() is not reached. The filter below would
    // keep "root.input" too, so an unwanted call would show up.
    const Log expected = stops ? Log{"root.preview"} : Log{"root.preview", "kid.input", "widget.input"};
    Log seen;
    for (const std::string& s : log) {
      if (s.ends_with("preview") || s.ends_with("input")) seen.push_back(s);
    }
    EXPECT_EQ(seen, expected) << stops;
  }
}

TEST(SceneTree, QueueFreeWaitsForFrameEndAndDeferredCallsRunFirst) {
  Log log;
  auto tree = recording_tree();
  Node& victim = tree->root().add_child<Probe>(log, "victim");
  // Taken now because the reference dangles once the step has freed the node; the id can still be
  // asked about afterwards.
  const uint64_t id = victim.instance_id();
  log.clear();
  victim.call_deferred([&] { log.push_back("deferred"); });
  victim.queue_free();
  victim.queue_free();  // twice is once
  EXPECT_TRUE(Node::is_instance_valid(id));
  tree->step(0.016);
  // The node still gets its full frame after queue_free(). The deferred call runs before the exit,
  // and the single exit entry shows that the second request added nothing.
  EXPECT_EQ(log, (Log{"victim.process", "victim.draw", "deferred", "victim.exit"}));
  EXPECT_FALSE(Node::is_instance_valid(id));
  EXPECT_TRUE(tree->root().children().empty());
}

TEST(SceneTree, DeferredCallOfAFreedNodeIsDropped) {
  Log log;
  auto tree = recording_tree();
  Node& n = tree->root().add_child<Probe>(log, "n");
  n.call_deferred([&] { log.push_back("late"); });
  // The returned owner is discarded, so the node dies in this statement and n must not be used
  // after it.
  tree->root().remove_child(n);  // destroyed now
  tree->step(0.016);
  // Had the call run, the filter would return one empty string, which differs from an empty log.
  EXPECT_EQ(only(log, "late"), Log{});
}

TEST(SceneTree, NodeRemovedDuringProcessIsNotCalledAfterwards) {
  Log log;
  auto tree = recording_tree();
  struct Remover final : Node {
    Node* target = nullptr;
    void process(double) override { parent()->remove_child(*target); }
  };
  // Added before its target so that it is processed first. Its removal destroys the target at
  // once, so the pointer is good for one step only.
  auto& remover = tree->root().add_child<Remover>();
  remover.target = &tree->root().add_child<Probe>(log, "gone");
  tree->step(0.016);
  EXPECT_EQ(only(log, ".process"), Log{});
}

TEST(SceneTree, TransformsPlaceDrawingAndHitTests) {
  Log log;  // outlives the tree, whose nodes write to it on exit
  auto rec = std::make_unique<RecordingCanvas>();
  // Taken before the move. The tree owns the canvas from then on, so the reference holds as long
  // as the tree lives.
  RecordingCanvas& r = *rec;
  SceneTree tree(std::move(rec));
  Node& parent = tree.root().add_child<Node>();
  parent.set_placement({100.0f, 0.0f}, 0.0f, {2.0f, -1.0f});
  Node& child = parent.add_child<Probe>(log, "child");
  child.set_position({10.0f, 10.0f});
  tree.step(0.016);
  ASSERT_EQ(r.commands().size(), 1u);
  // The child's origin lands at 100 + 2 * 10 = 120 and 0 - 1 * 10 = -10, with the parent's scale
  // carried along. The reverse below gives (124 - 120) / 2 = 2 and (-13 + 10) / -1 = 3.
  EXPECT_EQ(r.commands()[0].transform, (Transform2D{2.0f, 0.0f, 0.0f, -1.0f, 120.0f, -10.0f}));
  const Vec2 local = child.to_local({124.0f, -13.0f});
  EXPECT_FLOAT_EQ(local.x, 2.0f);
  EXPECT_FLOAT_EQ(local.y, 3.0f);
}

TEST(SceneTree, NodeClipReachesItsDrawingListsAndDescendants) {
  Log log;
  auto rec = std::make_unique<RecordingCanvas>();
  RecordingCanvas& r = *rec;
  SceneTree tree(std::move(rec));
  struct Clipper final : Node {
    void draw(Canvas& canvas) override {
      canvas.draw_rect({0, 0, 500, 500}, WHITE);
      // Not popped here, yet the list and the child drawn next are expected to have the node's
      // clip again, so the narrowing ends with the callback.
      canvas.push_clip({50, 0, 100, 100});  // narrows, never widens, the node's clip
      canvas.draw_rect({0, 0, 500, 500}, WHITE);
    }
  };
  Node& clipped = tree.root().add_child<Clipper>();
  clipped.set_placement({10, 10}, 0.0f, {2, 2});
  clipped.set_clip_rect(Rect2{0, 0, 100, 50});
  Node& kid = clipped.add_child<Probe>(log, "kid");
  DrawList list;
  list.attach(clipped);
  list.add_rect({0, 0, 1, 1}, WHITE);
  tree.root().add_child<Probe>(log, "free");  // a sibling is not clipped
  tree.step(0.016);
  ASSERT_EQ(r.commands().size(), 5u);
  // Clips are set in the node's coordinates and recorded in canvas ones: 100 by 50 at scale 2 and
  // offset 10 gives {10, 10, 200, 100}. The inner clip starts at 10 + 2 * 50 = 110 and is cut at
  // the outer right edge, 210, and bottom edge, 110, leaving 100 by 100.
  const Rect2 node_clip{10, 10, 200, 100};
  EXPECT_EQ(r.commands()[0].clip, node_clip);
  EXPECT_EQ(r.commands()[1].clip, Rect2(110, 10, 100, 100));
  EXPECT_EQ(r.commands()[2].list, list.id());
  EXPECT_EQ(r.commands()[2].clip, node_clip);
  EXPECT_EQ(r.commands()[3].node, kid.instance_id());
  EXPECT_EQ(r.commands()[3].clip, node_clip);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(r.commands()[i].clipped);
  }
  EXPECT_FALSE(r.commands()[4].clipped);
}

// Code handed only the canvas (an art service) reaches the node it draws for, and a list it
// hangs there in the callback shows in that same frame, after the node's own drawing.
TEST(SceneTree, ADrawCallbackReachesTheNodeItDrawsFor) {
  auto rec = std::make_unique<RecordingCanvas>();
  RecordingCanvas& r = *rec;
  SceneTree tree(std::move(rec));
  struct Hanger final : Node {
    DrawList list;
    Node* seen = nullptr;
    void draw(Canvas& canvas) override {
      seen = canvas.node();
      // Attached and filled before the node's own rectangle is drawn, to show that the recorded
      // order does not depend on the order of calls in here.
      if (seen != nullptr) list.attach(*seen);
      list.clear();
      list.add_rect({0, 0, 1, 1}, WHITE);
      canvas.draw_rect({0, 0, 2, 2}, WHITE);
    }
  };
  Hanger& outer = tree.root().add_child<Hanger>();
  Hanger& inner = outer.add_child<Hanger>();
  tree.step(0.016);
  EXPECT_EQ(outer.seen, &outer);
  EXPECT_EQ(inner.seen, &inner);
  EXPECT_EQ(outer.list.view_id(), outer.instance_id());
  ASSERT_EQ(r.commands().size(), 4u);
  // List id 0 marks a command drawn directly on the canvas. The outer node's list comes before the
  // inner node's drawing, so a list belongs to its node's turn and not to the end of the frame.
  EXPECT_EQ(r.commands()[0].list, 0u);
  EXPECT_EQ(r.commands()[1].list, outer.list.id());
  EXPECT_EQ(r.commands()[2].node, inner.instance_id());
  EXPECT_EQ(r.commands()[3].list, inner.list.id());
}

TEST(SceneTree, QuitStopsTheLoopWithItsCode) {
  auto tree = recording_tree();
  EXPECT_TRUE(tree->step(0.016));
  // Deferred, so the quit happens inside the next step, and that same step already returns false.
  tree->root().call_deferred([&] { tree->quit(3); });
  EXPECT_FALSE(tree->step(0.016));
  EXPECT_EQ(tree->exit_code(), 3);
}

}  // namespace
}  // namespace engine
