#pragma once

#include <cstdint>
#include <string>

#include "engine/core/vec2i.hpp"

// One jewel of jewel mode. Its record stays in the list once removed and is reused by the next
// jewel of its slot. Integer keys that the rules wrap at 32 bits (`damage`, `drift`,
// `kuzo_motion_debt`) always hold wrapped values.
struct JewelEntity {
  int64_t slot = 0;                // 0..7, also its index among the live jewels' slots
  int64_t type = 0;                // kind 0..3
  engine::Vec2i pos;               // foot point, px; hit box x - 10..x + 10 by y - 20..y
  int64_t damage = 0;              // damage taken
  int64_t resistance = 0;          // damage at which it breaks
  int64_t owner = -1;              // -1 nobody, an actor index, or 255 (a blast without owner)
  bool drop = false;               // dropped from the sky and not yet landed
  bool removed = false;            // broken or fallen out
  int64_t fall = 0;                // fall speed, px per step
  int64_t drift = 0;               // horizontal drift carry, hundredths of a pixel
  std::string pose = "normal";     // "normal", "drop", "damage" or "shock"
  int64_t pose_tick = 0;           // steps spent in the pose
  int64_t angle = 0;               // slope of the ground under it, degrees; 0 while dropping
  int64_t kuzo_motion_debt = 0;    // Kuzo crystal push and pull carry

  bool operator==(const JewelEntity&) const = default;
};
