/*
 * Takes shield and hit points from mobiles and appends an event for each change. The blast walks
 * the mobiles in index order, works out a hit-point part and an EMP part for each living one, and
 * passes their sum to deal_damage, which splits it between shield and hit points. The actors and
 * the event list belong to the caller and are changed in place.
 */
#include "rules/damage.hpp"

#include <algorithm>
#include <string>

#include "mobiles/gelo_effects.hpp"
#include "rules/actor_state.hpp"
#include "rules/combat.hpp"
#include "rules/match_event.hpp"
#include "rules/player_attributes.hpp"

namespace damage {

namespace {

MatchEvent hit_event(std::string_view type, int index, const ActorState& actor, int64_t amount,
                     std::string_view kind) {
  engine::Dict keys{{"actor", int64_t{index}}, {"amount", amount}, {"position", actor.pos}};
  if (!kind.empty()) keys.emplace("kind", std::string(kind));
  return match_event::make(type, std::move(keys));
}

// The blast's hit-point part before resistances: the falloff, then attack against defence.
int64_t blast_hp_part(const std::vector<ActorState>& actors, const ActorState& target, engine::Vec2 position,
                      double radius, double base_damage, double attack, int shooter) {
  // The falloff uses the distance to the centre of the box, while blast decides by box_gap whether
  // the target is reached at all.
  const double center_distance = static_cast<double>(position.distance_to(combat::box_center(target)));
  int64_t part = combat::blast_damage(center_distance, base_damage, radius);
  if (shooter >= 0 && static_cast<size_t>(shooter) < actors.size()) {
    const int64_t attack_points =
        player_attributes::points(actors[static_cast<size_t>(shooter)].attributes, player_attributes::ATTACK) +
        static_cast<int64_t>(attack);
    const int64_t defense_points = player_attributes::points(target.attributes, player_attributes::DEFENSE);
    return player_attributes::damage(part, attack_points, defense_points);
  }
  // Without a valid shooter index the attack is a plain percentage and defence does not count: a
  // part of 80 with attack 25 becomes 100.
  if (attack != 0.0) part = static_cast<int64_t>(static_cast<double>(part) * (1.0 + attack / 100.0));
  return part;
}

}  // namespace

int64_t deal_damage(std::vector<ActorState>& actors, std::vector<MatchEvent>& events, int index,
                    int64_t amount, std::string_view kind) {
  if (amount <= 0 || index < 0 || static_cast<size_t>(index) >= actors.size()) return 0;
  ActorState& actor = actors[static_cast<size_t>(index)];
  if (actor.jewel_mode) {
    if (!actor.jewel_waiting) {
      events.push_back(match_event::make(
          "pilot_hit", {{"actor", int64_t{index}}, {"position", actor.pos}, {"kind", std::string(kind)}}));
    }
    return 0;
  }
  // A shield of 30 hit by 100 absorbs 30 and leaves 70 for the hit points, so two events go out.
  const int64_t absorbed = std::min(amount, actor.shield);
  if (absorbed > 0) {
    actor.shield -= absorbed;
    events.push_back(hit_event("shield_damage", index, actor, absorbed, kind));
  }
  const int64_t rest = amount - absorbed;
  if (rest > 0) {
    actor.hp = std::max<int64_t>(0, actor.hp - rest);
    events.push_back(hit_event("damage", index, actor, rest, kind));
  }
  return amount;
}

int64_t blast(std::vector<ActorState>& actors, std::vector<MatchEvent>& events, engine::Vec2 position,
              double radius, double base_damage, double emp, double attack, int shooter, int64_t attack_flags) {
  int64_t total = 0;
  for (size_t i = 0; i < actors.size(); ++i) {
    const ActorState& target = actors[i];
    if (target.hp <= 0) continue;
    const double gap = combat::box_gap(position, target);
    int64_t hp_part = 0;
    if (gap < radius) hp_part = blast_hp_part(actors, target, position, radius, base_damage, attack, shooter);
    // Adding the whole shield lets the hit-point part pass through it: shield 40 and part 25 make
    // 65, of which the shield takes 40 and the hit points 25.
    const int64_t emp_part = emp > 0.0 && gap < emp ? target.shield : 0;
    // Resistances are applied before the EMP part is added, so they do not scale it.
    hp_part = gelo_effects::modify_damage(target, hp_part, attack_flags);
    total += deal_damage(actors, events, static_cast<int>(i), hp_part + emp_part);
  }
  return total;
}

}  // namespace damage
