#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/delay_units.hpp"
#include "rules/turn_order_entry.hpp"

class Match;

// Turn order by delay: every action adds delay to its mobile's ready time, and the mobile
// ready earliest acts next, so cheap shots may earn two turns in a row. The order lives in the
// two actors' `ready` and the match's `clock`; these operations read and move them.
namespace turn_table {

inline constexpr double DELAY_SCALE = delay_units::SCALE;
inline constexpr double PASS_COST = 200.0 / DELAY_SCALE;  // delay units
inline constexpr int64_t CPU_THINK_SECONDS = 2;  // aiming seconds charged to every computer shot
inline constexpr int64_t PLAYER = 0;
inline constexpr int64_t CPU = 1;
// Ready times closer than this are a tie.
inline constexpr double TIE_EPSILON = 0.00001;

int64_t other(int64_t index);

// Both mobiles, the one that acts next first. On a tie `first_on_tie` goes first: callers pass
// the mobile that did not just act, so a tie hands the turn over.
std::vector<TurnOrderEntry> order(const std::array<double, 2>& ready, double clock, int64_t first_on_tie);

// Whole aiming seconds charged for a shot: the computer always pays 2; the player the whole
// seconds of the turn timer already used (a timer that ran exactly 5 s counts 5).
int64_t aiming_seconds(bool cpu_active, double turn_time_left);
// The charge for the aiming seconds: (elapsed x time_delay) / 7.5.
double time_term(int64_t elapsed, int64_t time_delay);

// [player's ready, computer's ready].
std::array<double, 2> readiness(const Match& match);
// Adds `delay` to the mobile's ready time (from the clock when the clock is ahead), spends its
// item of the turn, hands the turn to the mobile ready first and begins it.
void schedule(Match& match, int64_t index, double delay);
// Only while aiming: a "pass" event, then the pass cost plus the vehicle delay is scheduled.
void pass_turn(Match& match);
int64_t elapsed_seconds(const Match& match);
// The weapon's delay with the shooter's shot-delay points, the vehicle delay and the aiming
// charge.
double shot_cost(const Match& match, int64_t index, int64_t weapon, int64_t elapsed);
// The order that would follow if the active mobile fired `weapon` now (while aiming; during a
// flight or settle the shot already fired); the current order in other phases.
std::vector<TurnOrderEntry> initiative_preview(const Match& match, int64_t weapon);
std::vector<TurnOrderEntry> current_order(const Match& match);
// Solo mode: once a mobile is down, the match finishes with the survivor, or -1 for a draw.
bool check_end(Match& match);

}  // namespace turn_table
