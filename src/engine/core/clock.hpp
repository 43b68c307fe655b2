#pragma once

#include <cstdint>

namespace engine::clock {

// Seconds since the Unix epoch, wall time. For the application shell, never for rules.
double wall_seconds();
// Microseconds since an arbitrary fixed start, monotonic.
uint64_t ticks_usec();

}  // namespace engine::clock
