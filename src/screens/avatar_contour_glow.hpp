#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/image.hpp"
#include "engine/core/rect2.hpp"
#include "engine/core/value.hpp"
#include "engine/render/color.hpp"

namespace engine {
class Texture;
}

// A soft gold glow around the gold-coloured pixels of an avatar layer's frame: a chamfer
// distance field from those pixels, faded by a Gaussian of the distance, cropped to what shows.
// Built once per identity, region and profile for the program's life. Main thread only.
class AvatarContourGlow final {
 public:
  static constexpr int64_t RADIUS_DEFAULT = 12;
  static constexpr int64_t RADIUS_MAX = 24;
  static constexpr double SIGMA_DEFAULT = 3.25;
  static constexpr double STRENGTH_DEFAULT = 0.65;
  static constexpr int64_t SEEDS_MIN = 32;
  static constexpr float DIAGONAL = 1.414214f;
  static constexpr engine::Color GLOW{1.0f, 0.97f, 0.74f, 1.0f};

  // A glow profile: the part of the frame (in the unit square) whose pixels may seed, and the
  // radius in pixels, the Gaussian's sigma and the peak alpha.
  struct Profile {
    engine::Rect2 uv_region{0.0f, 0.0f, 1.0f, 1.0f};
    int64_t radius = RADIUS_DEFAULT;
    double sigma = SIGMA_DEFAULT;
    double strength = STRENGTH_DEFAULT;
  };
  // The glow's picture (also kept as an image), where its top-left lies relative to the frame's,
  // its size in frame pixels, and how many pixels seeded it.
  struct Glow {
    const engine::Texture* paint = nullptr;
    const engine::Image* image = nullptr;
    engine::Rect2 source;
    engine::Vec2 pixel_offset;
    engine::Vec2 pixel_size;
    int64_t seed_count = 0;
  };

  // `radius` by its whole part 1..24, `sigma` in (0, radius], `strength` in (0, 1], `uv_region`
  // a rectangle when given; missing values take their defaults.
  static std::optional<Profile> profile(const engine::Value& value);
  // Whether a pixel (channels 0..1) is gold enough to seed the glow.
  static bool gold(float r, float g, float b, float a);
  static std::optional<Glow> build(const engine::Texture& texture, const engine::Rect2& region,
                                   const engine::Value& profile, const std::string& identity);
};
