/*
 * Runs the knock-out, return and scoring cycle of jewel mode; in a solo match the calls after
 * setup do nothing or return false. The state travels in the actors' jewel fields: a fall marks
 * the mobile as waiting, a chosen column stores where and on which turn it returns, and a turn
 * start brings it back. setup must come first, since the others test the mode it stores.
 */
#include "rules/match_mode.hpp"

#include <algorithm>
#include <cmath>

#include "rules/actor_state.hpp"
#include "rules/jewel_rules.hpp"
#include "rules/match.hpp"
#include "rules/terrain.hpp"

namespace match_mode {

namespace {

bool is_jewel(const Match& match) { return match.mode == JEWEL; }

int64_t score_of(const Match& match, size_t team) {
  // A missing jewel state or a team beyond the score list counts as 0, so callers need no check.
  return match.jewel_state && team < match.jewel_state->scores.size() ? match.jewel_state->scores[team] : 0;
}

void return_to_play(Match& match, size_t index) {
  ActorState& actor = match.actors[index];
  actor.jewel_waiting = false;
  actor.invulnerable = false;
  // -1 means that no column is chosen; without this reset the next knock-out could not choose one.
  actor.jewel_respawn_turn = -1;
  actor.hp = actor.max_hp;
  actor.shield = actor.max_shield;
  actor.pos = engine::Vec2(static_cast<float>(actor.jewel_respawn_x), 0.0f);
  match.events.push_back(match_event::jewel_return(static_cast<int64_t>(index), actor.pos));
}

}  // namespace

std::string normalize(std::string_view value) { return std::string(value == JEWEL ? JEWEL : SOLO); }

void setup(Match& match, std::string_view value) {
  match.mode = normalize(value);
  const bool jewel = is_jewel(match);
  for (auto& actor : match.actors) {
    actor.jewel_mode = jewel;
    actor.jewel_waiting = false;
    actor.jewel_respawn_turn = -1;
    actor.jewel_respawn_x = 0.0;
  }
  // Dropped in both modes, so a solo start does not keep the jewels of an earlier match.
  match.jewel_state.reset();
  if (jewel) match.jewel_state = jewel_rules::initial(*match.terrain, match.match_seed());
}

bool fall(Match& match, int64_t index) {
  if (!is_jewel(match)) return false;
  ActorState& actor = match.actors[static_cast<size_t>(index)];
  // A second fall while waiting counts as handled but emits nothing and leaves a column already
  // chosen in place.
  if (actor.jewel_waiting) return true;
  actor.jewel_waiting = true;
  actor.invulnerable = true;
  actor.jewel_respawn_turn = -1;
  match.events.push_back(match_event::jewel_waiting(index, actor.pos));
  // Must follow the lines above: a choice is refused unless the mobile is waiting with its return
  // turn at -1.
  if (index == Match::CPU) choose_respawn(match, index, actor.pos.x);
  return true;
}

bool choose_respawn(Match& match, int64_t index, double x) {
  if (!is_jewel(match) || index < 0 || index >= static_cast<int64_t>(match.actors.size())) return false;
  if (match.phase == Match::PHASE_FINISHED) return false;
  ActorState& actor = match.actors[static_cast<size_t>(index)];
  if (!actor.jewel_waiting || actor.jewel_respawn_turn >= 0) return false;
  const double width = match.terrain->world_size().x;
  actor.jewel_respawn_x = std::clamp(std::floor(x), Match::WORLD_MARGIN, width - Match::WORLD_MARGIN);
  // Chosen on turn 7, the return is due at the start of turn 9.
  actor.jewel_respawn_turn = match.total_turns + RETURN_DELAY_TURNS;
  match.events.push_back(match_event::jewel_return_selected(
      index, engine::Vec2(static_cast<float>(actor.jewel_respawn_x), 0.0f)));
  return true;
}

void begin_turn(Match& match) {
  if (!is_jewel(match)) return;
  // The first turn start brings no jewel step, as total_turns must have passed 1.
  if (match.total_turns > 1 && match.jewel_state) jewel_rules::next_turn(*match.jewel_state, *match.terrain);
  for (size_t index = 0; index < match.actors.size(); ++index) {
    const ActorState& actor = match.actors[index];
    if (actor.jewel_waiting && actor.jewel_respawn_turn >= 0 && match.total_turns >= actor.jewel_respawn_turn) {
      return_to_play(match, index);
    }
  }
}

bool check_end(Match& match) {
  if (!is_jewel(match)) return false;
  if (match.phase == Match::PHASE_FINISHED) return true;
  const int64_t player_side = score_of(match, 0);
  const int64_t cpu_side = score_of(match, 1);
  if (player_side < WINNING_SCORE && cpu_side < WINNING_SCORE) return false;
  // Reached with at least one side at 100. Equal scores give 0: 100 to 100 goes to index 0, 100 to
  // 104 to index 1.
  match.winner = cpu_side > player_side ? 1 : 0;
  if (match.jewel_state) match.jewel_state->finished = true;
  match.phase = std::string(Match::PHASE_FINISHED);
  match.projectiles.clear();
  match.battle_effects.clear();
  match.events.push_back(match_event::finished(match.winner));
  return true;
}

}  // namespace match_mode
