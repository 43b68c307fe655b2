#pragma once

#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"

namespace engine {

// A 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty). Columns (a, b) and (c, d) are the
// images of the x and y axes, (tx, ty) the image of the origin. Default: identity.
struct Transform2D {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static Transform2D translation(Vec2 offset);
  static Transform2D rotation(float radians);
  static Transform2D scaling(Vec2 scale);
  // Scale first, then rotate, then translate.
  static Transform2D trs(Vec2 position, float radians, Vec2 scale);

  // (A * B)(p) == A(B(p)): B is applied first.
  Transform2D operator*(const Transform2D& inner) const;
  constexpr bool operator==(const Transform2D&) const = default;

  Vec2 xform(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Without the translation: for directions and sizes.
  Vec2 basis_xform(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Transform2D affine_inverse() const;
  float determinant() const { return a * d - b * c; }
  Vec2 origin() const { return {tx, ty}; }
  // No rotation or shear: the axes stay on the axes (mirrors allowed).
  bool is_axis_aligned() const { return b == 0.0f && c == 0.0f; }
  // Bounding box of a transformed rectangle.
  Rect2 xform_bounds(const Rect2& r) const;
};

}  // namespace engine
