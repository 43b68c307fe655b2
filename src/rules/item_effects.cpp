/*
 * Carries out what an item does, either to the match at once or to the shells of the coming shot.
 * apply_instant chooses by the effect string, changes the user's hit points or the wind, and
 * writes the outcome into the caller's event. modify_shells chooses by the shot string, works on
 * its own list of shells and returns it, leaving the match unchanged. A string that matches no
 * case changes nothing.
 */
#include "rules/item_effects.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "mobiles/mobiles.hpp"
#include "rules/actor_state.hpp"
#include "rules/items.hpp"
#include "rules/match.hpp"

namespace item_effects {

namespace {

constexpr int64_t FULL_TURN = 360;

void heal(ActorState& actor, const ItemDefinition& definition, MatchEvent& event) {
  // Bionic mobiles get extra percentage points, not a share of the item's own percentage.
  const double percent = definition.heal_percent + (mobiles::definition(actor.vehicle).bionic ? items::ENERGY_UP_EXTRA : 0.0);
  const double max_hp = static_cast<double>(actor.max_hp);
  // The gain is capped at max_hp while still a real, so a huge percentage cannot overflow the
  // cast. With max_hp 1000 and 35 percent it is 350; from 800 hit points only 200 of it fit, and
  // the event reports 200.
  const auto gain = static_cast<int64_t>(std::min(max_hp, max_hp * percent / 100.0));
  const int64_t before = actor.hp;
  actor.hp = std::min(actor.max_hp, actor.hp + gain);
  event.keys["amount"] = actor.hp - before;
}

// Truncated toward zero in reals, and never below 1 hit point.
void pay_health(ActorState& actor, const ItemDefinition& definition, MatchEvent& event) {
  const double cost = static_cast<double>(actor.max_hp) * definition.health_cost / 100.0;
  const int64_t before = actor.hp;
  // With max_hp 1000 and a cost of 5 percent, 300 becomes 250 and 30 becomes 1; the event then
  // holds the negative change, -50 or -29.
  actor.hp = std::max<int64_t>(1, static_cast<int64_t>(std::trunc(static_cast<double>(actor.hp) - cost)));
  event.keys["amount"] = actor.hp - before;
}

// The one place an item turns the weather's wind: the heading, then the match's wind vector
// from it at once; the strength stays.
void turn_wind(Match& match, const ItemDefinition& definition, MatchEvent& event) {
  // The remainder keeps the sign in C++: heading 30 turned by -90 gives -60, which the next line
  // lifts to 300.
  const int64_t turned = (match.weather.wind_angle + definition.wind_degrees) % FULL_TURN;
  match.weather.wind_angle = turned < 0 ? turned + FULL_TURN : turned;
  match.wind = match.weather.wind_vector();
  event.keys["wind_angle"] = match.weather.wind_angle;
}

// The other primary weapon for a mixed item, else the selected one.
int64_t second_weapon(const ItemDefinition& definition, int64_t weapon) {
  if (!definition.mixed) return weapon;
  // Weapon 0 swaps to 1; every other number, not just 1, gives 0.
  return weapon == 0 ? 1 : 0;
}

void add_second_volley(const Match& match, int64_t actor, double angle, double power, int64_t weapon,
                       const ItemDefinition& definition, std::vector<ShellState>& shells) {
  // Read before the loop appends to the same list, or the second volley would count towards its
  // own start.
  const double first_end = shell_state::last_spawn(shells);
  std::vector<ShellState> second =
      match.projectile_parameters(actor, angle, power, second_weapon(definition, weapon));
  for (ShellState& shell : second) {
    shell.pose_start_at = items::DUAL_WAIT + first_end;
    // The shell keeps its own offset within the volley: if the first volley ends at 0.5 and the
    // offset is 0.2, it spawns at DUAL_WAIT + 0.7.
    shell.spawn_at += *shell.pose_start_at;
    shell.volley = 1;
    shells.push_back(std::move(shell));
  }
}

// The first shell becomes the beacon; the fixed-point motion is derived afresh at launch from
// its new velocity.
ShellState make_beacon(const Match& match, int64_t actor, double angle, double power, int64_t weapon,
                       ShellState beacon) {
  const engine::Vec2 muzzle = match.muzzle(actor, angle, weapon);
  // The beacon flies along the shot's normal launch direction with its speed scaled. Whatever is
  // not overwritten below carries over from the weapon's first shell.
  beacon.velocity = match.shot_velocity(actor, angle, power, weapon) * static_cast<float>(items::BEACON_SPEED);
  beacon.launch_velocity_fp.reset();
  beacon.fp_ready = false;
  beacon.rurada = false;
  beacon.rurada_ss = false;
  beacon.pos = muzzle;
  beacon.hit_pos = muzzle;
  // Position, hit position and trail all restart at the muzzle, so no point of the replaced shell
  // remains.
  beacon.trail = {muzzle};
  beacon.helix = 0.0;
  beacon.phase = 0.0;
  beacon.spawn_at = mobiles::definition(match.actors[static_cast<size_t>(actor)].vehicle).beacon_delay;
  beacon.damage = 0;
  // Taken after the velocity was replaced, so it is the beacon's speed and not that of the
  // original shell.
  beacon.launch_speed = static_cast<double>(beacon.velocity.length());
  beacon.beacon = true;
  beacon.wind_scale = items::BEACON_WIND;
  beacon.burrow = false;
  beacon.ghost = false;
  beacon.flight.clear();
  return beacon;
}

void electrify(std::vector<ShellState>& shells) {
  for (ShellState& shell : shells) {
    shell.electric = true;
    // gold_tracker::collect looks through this same list, but only for "tornado" and "mirror", so
    // this entry earns no trick bonus.
    shell.influenced.emplace_back("electricity");
  }
}

}  // namespace

void apply_instant(Match& match, int64_t actor, const ItemDefinition& definition, MatchEvent& event) {
  ActorState& user = match.actors[static_cast<size_t>(actor)];
  if (definition.effect == "heal") {
    heal(user, definition, event);
  } else if (definition.effect == "health_cost") {
    pay_health(user, definition, event);
  } else if (definition.effect == "turn_wind") {
    turn_wind(match, definition, event);
  }
}

std::vector<ShellState> modify_shells(const Match& match, int64_t actor, double angle, double power, int64_t weapon,
                                      const ItemDefinition& definition, std::vector<ShellState> shells) {
  if (definition.shot == "second_volley") {
    add_second_volley(match, actor, angle, power, weapon, definition, shells);
  } else if (definition.shot == "beacon" && !shells.empty()) {
    // The beacon is built from the first shell before the list is cleared, since clearing destroys
    // that shell; the others are dropped.
    ShellState beacon = make_beacon(match, actor, angle, power, weapon, std::move(shells.front()));
    shells.clear();
    shells.push_back(std::move(beacon));
  } else if (definition.shot == "electric") {
    electrify(shells);
  }
  return shells;
}

}  // namespace item_effects
