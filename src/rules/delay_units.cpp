/*
 * Applies the percentage first, cuts to whole native units, and only then divides by SCALE.
 */
#include "rules/delay_units.hpp"

namespace delay_units {

double from_original(int64_t cost, int64_t reduction) {
  const double factor = 1.0 - static_cast<double>(reduction) / 100.0;
  const auto native = static_cast<int64_t>(static_cast<double>(cost) * factor);
  return static_cast<double>(native) / SCALE;
}

}  // namespace delay_units
