/*
 * Compares the shot prediction with the real shot on each available map side, after checking the
 * side's scenery. fly_case takes the prediction and an armed snapshot before firing, then steps
 * the live match and the snapshot side by side; observe boils the live events down to one endpoint
 * to hold against the prediction. Terrain and actors are compared between match and snapshot, the
 * endpoint between match and prediction.
 */
#include "selfcheck/map_smoke.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "art/map_art.hpp"
#include "rules/flight_snapshot.hpp"
#include "rules/map_definition.hpp"
#include "rules/maps.hpp"
#include "rules/match.hpp"
#include "rules/terrain.hpp"

namespace map_smoke {

namespace {

// The list comes from the snapshot code, so the observed endpoint is drawn from the event types
// named there.
bool is_endpoint(const std::string& type) {
  for (const char* candidate : flight_snapshot::CANDIDATE_EVENTS) {
    if (type == candidate) return true;
  }
  return false;
}

// Positions have to be equal without tolerance, and a flight that produced no endpoint does not
// match any prediction.
bool same_endpoint(const ShotPrediction& a, const std::optional<ShotPrediction>& b) {
  return b && a.position == b->position && a.actor == b->actor && a.hit == b->hit;
}

bool same_actor(const ActorState& a, const ActorState& b) { return a.hp == b.hp && a.shield == b.shield && a.pos == b.pos; }

void fly_case(const combat_smoke::Check& check, const std::string& id, int64_t vehicle, int64_t weapon) {
  const std::string label = id + "/" + std::to_string(vehicle) + "/" + std::to_string(weapon) + ": ";
  Match match;
  // The seed depends on the mobile alone: mobile 3 uses 5303 for every weapon and map side.
  match.start(vehicle, 1, SEED_BASE + vehicle, id, "original", nullptr, {}, {}, {}, Match::PLAYER, CPU_VEHICLE);
  check(match.map_id == id, label + "identity");
  // A copy taken before predicting, so that a prediction that cut into the live terrain would show
  // up as a difference.
  const std::vector<uint8_t> native = match.terrain->native_cells;
  // Copied before the shot, so every distance is measured to the same point even if the CPU mobile
  // moves during the flight.
  const engine::Vec2 target = match.actors[Match::CPU].pos;
  const ShotPrediction prediction = match.predict_shot(Match::PLAYER, ANGLE, POWER, weapon);
  check(match.terrain->native_cells == native, label + "prediction preserves live terrain");
  // The capture has to come before the shot is fired; taken later, the snapshot would already hold
  // the live shells as well as the ones it is armed with.
  FlightSnapshot snapshot = flight_snapshot::capture(match);
  flight_snapshot::arm(*snapshot, Match::PLAYER, weapon, match.shot_shells(Match::PLAYER, ANGLE, POWER, weapon));
  match.events.clear();
  check(match.fire(ANGLE, POWER, weapon), label + "shot accepted");
  std::optional<ShotPrediction> observed;
  double best = std::numeric_limits<double>::infinity();
  for (int64_t tick = 0; tick < MAX_TICKS && match.phase == Match::PHASE_FLIGHT; ++tick) {
    match.advance_projectiles(Match::STEP);
    // The snapshot gets exactly as many steps as the match. Its events are dropped because just
    // its terrain and actors are compared afterwards.
    snapshot->advance_projectiles(Match::STEP);
    snapshot->events.clear();
    observe(observed, best, match.events, target);
    match.events.clear();
  }
  // Running out of MAX_TICKS leaves the match in flight and fails here.
  check(match.phase != Match::PHASE_FLIGHT, label + "flight terminates");
  check(same_endpoint(prediction, observed), label + "prediction matches real endpoint");
  check(match.terrain->cells == snapshot->terrain->cells && match.terrain->native_cells == snapshot->terrain->native_cells,
        label + "prediction masks match");
  for (const int64_t index : {Match::PLAYER, Match::CPU}) {
    check(same_actor(match.actors[static_cast<size_t>(index)], snapshot->actors[static_cast<size_t>(index)]),
          label + "prediction actor state matches");
  }
}

}  // namespace

std::vector<int64_t> mobiles_for(const MapDefinition& map, bool extensive) {
  // The remainder can be negative for a negative index, hence the added 16: index -1 gives mobile
  // 16, 0 gives 1 and 16 gives 1 again.
  if (!extensive) return {((map.stage_index % 16) + 16) % 16 + 1};
  std::vector<int64_t> all;
  for (int64_t v = 1; v <= 16; ++v) all.push_back(v);
  return all;
}

bool scenery_packaged(const MapDefinition& map) {
  // A new art object per map, so that textures from an earlier side cannot affect the count.
  MapArt art;
  art.prepare(map);
  const size_t expected = map.scenery_enabled ? map.scenery.size() : 0;
  return art.textures.size() == expected;
}

void observe(std::optional<ShotPrediction>& nearest, double& best, const std::vector<MatchEvent>& events,
             engine::Vec2 target) {
  for (const MatchEvent& event : events) {
    if (!is_endpoint(event.type)) continue;
    const engine::Vec2 position = event["position"].as_vec2();
    const double d = std::hypot(static_cast<double>(position.x - target.x), static_cast<double>(position.y - target.y));
    // A tie keeps the earlier event: distances 40, 25 and 25 leave the second one. The caller
    // starts best at infinity, so the first endpoint at a finite distance is accepted, and best
    // and nearest have to be carried from tick to tick together.
    if (d >= best) continue;
    best = d;
    nearest = ShotPrediction{position, event["collided_actor"].as_int(-1), event.type != "miss", std::nullopt};
  }
}

// Each side flies three weapons per mobile: 22 sides give 66 shots with one mobile and 1056 with
// all sixteen. A shot counts even when its comparisons fail.
int64_t run(const combat_smoke::Check& check, bool extensive) {
  const std::vector<std::string> ids = maps::available_ids();
  check(static_cast<int64_t>(ids.size()) == SIDES, "all22map sides packaged");
  int64_t shots = 0;
  for (const std::string& id : ids) {
    const MapDefinition& map = maps::get_map(id);
    check(scenery_packaged(map), id + ": scenery packaged");
    for (const int64_t vehicle : mobiles_for(map, extensive)) {
      for (int64_t weapon = 0; weapon <= 2; ++weapon) {
        fly_case(check, id, vehicle, weapon);
        ++shots;
      }
    }
  }
  return shots;
}

}  // namespace map_smoke
