#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "art/additive_sprite_art.hpp"
#include "art/bolt_quad.hpp"
#include "art/weather_beam.hpp"
#include "engine/core/vec2.hpp"

namespace engine {
class Canvas;
class Texture;
}  // namespace engine

// A Rorurizuz bolt: up to eight 256 px tiles climbing from the ground point to the top of the
// world, straight up or leaning, fading over 10 ticks. The strips of its tiles follow from the
// bolt's position, lean and tick / 3 alone, so every frame of those three ticks shows the same.
class RorurizuzBeamArt final {
 public:
  static constexpr int DRAW_INDEX = -100;
  static constexpr int64_t TICKS = 10;
  static constexpr int MAX_TILES = 8;
  static constexpr float TILE = 256.0f;

  RorurizuzBeamArt();
  ~RorurizuzBeamArt();
  RorurizuzBeamArt(const RorurizuzBeamArt&) = delete;
  RorurizuzBeamArt& operator=(const RorurizuzBeamArt&) = delete;

  // The tiles of a bolt (its `position` and `direction`) at a tick; none outside 0..9.
  static std::vector<BoltQuad> quads(const WeatherBeam& bolt, int64_t tick);
  // Rebuilds the view's list from the bolts, at the ticks of their ages.
  void draw(engine::Canvas& view, std::span<const WeatherBeam> bolts, engine::Vec2 offset);
  void clear();

  const AdditiveSpriteArt& canvases() const { return canvases_; }

 private:
  std::shared_ptr<const engine::Texture> texture_;
  AdditiveSpriteArt canvases_;
};
