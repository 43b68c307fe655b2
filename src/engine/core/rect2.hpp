#pragma once

#include "engine/core/vec2.hpp"

namespace engine {

// An axis-aligned rectangle in pixels: position is the top-left corner.
struct Rect2 {
  Vec2 position;
  Vec2 size;

  constexpr Rect2() = default;
  constexpr Rect2(Vec2 pos, Vec2 sz) : position(pos), size(sz) {}
  constexpr Rect2(float x, float y, float w, float h) : position(x, y), size(w, h) {}

  constexpr Vec2 end() const { return position + size; }
  constexpr bool operator==(const Rect2&) const = default;
  // Half-open: the end edges are outside.
  bool has_point(Vec2 p) const;
  bool intersects(const Rect2& o) const;
  Rect2 grow(float by) const;
};

}  // namespace engine
