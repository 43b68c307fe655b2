/*
 * Predicts where a shot ends by flying it on a match with the real flight code. The path runs from
 * capture through fly, which builds the shells, to fly_shells, which arms the match, advances it
 * tick by tick and keeps the candidate event nearest the other mobile. In jewel mode the match
 * then idles until the jewels rest, and their scores join the result.
 */
#include "rules/flight_snapshot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "rules/combat.hpp"
#include "rules/jewel_combat.hpp"
#include "rules/match.hpp"
#include "rules/match_mode.hpp"
#include "rules/terrain.hpp"

namespace flight_snapshot {

namespace {

bool is_candidate(const std::string& type) {
  return std::any_of(std::begin(CANDIDATE_EVENTS), std::end(CANDIDATE_EVENTS),
                     [&type](const char* candidate) { return type == candidate; });
}

double distance(engine::Vec2 a, engine::Vec2 b) {
  return std::hypot(static_cast<double>(a.x) - static_cast<double>(b.x),
                    static_cast<double>(a.y) - static_cast<double>(b.y));
}

// The jewels settle after the flight; the check comes first, so nothing runs when none is pending.
void let_jewels_rest(Match& sim) {
  for (int64_t tick = 0; tick < JEWEL_REST_TICKS; ++tick) {
    if (sim.phase == Match::PHASE_FINISHED || !jewel_combat::pending(sim)) return;
    sim.advance_idle_tick(Match::STEP);
  }
}

ShotPrediction::JewelOutcome jewel_outcome(const Match& sim, int64_t index) {
  ShotPrediction::JewelOutcome outcome;
  if (sim.jewel_state) {
    outcome.scores = sim.jewel_state->scores;
    outcome.damage = jewel_combat::progress(*sim.jewel_state, index);
  }
  outcome.winner = sim.winner;
  return outcome;
}

}  // namespace

FlightSnapshot capture(const Match& source) {
  auto sim = std::make_unique<Match>();
  if (source.terrain) sim->terrain = source.terrain->collision_copy();
  sim->copy_flight_fields(source);
  return sim;
}

void arm(Match& sim, int64_t shot_actor, int64_t shot_weapon, std::vector<ShellState> shells) {
  // With no open gold record, gold_tracker::collect returns at once during the flight.
  sim.shot_gold = {};
  sim.shot_actor = shot_actor;
  sim.shot_weapon = shot_weapon;
  sim.projectiles = std::move(shells);
  for (ShellState& shell : sim.projectiles) shell.id = sim.shell_ids.take();
  // The notice is derived from the stored shells, so they must be moved in and numbered first.
  sim.volleys = Match::second_volley(sim.projectiles);
  sim.phase = std::string(Match::PHASE_FLIGHT);
  sim.flight_elapsed = 0.0;
  sim.events.clear();
  sim.resolve_wait = 0.0;
}

int64_t tick_limit(const std::vector<ShellState>& shells) {
  double latest = 0.0;
  for (const ShellState& shell : shells) latest = std::max(latest, shell.spawn_at);
  // A latest spawn at 1 s gives 37 / 0.05 = 740, plus 1 makes 741 ticks; an empty list gives 721.
  return static_cast<int64_t>(std::ceil((3.0 * combat::MAX_FLIGHT_AGE + latest) / Match::STEP)) + 1;
}

ShotPrediction fly(Match& sim, const Match& source, int64_t index, double angle, double power, int64_t weapon) {
  return fly_shells(sim, source, index, angle, weapon, source.shot_shells(index, angle, power, weapon));
}

ShotPrediction fly_shells(Match& sim, const Match& source, int64_t index, double angle, int64_t weapon,
                          std::vector<ShellState> shells) {
  // Everything read from source is read before the flight, so sim may be source itself.
  const int64_t limit = tick_limit(shells);
  const engine::Vec2 target = source.actors[static_cast<size_t>(Match::other(index))].pos;
  const engine::Vec2 muzzle = source.muzzle(index, angle, weapon);
  arm(sim, index, weapon, std::move(shells));
  // The old setting is put back at the end, which matters when sim is the source itself.
  const bool shown = std::exchange(sim.display_events, false);
  double best = std::numeric_limits<double>::infinity();
  std::optional<ShotPrediction> chosen;
  for (int64_t tick = 0; tick < limit; ++tick) {
    sim.advance_projectiles(Match::STEP);
    for (const MatchEvent& event : sim.events) {
      if (!is_candidate(event.type)) continue;
      const engine::Vec2 position = event["position"].as_vec2();
      const double d = distance(position, target);
      // On equal distances the earlier event stays: 80, 30, 30 chooses the second.
      if (d >= best) continue;
      best = d;
      // The third value is true for every candidate type but "miss", so a teleport or a planted
      // mine counts as well.
      chosen = ShotPrediction{position, event["collided_actor"].as_int(-1), event.type != "miss", std::nullopt};
    }
    // Events are scanned and dropped once per tick, before the phase check, so those of the tick
    // that ends the flight still count and none is looked at twice.
    sim.events.clear();
    if (sim.phase != Match::PHASE_FLIGHT) break;
  }
  // When no candidate event came up, the result is the muzzle point with no collided mobile.
  ShotPrediction prediction = chosen.value_or(ShotPrediction{muzzle, -1, false, std::nullopt});
  if (sim.mode == match_mode::JEWEL) {
    // This runs after the choice is made, so events of the idle ticks cannot change the predicted
    // position.
    let_jewels_rest(sim);
    prediction.jewel = jewel_outcome(sim, index);
  }
  sim.display_events = shown;
  return prediction;
}

}  // namespace flight_snapshot

ShotPrediction Match::predict_shot(int64_t index, double angle, double power, int64_t weapon) const {
  FlightSnapshot sim = flight_snapshot::capture(*this);
  return flight_snapshot::fly(*sim, *this, index, angle, power, weapon);
}
