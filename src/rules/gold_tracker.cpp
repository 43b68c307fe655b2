/*
 * Collects what a shot did while it runs and pays for it at the end. begin opens the record on the
 * match, collect and collect_mine add damage read back from the event list, and finish adds the
 * kills, pays the shooter and closes the record. Callers must note the size of the event list
 * before an impact, because only events from that index on are credited. Kills are found by
 * comparing who is destroyed now with who was before.
 */
#include "rules/gold_tracker.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "rules/actor_state.hpp"
#include "rules/gold_rewards.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/player_attributes.hpp"
#include "rules/shell_state.hpp"

namespace gold_tracker {

namespace {

constexpr double FULL_TURN = 360.0;

bool is_damage(const MatchEvent& event) {
  return (event.type == "damage" || event.type == "shield_damage") && event["amount"].as_int() > 0;
}

int64_t popularity_of(const ActorState& actor) {
  return player_attributes::points(actor.attributes, player_attributes::POPULARITY);
}

bool destroyed(const ActorState& actor) { return actor.hp <= 0; }

// The heading of the launch velocity (y down) in degrees, turned by half a circle into 0..360.
double launch_heading(engine::Vec2 velocity) {
  // Because y points down, a launch straight up is -90 here and 90 after the turn; up and to the
  // right gives 135, up and to the left 45.
  const double degrees =
      std::atan2(static_cast<double>(velocity.y), static_cast<double>(velocity.x)) * 180.0 / std::numbers::pi;
  const double turned = std::fmod(degrees + 180.0, FULL_TURN);
  return turned < 0.0 ? turned + FULL_TURN : turned;
}

// Only the four counts are merged; angle, start and trick flags of the open shot stay its own.
void add_counts(ShotGold& into, const ShotGold& credit) {
  into.enemy_damage += credit.enemy_damage;
  into.ally_damage += credit.ally_damage;
  into.enemy_kills += credit.enemy_kills;
  into.ally_kills += credit.ally_kills;
}

// The flags that only a hit on the other mobile earns, from where it lay.
void mark_hit_direction(ShotGold& gold, engine::Vec2 impact) {
  const double dx = static_cast<double>(impact.x) - static_cast<double>(gold.start.x);
  // The shell went up away from the side the shooter faces but landed on that side: facing 1,
  // heading 60, impact to the right of the start. An impact straight above or below the start sets
  // neither flag.
  if ((gold.facing == -1 && dx < 0.0 && gold.angle > 90.0) || (gold.facing == 1 && dx > 0.0 && gold.angle < 90.0)) {
    gold.rurada = true;
  }
  if ((gold.facing == -1 && dx > 0.0) || (gold.facing == 1 && dx < 0.0)) gold.backward = true;
}

}  // namespace

ShotGold begin(const Match& match, double angle, double power, int64_t weapon) {
  const ActorState& shooter = match.actors[static_cast<size_t>(match.active)];
  ShotGold gold;
  // The angle is taken from the real launch velocity, not from the aim angle, so the ranges in
  // gold_rewards refer to this turned heading.
  gold.angle = launch_heading(match.shot_velocity(match.active, angle, power, weapon));
  gold.facing = shooter.facing;
  gold.start = shooter.pos;
  // Mobiles already destroyed are marked now, so that finish does not count them as kills of this
  // shot.
  for (size_t index = 0; index < gold.dead.size() && index < match.actors.size(); ++index) {
    gold.dead[index] = destroyed(match.actors[index]);
  }
  return gold;
}

void collect(Match& match, size_t event_start, engine::Vec2 impact, const ShellState* shell) {
  if (!match.shot_gold) return;
  ShotGold& gold = *match.shot_gold;
  bool any_hit = false;
  bool enemy_hit = false;
  for (size_t i = event_start; i < match.events.size(); ++i) {
    const MatchEvent& event = match.events[i];
    if (!is_damage(event)) continue;
    const int64_t amount = event["amount"].as_int();
    any_hit = true;
    // Damage to anyone but the shooter counts as enemy damage.
    if (event["actor"].as_int(-1) == match.shot_actor) {
      gold.ally_damage += amount;
    } else {
      gold.enemy_damage += amount;
      enemy_hit = true;
    }
  }
  // An impact that hurt nobody leaves flight time and flags alone, so a long miss cannot raise the
  // bonus of another shell's hit.
  if (!any_hit) return;
  if (shell) {
    // With several shells the longest flight among those that did damage counts.
    gold.travelled = std::max(gold.travelled, shell->age);
    for (const auto& kind : shell->influenced) {
      if (kind == "tornado") gold.tornado = true;
      if (kind == "mirror") gold.mirror = true;
    }
  }
  if (enemy_hit) mark_hit_direction(gold, impact);
}

void collect_mine(Match& match, size_t event_start, int64_t owner, const std::array<bool, 2>& dead_before) {
  ShotGold credit;
  for (size_t i = event_start; i < match.events.size(); ++i) {
    MatchEvent& event = match.events[i];
    if (!is_damage(event)) continue;
    event.keys["shooter"] = owner;
    const int64_t amount = event["amount"].as_int();
    if (event["actor"].as_int(-1) == owner) {
      credit.ally_damage += amount;
    } else {
      credit.enemy_damage += amount;
    }
  }
  for (size_t index = 0; index < dead_before.size() && index < match.actors.size(); ++index) {
    if (dead_before[index] || !destroyed(match.actors[index])) continue;
    if (static_cast<int64_t>(index) == owner) {
      credit.ally_kills += 1;
    } else {
      credit.enemy_kills += 1;
    }
    // The open shot may belong to the other mobile; marking the victim here keeps finish from
    // crediting the same kill a second time.
    if (match.shot_gold) match.shot_gold->dead[index] = true;
  }
  // The owner's own shot is still open, so the counts join it and are paid once, in finish. Paying
  // here as well would apply the popularity factor twice.
  if (match.shot_gold && owner == match.shot_actor) {
    add_counts(*match.shot_gold, credit);
    return;
  }
  // An owner outside the list earns nothing, though the events above already carry its number.
  if (owner < 0 || static_cast<size_t>(owner) >= match.actors.size()) return;
  ActorState& credited = match.actors[static_cast<size_t>(owner)];
  credited.gold_state = gold_rewards::apply_shot(credited.gold_state, credit, popularity_of(credited));
}

void finish(Match& match) {
  if (!match.shot_gold) return;
  ShotGold& gold = *match.shot_gold;
  for (size_t index = 0; index < gold.dead.size() && index < match.actors.size(); ++index) {
    if (gold.dead[index] || !destroyed(match.actors[index])) continue;
    if (static_cast<int64_t>(index) == match.shot_actor) {
      gold.ally_kills += 1;
    } else {
      gold.enemy_kills += 1;
    }
  }
  ActorState& shooter = match.actors[static_cast<size_t>(match.shot_actor)];
  shooter.gold_state = gold_rewards::apply_shot(shooter.gold_state, gold, popularity_of(shooter));
  // This must come last, since gold refers into the record. Once it is closed, a second finish
  // does nothing.
  match.shot_gold.reset();
}

int64_t player_reward(const Match& match, int64_t index) {
  const int64_t gold = match.actors[static_cast<size_t>(index)].gold_state.gold;
  const int64_t bonus = gold_rewards::result_bonus(match.winner == index, match.winner == -1);
  // The bonus is between 0 and 4, so the subtraction cannot overflow, and only the upper end needs
  // a guard.
  return gold > std::numeric_limits<int64_t>::max() - bonus ? std::numeric_limits<int64_t>::max() : gold + bonus;
}

}  // namespace gold_tracker
