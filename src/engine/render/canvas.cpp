/*
 * Turns drawing calls made in a node's local space into commands at the end of the frame's buffer.
 * Filled rectangles and texture regions go through push, while strokes, polygons and triangles
 * become vertices through add_geometry. Both paths finish in decorate, which stamps the transform,
 * tint, node id and clip currently held by the canvas. Text becomes a cached texture and is then
 * drawn like any other. begin_node must run before a node draws, because it replaces the state
 * left by the previous node.
 */
#include "engine/render/canvas.hpp"

#include <algorithm>

#include "engine/render/fonts.hpp"
#include "engine/render/geometry.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/node.hpp"

namespace engine {

// Takes the larger start and the smaller end on each axis. Spans 0..10 and 20..30 give a start of
// 20 and an end of 10, and the resulting size of -10 is raised to 0.
Rect2 clip_intersection(const Rect2& a, const Rect2& b) {
  const Vec2 lo{std::max(a.position.x, b.position.x), std::max(a.position.y, b.position.y)};
  const Vec2 hi{std::min(a.end().x, b.end().x), std::min(a.end().y, b.end().y)};
  return {lo, {std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)}};
}

Canvas::Canvas(CommandBuffer& frame, TextCache& text) : frame_(frame), text_(text) {}

void Canvas::begin_node(Node& node, const Transform2D& node_global, Color modulate,
                        const std::optional<Rect2>& clip) {
  base_clip_ = clip;
  node_ = node.instance_id();
  node_ptr_ = &node;
  node_global_ = node_global;
  draw_transform_ = {};
  modulate_ = modulate;
  // A clip pushed but not popped in the previous callback would otherwise cut this node's drawing.
  clips_.clear();
}

void Canvas::push_clip(const Rect2& local) {
  // The bounds are fixed with the transform in force now, so a later set_draw_transform does not
  // move a clip already pushed.
  Rect2 r = full_transform().xform_bounds(local);
  // Each entry already includes everything beneath it, the inherited clip too, so decorate needs
  // to read only the top one.
  if (!clips_.empty()) {
    r = clip_intersection(r, clips_.back());
  } else if (base_clip_) {
    r = clip_intersection(r, *base_clip_);
  }
  clips_.push_back(r);
}

void Canvas::pop_clip() {
  // An extra pop does nothing. The inherited clip is kept outside the stack, so a callback cannot
  // remove it.
  if (!clips_.empty()) {
    clips_.pop_back();
  }
}

void Canvas::decorate(DrawCommand& cmd) const {
  cmd.transform = full_transform();
  cmd.color = cmd.color * modulate_;
  cmd.node = node_;
  if (!clips_.empty()) {
    cmd.clipped = true;
    cmd.clip = clips_.back();
  } else if (base_clip_) {
    cmd.clipped = true;
    cmd.clip = *base_clip_;
  }
}

void Canvas::push(DrawCommand cmd) {
  decorate(cmd);
  frame_.commands.push_back(cmd);
}

void Canvas::add_geometry(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
  if (vertices.size() < 3) {
    return;
  }
  // The reference points into frame_.commands and holds only until the next command is appended.
  // The command's colour starts white, so decorate leaves just the tint there and the vertices
  // keep their own colours.
  DrawCommand& cmd = frame_.add_triangles(vertices.data(), vertices.size(), indices.data(), indices.size());
  cmd.texture = texture != nullptr ? texture->id() : 0;
  decorate(cmd);
}

void Canvas::draw_rect(const Rect2& rect, Color color, bool filled, float width) {
  if (!filled) {
    const Vec2 lo = rect.position;
    const Vec2 hi = rect.end();
    const Vec2 ring[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    draw_polyline(ring, color, width, true);
    return;
  }
  DrawCommand cmd;
  cmd.kind = DrawKind::rect;
  cmd.target = rect;
  cmd.color = color;
  push(cmd);
}

void Canvas::draw_box(const Rect2& rect, const BoxStyle& style) {
  const bool rounded = style.corner_radius > 0.0f;
  if (style.fill.a > 0.0f) {
    if (rounded) {
      draw_polygon(geometry::rounded_rect(rect, style.corner_radius, style.corner_detail), style.fill);
    } else {
      draw_rect(rect, style.fill);
    }
  }
  // The border comes after the fill so that it covers the fill's edge.
  if (style.border_width > 0.0f && style.border.a > 0.0f) {
    // The stroke's path is moved inward by half its width, and the radius shrinks with it. A
    // border of 4 on a radius of 10 follows the rectangle grown by -2 with a radius of 8.
    const float half = style.border_width * 0.5f;
    const Rect2 mid = rect.grow(-half);
    const float radius = std::max(0.0f, style.corner_radius - half);
    draw_polyline(geometry::rounded_rect(mid, radius, rounded ? style.corner_detail : 0), style.border,
                  style.border_width, true);
  }
}

void Canvas::draw_line(Vec2 from, Vec2 to, Color color, float width, bool antialiased) {
  const Vec2 pts[2] = {from, to};
  draw_polyline(pts, color, width, false, antialiased);
}

void Canvas::draw_polyline(std::span<const Vec2> points, Color color, float width, bool closed, bool antialiased) {
  std::vector<Vertex> v;
  std::vector<int> idx;
  geometry::stroke(points, width, closed, color, antialiased, v, idx);
  add_geometry(nullptr, v, idx);
}

void Canvas::draw_polygon(std::span<const Vec2> points, Color color) {
  std::vector<Vertex> v;
  v.reserve(points.size());
  for (const Vec2& p : points) {
    v.push_back({p, {}, color});
  }
  add_geometry(nullptr, v, geometry::triangulate(points));
}

void Canvas::draw_polygon(std::span<const Vec2> points, std::span<const Color> colors) {
  std::vector<Vertex> v;
  v.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    // Points beyond the end of `colors` are white, and surplus colours are ignored.
    v.push_back({points[i], {}, i < colors.size() ? colors[i] : WHITE});
  }
  add_geometry(nullptr, v, geometry::triangulate(points));
}

void Canvas::draw_circle(Vec2 center, float radius, Color color) {
  if (radius <= 0.0f) {
    return;
  }
  draw_polygon(geometry::circle(center, radius), color);
}

void Canvas::draw_texture(const Texture& texture, Vec2 position, Color modulate) {
  draw_texture_region(texture, {position, texture.size()}, {{0.0f, 0.0f}, texture.size()}, modulate);
}

void Canvas::draw_texture_rect(const Texture& texture, const Rect2& target, Color modulate) {
  draw_texture_region(texture, target, {{0.0f, 0.0f}, texture.size()}, modulate);
}

void Canvas::draw_texture_region(const Texture& texture, const Rect2& target, const Rect2& source, Color modulate) {
  DrawCommand cmd;
  cmd.kind = DrawKind::rect;
  cmd.texture = texture.id();
  cmd.source = source;
  cmd.target = target;
  cmd.color = modulate;
  push(cmd);
}

void Canvas::draw_triangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  add_geometry(texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()});
}

// Five vertices give the triangles 0 1 2, 2 1 3 and 2 3 4. With fewer than three the loop makes no
// indices and add_geometry drops the call.
void Canvas::draw_triangle_strip(const Texture* texture, std::span<const Vertex> vertices) {
  std::vector<int> idx;
  for (int i = 0; i + 2 < static_cast<int>(vertices.size()); ++i) {
    // Alternate the order so every triangle keeps the strip's winding.
    if (i % 2 == 0) {
      idx.insert(idx.end(), {i, i + 1, i + 2});
    } else {
      idx.insert(idx.end(), {i + 1, i, i + 2});
    }
  }
  add_geometry(texture, {vertices.begin(), vertices.end()}, idx);
}

namespace {

// The outline width keeps a string and its outline apart in the cache. Colour is not part of the
// key, since the tint is applied when drawing.
std::string text_key(const Font& font, int outline, std::string_view utf8) {
  std::string key = font.cache_key();
  key += '|';
  key += std::to_string(outline);
  key += '|';
  key += utf8;
  return key;
}

// The callback refers to the caller's font and text without copying them, so it must not be run
// after the draw call that made it has returned. The image is copied out because the font's own
// cache shares it as const.
TextCache::Render text_render(const Font& font, int outline, std::string_view utf8) {
  return [&font, outline, utf8]() -> std::optional<Image> {
    const std::shared_ptr<const Image> image = font.render(utf8, outline);
    if (image == nullptr) {
      return std::nullopt;
    }
    return *image;
  };
}

}  // namespace

void Canvas::draw_string(const Font& font, Vec2 position, std::string_view utf8, Color color) {
  if (utf8.empty()) {
    return;
  }
  // The image starts at the font's ascent above the baseline: a baseline at y 100 with an ascent
  // of 20 puts the top at 80.
  const Vec2 top_left{position.x, position.y - static_cast<float>(font.ascent())};
  draw_cached_image(text_key(font, 0, utf8), text_render(font, 0, utf8), top_left, color);
}

void Canvas::draw_string_outline(const Font& font, Vec2 position, std::string_view utf8, int outline, Color color) {
  if (utf8.empty() || outline <= 0) {
    return;
  }
  // The outlined image has a margin of `outline` pixels on each side. Shifting by it puts the
  // glyphs exactly over those of draw_string: with an outline of 2, a top of 80 becomes 78.
  const float grow = static_cast<float>(outline);
  const Vec2 top_left{position.x - grow, position.y - static_cast<float>(font.ascent()) - grow};
  draw_cached_image(text_key(font, outline, utf8), text_render(font, outline, utf8), top_left, color);
}

void Canvas::draw_cached_image(const std::string& key, const TextCache::Render& render, Vec2 position, Color color) {
  const Texture* texture = text_.get(key, render);
  if (texture != nullptr) {
    draw_texture(*texture, position, color);
  }
}

}  // namespace engine
