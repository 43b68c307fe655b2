/*
 * Builds, combines and inverts 2D affine transforms held as two axis columns and an offset.
 */
#include "engine/core/transform2d.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Transform2D Transform2D::translation(Vec2 offset) { return {1.0f, 0.0f, 0.0f, 1.0f, offset.x, offset.y}; }

Transform2D Transform2D::rotation(float radians) {
  const float cs = std::cos(radians);
  const float sn = std::sin(radians);
  // A quarter turn sends (1, 0) to (0, 1), which is clockwise where y points down.
  return {cs, sn, -sn, cs, 0.0f, 0.0f};
}

Transform2D Transform2D::scaling(Vec2 scale) { return {scale.x, 0.0f, 0.0f, scale.y, 0.0f, 0.0f}; }

Transform2D Transform2D::trs(Vec2 position, float radians, Vec2 scale) {
  return translation(position) * rotation(radians) * scaling(scale);
}

Transform2D Transform2D::operator*(const Transform2D& o) const {
  // The inner columns go through this basis alone; only the inner offset also gains this
  // translation.
  return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
          b * o.c + d * o.d,         a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Transform2D Transform2D::affine_inverse() const {
  const float det = determinant();
  // A transform that flattens the plane has no inverse; the identity is returned instead of
  // dividing by zero.
  if (det == 0.0f) {
    return {};
  }
  const float inv = 1.0f / det;
  const Transform2D r{d * inv, -b * inv, -c * inv, a * inv, 0.0f, 0.0f};
  // The offset must be undone in inverted axes: for scale 2 and offset 10 it becomes -5, so 3 goes
  // to 16 and back to 3.
  const Vec2 t = r.basis_xform({-tx, -ty});
  return {r.a, r.b, r.c, r.d, t.x, t.y};
}

Rect2 Transform2D::xform_bounds(const Rect2& r) const {
  const Vec2 p[4] = {xform(r.position), xform({r.end().x, r.position.y}), xform(r.end()),
                     xform({r.position.x, r.end().y})};
  Vec2 lo = p[0];
  Vec2 hi = p[0];
  // Rotation or a mirror can make any corner the extreme, so all four are compared.
  for (const Vec2& q : p) {
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  return {lo, hi - lo};
}

}  // namespace engine
