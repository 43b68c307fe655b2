#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "art/ribbon.hpp"

namespace engine {
class Canvas;
class Texture;
}  // namespace engine
struct ShellState;

// The laser ribbon of Roza's shots 1 and 2 along the newest 16 trail points: cyan, or magenta
// for the first strand of shot 2, fading by rank, its texture column scrolling with the flight
// steps (phases 8 to 15 for shot 2). ZOraz's children borrow its geometry.
class RozaProjectileArt {
 public:
  static constexpr size_t HISTORY = 16;
  static constexpr float HALF_WIDTH = 8.0f;

  RozaProjectileArt();

  static std::vector<ribbon::Quad> segments(const ShellState& shell, int64_t weapon);
  static ribbon::Triangles triangle_data(const ShellState& shell, int64_t weapon);
  // One triangle list in the view's own drawing, moved by `offset`.
  void draw(engine::Canvas& view, const ShellState& shell, int64_t weapon, engine::Vec2 offset) const;

  const engine::Texture* texture() const { return laser_.get(); }
  // The packaged laser strip, filtered as the view filters.
  static std::unique_ptr<engine::Texture> load_laser();

 private:
  std::unique_ptr<engine::Texture> laser_;
};
