/*
 * Derives the content rectangle and the smallest size from the margins; a rectangle smaller than
 * its margins yields a size of 0 rather than a negative one.
 */
#include "engine/gui/style_box.hpp"

#include <algorithm>

namespace engine {

void StyleBox::draw(Canvas&, Rect2) const {}

Rect2 StyleBox::content_rect(Rect2 rect) const {
  const Margins& m = content_margins_;
  const float w = std::max(0.0f, rect.size.x - m.left - m.right);
  const float h = std::max(0.0f, rect.size.y - m.top - m.bottom);
  return Rect2(rect.position.x + m.left, rect.position.y + m.top, w, h);
}

Vec2 StyleBox::minimum_size() const {
  return {content_margins_.left + content_margins_.right, content_margins_.top + content_margins_.bottom};
}

}  // namespace engine
