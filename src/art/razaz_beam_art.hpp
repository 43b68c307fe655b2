#pragma once

#include <memory>
#include <span>
#include <vector>

#include "art/additive_sprite_art.hpp"
#include "art/weather_beam.hpp"
#include "engine/core/vec2.hpp"
#include "engine/render/color.hpp"

namespace engine {
class Canvas;
class Texture;
}  // namespace engine

// The laser of an Orvath strike: an outer coloured layer that widens and fades and a white core
// that narrows, over 20 ticks, all beams of a frame in one additive triangle array.
class RazazBeamArt final {
 public:
  static constexpr int DRAW_INDEX = -100;
  static constexpr int64_t LAST_TICK = 19;

  struct TriangleData {
    std::vector<engine::Vec2> points;
    std::vector<engine::Vec2> uv;
    std::vector<engine::Color> colors;
    std::vector<int> indices;
  };

  RazazBeamArt();
  ~RazazBeamArt();
  RazazBeamArt(const RazazBeamArt&) = delete;
  RazazBeamArt& operator=(const RazazBeamArt&) = delete;

  // The triangles of every beam whose tick (its own, else the age's x 20) is 0..19.
  static TriangleData triangle_data(std::span<const WeatherBeam> beams, engine::Vec2 offset = {});
  // Rebuilds the view's list from the beams.
  void draw(engine::Canvas& view, std::span<const WeatherBeam> beams, engine::Vec2 offset = {});
  void clear();

  const AdditiveSpriteArt& canvases() const { return canvases_; }

 private:
  std::shared_ptr<const engine::Texture> texture_;
  AdditiveSpriteArt canvases_;
};
