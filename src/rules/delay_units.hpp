#pragma once

#include <cstdint>

// Converts the delay costs of the catalogs, given in native units, into delay units.
namespace delay_units {

inline constexpr double SCALE = 7.5;  // native units per delay unit

// int(cost x (1 - reduction / 100)) / 7.5. The product is truncated in 64-bit reals, so some
// reductions lose one native unit (1300 with 30 points gives 909, not 910). Negative points
// raise the delay.
double from_original(int64_t cost, int64_t reduction = 0);

}  // namespace delay_units
