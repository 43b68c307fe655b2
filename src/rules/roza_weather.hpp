#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/vec2.hpp"
#include "rules/forecast_entry.hpp"
#include "rules/weather.hpp"
#include "rules/weather_column.hpp"

struct ActorState;

// The weather every match runs: a shuffled calendar of eight periods built from the weights,
// a wind that jumps at "wind" periods and wobbles every turn, and columns placed from a table
// of random values drawn at setup. Everything follows from the match seed through two 32-bit
// generators of its own (a linear congruential one and a copy of the C runtime's rand), so a
// replay or a copy made for prediction sees the same weather.
class RozaWeather final : public Weather {
 public:
  static constexpr uint64_t MASK32 = 4294967295u;
  static constexpr int64_t TABLE_SIZE = 1024;
  static constexpr int64_t TABLE_MASK = 1023;
  static constexpr int64_t CALENDAR_SIZE = 8;

  std::vector<int64_t> calendar;        // the kind number of each of the eight periods
  int64_t next_wind_force = 0;          // strength at the next "wind" period start
  int64_t next_wind_delta = 0;          // turn of the heading then, degrees
  std::vector<int64_t> random_table;    // 1024 outputs of lcg drawn at setup
  int64_t random_cursor = 0;
  uint64_t native_seed = 0;             // lcg state
  uint64_t crt_seed = 0;                // crt_rand state

  // preset: 7 weights in native order or 10 in preset order; seed: the match seed (its low
  // 32 bits are used). Draws exactly 1090 values of lcg. Returns queue[0].
  ForecastEntry setup(const std::vector<int64_t>& preset, engine::Vec2 world_size, uint64_t seed);
  // Moves the weather to turn index `turn` (0 for the first turn of the match); the same
  // index twice changes nothing. Returns queue[0].
  ForecastEntry advance_turn(int64_t turn);
  // Places a column, or merges it into a column of the same kind within 5 px of its span.
  // Nothing for a kind that makes no column.
  std::optional<WeatherColumn> add_column(std::string_view type, double x, double scale,
                                          std::string_view extra = "");
  // Heals the actor under "protection"; the hit points gained.
  int64_t moon_heal(ActorState& actor) const;
  // Under "ignorance", drops a Dual or Dual+ still recorded as a turn item.
  void eclipse_reset(std::vector<ActorState>& actors) const;
  // An independent weather with the same state; its generators continue from the same states.
  RozaWeather copy() const { return *this; }

  // The generators: lcg gives a full unsigned 32-bit value, crt_rand 0..32767.
  int64_t lcg();
  int64_t crt_rand();

  bool operator==(const RozaWeather&) const = default;

 private:
  void build_weights(const std::vector<int64_t>& preset);
  void build_calendar();
  void build_forecast(int64_t turn);
  void start_period(const ForecastEntry& entry);
  void place_column(const std::string& type);
  void draw_next_wind();
};
