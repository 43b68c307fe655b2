#pragma once

#include <cstdint>

// One row of a native span crater: pixels x_from .. x_to - 1 of pixel row y are cleared.
struct CraterSpan {
  int64_t y = 0;
  int64_t x_from = 0;
  int64_t x_to = 0;
  bool operator==(const CraterSpan&) const = default;
};
