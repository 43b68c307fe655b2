#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/rect2.hpp"
#include "engine/core/transform2d.hpp"
#include "engine/core/vec2.hpp"
#include "engine/render/color.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/render/text_cache.hpp"

namespace engine {

class Font;
class Node;
class Texture;

// The overlap of two canvas rectangles (empty, not negative, when they miss).
Rect2 clip_intersection(const Rect2& a, const Rect2& b);

// A box: fill, border inside the rectangle, rounded corners.
struct BoxStyle {
  Color fill = TRANSPARENT;
  Color border = TRANSPARENT;
  float border_width = 0.0f;
  float corner_radius = 0.0f;
  int corner_detail = 8;  // segments per rounded corner
};

// What a node draws with inside its draw callback. Every call is in the node's local space: the
// node's global transform times the draw transform set here (identity at the start of each
// callback); colours are modulated by the node's inherited tint. Commands go to the frame in
// call order; the scene tree places retained lists and children after them.
class Canvas final {
 public:
  Canvas(CommandBuffer& frame, TextCache& text);

  // Scene tree side: start drawing for a node.
  // `clip`: the clip the node inherits, in canvas pixels.
  void begin_node(Node& node, const Transform2D& node_global, Color modulate,
                  const std::optional<Rect2>& clip = std::nullopt);
  // The node whose draw callback the canvas serves, so that code handed only the canvas can
  // hang retained lists under it; null before the scene tree begins any node.
  Node* node() const { return node_ptr_; }

  void set_draw_transform(const Transform2D& transform) { draw_transform_ = transform; }
  const Transform2D& draw_transform() const { return draw_transform_; }
  Transform2D full_transform() const { return node_global_ * draw_transform_; }
  Color modulate() const { return modulate_; }

  // Clip rectangles: the axis-aligned bounds of `local` on the canvas, intersected with the
  // enclosing clip (and the node's inherited one). Popped automatically at the end of the callback.
  void push_clip(const Rect2& local);
  void pop_clip();

  void draw_rect(const Rect2& rect, Color color, bool filled = true, float width = 1.0f);
  void draw_box(const Rect2& rect, const BoxStyle& style);
  void draw_line(Vec2 from, Vec2 to, Color color, float width = 1.0f, bool antialiased = false);
  void draw_polyline(std::span<const Vec2> points, Color color, float width = 1.0f, bool closed = false,
                     bool antialiased = false);
  // A simple polygon (convex or not, either winding).
  void draw_polygon(std::span<const Vec2> points, Color color);
  void draw_polygon(std::span<const Vec2> points, std::span<const Color> colors);
  void draw_circle(Vec2 center, float radius, Color color);

  void draw_texture(const Texture& texture, Vec2 position, Color modulate = WHITE);
  void draw_texture_rect(const Texture& texture, const Rect2& target, Color modulate = WHITE);
  // `source` in texels; any part of the texture stretched into `target`.
  void draw_texture_region(const Texture& texture, const Rect2& target, const Rect2& source,
                           Color modulate = WHITE);
  // Null texture: flat per-vertex colours. No indices: the vertices three by three. Texture
  // coordinates are clamped to 0..1: textures do not repeat.
  void draw_triangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices = {});
  void draw_triangle_strip(const Texture* texture, std::span<const Vertex> vertices);

  // Text from a font: `position` is the left end of the baseline. The rendered string is cached
  // white and tinted by `color`.
  void draw_string(const Font& font, Vec2 position, std::string_view utf8, Color color);
  // The outline ring of the same string, `outline` pixels thick, drawn first by callers that
  // want outlined text.
  void draw_string_outline(const Font& font, Vec2 position, std::string_view utf8, int outline, Color color);
  // What draw_string builds on: a cached image by key, top-left at `position`.
  void draw_cached_image(const std::string& key, const TextCache::Render& render, Vec2 position, Color color);

 private:
  void decorate(DrawCommand& cmd) const;
  void push(DrawCommand cmd);
  void add_geometry(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices);

  CommandBuffer& frame_;
  TextCache& text_;
  uint64_t node_ = 0;
  Node* node_ptr_ = nullptr;
  Transform2D node_global_;
  Transform2D draw_transform_;
  Color modulate_ = WHITE;
  std::optional<Rect2> base_clip_;
  std::vector<Rect2> clips_;
};

}  // namespace engine
