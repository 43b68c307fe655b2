/*
 * Works out the blast numbers that native shooters share. stamp runs on a new shell and fixes its
 * damage, dimension and radius; parameters later copies that damage into the blast record. The
 * item is read from the actor at each of these two moments.
 */
#include "mobiles/native_shot.hpp"

#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/items.hpp"
#include "rules/player_attributes.hpp"
#include "rules/shell_state.hpp"

namespace native_shot {

using classic_ballistics::quot;

int64_t item_attack(std::string_view item) { return static_cast<int64_t>(items::attack(item)); }
int64_t item_dig(std::string_view item) { return static_cast<int64_t>(items::dig(item)); }

void stamp(ShellState& shell, const ActorState& actor, int64_t power, int64_t dimension, int64_t divisor,
           int64_t& dimension_key, int64_t& crater_key) {
  const int64_t attack = player_attributes::points(actor.attributes, player_attributes::ATTACK);
  const int64_t dig = player_attributes::points(actor.attributes, player_attributes::DIG);
  shell.damage = power + quot(3 * attack, divisor);
  // Each quotient is cut to an integer before the next: DIG 7 with divisor 2 gives 3, then 1, so a
  // dimension of 60 becomes 61 and the radius 30.
  dimension_key = dimension + quot(quot(dig, 2), divisor);
  shell.blast_radius = static_cast<double>(quot(dimension_key, 2));
  crater_key = 100 + item_dig(actor.turn_item);
}

NativeData parameters(const ShellState& shell, const ActorState& actor, int64_t dimension, int64_t aspect,
                      int64_t flags) {
  NativeData data;
  data.power = shell.damage;
  data.dimension = dimension;
  data.aspect = aspect;
  data.flags = flags;
  data.weather_bonus = shell.native_force;
  data.percent = 100 + item_attack(actor.turn_item);
  return data;
}

}  // namespace native_shot
