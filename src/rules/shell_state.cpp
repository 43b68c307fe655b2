/*
 * Builds a shell record from a launch position, a velocity and a weapon's rules, and finds the
 * latest spawn time in a group of shells. Creation sets the motion first, then copies the impact,
 * flight and special rules into the shell, so later steps can read them from the shell itself.
 * Fields that no rule fills keep the defaults of the struct.
 */
#include "rules/shell_state.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace shell_state {

namespace {

// Rule reals become shell integers by truncation toward zero.
int64_t truncated(double value) { return static_cast<int64_t>(value); }

// Current and previous points start out equal, so a blend between them shows no jump before the
// first step. A velocity of (30, 40) gives a launch speed of 50.
void apply_motion(ShellState& shell, engine::Vec2 position, engine::Vec2 velocity) {
  shell.pos = position;
  shell.velocity = velocity;
  shell.hit_pos = position;
  shell.previous_draw_pos = position;
  shell.previous_hit_pos = position;
  shell.trail = {position};
  shell.launch_speed = std::hypot(static_cast<double>(velocity.x), static_cast<double>(velocity.y));
}

void apply_impact_rules(ShellState& shell, const WeaponRules& rules) {
  shell.damage = truncated(rules.damage);
  shell.blast_radius = rules.radius;
  shell.extra_damage = truncated(rules.extra_damage);
  shell.extra_radius = rules.extra_radius;
  shell.transform_at = rules.transform_at;
  shell.transform_ticks = rules.transform_ticks;
  shell.transform_hold = rules.transform_hold;
  shell.burst = rules.burst;
  shell.burst_spread = rules.burst_spread;
  shell.burrow = rules.burrow;
  shell.ghost = rules.ghost;
  shell.skip_actors = rules.skip_actors;
}

void apply_flight_rules(ShellState& shell, const WeaponRules& rules) {
  shell.helix = rules.helix;
  shell.wind_scale = rules.wind_scale;
  shell.flight = rules.flight;
  shell.rurada = rules.rurada;
  shell.rurada_ss = rules.rurada_ss;
  shell.rurada_diameter = rules.rurada_diameter;
  shell.chain = rules.chain;
  shell.chain_gap = rules.chain_gap;
  shell.chain_step = rules.chain_step;
}

// Fallbacks apply only where a rule is absent, so an explicit 0 is kept. Without its own values a
// mine takes the shell's truncated damage and blast radius, and a bolt gets one beam pointing
// straight down, since y grows downward.
void apply_special_rules(ShellState& shell, const WeaponRules& rules) {
  shell.bolt = rules.bolt;
  shell.bolt_radius = rules.bolt_radius;
  shell.bolt_count = rules.bolt_count;
  shell.bolt_extra = rules.bolt_extra;
  shell.bolt_extra_radius = rules.bolt_extra_radius.value_or(rules.bolt_radius);
  shell.bolt_angles = rules.bolt_angles.value_or(std::vector<double>{std::numbers::pi / 2.0});
  shell.bolt_reach = rules.bolt_reach;
  shell.mine_crawl = rules.mine_crawl;
  shell.mine_damage = rules.mine_damage.value_or(truncated(rules.damage));
  shell.mine_radius = rules.mine_radius.value_or(rules.radius);
  shell.chill = rules.chill;
  shell.crystal_damage = rules.crystal_damage;
  shell.crystal_radius = rules.crystal_radius;
  shell.mine_steps = rules.mine_steps;
}

}  // namespace

// The fixed-point motion is left unset here and fp_ready stays false, so only the float position
// and velocity are valid on return.
ShellState create(engine::Vec2 position, engine::Vec2 velocity, double spawn_at, const WeaponRules& rules,
                  int64_t weapon, int64_t component, int64_t id) {
  ShellState shell;
  shell.id = id;
  apply_motion(shell, position, velocity);
  shell.spawn_at = spawn_at;
  shell.weapon = weapon;
  // Even components start the wobble in phase, odd ones opposite.
  shell.phase = static_cast<double>(component) * std::numbers::pi;
  // Components 0, 1, 2 and 3 alternate between strands 0 and 1.
  shell.roza_component = component % 2;
  apply_impact_rules(shell, rules);
  apply_flight_rules(shell, rules);
  apply_special_rules(shell, rules);
  return shell;
}

double last_spawn(const std::vector<ShellState>& shells) {
  double latest = 0.0;
  for (const auto& shell : shells) latest = std::max(latest, shell.spawn_at);
  return latest;
}

}  // namespace shell_state
