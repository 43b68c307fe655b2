#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "rules/emission_entry.hpp"
#include "rules/mobile_definition.hpp"
#include "rules/weapon_rules.hpp"

// The definitions of the thirteen classic mobiles, ids 4 to 16, and the emission entries of
// their weapons' shell lists.
namespace classic_mobiles {

// A new map from id (4 to 16) to definition, built at every call.
std::map<int64_t, MobileDefinition> definitions();

// A row's shell list as emission entries: a copy whose entries carry the row's flight mode.
// A row without shells gives one plain entry.
std::vector<EmissionEntry> emission(const WeaponRules& rules);

}  // namespace classic_mobiles
