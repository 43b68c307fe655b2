#pragma once

#include <cstdint>
#include <vector>

#include "rules/item_definition.hpp"
#include "rules/match_event.hpp"
#include "rules/shell_state.hpp"

class Match;

// What an item does in a match: its instant effect when used, and its change to the shells of
// the shot fired in the same turn.
namespace item_effects {

// The instant effect of `definition` on mobile `actor`: heal (never the shield), a health cost
// that never kills, or the wind turned round. Adds `amount` (hit points gained or lost) or
// `wind_angle` (the new heading) to the "item" event; items without one change nothing.
void apply_instant(Match& match, int64_t actor, const ItemDefinition& definition, MatchEvent& event);
// The shot's shells after the item's change: a second volley one second after the first (of
// the other primary weapon for a mixed item), a single wind-blind teleport beacon, or electric
// shells. Shells of an item without a shot change come back as they were.
std::vector<ShellState> modify_shells(const Match& match, int64_t actor, double angle, double power,
                                      int64_t weapon, const ItemDefinition& definition,
                                      std::vector<ShellState> shells);

}  // namespace item_effects
