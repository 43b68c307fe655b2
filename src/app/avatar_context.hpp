#pragma once

#include "screens/equipment_set.hpp"

// The avatar a mobile figure wears, as the sprites hand it to the avatar drawing: the four pieces
// and the presentation clock. Absent (an empty optional where it is carried) when none is worn.
struct AvatarContext {
  EquipmentSet equipment;
  double age = 0.0;  // s, `elapsed` of the main node
};
