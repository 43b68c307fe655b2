/*
 * Moves a two-mobile match forward by delay. An action's cost goes to schedule, which raises that
 * mobile's ready time, picks the next mobile through order, moves the clock and begins the turn.
 * The preview does the same sum on a copy of the ready times, so the match stays as it was. Mobile
 * indices must be 0 or 1, since they index the two mobiles unchecked.
 */
#include "rules/turn_table.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "mobiles/mobiles.hpp"
#include "rules/actor_state.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/shell_state.hpp"

namespace turn_table {

namespace {

TurnOrderEntry entry(const std::array<double, 2>& ready, double clock, int64_t index) {
  const double r = ready[static_cast<size_t>(index)];
  return TurnOrderEntry{index, r, std::max(0.0, r - clock)};
}

const ActorState& actor(const Match& match, int64_t index) { return match.actors[static_cast<size_t>(index)]; }

double vehicle_delay(const Match& match, int64_t index) {
  return mobiles::definition(actor(match, index).vehicle).delay;
}

bool is_shot_phase(const Match& match) {
  return match.phase == Match::PHASE_AIM || match.phase == Match::PHASE_FLIGHT ||
         match.phase == Match::PHASE_SETTLE;
}

}  // namespace

int64_t other(int64_t index) { return 1 - index; }

std::vector<TurnOrderEntry> order(const std::array<double, 2>& ready, double clock, int64_t first_on_tie) {
  int64_t first = ready[0] <= ready[1] ? PLAYER : CPU;
  // Overrides the comparison above when the gap is tiny: at 40 and 40.000001, first_on_tie decides
  // rather than rounding noise.
  if (std::abs(ready[0] - ready[1]) < TIE_EPSILON) first = first_on_tie;
  return {entry(ready, clock, first), entry(ready, clock, other(first))};
}

int64_t aiming_seconds(bool cpu_active, double turn_time_left) {
  if (cpu_active) return CPU_THINK_SECONDS;
  // The addend keeps a timer that ran exactly 5 s from counting 4.
  const double used = std::floor(Match::TURN_TIME - turn_time_left + 0.000001);
  // More time left than a full turn gives a negative count, charged as 0.
  return used > 0.0 ? static_cast<int64_t>(used) : 0;
}

double time_term(int64_t elapsed, int64_t time_delay) {
  // The division is done in double, so the fraction survives: 4 s at a time_delay of 10 costs 40 /
  // 7.5, about 5.33.
  return static_cast<double>(elapsed * time_delay) / DELAY_SCALE;
}

std::array<double, 2> readiness(const Match& match) {
  return {actor(match, PLAYER).ready, actor(match, CPU).ready};
}

void schedule(Match& match, int64_t index, double delay) {
  ActorState& scheduled = match.actors[static_cast<size_t>(index)];
  scheduled.turn_item = "";
  // With the clock and both ready times at 0, the player spends 100, then the computer 40. The
  // computer's 40 is still below 100, so it acts again and the clock moves to 40.
  scheduled.ready = std::max(scheduled.ready, match.clock) + delay;
  match.active = order(readiness(match), match.clock, other(index))[0].actor;
  match.clock = actor(match, match.active).ready;
  match.begin_turn();
}

void pass_turn(Match& match) {
  if (match.phase != Match::PHASE_AIM) return;
  // Pushed before schedule, which may change match.active.
  match.events.push_back(match_event::pass(match.active));
  schedule(match, match.active, PASS_COST + vehicle_delay(match, match.active));
}

int64_t elapsed_seconds(const Match& match) { return aiming_seconds(match.active == CPU, match.turn_time); }

double shot_cost(const Match& match, int64_t index, int64_t weapon, int64_t elapsed) {
  const int64_t time_delay = mobiles::definition(actor(match, index).vehicle).time_delay;
  return match.weapon_rules(index, weapon).delay + vehicle_delay(match, index) + time_term(elapsed, time_delay);
}

std::vector<TurnOrderEntry> initiative_preview(const Match& match, int64_t weapon) {
  if (!is_shot_phase(match)) return current_order(match);
  std::array<double, 2> ready = readiness(match);
  const bool aiming = match.phase == Match::PHASE_AIM;
  const int64_t last_weapon = mobiles::weapon_count(actor(match, match.active).vehicle) - 1;
  const int64_t chosen = aiming ? std::clamp<int64_t>(weapon, 0, last_weapon) : match.shot_weapon;
  const int64_t elapsed = aiming ? elapsed_seconds(match) : match.shot_elapsed;
  double& mine = ready[static_cast<size_t>(match.active)];
  // Must keep the same starting point as schedule, or the preview would differ from the real
  // order.
  mine = std::max(mine, match.clock) + shot_cost(match, match.active, chosen, elapsed);
  return order(ready, match.clock, other(match.active));
}

std::vector<TurnOrderEntry> current_order(const Match& match) {
  return order(readiness(match), match.clock, other(match.active));
}

bool check_end(Match& match) {
  const bool player_alive = actor(match, PLAYER).hp > 0;
  const bool cpu_alive = actor(match, CPU).hp > 0;
  if (player_alive && cpu_alive) return false;
  // An hp of 0 or less counts as down. The winner is set before the event because the event
  // carries it.
  match.winner = player_alive ? PLAYER : cpu_alive ? CPU : -1;
  match.phase = std::string(Match::PHASE_FINISHED);
  match.projectiles.clear();
  match.events.push_back(match_event::finished(match.winner));
  return true;
}

}  // namespace turn_table
