#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"

// Stand-in for the loadout rules of the item table until the table itself is in the rules:
// the eleven item ids with the slots each takes, the default loadout and the repair of a stored
// loadout. Only the options store uses it.
namespace item_loadout {

inline constexpr int MAX_SLOTS = 6;

// "dual", "teleport", "power_up", "energy_up_1": all six slots.
const std::vector<std::string>& default_loadout();
// 1 or 2 for a known id, 0 for any other text.
int slots(std::string_view id);
// The string entries that name an item, in order, each kept while the slots so far plus its
// own stay within MAX_SLOTS (a later, smaller item can still fit); duplicates allowed.
std::vector<std::string> sanitize(const engine::List& entries);

}  // namespace item_loadout
