#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/vec2.hpp"
#include "rules/emission_entry.hpp"
#include "rules/weapon_rules.hpp"

// Vevavuv's three weapons, their aim limits, and the salvo of bombs one shot fires.
namespace vevavuv_attacks {

// The bombs of each weapon's salvo before the timing table reshapes it.
inline constexpr int64_t BOMBS[] = {4, 6, 8};

// The weapon rows, index 0 T1, 1 T2, 2 SS.
std::vector<WeaponRules> WEAPONS();
// Per weapon: (lowest, highest) aim angle in degrees.
std::vector<engine::Vec2> AIM_LIMITS();

// The salvo of weapon 0, 1 or 2: 4, 6 or 8 entries at spawn 0 whose native angle and power
// offsets cycle through the weapon's offset list. Any other index gives none.
std::vector<EmissionEntry> salvo(int64_t weapon);

}  // namespace vevavuv_attacks
