#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/rect2.hpp"

// Named rectangles in the order the router tries them.
using TouchRegions = std::vector<std::pair<std::string, engine::Rect2>>;

// What the main node tells the touch router with every touch; rectangles in view pixels.
struct TouchContext {
  bool can_act = false;
  // Input is held by something above the battle: a pause, an overlay, a focused text field.
  bool overlay = false;
  // The player must tap where the mobile comes back (jewel mode).
  bool waiting = false;
  bool drag_mode = false;
  bool camera_mode = false;
  TouchRegions regions;
  engine::Rect2 world_rect;
  std::vector<engine::Rect2> blocked_rects;
  float pixels_per_dp = 1.0f;
};
