#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/rect2.hpp"
#include "engine/core/transform2d.hpp"
#include "engine/core/vec2.hpp"
#include "engine/render/color.hpp"

namespace engine {

class Canvas;
class DrawList;
class SceneTree;
struct InputEvent;

// Window and application notices, delivered to every node in tree order.
enum class Notice { size_changed, paused, resumed, focus_in, focus_out, close_request };

// A scene node: callbacks, ordered children, a transform that places its drawing and its hit
// tests, an inherited tint and visibility. Children are owned; a child's drawing lies above its
// parent's. Every node has an instance id that is never reused, so holders of ids can tell a
// freed node from a new one at the same address.
class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Callbacks. enter_tree runs parent first; ready once per node, children first, on its first
  // entry; exit_tree children first.
  virtual void enter_tree() {}
  virtual void ready() {}
  virtual void exit_tree() {}
  virtual void process(double /*dt*/) {}
  // In the node's own space; see Canvas.
  virtual void draw(Canvas& /*canvas*/) {}
  // Topmost node first (the reverse of drawing order); set `handled` to stop the event.
  virtual void input(InputEvent& /*event*/) {}
  // Called on the tree's root only, with every event before any node's `input`, so the root can
  // watch what the widgets above it would otherwise take; set `handled` to stop the event.
  virtual void preview_input(InputEvent& /*event*/) {}
  virtual void notice(Notice /*notice*/) {}

  uint64_t instance_id() const { return id_; }
  static Node* from_instance_id(uint64_t id);
  static bool is_instance_valid(uint64_t id) { return from_instance_id(id) != nullptr; }

  template <class T, class... Args>
  T& add_child(Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *child;
    add_child(std::move(child));
    return ref;
  }
  // The child must be parentless (a node taken back with remove_child, or a new one).
  Node& add_child(std::unique_ptr<Node> child);
  // Hands the child back to the caller (null when it is not a child of this node).
  std::unique_ptr<Node> remove_child(Node& child);
  void move_child(Node& child, size_t index);
  Node* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  SceneTree* tree() const { return tree_; }
  bool is_inside_tree() const { return tree_ != nullptr; }

  void set_visible(bool visible) { visible_ = visible; }
  bool visible() const { return visible_; }
  bool is_visible_in_tree() const;
  // Among siblings: a higher z draws later and gets input earlier; ties keep child order.
  void set_z_index(int z) { z_index_ = z; }
  int z_index() const { return z_index_; }

  void set_transform(const Transform2D& transform) { transform_ = transform; }
  const Transform2D& transform() const { return transform_; }
  Transform2D global_transform() const;
  void set_position(Vec2 position);
  Vec2 position() const { return transform_.origin(); }
  // Rebuild the transform from position, rotation (radians) and scale.
  void set_placement(Vec2 position, float radians, Vec2 scale);
  // A canvas point in this node's space, for hit tests.
  Vec2 to_local(Vec2 canvas_point) const;
  Vec2 to_canvas(Vec2 local_point) const;

  // Clips this node's drawing, its lists and all its descendants to a rectangle of its own
  // space (its axis-aligned bounds on the canvas); none: no clip of its own.
  void set_clip_rect(std::optional<Rect2> local) { clip_rect_ = local; }
  const std::optional<Rect2>& clip_rect() const { return clip_rect_; }

  // Tint of this node, its children and its draw lists.
  void set_modulate(Color modulate) { modulate_ = modulate; }
  Color modulate() const { return modulate_; }

  // Removed and destroyed at the end of the frame, after drawing.
  void queue_free();
  bool is_queued_for_deletion() const { return queued_free_; }
  // Runs at the end of the frame (dropped if this node is freed first).
  void call_deferred(std::function<void()> fn);

  // Retained lists hung under this node, drawn after its own drawing.
  const std::vector<DrawList*>& draw_lists() const { return draw_lists_; }

  std::string name;

 private:
  friend class DrawList;
  friend class SceneTree;
  void enter(SceneTree* tree);
  void run_ready();
  void leave();

  uint64_t id_;
  Node* parent_ = nullptr;
  SceneTree* tree_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<DrawList*> draw_lists_;
  std::vector<std::function<void()>> pending_deferred_;
  Transform2D transform_;
  Color modulate_ = WHITE;
  std::optional<Rect2> clip_rect_;
  int z_index_ = 0;
  bool visible_ = true;
  bool readied_ = false;
  bool queued_free_ = false;
};

}  // namespace engine
