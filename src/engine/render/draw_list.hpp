#pragma once

#include <cstdint>
#include <span>

#include "engine/core/rect2.hpp"
#include "engine/core/transform2d.hpp"
#include "engine/render/color.hpp"
#include "engine/render/command_buffer.hpp"

namespace engine {

class Node;
class Texture;

// A retained list of draw commands hung under a view node. It keeps its commands from frame to
// frame until cleared, follows the view's placement, tint and visibility, and is drawn after
// everything the view draws itself (and before the view's children), lists in ascending draw
// index. The view's own draw transform does not apply: a list's commands are placed by the
// list's own transform in the view's local space. Owned by whoever made it; textures drawn into
// it stay owned by the caller (a freed texture is skipped).
class DrawList final {
 public:
  explicit DrawList(BlendMode blend = BlendMode::mix);
  ~DrawList();
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  // Never reused, like node ids.
  uint64_t id() const { return id_; }

  // Hangs the list under `view` (moving it from a previous view); the commands are kept.
  void attach(Node& view);
  void detach();
  // Instance id of the view it was attached to, 0 when never attached or detached.
  uint64_t view_id() const { return view_id_; }
  // False once the view has been freed: the list is then drawn nowhere.
  bool is_view_alive() const { return view_ != nullptr; }
  Node* view() const { return view_; }

  // Empties the commands; index, blend, transform reset and attachment are kept.
  void clear();
  void set_draw_index(int index) { draw_index_ = index; }
  int draw_index() const { return draw_index_; }
  void set_blend(BlendMode blend) { blend_ = blend; }
  BlendMode blend() const { return blend_; }

  // Placement of the following commands in the view's local space (identity after clear).
  void set_transform(const Transform2D& transform) { transform_ = transform; }
  const Transform2D& current_transform() const { return transform_; }

  // Source in texels; target in the list's current space.
  void add_texture_region(const Texture& texture, const Rect2& target, const Rect2& source,
                          Color color = WHITE);
  void add_texture_rect(const Texture& texture, const Rect2& target, Color color = WHITE);
  // Null texture: flat per-vertex colours. No indices: the vertices three by three.
  void add_triangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices = {}, Color color = WHITE);
  void add_rect(const Rect2& rect, Color color);

  size_t command_count() const { return content_.commands.size(); }
  bool empty() const { return content_.commands.empty(); }
  const CommandBuffer& content() const { return content_; }

 private:
  friend class Node;
  uint64_t id_;
  Node* view_ = nullptr;
  uint64_t view_id_ = 0;
  CommandBuffer content_;
  Transform2D transform_;
  BlendMode blend_;
  int draw_index_ = 0;
};

}  // namespace engine
