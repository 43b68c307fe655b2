#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "art/ribbon.hpp"

namespace engine {
class Canvas;
class Texture;
}  // namespace engine
struct ShellState;

// Rorero's water ribbon behind shots 1 and 2: up to 15 quads along the trail, fading by rank,
// the texture column scrolling with the flight steps. Shot 2 carries its own sides and goes as
// one triangle list; shot 1's sides follow its trail and each quad is a polygon of its own.
class ClassicProjectileArt {
 public:
  static constexpr float HALF_WIDTH = 16.0f;

  ClassicProjectileArt();
  // The picture it loads, for a prefetch ahead of it.
  static std::filesystem::path picture();

  static std::vector<ribbon::Quad> water_segments(const ShellState& shell);
  static ribbon::Triangles triangle_data(const ShellState& shell);
  void draw_water(engine::Canvas& view, const ShellState& shell, engine::Vec2 offset) const;

  const engine::Texture* texture() const { return water_.get(); }

 private:
  std::shared_ptr<const engine::Texture> water_;
};
