#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/emission_entry.hpp"

// One weapon's rules: a row of a mobile's weapons. Keys that only some rows carry hold the
// value a shell reads when the row does not set them; the few whose absence makes the shell
// fall back to another key are optional.
struct WeaponRules {
  std::string name;
  double damage = 0.0;
  // Blast radius, pixels.
  double radius = 0.0;
  // Delay cost in native units; `delay` is it converted with the shot-delay points.
  int64_t cost = 0;
  int64_t count = 1;
  // Trail colour of the generic trail, 0xRRGGBB.
  uint32_t color = 0xf2d48a;
  double delay = 0.0;
  double helix = 0.0;
  // Flight mode; "" is plain ballistic flight.
  std::string flight;
  double emp = 0.0;
  double wind_scale = 1.0;
  bool burrow = false;
  bool ghost = false;
  bool skip_actors = false;
  std::vector<EmissionEntry> shells;

  // The "open" flight mode.
  double transform_at = 0.0;
  int64_t transform_ticks = 0;
  double transform_hold = 0.73;
  double extra_damage = 0.0;
  double extra_radius = 0.0;
  int64_t burst = 0;
  double burst_spread = 12.0;

  // Chain mode (no row uses it).
  int64_t chain = 0;
  double chain_gap = 0.1;
  double chain_step = 20.0;

  // Rurada boomerang.
  bool rurada = false;
  bool rurada_ss = false;
  int64_t rurada_diameter = 46;

  // Vovo mines: absent mine_damage falls back to damage, absent mine_radius to radius.
  std::optional<int64_t> mine_damage;
  std::optional<double> mine_radius;
  bool mine_crawl = false;

  // ZOraz laser children.
  std::optional<int64_t> child_damage;
  std::optional<double> child_radius;

  // Serpo's five children.
  int64_t serpo_step = 0;
  int64_t serpo_radius = 0;

  // Impact beams: absent bolt_extra_radius falls back to bolt_radius, absent bolt_angles
  // to a single beam straight up.
  double bolt = 0.0;
  double bolt_radius = 0.0;
  int64_t bolt_count = 1;
  double bolt_extra = 0.0;
  std::optional<double> bolt_extra_radius;
  std::optional<std::vector<double>> bolt_angles;
  double bolt_reach = 100.0;

  // Read by the shell with defaults; no row sets them.
  int64_t chill = 0;
  int64_t crystal_damage = 0;
  double crystal_radius = 0.0;
  int64_t mine_steps = 0;

  bool operator==(const WeaponRules&) const = default;
};
