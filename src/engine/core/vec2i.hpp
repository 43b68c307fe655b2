#pragma once

#include <cstdint>

namespace engine {

// A 2D vector of 32-bit signed integers: fixed-point positions and velocities,
// and whole-pixel sizes. Sums and differences wrap at 32 bits.
struct Vec2i {
  int32_t x = 0;
  int32_t y = 0;

  constexpr Vec2i() = default;
  constexpr Vec2i(int32_t x_, int32_t y_) : x(x_), y(y_) {}

  static constexpr int32_t wrap_add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
  }
  static constexpr int32_t wrap_sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
  }

  constexpr Vec2i operator+(Vec2i o) const { return {wrap_add(x, o.x), wrap_add(y, o.y)}; }
  constexpr Vec2i operator-(Vec2i o) const { return {wrap_sub(x, o.x), wrap_sub(y, o.y)}; }
  constexpr Vec2i& operator+=(Vec2i o) { *this = *this + o; return *this; }
  constexpr Vec2i& operator-=(Vec2i o) { *this = *this - o; return *this; }
  constexpr bool operator==(const Vec2i&) const = default;
};

}  // namespace engine
