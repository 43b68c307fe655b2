/*
 * Builds and takes apart the node hierarchy and keeps a registry from instance id to live node.
 * Joining a tree happens in two passes over the subtree: enter hands down the tree pointer, then
 * run_ready calls ready from the leaves up. Leaving is one pass, children first. Work asked for
 * outside a tree, deferred calls and queue_free alike, is kept on the node and handed to the tree
 * on entry.
 */
#include "engine/scene/node.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/render/draw_list.hpp"
#include "engine/scene/scene_tree.hpp"

namespace engine {
namespace {

// Live nodes by id. Main thread only, like the whole scene.
struct NodeRegistry {
  // Ids start at 1 and only count up, so 0 does not name a node.
  uint64_t next_id = 1;
  std::unordered_map<uint64_t, Node*> live;
};

NodeRegistry& nodes() {
  // Built on first use, so a node constructed during static initialization still finds a registry.
  static NodeRegistry r;
  return r;
}

}  // namespace

Node::Node() : id_(nodes().next_id++) { nodes().live[id_] = this; }

Node::~Node() {
  // The lists are held by plain pointer and may outlive the node, so their link back to it is cut
  // here.
  for (DrawList* list : draw_lists_) {
    list->view_ = nullptr;
  }
  draw_lists_.clear();
  // Children go first so that their lists and ids are released while the parent still exists.
  children_.clear();
  nodes().live.erase(id_);
}

Node* Node::from_instance_id(uint64_t id) {
  const auto it = nodes().live.find(id);
  return it == nodes().live.end() ? nullptr : it->second;
}

Node& Node::add_child(std::unique_ptr<Node> child) {
  Node& ref = *child;
  ref.parent_ = this;
  children_.push_back(std::move(child));
  // The whole subtree enters before any ready runs. Under a parent outside a tree nothing runs
  // yet; an ancestor's entry does it later.
  if (tree_ != nullptr) {
    ref.enter(tree_);
    ref.run_ready();
  }
  return ref;
}

std::unique_ptr<Node> Node::remove_child(Node& child) {
  const auto it = std::find_if(children_.begin(), children_.end(),
                               [&](const std::unique_ptr<Node>& c) { return c.get() == &child; });
  if (it == children_.end()) {
    return nullptr;
  }
  // Leaving comes before unlinking, so exit_tree can still reach the parent.
  if (child.tree_ != nullptr) {
    child.leave();
  }
  std::unique_ptr<Node> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  return out;
}

void Node::move_child(Node& child, size_t index) {
  const auto it = std::find_if(children_.begin(), children_.end(),
                               [&](const std::unique_ptr<Node>& c) { return c.get() == &child; });
  if (it == children_.end()) {
    return;
  }
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  // The index counts positions with the child already taken out: of three children, moving the
  // first to index 5 is clamped to 2, the end.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<long>(index), std::move(owned));
}

bool Node::is_visible_in_tree() const {
  for (const Node* n = this; n != nullptr; n = n->parent_) {
    if (!n->visible_) {
      return false;
    }
  }
  return true;
}

Transform2D Node::global_transform() const {
  return parent_ == nullptr ? transform_ : parent_->global_transform() * transform_;
}

void Node::set_position(Vec2 position) {
  transform_.tx = position.x;
  transform_.ty = position.y;
}

void Node::set_placement(Vec2 position, float radians, Vec2 scale) {
  transform_ = Transform2D::trs(position, radians, scale);
}

Vec2 Node::to_local(Vec2 canvas_point) const { return global_transform().affine_inverse().xform(canvas_point); }

Vec2 Node::to_canvas(Vec2 local_point) const { return global_transform().xform(local_point); }

void Node::queue_free() {
  if (queued_free_) {
    return;
  }
  queued_free_ = true;
  if (tree_ != nullptr) {
    tree_->queue_free(*this);
  }
}

void Node::call_deferred(std::function<void()> fn) {
  if (tree_ == nullptr) {
    pending_deferred_.push_back(std::move(fn));
    return;
  }
  // The id is captured instead of the node's address, so the check still works after the node is
  // destroyed.
  const uint64_t id = id_;
  tree_->call_deferred([id, fn = std::move(fn)] {
    if (is_instance_valid(id)) {
      fn();
    }
  });
}

void Node::enter(SceneTree* tree) {
  tree_ = tree;
  enter_tree();
  // The tree is set by now, so each call goes straight to its queue, behind any that enter_tree
  // has just deferred.
  std::vector<std::function<void()>> pending = std::move(pending_deferred_);
  pending_deferred_.clear();
  for (auto& fn : pending) {
    call_deferred(std::move(fn));
  }
  if (queued_free_) {
    tree_->queue_free(*this);
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    children_[i]->enter(tree);
  }
}

void Node::run_ready() {
  for (size_t i = 0; i < children_.size(); ++i) {
    children_[i]->run_ready();
  }
  // The flag stays set when the node leaves, so coming back into a tree does not call ready again.
  if (!readied_) {
    readied_ = true;
    ready();
  }
}

void Node::leave() {
  for (size_t i = children_.size(); i-- > 0;) {
    children_[i]->leave();
  }
  exit_tree();
  tree_ = nullptr;
}

}  // namespace engine
