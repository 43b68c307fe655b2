#include "rules/player_attributes.hpp"

#include <algorithm>
#include <cmath>

namespace player_attributes {

namespace {

bool is_finite_number(const engine::Value& v) {
  return v.is_int() || (v.is_real() && std::isfinite(v.as_real()));
}

// Far beyond every clamp applied to points, and small enough that two of them still add up.
constexpr int64_t PART_LIMIT = int64_t{1} << 52;

// The integer part of a finite number; the caller has checked it is one. Huge stored values
// are held at PART_LIMIT first, so they still clamp to the right end of a range (a real that
// large would not convert to a 64-bit integer at all).
int64_t integer_part(const engine::Value& v) {
  if (v.is_int()) return std::clamp(v.as_int(), -PART_LIMIT, PART_LIMIT);
  const double limit = static_cast<double>(PART_LIMIT);
  return static_cast<int64_t>(std::trunc(std::clamp(v.as_real(), -limit, limit)));
}

double percent_factor(int64_t points) { return 1.0 + static_cast<double>(points) / 100.0; }

}  // namespace

int64_t budget(int64_t level) {
  return std::min(std::max<int64_t>(level - 1, 0) * BUDGET_PER_LEVEL, BUDGET_CAP);
}

bool valid(const engine::List& values, int64_t level) {
  if (values.size() != static_cast<size_t>(COUNT)) return false;
  int64_t sum = 0;
  for (const engine::Value& v : values) {
    if (!is_finite_number(v)) return false;
    if (v.is_real() && v.as_real() != std::trunc(v.as_real())) return false;
    const int64_t n = integer_part(v);
    if (n < 0 || n > POINT_MAX) return false;
    sum += n;
  }
  return sum <= budget(level);
}

Points sanitize(const engine::List& values, int64_t level) {
  Points out{};
  int64_t remaining = budget(level);
  for (size_t i = 0; i < out.size(); ++i) {
    int64_t spent = 0;
    if (i < values.size() && is_finite_number(values[i])) {
      spent = std::clamp<int64_t>(integer_part(values[i]), 0, std::min(POINT_MAX, remaining));
    }
    out[i] = spent;
    remaining -= spent;
  }
  return out;
}

Points with_equipment(const Points& base, const engine::List& bonuses) {
  Points out{};
  for (size_t i = 0; i < out.size(); ++i) {
    int64_t sum = base[i];
    if (i < bonuses.size() && is_finite_number(bonuses[i])) sum += integer_part(bonuses[i]);
    out[i] = std::clamp<int64_t>(sum, -BONUS_LIMIT, BONUS_LIMIT);
  }
  return out;
}

Points with_equipment(const engine::List& base, const engine::List& bonuses) {
  Points own{};
  for (size_t i = 0; i < own.size(); ++i) {
    if (i < base.size() && is_finite_number(base[i])) own[i] = integer_part(base[i]);
  }
  return with_equipment(own, bonuses);
}

int64_t damage(int64_t base, int64_t attack, int64_t defense) {
  const double scaled = static_cast<double>(base) * percent_factor(attack - defense);
  return std::max<int64_t>(0, static_cast<int64_t>(scaled));
}

int64_t health(int64_t base, int64_t points) {
  return static_cast<int64_t>(static_cast<double>(base) * percent_factor(points));
}

int64_t heal(int64_t base, int64_t points) { return health(base, points); }

double crater(double base, int64_t points) { return base * percent_factor(points); }

}  // namespace player_attributes
