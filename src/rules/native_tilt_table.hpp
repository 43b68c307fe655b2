#pragma once

#include <array>
#include <cstdint>

// Offsets of a tilted native body per 10-degree step: horizontal for large and small bodies,
// vertical for small ones.
struct NativeTiltTable {
  std::array<int64_t, 7> x_large{};
  std::array<int64_t, 7> x_small{};
  std::array<int64_t, 6> y{};
  bool operator==(const NativeTiltTable&) const = default;
};
