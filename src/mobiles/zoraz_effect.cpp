/*
 * Turns a landed guide shell into a satellite attack that runs over many ticks. begin stores the
 * target, the first firing column and the weapon rules in a BattleEffect; step then takes it
 * through the stages move, fire and return, and the special shot alternates move and fire until
 * its lasers are spent. The busy flag on the shared SatelliteRecord decides who moves the
 * satellite: step raises it on its first call, step_return drops it at home, and step_satellites
 * leaves a busy satellite alone.
 */
#include "mobiles/zoraz_effect.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/weapon_rules.hpp"

namespace zoraz_effect {

namespace {

using engine::Vec2;
using engine::Vec2i;
using classic_ballistics::quot;
using classic_ballistics::s;

size_t weapon_slot(int64_t weapon) { return static_cast<size_t>(std::clamp<int64_t>(weapon, 0, 2)); }

Vec2i hover_point(const Match& model, int64_t owner, int64_t weapon) {
  return {owner_position(model, owner).x, static_cast<int32_t>(height(model, owner, weapon))};
}

// Ticks count from 1, because step_fire increments before asking. A firing tick must not lie
// beyond FIRE_TICKS, when the satellite leaves for home.
bool fires_on(int64_t weapon, int64_t tick) {
  if (weapon == 1) return tick == 1 || tick == 3 || tick == 5;
  return tick == 1;
}

void fire_child(BattleEffect& effect, SatelliteRecord& satellite, Match& model) {
  const Vec2i owner = owner_position(model, effect.owner);
  const Vec2i position{static_cast<int32_t>(effect.destination_x),
                       static_cast<int32_t>(owner.y - OFFSETS[weapon_slot(effect.weapon)])};
  satellite.pos = position;
  int64_t theta = aim_angle(effect.target - position);
  // Indices 0, 1 and 2 turn the aim by -1, 0 and +1 degrees, so the middle laser heads for the
  // mark.
  if (effect.weapon == 1) theta += effect.index - 1;
  satellite.angle = theta;
  ShellState laser = child(effect, position, theta, effect.index);
  laser.id = model.shell_ids.take();
  model.projectiles.push_back(std::move(laser));
  // The stored element is launched, since the local laser has been moved from.
  model.launch_projectile(model.projectiles.back());
  effect.index += 1;
}

// The special shot's sweep after each laser: home after the sixth, the turn after the third.
void next_sweep_point(BattleEffect& effect) {
  // fire_child has already advanced index, so here it is the number of lasers fired.
  if (effect.index >= SS_CHILDREN) {
    effect.stage = "return";
    return;
  }
  // At the turn only the direction flips, so that column fires twice: with x_step 27 and target x
  // 500 the lasers leave from 460, 487, 514, 514, 487 and 460.
  if (effect.index == SS_CHILDREN / 2) {
    effect.x_step = -effect.x_step;
  } else {
    effect.destination_x += effect.x_step;
  }
  effect.stage = "move";
  effect.tick = 0;
}

bool step_return(BattleEffect& effect, SatelliteRecord& satellite, const Match& model) {
  // Home is worked out anew on each call, so the satellite follows an owner that moves meanwhile.
  // The exact comparison below can succeed because approach rounds up: a gap of 20 closes by 3, a
  // gap of 1 by 1.
  const Vec2i home = hover_point(model, effect.owner, satellite.weapon);
  satellite.pos = approach_point(satellite.pos, home, IDLE_DIVISOR);
  satellite.state = "normal";
  satellite.state_tick = next_state_tick(satellite.state_tick);
  if (satellite.pos != home) return true;
  satellite.busy = false;
  return false;
}

void step_move(BattleEffect& effect, SatelliteRecord& satellite, const Match& model) {
  // The column stays fixed for the whole leg, while the height follows the owner.
  const Vec2i destination{static_cast<int32_t>(effect.destination_x),
                          static_cast<int32_t>(height(model, effect.owner, effect.weapon))};
  satellite.pos = approach_point(satellite.pos, destination, MOVE_DIVISOR);
  satellite.state = "move";
  satellite.state_tick = next_state_tick(satellite.state_tick);
  if (satellite.pos != destination) return;
  effect.stage = "fire";
  // With tick back at 0, the next step_fire call is tick 1, which fires.
  effect.tick = 0;
  satellite.state = effect.weapon == 1 ? "fire2" : "fire1";
  satellite.state_tick = 0;
}

void step_fire(BattleEffect& effect, SatelliteRecord& satellite, Match& model) {
  effect.tick += 1;
  satellite.state_tick = effect.tick;
  if (fires_on(effect.weapon, effect.tick)) {
    fire_child(effect, satellite, model);
    // The special shot fires once per stop and leaves the stage at once; the other weapons hold
    // their place until FIRE_TICKS.
    if (effect.weapon == Match::SPECIAL_WEAPON) {
      next_sweep_point(effect);
      return;
    }
  }
  if (effect.weapon != Match::SPECIAL_WEAPON && effect.tick >= FIRE_TICKS) effect.stage = "return";
}

}  // namespace

bool guide(const ShellState& shell) { return shell.flight == MODE && !shell.beacon; }

Vec2i owner_position(const Match& model, int64_t owner) {
  return floored(model.actors[static_cast<size_t>(owner)].pos);
}

// The result is a world y, where smaller is higher: an owner at y 1000 with weapon 1 gives 450.
int64_t height(const Match& model, int64_t owner, int64_t weapon) {
  return owner_position(model, owner).y - OFFSETS[weapon_slot(weapon)];
}

SatelliteRecord& ensure_satellite(Match& model, int64_t owner) {
  auto found = model.satellites.find(owner);
  if (found != model.satellites.end()) return found->second;
  SatelliteRecord satellite;
  satellite.owner = owner;
  satellite.pos = hover_point(model, owner, 0);
  satellite.previous_pos = satellite.pos;
  return model.satellites.emplace(owner, satellite).first->second;
}

void step_satellites(Match& model) {
  for (size_t i = 0; i < model.actors.size(); ++i) {
    if (model.actors[i].vehicle != vehicle_ids::ZORAZ) continue;
    const auto owner = static_cast<int64_t>(i);
    SatelliteRecord& satellite = ensure_satellite(model, owner);
    if (satellite.busy) continue;
    satellite.previous_pos = satellite.pos;
    // This uses the weapon stored on an earlier tick; a guide found below changes the height from
    // the next tick on.
    satellite.pos = approach_point(satellite.pos, hover_point(model, owner, satellite.weapon), IDLE_DIVISOR);
    for (const ShellState& shell : model.projectiles) {
      // With several guides of one owner in flight the last in the list wins; with none, weapon
      // and angle stay as they were.
      if (!guide(shell) || !shell.launched || shell.owner.value_or(model.shot_actor) != owner) continue;
      satellite.weapon = shell.weapon == 1 ? 1 : 0;
      satellite.angle = aim_angle(floored(shell.hit_pos) - satellite.pos);
    }
    satellite.state = "normal";
    satellite.state_tick = next_state_tick(satellite.state_tick);
    satellite.idle_tick = (satellite.idle_tick + 1) % IDLE_CYCLE;
  }
}

BattleEffect begin(Match& model, const ShellState& shell, Vec2 impact) {
  BattleEffect effect;
  effect.kind = "zoraz";
  effect.owner = shell.owner.value_or(model.shot_actor);
  effect.weapon = shell.weapon;
  ensure_satellite(model, effect.owner);
  effect.target = floored(impact);
  // The owner's x is taken once, at the landing, and is not updated if the owner moves later.
  effect.destination_x = owner_position(model, effect.owner).x;
  if (effect.weapon == Match::SPECIAL_WEAPON) {
    // The step comes to 27, so the first column is target.x - 13 - 27, 40 px to the left. A target
    // above y 0 mirrors the sweep: it starts 40 px to the right and steps left.
    effect.x_step = static_cast<int64_t>(std::tan(SWEEP_TANGENT_ANGLE) * SWEEP_HEIGHT);
    effect.destination_x = effect.target.x - quot(effect.x_step, 2) - effect.x_step;
    if (effect.target.y < 0) {
      effect.destination_x = effect.target.x + quot(effect.x_step, 2) + effect.x_step;
      effect.x_step = -effect.x_step;
    }
  }
  effect.stage = "move";
  effect.rules = model.weapon_rules(effect.owner, effect.weapon);
  effect.volley = shell.volley;
  effect.electric = shell.electric;
  effect.orvath = shell.orvath;
  return effect;
}

bool step(BattleEffect& effect, Match& model) {
  SatelliteRecord& satellite = ensure_satellite(model, effect.owner);
  if (!effect.activated) {
    effect.activated = true;
    satellite.busy = true;
    // The weapon is narrowed to 0 or 1, so after a special shot the satellite goes home to height
    // 200, not 400.
    satellite.weapon = effect.weapon == 1 ? 1 : 0;
    satellite.state = "move";
    satellite.state_tick = 0;
  }
  satellite.previous_pos = satellite.pos;
  effect.age += 1.0;
  if (effect.stage == "return") return step_return(effect, satellite, model);
  if (effect.stage == "move") {
    step_move(effect, satellite, model);
  } else {
    step_fire(effect, satellite, model);
  }
  return true;
}

ShellState child(const BattleEffect& effect, Vec2i position, int64_t angle, int64_t index) {
  WeaponRules rules = effect.rules.value_or(WeaponRules{});
  const size_t slot = weapon_slot(effect.weapon);
  rules.flight = CHILD;
  rules.damage = static_cast<double>(rules.child_damage.value_or(CHILD_DAMAGE[slot]));
  // The child radius comes first, then the weapon's own radius if positive, then the table.
  rules.radius = rules.child_radius.value_or(rules.radius > 0.0 ? rules.radius : CHILD_RADIUS[slot]);
  const Vec2 at{static_cast<float>(position.x), static_cast<float>(position.y)};
  ShellState shell = shell_state::create(at, Vec2{}, 0.0, rules, effect.weapon, index, 0);
  const Vec2i velocity{static_cast<int32_t>(s(angle + 90) * SPEED), static_cast<int32_t>(s(angle) * -SPEED)};
  // Velocity and acceleration share one angle, so the laser gains speed along its line of fire.
  const Vec2i acceleration{static_cast<int32_t>(s(angle + 90) * ACCELERATION),
                           static_cast<int32_t>(s(angle) * -ACCELERATION)};
  classic_ballistics::seed(shell, {position.x * 256, position.y * 256}, velocity, acceleration);
  shell.launch_velocity_fp = velocity;
  shell.child = true;
  shell.owner = effect.owner;
  shell.vehicle = vehicle_ids::ZORAZ;
  shell.volley = effect.volley;
  shell.electric = effect.electric;
  shell.orvath = effect.orvath;
  shell.zoraz_index = index;
  shell.zoraz_angle = angle;
  shell.laser_sides = {child_side(velocity)};
  return shell;
}

// Applies the formulas of child's velocity to a heading turned by 90 degrees. The inner casts drop
// the fractions, so the offsets are whole pixels.
Vec2 child_side(Vec2i velocity) {
  const int64_t h = classic_ballistics::velocity_angle(velocity) + 90;
  return {static_cast<float>(static_cast<int64_t>(SIDE * s(h + 90))),
          static_cast<float>(static_cast<int64_t>(-SIDE * s(h)))};
}

void finish_child_tick(ShellState& shell) {
  if (shell.flight != CHILD) return;
  shell.laser_sides.push_back(child_side(shell.fp_velocity));
  // The ribbon is never longer than the trail, and the oldest sides go first: 17 sides with a
  // trail of 20 points lose one.
  const size_t keep = std::min(MAX_SIDES, shell.trail.size());
  if (shell.laser_sides.size() > keep) {
    shell.laser_sides.erase(shell.laser_sides.begin(),
                            shell.laser_sides.end() - static_cast<std::ptrdiff_t>(keep));
  }
}

}  // namespace zoraz_effect
