#pragma once

#include <cstdint>

namespace engine {

// A colour with straight (not premultiplied) alpha, channels 0..1.
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  static constexpr Color hex(uint32_t rrggbb, float alpha = 1.0f) {
    return {static_cast<float>((rrggbb >> 16) & 0xff) / 255.0f,
            static_cast<float>((rrggbb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rrggbb & 0xff) / 255.0f, alpha};
  }
  static constexpr Color rgba8(int r8, int g8, int b8, int a8 = 255) {
    return {static_cast<float>(r8) / 255.0f, static_cast<float>(g8) / 255.0f,
            static_cast<float>(b8) / 255.0f, static_cast<float>(a8) / 255.0f};
  }

  constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
  // Each channel moved `amount` of the way toward 1; alpha kept.
  constexpr Color lightened(float amount) const {
    return {r + (1.0f - r) * amount, g + (1.0f - g) * amount, b + (1.0f - b) * amount, a};
  }
  // Component-wise product: how modulation combines.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color TRANSPARENT{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
