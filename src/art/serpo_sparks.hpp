#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art/additive_sprite_art.hpp"
#include "art/serpo_spark.hpp"
#include "art/spark_quad.hpp"
#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"

namespace engine {
class Canvas;
class Texture;
}  // namespace engine
struct MatchEvent;

// The spray of a Serpo shell along every step of its flight: the step is sampled every 8 px
// and, of every six sample points of one shell, three in a row throw up to eight sparks each.
// Aged by the match's spark tick, like the Roza sparks, with a generator of its own.
class SerpoSparks final {
 public:
  static constexpr uint32_t DEFAULT_SEED = 1414;
  static constexpr int64_t quality = 3;
  static constexpr int64_t STRIDE = 8;
  static constexpr int64_t LIFETIME = 16;
  static constexpr double ROW = static_cast<double>(0.615f);
  static constexpr int DRAW_INDEX = 0;

  uint32_t random_state = DEFAULT_SEED;
  int64_t tick = 0;
  std::vector<SerpoSpark> particles;
  std::map<std::string, int64_t> counters;  // sweep key -> 0..5

  void reset(uint64_t seed = DEFAULT_SEED);
  // Ages the sparks; a spark of 16 steps goes.
  void sync(int64_t current);
  // A "serpo_spark_sweep" event: tick, key, first, from, to.
  void accept(const MatchEvent& event);
  void draw(engine::Canvas& view, engine::Vec2 offset);

  // The sweep's sample points every 8 px along its major axis, the minor coordinate one
  // stride ahead, in 16.16 fixed point with 64-bit products.
  static std::vector<engine::Vec2i> samples(engine::Vec2i from, engine::Vec2i to);
  // (16 - age) x 1.6 px, the frame of age / 2 in the Serpo row; empty past age 15.
  static std::optional<SparkQuad> quad(const SerpoSpark& spark);

  const AdditiveSpriteArt& canvases() const { return canvases_; }

 private:
  void emit(engine::Vec2i point, engine::Vec2i from, int64_t birth);

  AdditiveSpriteArt canvases_;
  std::shared_ptr<const engine::Texture> texture_;
  bool fetched_ = false;
};
