/*
 * Point, overlap and growth tests on rectangles whose right and bottom edges are exclusive.
 */
#include "engine/core/rect2.hpp"

namespace engine {

bool Rect2::has_point(Vec2 p) const {
  return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
         p.y < position.y + size.y;
}

// Touching is not overlap: spans 0..10 and 10..20 fail on 10 < 10.
bool Rect2::intersects(const Rect2& o) const {
  return position.x < o.position.x + o.size.x && o.position.x < position.x + size.x &&
         position.y < o.position.y + o.size.y && o.position.y < position.y + size.y;
}

Rect2 Rect2::grow(float by) const {
  return {position.x - by, position.y - by, size.x + 2 * by, size.y + 2 * by};
}

}  // namespace engine
