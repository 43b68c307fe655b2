/*
 * Records commands into a buffer that outlives the frame and keeps the list registered with at
 * most one view. attach and detach update both sides of that link, the view's array of lists and
 * the pointer and id held here. The add methods copy the current transform and blend into each
 * command, so later changes affect only later commands.
 */
#include "engine/render/draw_list.hpp"

#include <algorithm>

#include "engine/render/texture.hpp"
#include "engine/scene/node.hpp"

namespace engine {
namespace {

// Counting starts at 1 because 0 marks a node's own drawing in DrawCommand::list.
uint64_t next_list_id() {
  static uint64_t next = 1;
  return next++;
}

}  // namespace

DrawList::DrawList(BlendMode blend) : id_(next_list_id()), blend_(blend) {}

// Without this the view would keep a pointer to a destroyed list.
DrawList::~DrawList() { detach(); }

void DrawList::attach(Node& view) {
  // Attaching to the same view again keeps the list's place in the view's array.
  if (view_ == &view) {
    return;
  }
  detach();
  view_ = &view;
  view_id_ = view.instance_id();
  view.draw_lists_.push_back(this);
}

void DrawList::detach() {
  if (view_ != nullptr) {
    auto& lists = view_->draw_lists_;
    lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
  }
  view_ = nullptr;
  view_id_ = 0;
}

void DrawList::clear() {
  content_.clear();
  transform_ = {};
}

void DrawList::add_texture_region(const Texture& texture, const Rect2& target, const Rect2& source,
                                  Color color) {
  DrawCommand cmd;
  cmd.kind = DrawKind::rect;
  cmd.texture = texture.id();
  cmd.source = source;
  cmd.target = target;
  cmd.transform = transform_;
  cmd.color = color;
  cmd.blend = blend_;
  content_.commands.push_back(cmd);
}

void DrawList::add_texture_rect(const Texture& texture, const Rect2& target, Color color) {
  add_texture_region(texture, target, {{0.0f, 0.0f}, texture.size()}, color);
}

void DrawList::add_triangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices, Color color) {
  if (vertices.size() < 3) {
    return;
  }
  DrawCommand& cmd = content_.add_triangles(vertices.data(), vertices.size(), indices.data(), indices.size());
  cmd.texture = texture != nullptr ? texture->id() : 0;
  cmd.transform = transform_;
  // Vertex colours stay as given, and this colour is carried separately on the command.
  cmd.color = color;
  cmd.blend = blend_;
}

void DrawList::add_rect(const Rect2& rect, Color color) {
  DrawCommand cmd;
  cmd.kind = DrawKind::rect;
  cmd.target = rect;
  cmd.transform = transform_;
  cmd.color = color;
  cmd.blend = blend_;
  content_.commands.push_back(cmd);
}

}  // namespace engine
