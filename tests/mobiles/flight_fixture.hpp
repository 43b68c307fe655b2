#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace flight_fixture {

// A solo match on the default map, the player to move, under a calm sky.
inline std::unique_ptr<Match> started(int64_t vehicle, int64_t cpu_vehicle = -1) {
  auto m = std::make_unique<Match>();
  m->start(vehicle, 1, 7, "davidi_town_a", "original", std::make_unique<Terrain>(), {}, {}, {}, Match::PLAYER,
           cpu_vehicle);
  m->wind = {};
  m->weather.wind_force = 0;
  m->weather.columns.clear();
  return m;
}

// Moves a shell to a point with a fixed-point velocity and acceleration, as if it flew there.
inline void place(ShellState& shell, engine::Vec2 at, engine::Vec2i velocity, engine::Vec2i acceleration = {}) {
  shell.fp_pos = classic_ballistics::position_fp(at);
  shell.fp_velocity = velocity;
  shell.fp_acceleration = acceleration;
  classic_ballistics::publish_motion(shell);
  shell.hit_pos = shell.pos;
  shell.previous_hit_pos = shell.pos;
  shell.trail = {shell.pos};
}

// High above the middle of the map, where nothing is in the way of a slow shell.
inline engine::Vec2 sky(const Match& m) { return {m.terrain->world_size().x * 0.5f, 40.0f}; }

inline size_t count_type(const Match& m, const std::string& type, size_t first = 0) {
  size_t n = 0;
  for (size_t i = first; i < m.events.size(); ++i) n += m.events[i].type == type ? 1 : 0;
  return n;
}

inline std::vector<const MatchEvent*> events_of(const Match& m, const std::string& type, size_t first = 0) {
  std::vector<const MatchEvent*> out;
  for (size_t i = first; i < m.events.size(); ++i) {
    if (m.events[i].type == type) out.push_back(&m.events[i]);
  }
  return out;
}

}  // namespace flight_fixture
