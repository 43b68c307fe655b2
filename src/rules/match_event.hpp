#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"

// One entry of a match's `events` list: a type plus keys that depend on the type. Rules append
// events at the moment something happens; the main node hands them out once per frame. Vectors
// in the keys are copies taken at emission.
struct MatchEvent {
  std::string type;
  engine::Dict keys;

  // A missing key reads as null, so readers supply their own defaults.
  const engine::Value& operator[](std::string_view key) const;
  bool has(std::string_view key) const { return keys.find(key) != keys.end(); }
  bool operator==(const MatchEvent&) const = default;
};

// Builders for the events of the turn cycle, walking, falls, the jewel knock-out and the end.
// The rules that emit other types build them with `make`.
namespace match_event {

MatchEvent make(std::string_view type, engine::Dict keys = {});

MatchEvent turn(int64_t actor);
MatchEvent pass(int64_t actor);
MatchEvent blocked(int64_t actor);
MatchEvent fall(int64_t actor);
// winner: -1 for a draw, else the winning index.
MatchEvent finished(int64_t winner);
// kind: the weather now in force; queue: a deep copy of the forecast (each entry a dict of
// `type` and `extra`); wind_angle in whole degrees counter-clockwise from +x on screen.
MatchEvent weather(std::string_view kind, std::string_view extra, engine::List queue,
                   int64_t wind_force, int64_t wind_angle);
MatchEvent jewel_waiting(int64_t actor, engine::Vec2 position);
MatchEvent jewel_return_selected(int64_t actor, engine::Vec2 position);
MatchEvent jewel_return(int64_t actor, engine::Vec2 position);

}  // namespace match_event
