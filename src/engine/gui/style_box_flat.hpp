/*
 * Holds the look of a flat box as plain settings that draw() turns into shapes on each call. The
 * setters store values as given; negative or oversized radii and a corner detail below 1 are
 * corrected only while drawing.
 */
#pragma once

#include <array>

#include "engine/gui/style_box.hpp"
#include "engine/render/color.hpp"

namespace engine {

// A filled rectangle with rounded corners and a border, drawn as polygons.
class StyleBoxFlat final : public StyleBox {
 public:
  // The values index radius_ and run clockwise, the order in which the outline is traced, so they
  // can't be renumbered alone.
  enum Corner { TOP_LEFT = 0, TOP_RIGHT = 1, BOTTOM_RIGHT = 2, BOTTOM_LEFT = 3 };

  StyleBoxFlat() = default;
  explicit StyleBoxFlat(Color fill) : fill_(fill) {}

  void draw(Canvas& canvas, Rect2 rect) const override;

  void set_fill(Color c) { fill_ = c; }
  Color fill() const { return fill_; }
  void set_border_color(Color c) { border_color_ = c; }
  Color border_color() const { return border_color_; }
  // Widths per side: left, top, right, bottom.
  void set_border_width_all(float w) { border_ = {w, w, w, w}; }
  void set_border_widths(Margins widths) { border_ = widths; }
  const Margins& border_widths() const { return border_; }
  void set_corner_radius_all(float r) { radius_ = {r, r, r, r}; }
  void set_corner_radius(Corner corner, float r) { radius_[corner] = r; }
  float corner_radius(Corner corner) const { return radius_[corner]; }
  // Segments per rounded corner.
  void set_corner_detail(int segments) { corner_detail_ = segments; }

 private:
  Color fill_ = Color{0.6f, 0.6f, 0.6f, 1.0f};
  // Visible by default, yet no border shows until a width is set, because the widths start at 0.
  Color border_color_ = Color{0.8f, 0.8f, 0.8f, 1.0f};
  Margins border_;
  std::array<float, 4> radius_{0.0f, 0.0f, 0.0f, 0.0f};
  int corner_detail_ = 8;
};

}  // namespace engine
