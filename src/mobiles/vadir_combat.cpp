/*
 * Stamps native damage numbers on a Vadir weapon 0 shell and later builds the damage parameters
 * from the stamped dimension, so prepare must come before parameters.
 */
#include "mobiles/vadir_combat.hpp"

#include "mobiles/native_shot.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/shell_state.hpp"

namespace vadir_combat {

void prepare(ShellState& shell, const ActorState& actor) {
  if (!active(shell)) return;
  native_shot::stamp(shell, actor, POWER, DIMENSION, 1, shell.vadir_dimension, shell.vadir_crater_percent);
}

NativeData parameters(const ShellState& shell, const ActorState& actor) {
  return native_shot::parameters(shell, actor, shell.vadir_dimension, ASPECT, FLAGS);
}

}  // namespace vadir_combat
