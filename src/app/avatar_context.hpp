#pragma once

#include <optional>

#include "art/rig_state.hpp"
#include "screens/equipment_set.hpp"

// The avatar a mobile figure wears, as the sprites hand it to the avatar drawing: the four pieces
// and the presentation clock, and in battle the figure's blended rig sample. Absent (an empty
// pointer or optional where it is carried) when none is worn.
struct AvatarContext {
  EquipmentSet equipment;
  double age = 0.0;  // s, `elapsed` of the main node
  std::optional<RigState> rig_state;
};
