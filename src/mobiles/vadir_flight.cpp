/*
 * Lets a Vadir weapon 1 shell explode twice and finds contacts along a whole-pixel walk. The phase
 * on the shell ties this together: prepare sets it to 0 with fresh fields, and after_impact moves
 * it to 1, so the next impact is refused another flight.
 */
#include "mobiles/vadir_flight.hpp"

#include <cmath>

#include "mobiles/razaz_combat.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/shell_state.hpp"

namespace vadir_flight {

namespace {

constexpr size_t DAMAGE_FIELD = 0;
constexpr size_t DIMENSION_FIELD = 3;

}  // namespace

void prepare(ShellState& shell) {
  if (!active(shell)) return;
  shell.vadir_fields.assign(FIELDS.begin(), FIELDS.end());
  shell.vadir_phase = 0;
}

engine::Vec2i walk_end(const ShellState& shell) { return {shell.fp_pos.x >> 8, shell.fp_pos.y >> 8}; }

// Takes the velocity back off the moved position, so it must run before the velocity changes for
// the next tick.
engine::Vec2i walk_start(const ShellState& shell) {
  return {(shell.fp_pos.x - shell.fp_velocity.x) >> 8, (shell.fp_pos.y - shell.fp_velocity.y) >> 8};
}

std::optional<ContactRecord> contact(const ShellState& shell, const Terrain& terrain,
                                     const std::vector<ActorState>& actors, Match* model) {
  return razaz_combat::projectile_contact(walk_start(shell), walk_end(shell), terrain, actors, nullptr, model);
}

void write_contact(ShellState& shell, engine::Vec2 point) {
  const engine::Vec2 whole(std::trunc(point.x), std::trunc(point.y));
  shell.fp_pos = {static_cast<int32_t>(whole.x) * static_cast<int32_t>(classic_ballistics::SCALE),
                  static_cast<int32_t>(whole.y) * static_cast<int32_t>(classic_ballistics::SCALE)};
  classic_ballistics::publish_motion(shell);
  shell.hit_pos = whole;
}

bool after_impact(ShellState& shell) {
  if (!active(shell) || shell.vadir_phase != 0) return false;
  if (shell.vadir_fields.size() != FIELDS.size()) shell.vadir_fields.assign(FIELDS.begin(), FIELDS.end());
  // Damage comes from the shell, not the table, so earlier bonuses survive: 200 becomes 140, while
  // the dimension 56 becomes 39 and the radius 19.5.
  shell.vadir_fields[DAMAGE_FIELD] = shell.damage;
  for (int64_t& field : shell.vadir_fields) {
    field = classic_ballistics::quot(field * SECOND_LIFE_NUMERATOR, SECOND_LIFE_DENOMINATOR);
  }
  shell.damage = shell.vadir_fields[DAMAGE_FIELD];
  shell.blast_radius = static_cast<double>(shell.vadir_fields[DIMENSION_FIELD]) * 0.5;
  shell.vadir_phase = 1;
  return true;
}

}  // namespace vadir_flight
