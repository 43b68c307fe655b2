/*
 * Moves each owner's Ion and lets it fire child shells where a guide shell has landed. Between
 * shots the idle step keeps the Ion near its home and turned toward the owner's guide in flight.
 * An effect made at the landing then goes through the stages move, fire and return, one step per
 * tick. The Ion's busy flag passes control: the effect's first step sets it, which shuts out the
 * idle step, and arrival at home clears it. Children enter the match's projectile list during the
 * fire stage.
 */
#include "mobiles/davara_effect.hpp"

#include <cmath>
#include <span>
#include <utility>

#include "mobiles/zoraz_effect.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/weapon_rules.hpp"

namespace davara_effect {

namespace {

using engine::Vec2;
using engine::Vec2i;
using classic_ballistics::quot;
using classic_ballistics::s;
using zoraz_effect::aim_angle;
using zoraz_effect::approach_point;
using zoraz_effect::floored;
using zoraz_effect::next_state_tick;

constexpr int64_t IDLE_DIVISOR = 8;
constexpr int64_t MOVE_DIVISOR = 2;
using zoraz_effect::IDLE_CYCLE;
// The rain's step: int(tan(4 degrees, pi taken as 3.14) x 400).
constexpr double SWEEP_TANGENT_ANGLE = 0.06977777928113937;

// An Ion standing exactly on its target has no direction to aim in, so it keeps its last angle.
void turn_toward_target(SatelliteRecord& ion) {
  if (ion.target != ion.pos) ion.angle = aim_angle(ion.target - ion.pos);
}

// Only shots 1 and 2 ask for a fan; step_fire() sends the special shot to rain() instead.
std::span<const FanEntry> fan_of(int64_t weapon) {
  if (weapon == 1) return FAN_2;
  return FAN_1;
}

// Ids are taken only as shells enter the match, in list order, so the order built by fan() or
// rain() is also the id order.
void release(Match& model, std::vector<ShellState> shells) {
  for (ShellState& shell : shells) {
    shell.id = model.shell_ids.take();
    model.projectiles.push_back(std::move(shell));
  }
}

// Home is worked out again each tick, so the Ion follows an owner who has moved meanwhile. Until
// it arrives the Ion stays busy; clearing the flag gives it back to step_ions(), and false ends
// the effect.
bool step_return(BattleEffect& effect, SatelliteRecord& ion, const Match& model) {
  const Vec2i target = home(model, effect.owner);
  ion.pos = approach_point(ion.pos, target, IDLE_DIVISOR);
  ion.state = "normal";
  ion.state_tick = next_state_tick(ion.state_tick);
  if (ion.pos != target) return true;
  ion.busy = false;
  return false;
}

void step_move(BattleEffect& effect, SatelliteRecord& ion) {
  ion.pos = approach_point(ion.pos, effect.destination, MOVE_DIVISOR);
  ion.state_tick = next_state_tick(ion.state_tick);
  // The arrival tick only prepares the fire stage. Its counter starts at 0 and first advances on
  // the next step.
  if (ion.pos != effect.destination) return;
  effect.stage = "fire";
  effect.tick = 0;
  ion.state = effect.weapon == 1 ? "fire2" : "fire1";
  ion.state_tick = 0;
}

// The counter rises before it is compared, so the rain leaves on the first fire tick and a fan on
// the second. The stage changes on tick 20, and the Ion does not move until the step after that.
void step_fire(BattleEffect& effect, SatelliteRecord& ion, Match& model) {
  effect.tick += 1;
  ion.state_tick = effect.tick;
  const bool special = effect.weapon == Match::SPECIAL_WEAPON;
  if (special && effect.tick == 1) release(model, rain(effect, ion.pos));
  if (!special && effect.tick == 2) release(model, fan(effect, ion.pos));
  if (effect.tick >= FIRE_TICKS) effect.stage = "return";
}

}  // namespace

bool guide(const ShellState& shell) { return shell.flight == MODE && !shell.beacon; }

// Up is toward smaller y: an owner at (300, 500) has the Ion's home at (300, 300).
Vec2i home(const Match& model, int64_t owner) {
  const Vec2i at = zoraz_effect::owner_position(model, owner);
  return {at.x, static_cast<int32_t>(at.y - HEIGHT)};
}

SatelliteRecord& ensure_ion(Match& model, int64_t owner) {
  auto found = model.satellites.find(owner);
  if (found != model.satellites.end()) return found->second;
  SatelliteRecord ion;
  ion.kind = "davara";
  ion.owner = owner;
  ion.pos = home(model, owner);
  // With previous position and target equal to the position, a new Ion has no motion and no
  // direction to turn to.
  ion.previous_pos = ion.pos;
  ion.target = ion.pos;
  return model.satellites.emplace(owner, ion).first->second;
}

void step_ions(Match& model) {
  for (size_t i = 0; i < model.actors.size(); ++i) {
    if (model.actors[i].vehicle != VEHICLE) continue;
    const auto owner = static_cast<int64_t>(i);
    SatelliteRecord& ion = ensure_ion(model, owner);
    // A busy Ion is moved by step(); moving it here as well would advance it twice in a tick.
    if (ion.busy) continue;
    ion.previous_pos = ion.pos;
    ion.pos = approach_point(ion.pos, home(model, owner), IDLE_DIVISOR);
    // With several guides of one owner in flight, the last in the list sets the target. With none,
    // the earlier target stays.
    for (const ShellState& shell : model.projectiles) {
      if (guide(shell) && shell.launched && shell.owner.value_or(model.shot_actor) == owner) {
        ion.target = floored(shell.hit_pos);
      }
    }
    turn_toward_target(ion);
    ion.state = "normal";
    ion.state_tick = next_state_tick(ion.state_tick);
    ion.idle_tick = (ion.idle_tick + 1) % IDLE_CYCLE;
  }
}

// Builds the effect without taking over the Ion; busy is set by the first step(), so until then
// the idle step may still move it.
BattleEffect begin(Match& model, const ShellState& shell, Vec2 impact) {
  BattleEffect effect;
  effect.kind = "davara";
  effect.owner = shell.owner.value_or(model.shot_actor);
  effect.weapon = shell.weapon;
  ensure_ion(model, effect.owner);
  effect.target = floored(impact);
  effect.destination = home(model, effect.owner);
  if (effect.weapon == Match::SPECIAL_WEAPON) {
    // The step comes to 27 px (0.0699 x 400 = 27.96, truncated). The row starts half a step plus
    // one step left of the mark: for a target at x 500 that is 500 - 13 - 27 = 460.
    effect.x_step = static_cast<int64_t>(std::tan(SWEEP_TANGENT_ANGLE) * static_cast<double>(SS_HEIGHT));
    const Vec2i owner = zoraz_effect::owner_position(model, effect.owner);
    effect.destination = {static_cast<int32_t>(effect.target.x - quot(effect.x_step, 2) - effect.x_step),
                          static_cast<int32_t>(owner.y - SS_HEIGHT)};
  }
  effect.stage = "move";
  effect.rules = model.weapon_rules(effect.owner, effect.weapon);
  effect.volley = shell.volley;
  return effect;
}

bool step(BattleEffect& effect, Match& model) {
  SatelliteRecord& ion = ensure_ion(model, effect.owner);
  // Runs once per effect. The target is copied to the Ion because turn_toward_target() reads it
  // there.
  if (!effect.activated) {
    effect.activated = true;
    ion.busy = true;
    ion.state = "move";
    ion.state_tick = 0;
    ion.target = effect.target;
  }
  ion.previous_pos = ion.pos;
  effect.age += 1.0;
  // Turning comes before moving, so the angle belongs to the position the Ion held at the start of
  // the tick.
  turn_toward_target(ion);
  // Views, so another stage is told apart by its length before any bytes are compared.
  if (effect.stage == std::string_view("return")) return step_return(effect, ion, model);
  if (effect.stage == std::string_view("move")) {
    step_move(effect, ion);
  } else {
    step_fire(effect, ion, model);
  }
  return true;
}

// Each child starts on a circle around the target whose radius is the Ion's distance, cut to whole
// pixels: 100 across and 50 down gives 111.8, so 111. The entry's offset shifts both the place on
// the circle and the flight angle.
std::vector<ShellState> fan(const BattleEffect& effect, Vec2i ion) {
  const Vec2i delta = effect.target - ion;
  const double dx = static_cast<double>(delta.x);
  const double dy = static_cast<double>(delta.y);
  const auto r = static_cast<double>(static_cast<int64_t>(std::sqrt(dx * dx + dy * dy)));
  const int64_t theta = aim_angle(delta);
  std::vector<ShellState> shells;
  int64_t index = 0;
  for (const FanEntry& entry : fan_of(effect.weapon)) {
    const int64_t angle = theta + entry.offset;
    const Vec2i start{static_cast<int32_t>(effect.target.x + static_cast<int64_t>(r * s(angle + 270))),
                      static_cast<int32_t>(effect.target.y - static_cast<int64_t>(r * s(angle + 180)))};
    shells.push_back(child(effect, start, angle, index, entry.delay));
    ++index;
  }
  return shells;
}

// Places the children along the row and back again. From x 460 with a step of 27 the columns are
// 460, 487, 514, 541, 541, 514, 487, 460, with angles 276, 272, 268, 264 and then the same in
// reverse. The delays rise by 2, from 0 to 14.
std::vector<ShellState> rain(const BattleEffect& effect, Vec2i ion) {
  int64_t x = effect.destination.x;
  int64_t step = effect.x_step;
  int64_t angle = RAIN_ANGLE;
  int64_t turn = RAIN_TURN;
  std::vector<ShellState> shells;
  for (int64_t index = 0; index < SS_CHILDREN; ++index) {
    shells.push_back(child(effect, {static_cast<int32_t>(x), ion.y}, angle, index, 2 * index));
    // At the middle child only the directions flip. Skipping the move makes the fifth child share
    // the fourth's column and angle, so the way back meets the same columns.
    if (index == SS_CHILDREN / 2 - 1) {
      step = -step;
      turn = -turn;
    } else {
      x += step;
      angle += turn;
    }
  }
  return shells;
}

ShellState child(const BattleEffect& effect, Vec2i position, int64_t angle, int64_t index, int64_t delay) {
  // Works on a copy, so the rules held by the effect keep their own flight for the next child.
  WeaponRules rules = effect.rules.value_or(WeaponRules{});
  rules.flight = CHILD;
  const Vec2 at{static_cast<float>(position.x), static_cast<float>(position.y)};
  ShellState shell = shell_state::create(at, Vec2{}, 0.0, rules, effect.weapon, index, 0);
  const Vec2i velocity{static_cast<int32_t>(s(angle + 90) * SPEED), static_cast<int32_t>(s(angle) * -SPEED)};
  const Vec2i acceleration{static_cast<int32_t>(s(angle + 90) * ACCELERATION),
                           static_cast<int32_t>(s(angle) * -ACCELERATION)};
  // Positions go in as 1/256 px, so pixel 100 becomes 25600. Speed and acceleration are already in
  // that unit and are truncated toward zero per axis.
  classic_ballistics::seed(shell, {position.x * 256, position.y * 256}, velocity, acceleration);
  shell.launch_velocity_fp = velocity;
  shell.child = true;
  shell.launched = true;
  shell.owner = effect.owner;
  shell.vehicle = VEHICLE;
  shell.volley = effect.volley;
  // waiting() counts up before comparing, so a delay of 3 holds the child for two ticks and frees
  // it on the third; delays 0 and 1 do not hold it at all.
  shell.davara_delay = delay;
  shell.davara_angle = angle;
  shell.electric = false;
  shell.orvath = false;
  return shell;
}

}  // namespace davara_effect
