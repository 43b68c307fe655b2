/*
 * Holds the Vec2 operations that need a square root or trigonometry.
 */
#include "engine/core/vec2.hpp"

namespace engine {

float Vec2::length() const { return std::sqrt(x * x + y * y); }

float Vec2::angle() const { return std::atan2(y, x); }

Vec2 Vec2::normalized() const {
  const float len = length();
  // A zero vector has no direction; returning zero avoids dividing by 0 and spreading NaN.
  if (len == 0.0f) return {};
  return {x / len, y / len};
}

// Both results use the original x and y: (1, 0) turned by pi/2 gives about (0, 1).
Vec2 Vec2::rotated(float radians) const {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {x * c - y * s, x * s + y * c};
}

}  // namespace engine
