#pragma once

#include <cstdint>

// One aimed shot after clamping: what `fire` remembers per mobile in `last_shots`, and the
// shape of the computer opponent's plan.
struct ShotChoice {
  double angle = 0.0;  // degrees, as aimed by a mobile facing right
  double power = 0.0;  // percent of the mobile's maximum force
  int64_t weapon = 0;  // 0, 1 or 2 (the special shot)
  bool operator==(const ShotChoice&) const = default;
};
