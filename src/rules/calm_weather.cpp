/*
 * Serves a forecast of identical "wind" entries: setup resets the state and ignores weights and
 * seed, and advance_turn refills the queue once per new turn index. Both read queue.front(), which
 * needs a filled queue.
 */
#include "rules/calm_weather.hpp"

#include <cmath>
#include <numbers>

ForecastEntry CalmWeather::setup(const std::vector<int64_t>&, engine::Vec2 world_size, uint64_t) {
  world = world_size;
  wind_force = 0;
  wind_angle = 0;
  columns.clear();
  last_turn = -1;
  fill_forecast();
  return queue.front();
}

ForecastEntry CalmWeather::advance_turn(int64_t turn) {
  if (turn != last_turn) {
    last_turn = turn;
    fill_forecast();
  }
  return queue.front();
}

engine::Vec2 CalmWeather::wind_vector() const {
  // The sine is negated because screen y grows downward: force 10 at 90 degrees gives about (0,
  // -10).
  const double radians = static_cast<double>(wind_angle) * std::numbers::pi / 180.0;
  const auto force = static_cast<float>(wind_force);
  return engine::Vec2(static_cast<float>(std::cos(radians)), -static_cast<float>(std::sin(radians))) *
         force;
}

int64_t CalmWeather::moon_heal(ActorState&) const { return 0; }

void CalmWeather::eclipse_reset(std::vector<ActorState>&) const {}

engine::List CalmWeather::queue_copy() const {
  engine::List list;
  for (const auto& entry : queue) list.emplace_back(engine::Dict{{"type", entry.type}, {"extra", entry.extra}});
  return list;
}

void CalmWeather::fill_forecast() { queue.assign(DISPLAYED, ForecastEntry{"wind", ""}); }
