/*
 * Hands one fired shell by reference through nine mobile rules in a fixed order, with the actor
 * where a rule needs it.
 */
#include "mobiles/shell_preparation.hpp"

#include "mobiles/gelo_effects.hpp"
#include "mobiles/razaz_combat.hpp"
#include "mobiles/rorurizuz_combat.hpp"
#include "mobiles/roza_combat.hpp"
#include "mobiles/rurada_flight.hpp"
#include "mobiles/vadir_combat.hpp"
#include "mobiles/vadir_flight.hpp"
#include "mobiles/vevavuv_combat.hpp"
#include "mobiles/zuva_combat.hpp"
#include "rules/actor_state.hpp"
#include "rules/shell_state.hpp"

namespace shell_preparation {

void prepare(ShellState& shell, const ActorState& actor) {
  // The two Vadir rules exclude each other: this one takes weapon 0 and the next weapon 1, so at
  // most one writes.
  vadir_combat::prepare(shell, actor);
  vadir_flight::prepare(shell);
  rurada_flight::prepare(shell, actor);
  razaz_combat::prepare(shell, actor);
  roza_combat::prepare(shell, actor);
  rorurizuz_combat::prepare(shell, actor);
  zuva_combat::prepare(shell, actor);
  vevavuv_combat::prepare(shell, actor);
  gelo_effects::prepare(shell, actor);
}

}  // namespace shell_preparation
