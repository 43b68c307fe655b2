#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/tornado_capture.hpp"
#include "rules/weapon_rules.hpp"

// One shell in flight. Positions are world pixels (y down) in the float keys and 1/256 px in
// the fixed-point keys; velocities are px/s and 1/256 px per 0.05 s tick. A plain value:
// copying a shell copies everything, and `id` tells whether two records are the same shell.
struct ShellState {
  // Stable identity, kept by every copy; 0 for a shell no counter has numbered.
  int64_t id = 0;

  // Motion in fixed point; authoritative once fp_ready is set (only classic_ballistics::seed
  // sets it).
  engine::Vec2i fp_pos;
  engine::Vec2i fp_velocity;
  engine::Vec2i fp_acceleration;
  bool fp_ready = false;
  int64_t flight_ticks = 0;

  // Float mirrors and drawing points.
  engine::Vec2 pos;
  engine::Vec2 velocity;
  engine::Vec2 hit_pos;
  engine::Vec2 previous_draw_pos;
  engine::Vec2 previous_hit_pos;
  // The last hit points, at most 28.
  std::vector<engine::Vec2> trail;
  double age = 0.0;
  double helix = 0.0;
  double phase = 0.0;

  // Launch and identity.
  double spawn_at = 0.0;
  bool launched = false;
  double launch_speed = 0.0;
  int64_t weapon = 0;
  int64_t volley = 0;
  bool beacon = false;
  double wind_scale = 1.0;
  std::string flight;
  std::string ss_state = "normal";
  int64_t ss_state_tick = 0;

  // Impact and damage.
  int64_t damage = 0;
  double blast_radius = 0.0;
  int64_t extra_damage = 0;
  double extra_radius = 0.0;
  double transform_at = 0.0;
  int64_t transform_ticks = 0;
  double transform_hold = 0.73;
  int64_t burst = 0;
  double burst_spread = 12.0;
  bool electric = false;
  bool orvath = false;
  std::optional<TornadoCapture> tornado;
  // Weather columns whose inner span the shell is in, by column id.
  std::map<int64_t, bool> inside;
  // Weather kinds that have acted on the shell, each once, in order.
  std::vector<std::string> influenced;

  // Contact behaviour.
  bool burrow = false;
  bool ghost = false;
  bool skip_actors = false;
  bool underground = false;

  // Shot builder. Burst children carry no owner, vehicle or exact launch velocity: readers
  // fall back to the shot's actor and weapon.
  std::optional<int64_t> owner;
  std::optional<int64_t> vehicle;
  // The shooter's position when the shell was built; dropped at launch.
  std::optional<engine::Vec2> launch_actor_pos;
  int64_t sound_group = 0;
  bool sound = true;
  // Start of the firing pose of this shell's volley; readers fall back to spawn_at.
  std::optional<double> pose_start_at;
  std::optional<engine::Vec2i> launch_velocity_fp;

  // Flight step: deep copies that make sub-impacts, burst and satellite children.
  bool child = false;

  // Classic flight modes.
  engine::Vec2 orbit;
  double spin = 0.0;
  double phase_orbit = 0.0;
  bool opened = false;
  // Seconds the shell still pauses in the air.
  double hold = 0.0;
  int64_t serpo_index = 0;
  // Chain mode (no weapon reaches it).
  int64_t chain = 0;
  double chain_gap = 0.1;
  double chain_step = 20.0;
  bool chaining = false;
  int64_t chain_left = 0;
  double chain_wait = 0.0;
  engine::Vec2 chain_origin;
  double chain_angle = 0.0;
  double chain_sign = 1.0;
  int64_t chain_index = 0;

  // Rurada boomerang.
  bool rurada = false;
  bool rurada_ss = false;
  int64_t rurada_diameter = 46;
  bool rurada_curve = false;
  bool rurada_initialized = false;
  int64_t rurada_angle = 0;
  int64_t rurada_direction = 0;

  // Dodav spiral and special shot.
  int64_t dodav_component = 0;
  int64_t dodav_phase = 0;
  int64_t dodav_step = 0;
  int64_t dodav_radius = 2;
  int64_t dodav_heading = 0;
  int64_t dodav_ss_tick = -1;
  // Sub-impact generator state, 32 bits.
  int64_t dodav_seed = 0;
  engine::Vec2i dodav_ss_origin;
  int64_t dodav_width = 50;

  // Vadir shot 2: six native fields (0 damage, 3 crater dimension).
  int64_t vadir_phase = 0;
  std::vector<int64_t> vadir_fields;

  // Roza waves and ZOraz lasers: ribbon side vectors per trail point.
  int64_t roza_phase = 0;
  int64_t roza_component = 0;
  std::vector<engine::Vec2> laser_sides;

  // Rorero wave.
  int64_t wave_counter = 0;
  int64_t wave_phase = 0;
  int64_t wave_amplitude = 0;
  int64_t wave_step = 0;
  std::vector<engine::Vec2> water_sides;

  // Mine bridge and impact beams.
  double bolt = 0.0;
  double bolt_radius = 0.0;
  int64_t bolt_count = 1;
  double bolt_extra = 0.0;
  double bolt_extra_radius = 0.0;
  // Beam directions in radians; the shell's own copy, never the catalog's list.
  std::vector<double> bolt_angles;
  double bolt_reach = 100.0;

  // Vovo mines and orbit.
  bool mine_crawl = false;
  int64_t mine_damage = 0;
  double mine_radius = 0.0;
  int64_t vovo_component = 0;
  int64_t vovo_phase = 0;
  int64_t vovo_ticks = 0;

  // Read with defaults; no weapon sets them.
  int64_t chill = 0;
  int64_t crystal_damage = 0;
  double crystal_radius = 0.0;
  int64_t mine_steps = 0;

  // Native damage model and per-mobile native parameters: blast dimensions, and crater
  // percents (100 when the mobile's rule has not set them).
  int64_t razaz_dimension = 0;
  int64_t razaz_crater_percent = 100;
  int64_t vadir_dimension = 0;
  int64_t vadir_crater_percent = 100;
  int64_t vevavuv_dimension = 0;
  int64_t vevavuv_crater_percent = 100;
  int64_t rurada_crater_percent = 100;
  int64_t roza_dimension = 0;
  int64_t roza_crater_percent = 100;
  int64_t zuva_dimension = 0;
  int64_t zuva_crater_percent = 100;
  int64_t rorurizuz_dimension = 0;
  int64_t rorurizuz_crater_percent = 100;
  int64_t gelo_dimension = 0;
  int64_t gelo_crater_percent = 100;
  // Pixels between the samples of the native contact walk.
  int64_t native_contact_stride = 8;

  // Native shells in weather columns: 0 until the first force sample, then 20..100.
  int64_t native_force = 0;

  // Zuva ricochet: g_kind 1 (shot 2) or 2 (special shot) marks a ricochet shell, 0 none.
  int64_t g_kind = 0;
  int64_t g_ctr = -1;
  engine::Vec2i g_int;
  int64_t g_speed = 0;
  int64_t g_limit = 0;

  // ZOraz satellite children.
  int64_t zoraz_angle = 0;
  int64_t zoraz_index = 0;

  // Davara strike children.
  int64_t davara_angle = 270;
  int64_t davara_delay = 0;
  int64_t davara_wait = 0;

  // Razaz strike by Orvath.
  bool razaz_struck = false;

  // Kuzo crystals: the shell is drawn as a crystal mark.
  bool crystal_body = false;

  // Battle drawing: blend between the previous and the current step, written before drawing.
  double draw_fraction = 1.0;

  bool operator==(const ShellState&) const = default;
};

namespace shell_state {

// A new shell at position (px) with velocity (px/s), due spawn_at seconds after the shot,
// with its defaults taken from the weapon's rules. component is the shell's index in its
// shot (it sets the wobble phase and Roza's strand); id comes from the owner's ShellIds.
ShellState create(engine::Vec2 position, engine::Vec2 velocity, double spawn_at, const WeaponRules& rules,
                  int64_t weapon, int64_t component, int64_t id);

// The latest spawn_at among the shells; 0.0 for none, and never below 0.0.
double last_spawn(const std::vector<ShellState>& shells);

}  // namespace shell_state
