/*
 * Builds a match's events and reads them back. The named builders go through make, which copies
 * the type into an owned string and takes over the key dict, so an event outlives the views and
 * lists it was built from.
 */
#include "rules/match_event.hpp"

#include <utility>

const engine::Value& MatchEvent::operator[](std::string_view key) const {
  // The operator returns a reference, so the null for a missing key needs storage that outlives
  // the call. One constant serves all events; a local value would leave the reference dangling.
  static const engine::Value null_value;
  const auto found = keys.find(key);
  return found == keys.end() ? null_value : found->second;
}

namespace match_event {

MatchEvent make(std::string_view type, engine::Dict keys) {
  // type may view a temporary, so it is copied; keys is already this function's own and is moved.
  return MatchEvent{std::string(type), std::move(keys)};
}

MatchEvent turn(int64_t actor) { return make("turn", {{"actor", actor}}); }
MatchEvent pass(int64_t actor) { return make("pass", {{"actor", actor}}); }
MatchEvent blocked(int64_t actor) { return make("blocked", {{"actor", actor}}); }
MatchEvent fall(int64_t actor) { return make("fall", {{"actor", actor}}); }
MatchEvent finished(int64_t winner) { return make("finished", {{"winner", winner}}); }

MatchEvent weather(std::string_view kind, std::string_view extra, engine::List queue,
                   int64_t wind_force, int64_t wind_angle) {
  return make("weather", {{"weather", kind},
                          {"extra", extra},
                          {"queue", std::move(queue)},
                          {"wind_force", wind_force},
                          {"wind_angle", wind_angle}});
}

MatchEvent jewel_waiting(int64_t actor, engine::Vec2 position) {
  return make("jewel_waiting", {{"actor", actor}, {"position", position}});
}

MatchEvent jewel_return_selected(int64_t actor, engine::Vec2 position) {
  return make("jewel_return_selected", {{"actor", actor}, {"position", position}});
}

MatchEvent jewel_return(int64_t actor, engine::Vec2 position) {
  return make("jewel_return", {{"actor", actor}, {"position", position}});
}

}  // namespace match_event
