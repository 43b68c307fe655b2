#pragma once

#include <cstdint>

#include "rules/shell_state.hpp"

// A shock queued on an actor by Rorurizuz's rays or by weather lightning on a native shell;
// applied and dropped when the step resolves lightning.
struct RorurizuzPending {
  int64_t primary = 0;
  int64_t secondary = 0;
  int64_t radius = 0;
  // The shell that caused it, copied.
  ShellState projectile;
  bool operator==(const RorurizuzPending&) const = default;
};
