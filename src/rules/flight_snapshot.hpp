#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rules/shell_state.hpp"
#include "rules/shot_prediction.hpp"

class Match;

// A second match, never started, holding a deep copy of everything a shot's flight reads and
// writes (the terrain only as its collision masks); a shot flown on it gives exactly the flight
// the live match would have. It shares no mutable state with its source.
using FlightSnapshot = std::unique_ptr<Match>;

namespace flight_snapshot {

// Idle ticks at most for the jewels to come to rest after a predicted shot in jewel mode.
inline constexpr int64_t JEWEL_REST_TICKS = 360;
// The event types a prediction chooses from.
inline constexpr const char* CANDIDATE_EVENTS[] = {"explosion", "miss", "teleport", "orvath", "mine_plant"};

// A new match filled from source: the flight fields copied deeply, the terrain's collision
// copy, every other field as on a new match. The source does not change.
FlightSnapshot capture(const Match& source);
// Makes sim fly one shot: no gold collected, the shooter and weapon set, `shells` (numbered as
// `fire` numbers them) as its shells, their volley notice, the flight phase from time 0 with
// no events. Launches nothing: the first flight tick launches the shells due at once.
void arm(Match& sim, int64_t shot_actor, int64_t shot_weapon, std::vector<ShellState> shells);
// Flight ticks at most for a shot: ceil((3 x 12 + the latest spawn time) / 0.05) + 1.
int64_t tick_limit(const std::vector<ShellState>& shells);
// Flies the shot of source's mobile `index` on sim, which must hold source's flight state and
// not be armed yet; sim is used up, and may be source itself. Runs the same flight code as the
// live shot, without the events only the display reads (`Match::display_events`).
ShotPrediction fly(Match& sim, const Match& source, int64_t index, double angle, double power, int64_t weapon);
// The same with the shot's shells given (fly builds them with `shot_shells` of source); angle
// gives the muzzle point when no event is chosen.
ShotPrediction fly_shells(Match& sim, const Match& source, int64_t index, double angle, int64_t weapon,
                          std::vector<ShellState> shells);

}  // namespace flight_snapshot
