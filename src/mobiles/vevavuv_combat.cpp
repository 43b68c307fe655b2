/*
 * Applies the native damage rules to Vevavuv bombs: prepare stamps a fired shell from the tables,
 * and parameters reads the stamped dimension back, so the stamp must come first.
 */
#include "mobiles/vevavuv_combat.hpp"

#include <algorithm>

#include "mobiles/native_shot.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/shell_state.hpp"

namespace vevavuv_combat {

namespace {

// Clamped so the three-entry tables stay in bounds: weapon 7 reads row 2.
size_t row_of(const ShellState& shell) { return static_cast<size_t>(std::clamp<int64_t>(shell.weapon, 0, 2)); }

}  // namespace

bool active(const ShellState& shell) { return shell.vehicle == vehicle_ids::VEVAVUV && !shell.beacon; }

void prepare(ShellState& shell, const ActorState& actor) {
  if (!active(shell)) return;
  const size_t w = row_of(shell);
  native_shot::stamp(shell, actor, POWER[w], DIMENSION[w], DIVISOR[w], shell.vevavuv_dimension,
                     shell.vevavuv_crater_percent);
}

NativeData parameters(const ShellState& shell, const ActorState& actor) {
  return native_shot::parameters(shell, actor, shell.vevavuv_dimension, ASPECT[row_of(shell)], FLAGS);
}

engine::Vec2i launch_velocity_fp(int64_t theta, int64_t power, const EmissionEntry& entry) {
  // An offset of -4 and 10 turns theta 45 and power 200 into 41 and 210.
  return classic_ballistics::launch_velocity_fp(theta + entry.native_angle, power + entry.native_power);
}

}  // namespace vevavuv_combat
