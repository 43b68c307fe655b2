#pragma once

#include <cstdint>

// One place in the turn order: which mobile, its ready time and how long it still waits.
struct TurnOrderEntry {
  int64_t actor = 0;
  double ready = 0.0;  // delay units
  double delay = 0.0;  // max(0, ready - the match's clock)
  bool operator==(const TurnOrderEntry&) const = default;
};
