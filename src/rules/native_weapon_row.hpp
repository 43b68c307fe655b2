#pragma once

#include <cstdint>

// One weapon of a packaged native catalog. The keys beyond the four blast numbers are read
// only from the catalogs that carry them (0 elsewhere): Roza's EMP radius, Rorurizuz's shocks,
// Gelo's special-shot reach.
struct NativeWeaponRow {
  int64_t power = 0;
  int64_t dimension = 0;
  int64_t aspect = 100;
  int64_t flags = 0;
  int64_t emp = 0;
  int64_t shock = 0;
  int64_t chain = 0;
  int64_t shock_radius = 0;
  int64_t effect_radius = 0;
  bool operator==(const NativeWeaponRow&) const = default;
};
