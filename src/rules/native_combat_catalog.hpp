#pragma once

#include <cstdint>
#include <map>

#include "rules/native_body_definition.hpp"
#include "rules/native_tilt_table.hpp"
#include "rules/native_weapon_row.hpp"

// The packaged native combat catalog: one body per vehicle id (row 16 always present), the
// tilt offsets and Razaz's shot 1.
struct NativeCombatCatalog {
  std::map<int64_t, NativeBodyDefinition> bodies;
  NativeTiltTable tilt;
  NativeWeaponRow t1;
};
