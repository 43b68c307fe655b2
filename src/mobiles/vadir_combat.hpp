#pragma once

#include <cstdint>

#include "rules/native_data.hpp"
#include "rules/shell_state.hpp"
#include "mobiles/vehicle_ids.hpp"

struct ActorState;

// Vadir's shot 1 (vehicle 4, weapon 0) under the native damage rules. The mobile catalog reads
// the same numbers for the weapon row (damage POWER, radius DIMENSION x 0.5).
namespace vadir_combat {

inline constexpr int64_t POWER = 210;
inline constexpr int64_t DIMENSION = 68;
inline constexpr int64_t ASPECT = 144;
inline constexpr int64_t FLAGS = 8;

inline bool active(const ShellState& shell) {
  return shell.vehicle == vehicle_ids::VADIR && shell.weapon == 0 && !shell.beacon;
}
void prepare(ShellState& shell, const ActorState& actor);
NativeData parameters(const ShellState& shell, const ActorState& actor);

}  // namespace vadir_combat
