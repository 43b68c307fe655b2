/*
 * Answers questions about the current weather from its stored state, changing nothing: the wind as
 * a vector, whether a point lies near a column, and which kind is in force.
 */
#include "rules/weather.hpp"

#include <cmath>
#include <numbers>

engine::Vec2 Weather::wind_vector() const {
  const double radians = static_cast<double>(wind_angle) * std::numbers::pi / 180.0;
  const auto force = static_cast<float>(wind_force);
  const auto cosine = static_cast<float>(std::cos(radians));
  // Negated because y grows downward: force 10 at 90 degrees gives about (0, -10).
  const auto sine = static_cast<float>(-std::sin(radians));
  return engine::Vec2(cosine * force, sine * force);
}

// A native_width of 100 gives an inner half of 25 and an outer half of 35.
double Weather::outer_half(const WeatherColumn& column) { return inner_half(column) + OUTER_MARGIN; }

bool Weather::inside_outer(const WeatherColumn& column, engine::Vec2 point) const {
  const double dx = std::abs(static_cast<double>(point.x) - static_cast<double>(column.x));
  return dx <= outer_half(column) && point.y >= -OUTER_MARGIN && point.y <= world.y + OUTER_MARGIN;
}

bool Weather::in_force(std::string_view type) const { return !queue.empty() && queue.front().type == type; }

engine::List Weather::queue_copy() const {
  engine::List list;
  for (const auto& entry : queue) list.emplace_back(engine::Dict{{"type", entry.type}, {"extra", entry.extra}});
  return list;
}
