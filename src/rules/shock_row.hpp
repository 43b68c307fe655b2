#pragma once

#include <cstdint>

// The numbers of one lightning shock: first shock, chain shock and the reach of both, px.
struct ShockRow {
  int64_t shock = 0;
  int64_t chain = 0;
  int64_t shock_radius = 0;
  bool operator==(const ShockRow&) const = default;
};
