#pragma once

#include "engine/core/rect2.hpp"

namespace engine {

class Canvas;

// Margins in pixels, one per side.
struct Margins {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  bool operator==(const Margins&) const = default;
};

// How a control paints a rectangle behind its content, and how far the content keeps from the
// edges. The base style draws nothing: it is the empty style of invisible hit areas. Styles are
// immutable once shared, so many controls can hold the same one.
class StyleBox {
 public:
  StyleBox() = default;
  explicit StyleBox(Margins content) : content_margins_(content) {}
  virtual ~StyleBox() = default;

  virtual void draw(Canvas& canvas, Rect2 rect) const;

  void set_content_margins(Margins m) { content_margins_ = m; }
  const Margins& content_margins() const { return content_margins_; }
  // The rectangle left for content inside `rect`.
  Rect2 content_rect(Rect2 rect) const;
  Vec2 minimum_size() const;

 private:
  Margins content_margins_;
};

}  // namespace engine
