#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "rules/gelo_pose_definition.hpp"
#include "rules/native_weapon_row.hpp"

// The packaged Gelo catalog: the attack type bits of every mobile's three shots, Gelo's native
// weapon rows (row 0 unused) and each mobile's gelo hurt pose.
struct GeloCatalog {
  std::map<int64_t, std::array<int64_t, 3>> attack_masks;
  std::array<NativeWeaponRow, 3> weapons;
  std::map<int64_t, GeloPoseDefinition> poses;
};
