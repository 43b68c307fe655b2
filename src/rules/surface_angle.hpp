#pragma once

#include <cstdint>

// The slope of the ground around a ricochet's contact, in whole degrees; ok is false when no
// probe could read it (the angle is then the one passed in).
struct SurfaceAngle {
  bool ok = false;
  int64_t angle = 0;
  bool operator==(const SurfaceAngle&) const = default;
};
