/*
 * A small value type whose operators work component by component and return new vectors, except
 * the compound assignments, which change the left side. Only the operators and constructors are
 * constexpr; the measuring methods are run-time calls.
 */
#pragma once

#include <cmath>

namespace engine {

// A 2D vector of 32-bit floats: positions and velocities in pixels.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact float comparison without a tolerance, so two results that differ by rounding compare
  // unequal.
  constexpr bool operator==(const Vec2&) const = default;

  float length() const;
  // Skips the square root; compare it with a squared limit, e.g. (3, 4) gives 25 against a radius
  // of 5 * 5.
  float length_squared() const { return x * x + y * y; }
  float distance_to(Vec2 o) const { return (o - *this).length(); }
  float dot(Vec2 o) const { return x * o.x + y * o.y; }
  // Angle of the vector in radians, atan2(y, x).
  float angle() const;
  Vec2 normalized() const;
  Vec2 rotated(float radians) const;
};

}  // namespace engine
