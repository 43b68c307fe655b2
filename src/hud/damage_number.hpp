#pragma once

#include <cstdint>

// One rising damage number of the world HUD: at most one per mobile, summing the hits that come
// while it lives. World pixels, seconds.
struct DamageNumber {
  int64_t actor = 0;    // the mobile hit
  double value = 0.0;   // shown amount, counting from 0 toward target
  double target = 0.0;  // minus the total damage
  double step = 0.0;    // change of value per 0.05 s count step
  double life = 0.0;    // left; 3 s after the last hit
  double age = 0.0;     // since the first hit; drives the rise
  double tick = 0.0;    // count time not yet spent
  double x = 0.0;       // where the first hit found the mobile, 15 px above it
  double y = 0.0;
};
