#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/forecast_entry.hpp"
#include "rules/orvath.hpp"
#include "rules/weather_column.hpp"

// What every weather object of a match shares: the kinds, the forecast, the columns standing
// now with their spans, the wind and the Orvath record. RozaWeather adds the calendar and the
// generators that move it from turn to turn.
class Weather {
 public:
  // The kinds of the room's ten-value weight presets, in preset order.
  static constexpr std::array<std::string_view, 10> TYPES = {
      "force", "tornado", "electricity", "wind", "weakness", "protection", "ignorance", "orvath", "mirror", "random"};
  // The kinds the weather produces; the index is the kind number of the calendar.
  static constexpr std::array<std::string_view, 7> NATIVE_TYPES = {
      "force", "tornado", "electricity", "wind", "orvath", "protection", "ignorance"};
  // For each native kind, its index in a ten-value preset.
  static constexpr std::array<int64_t, 7> LEGACY_INDICES = {0, 1, 2, 3, 7, 5, 6};
  static constexpr int64_t DISPLAYED = 4;
  static constexpr std::array<int64_t, 8> WIND_OSCILLATION = {-1, 0, 1, 0, 1, 0, -1, 0};
  static constexpr double OUTER_MARGIN = 10.0;
  // The classic lightning at the impact of an electric shell.
  static constexpr double RORURIZUZ_RADIUS = 10.0;
  static constexpr double RORURIZUZ_SHOCK_RADIUS = 30.0;
  static constexpr int64_t RORURIZUZ_SHOCK_DAMAGE = 30;

  engine::Vec2 world;                       // world size, px
  std::vector<int64_t> weights;             // per native kind, native order
  std::vector<ForecastEntry> queue;         // the forecast; queue[0] is the weather in force
  std::vector<WeatherColumn> columns;       // the columns standing now
  int64_t next_id = 0;                      // id of the next new column
  int64_t wind_force = 0;                   // 0..26 after every turn start
  int64_t wind_angle = 0;                   // degrees counter-clockwise from +x on screen, 0..360
  int64_t period = 2;                       // turns per weather period
  int64_t last_turn = -1;                   // turn index of the last advance_turn
  // Per column kind, up to eight [lo, hi] ranges in px where a column may stand; filled by
  // the match before setup, empty on procedural ground.
  std::map<std::string, std::vector<engine::Vec2i>, std::less<>> spawn_ranges;
  Orvath orvath;
  bool is_native = true;

  // (cos a, -sin a) x wind_force in 32-bit floats: a heading of 90 blows toward the top.
  engine::Vec2 wind_vector() const;
  // Half-width of the span that acts on shells: quot(native_width, 4).
  static double inner_half(const WeatherColumn& column) { return static_cast<double>(column.native_width / 4); }
  // Strictly inside x +- inner_half, at any height. Inline: every shell asks it on every tick.
  static bool inside_inner(const WeatherColumn& column, engine::Vec2 point) {
    const double half = inner_half(column);
    const double x = static_cast<double>(column.x);
    return x - half < point.x && point.x < x + half;
  }
  static double outer_half(const WeatherColumn& column);
  // Within x +- outer_half (bounds included) and 10 px above the top to 10 px below the bottom.
  bool inside_outer(const WeatherColumn& column, engine::Vec2 point) const;
  // True while the forecast is not empty and its first entry has this kind.
  bool in_force(std::string_view type) const;
  // The forecast as event payload: a list of {type, extra} dicts.
  engine::List queue_copy() const;

  bool operator==(const Weather&) const = default;
};
