#pragma once

#include <optional>

#include "engine/core/vec2.hpp"

// What one tick of Dodav's special shot after its contact asks of the flight step: a sub-impact
// at `position` (when present), and whether the shell is done.
struct DodavSsAction {
  bool finished = false;
  std::optional<engine::Vec2> position;
};
