#pragma once

#include "engine/core/vec2.hpp"

// A Kuzo crystal still in flight, drawn among the placed marks; made afresh on every draw.
struct CrystalMark {
  engine::Vec2 pos;  // the shell's last hit point (its position when it has none)
  bool crystal = true;
};
