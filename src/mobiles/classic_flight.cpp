/*
 * Runs the special behaviour of a shell on top of the ballistics that move it. A shell is prepared
 * once, and after that each tick works on the mode fields kept in its ShellState. The opening
 * sequence hands over through the ss_state text: "change" at the opening, then "split" or
 * "cnormal" when the pause in the air runs out. Only "split" lets an open shell burst. Children
 * are built complete here, already marked as launched, and join the match's shells with ids of
 * their own.
 */
#include "mobiles/classic_flight.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "mobiles/dodav_flight.hpp"
#include "mobiles/razaz_effect.hpp"
#include "mobiles/rorero_flight.hpp"
#include "mobiles/roza_flight.hpp"
#include "mobiles/vovo_effect.hpp"
#include "mobiles/zoraz_effect.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/match.hpp"

namespace classic_flight {

namespace {

constexpr double EPSILON = Match::TIME_EPSILON;
constexpr std::string_view VOVO_ORBIT = "vovo_orbit";
// Fixed-point units per tick in one px/s.
constexpr float FP_PER_PIXEL_SECOND = 12.8f;

bool boomerang(const ShellState& shell) { return shell.rurada; }

// The extra damage is added to the shell's damage, but the extra radius replaces the old one. A
// shell of 280 damage and radius 35 with extras of 50 and 25 goes on with 330 and 25. Calling this
// twice would add the damage twice; open_shell prevents that by testing `opened` first.
void open(ShellState& shell) {
  shell.opened = true;
  if (!boomerang(shell)) {
    shell.ss_state = "change";
    shell.ss_state_tick = 0;
  }
  shell.damage += shell.extra_damage;
  shell.blast_radius = shell.extra_radius;
  shell.hold = shell.transform_hold;
}

// Fans the children evenly around the shell's own direction. With 6 children and a spread of 12
// degrees, the factors -2.5 to 2.5 give -30, -18, -6, 6, 18 and 30 degrees.
void open_burst(Match& model, const ShellState& shell, engine::Vec2 position, engine::Vec2 velocity) {
  const int64_t count = shell.burst;
  if (count <= 0) return;
  const double length = std::hypot(static_cast<double>(velocity.x), static_cast<double>(velocity.y));
  // The floor decides below about 178 px/s (80 / 0.45), so a nearly still shell throws its
  // children as well.
  const double speed = std::max(BURST_SPEED_FACTOR * length, BURST_MIN_SPEED);
  const double base = std::atan2(static_cast<double>(velocity.y), static_cast<double>(velocity.x));
  const double spread = shell.burst_spread * std::numbers::pi / 180.0;
  // Fresh rules instead of the weapon's own: a child gets the damage and radius the shell has now,
  // but not its opening or burst settings.
  WeaponRules plain;
  plain.damage = static_cast<double>(shell.damage);
  plain.radius = shell.blast_radius > 0.0 ? shell.blast_radius
                                         : model.weapon_rules(model.shot_actor, shell.weapon).radius;
  for (int64_t i = 0; i < count; ++i) {
    const double angle = base + (static_cast<double>(i) - static_cast<double>(count - 1) * 0.5) * spread;
    const engine::Vec2 child_velocity(static_cast<float>(std::cos(angle) * speed),
                                      static_cast<float>(std::sin(angle) * speed));
    ShellState child =
        shell_state::create(position, child_velocity, 0.0, plain, shell.weapon, 0, model.shell_ids.take());
    prepare(child, EmissionEntry{});
    child.child = true;
    child.launched = true;
    model.projectiles.push_back(std::move(child));
  }
}

}  // namespace

void prepare(ShellState& shell, const EmissionEntry& entry) {
  razaz_effect::prepare(shell);
  if (shell.flight == VOVO_ORBIT) vovo_effect::prepare(shell, entry);
  if (roza_flight::active(shell)) {
    roza_flight::prepare(shell, static_cast<int64_t>(std::round(shell.phase * 180.0 / std::numbers::pi)));
  }
  // Written after the hooks above, so the entry's orbit values win over whatever those left in
  // these three fields.
  shell.orbit = entry.orbit;
  shell.spin = entry.spin;
  shell.phase_orbit = entry.phase;
  if (rorero_flight::active(shell)) rorero_flight::prepare(shell, entry.wave_phase);
}

// The first matching mode wins, so the order of the tests matters. The last line serves shells
// with a plain orbit: the offset is turned by phase plus age times spin, for instance 0.25 + 0.5 *
// 2 = 1.25. A zero orbit leaves the carrier as it is.
engine::Vec2 hit_point(ShellState& shell, engine::Vec2 carrier) {
  if (dodav_flight::active(shell)) return dodav_flight::hit_point(shell, carrier);
  if (shell.flight == VOVO_ORBIT && !shell.beacon) return vovo_effect::hit_point(shell, carrier);
  if (roza_flight::active(shell)) return roza_flight::hit_point(shell, carrier);
  if (rorero_flight::active(shell)) return rorero_flight::hit_point(shell, carrier);
  if (shell.orbit == engine::Vec2{}) return carrier;
  return carrier + shell.orbit.rotated(static_cast<float>(shell.phase_orbit + shell.age * shell.spin));
}

void finish_tick(ShellState& shell) {
  // Each of these leaves any shell of another flight untouched.
  if (shell.flight == dodav_flight::T2) dodav_flight::finish_tick(shell);
  if (shell.flight == zoraz_effect::CHILD) zoraz_effect::finish_child_tick(shell);
  if (shell.flight == VOVO_ORBIT) vovo_effect::finish_tick(shell);
  if (roza_flight::active(shell)) roza_flight::finish_tick(shell);
  if (rorero_flight::active(shell)) rorero_flight::finish_tick(shell);
}

// The tick that uses up the pause still returns true, so the shell moves again only on the next
// one. The new state is set in that last tick, where split_open_shell can find it.
bool hold(ShellState& shell, double travel) {
  const double remaining = shell.hold;
  if (remaining <= EPSILON) return false;
  // Both previous points are set to the current ones, so that a paused shell shows no movement
  // between two ticks.
  shell.previous_draw_pos = shell.pos;
  shell.previous_hit_pos = shell.hit_pos;
  // A rest within EPSILON becomes exactly zero, which keeps rounding from adding one more tick and
  // makes the test below reliable.
  shell.hold = remaining - travel <= EPSILON ? 0.0 : remaining - travel;
  if (shell.opened && shell.flight == OPEN && !boomerang(shell)) {
    if (shell.hold <= 0.0) {
      shell.ss_state = shell.burst > 0 ? "split" : "cnormal";
      shell.ss_state_tick = 0;
    } else {
      shell.ss_state_tick += 1;
    }
  }
  // Age runs on during the pause, so whatever depends on it, such as the orbit in hit_point, keeps
  // turning.
  shell.age += travel;
  return true;
}

void open_shell(ShellState& shell) {
  if (shell.flight != OPEN) return;
  if (shell.opened) {
    if (!boomerang(shell) && shell.ss_state == std::string_view("cnormal")) shell.ss_state_tick += 1;
    return;
  }
  // A positive tick count takes precedence over the age limit, and transform_at is then not read
  // here.
  const bool due = shell.transform_ticks > 0 ? shell.flight_ticks >= shell.transform_ticks
                                             : shell.age >= shell.transform_at;
  if (due) open(shell);
}

bool split_open_shell(Match& model, ShellState& shell) {
  if (shell.ss_state != std::string_view("split")) return false;
  burst(model, shell, shell.hit_pos, shell.velocity);
  return true;
}

void burst(Match& model, const ShellState& shell, engine::Vec2 position, engine::Vec2 velocity) {
  // Serpo's children come back with id 0 and get their real ids here, just before they join the
  // match.
  if (shell.flight == SERPO_SS) {
    const int64_t owner = shell.owner.value_or(model.shot_actor);
    const engine::Vec2 impact(std::floor(position.x), std::floor(position.y));
    for (ShellState& child : serpo_children(shell, impact, model.weapon_rules(owner, Match::SPECIAL_WEAPON))) {
      child.id = model.shell_ids.take();
      model.projectiles.push_back(std::move(child));
    }
    return;
  }
  // An open shell that hits something before its pause is over is not yet in "split", so it
  // explodes without children. A shell of flight "split" bursts at any impact.
  if ((shell.flight == OPEN && shell.ss_state == std::string_view("split")) || shell.flight == SPLIT) {
    open_burst(model, shell, position, velocity);
  }
}

std::vector<ShellState> serpo_children(const ShellState& shell, engine::Vec2 impact, const WeaponRules& rules) {
  using classic_ballistics::s;
  const int64_t step = rules.serpo_step > 0 ? rules.serpo_step : SERPO_DEFAULT_STEP;
  const auto radius = static_cast<double>(rules.serpo_radius > 0 ? rules.serpo_radius : SERPO_DEFAULT_RADIUS);
  WeaponRules child_rules = rules;
  // The children carry a flight of their own. With the parent's "serpo_ss", each one would call
  // five more at its impact.
  child_rules.flight = std::string(SERPO_CHILD);
  std::vector<ShellState> children;
  // Centres the five angles on 90 for any step: a step of 30 gives 30, 60, 90, 120 and 150.
  int64_t theta = (45 - step) * 2;
  for (int64_t index = 0; index < SERPO_CHILDREN; ++index) {
    const engine::Vec2 start = impact + engine::Vec2(static_cast<float>(static_cast<int64_t>(s(theta + 90) * radius)),
                                                     static_cast<float>(static_cast<int64_t>(-(s(theta) * radius))));
    // The velocity uses the same formula as the start offset, with the angle turned by half a
    // circle.
    const int64_t heading = theta + 180;
    const engine::Vec2i velocity(static_cast<int32_t>(s(heading + 90) * SERPO_CHILD_SPEED),
                                 static_cast<int32_t>(s(heading) * -SERPO_CHILD_SPEED));
    // Derived from the truncated integer velocity, so the float and fixed-point states agree. 2560
    // units per tick are 200 px/s.
    const engine::Vec2 float_velocity(static_cast<float>(velocity.x) / FP_PER_PIXEL_SECOND,
                                      static_cast<float>(velocity.y) / FP_PER_PIXEL_SECOND);
    ShellState child = shell_state::create(start, float_velocity, 0.0, child_rules, Match::SPECIAL_WEAPON, index, 0);
    classic_ballistics::seed(child, classic_ballistics::position_fp(start), velocity, engine::Vec2i{});
    child.launch_velocity_fp = velocity;
    child.child = true;
    child.launched = true;
    child.owner = shell.owner.value_or(0);
    child.vehicle = shell.vehicle.value_or(SERPO_DEFAULT_VEHICLE);
    child.volley = shell.volley;
    child.electric = false;
    child.orvath = false;
    child.serpo_index = index;
    children.push_back(std::move(child));
    theta += step;
  }
  return children;
}

}  // namespace classic_flight
