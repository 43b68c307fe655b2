#pragma once

#include <cstdint>

// A mobile's body under the native damage rules, from the packaged native combat catalog.
struct NativeBodyDefinition {
  int64_t origin_y = 0;       // px from the mobile's position down to the body origin (its feet)
  int64_t flags = 0;          // bit 1: large body; bits 2, 4, 8: defence types
  int64_t width = 0;          // hit box, px
  int64_t height = 0;
  int64_t bottom = 0;
  int64_t vulnerability = 100;  // percent of damage taken before defence
  bool operator==(const NativeBodyDefinition&) const = default;
};
