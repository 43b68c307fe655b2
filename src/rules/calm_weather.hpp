#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"

struct ActorState;

// One turn of the forecast: the weather kind in force and its extra text (always "").
struct ForecastEntry {
  std::string type;
  std::string extra;
  bool operator==(const ForecastEntry&) const = default;
};

// The weather a match runs with until the full weather model is in place: a calm sky. Every
// period is "wind" at strength 0, no column ever stands, the moon heals nobody and no eclipse
// locks items. It offers the calls and fields the match and the presentation use of a weather
// object, so the match drives it exactly as it will drive the real one.
class CalmWeather final {
 public:
  static constexpr int64_t DISPLAYED = 4;

  std::vector<ForecastEntry> queue;    // the forecast; queue[0] is the weather in force
  std::vector<engine::Dict> columns;   // the columns standing now (never any)
  int64_t wind_force = 0;              // 0..26
  int64_t wind_angle = 0;              // degrees, counter-clockwise from +x on screen
  int64_t period = 2;                  // turns per weather period
  int64_t last_turn = -1;
  engine::Vec2 world;

  // weights: 7 (native order) or 10 (preset order) weather weights; seed: the match seed.
  ForecastEntry setup(const std::vector<int64_t>& weights, engine::Vec2 world_size, uint64_t seed);
  // Moves the weather to turn index `turn` (0 for the first turn); returns queue[0].
  ForecastEntry advance_turn(int64_t turn);
  // (cos a, -sin a) * wind_force in 32-bit floats.
  engine::Vec2 wind_vector() const;
  // Hit points the moon gives the actor now (none in a calm sky).
  int64_t moon_heal(ActorState& actor) const;
  void eclipse_reset(std::vector<ActorState>& actors) const;
  // The forecast as event payload: a list of {type, extra} dicts.
  engine::List queue_copy() const;

 private:
  void fill_forecast();
};
