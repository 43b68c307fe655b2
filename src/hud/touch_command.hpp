#pragma once

#include <string>

#include "engine/core/value.hpp"

// One command of the touch router's queue, for the main node to carry out. The value is null,
// an integer direction, a view x, or a view point or motion (Vec2), as the action needs.
struct TouchCommand {
  std::string action;
  engine::Value value;
};
