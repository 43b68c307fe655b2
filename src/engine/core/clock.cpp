/*
 * Offers a wall clock that can jump when the system time is set, and a steady one for intervals.
 */
#include "engine/core/clock.hpp"

#include <chrono>

namespace engine::clock {

double wall_seconds() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(now).count();
}

uint64_t ticks_usec() {
  // The first call fixes the start, so counting begins near zero.
  static const auto start = std::chrono::steady_clock::now();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

}  // namespace engine::clock
