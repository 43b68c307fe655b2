#include "screens/classic_ranks.hpp"

#include <cmath>

namespace classic_ranks {

bool valid(const engine::Value& value) {
  if (value.is_int()) return value.as_int() >= LOWEST && value.as_int() <= GM;
  if (!value.is_real()) return false;
  const double real = value.as_real();
  return std::isfinite(real) && real == std::trunc(real) && real >= static_cast<double>(LOWEST) &&
         real <= static_cast<double>(GM);
}

int64_t normalize(const engine::Value& value) {
  if (!valid(value)) return CHICK;
  return value.is_int() ? value.as_int() : static_cast<int64_t>(value.as_real());
}

}  // namespace classic_ranks
