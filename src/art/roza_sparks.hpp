#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "art/additive_sprite_art.hpp"
#include "art/roza_spark.hpp"
#include "engine/core/vec2.hpp"

namespace engine {
class Canvas;
class Texture;
}  // namespace engine
struct MatchEvent;

// The force and electric sparks of Roza shells: each sample point of a shell's contact walk
// may throw one of each, decided by the generator's next values. Aged by the match's spark
// tick, never by frame time, so the same events give the same sparks at any frame rate.
class RozaSparks final {
 public:
  static constexpr uint32_t DEFAULT_SEED = 4242;
  static constexpr int64_t quality = 3;
  static constexpr int DRAW_INDEX = -150;

  uint32_t random_state = DEFAULT_SEED;
  int64_t tick = 0;                 // the spark tick the particles were last aged to
  std::vector<RozaSpark> particles;

  // Drops every spark, reseeds and empties the lists.
  void reset(uint64_t seed = DEFAULT_SEED);
  // Ages the sparks to the current spark tick; a spark past 15 steps goes.
  void sync(int64_t current);
  // A "roza_spark_samples" event: groups of x, y, force, electric.
  void accept(const MatchEvent& event);
  // Force sparks, then electric ones, into the view's list (draw index -150).
  void draw(engine::Canvas& view, engine::Vec2 offset);

  static bool force_passes(int64_t force, int64_t level, int64_t roll) { return roll % 400 < level * force; }
  static bool electric_passes(int64_t level, int64_t roll) { return roll % 100 < level; }

  const AdditiveSpriteArt& canvases() const { return canvases_; }

 private:
  void spawn(const char* kind, int64_t x, int64_t y, int64_t birth);

  AdditiveSpriteArt canvases_;
  std::shared_ptr<const engine::Texture> texture_;
  bool fetched_ = false;
};
