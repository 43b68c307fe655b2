/*
 * Typed reads and in-place edits over the variant a Value holds. Each as_ reader tests the stored
 * alternative and, on a mismatch, returns the caller's fallback or a shared empty container, so a
 * wrong type never throws. list() and dict() are the writing side and change the stored type when
 * they must.
 */
#include "engine/core/value.hpp"

#include <cmath>
#include <limits>

namespace engine {

namespace {
// One shared instance that lives until program exit, so handing out a reference to it for a
// missing key is valid.
const Value& null_value() {
  static const Value v;
  return v;
}
const List& empty_list() {
  static const List l;
  return l;
}
const Dict& empty_dict() {
  static const Dict d;
  return d;
}
}  // namespace

bool Value::as_bool(bool fallback) const {
  if (const auto* b = std::get_if<bool>(&data_)) return *b;
  return fallback;
}

int64_t Value::as_int(int64_t fallback) const {
  if (const auto* i = std::get_if<int64_t>(&data_)) return *i;
  if (const auto* r = std::get_if<double>(&data_)) {
    // Reals beyond the integer range (a file may hold 1e300) saturate instead of wrapping.
    constexpr double LIMIT = 9223372036854775808.0;  // 2^63
    if (std::isnan(*r)) return fallback;
    // 2^63 itself does not fit in int64, hence >= here; -2^63 does fit, hence the strict < below.
    if (*r >= LIMIT) return std::numeric_limits<int64_t>::max();
    if (*r < -LIMIT) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(*r);
  }
  return fallback;
}

double Value::as_real(double fallback) const {
  if (const auto* r = std::get_if<double>(&data_)) return *r;
  if (const auto* i = std::get_if<int64_t>(&data_)) return static_cast<double>(*i);
  return fallback;
}

Vec2 Value::as_vec2(Vec2 fallback) const {
  if (const auto* v = std::get_if<Vec2>(&data_)) return *v;
  return fallback;
}

std::string Value::as_string(std::string_view fallback) const {
  if (const auto* s = std::get_if<std::string>(&data_)) return *s;
  return std::string(fallback);
}

const List& Value::as_list() const {
  if (const auto* l = std::get_if<List>(&data_)) return *l;
  return empty_list();
}

const Dict& Value::as_dict() const {
  if (const auto* d = std::get_if<Dict>(&data_)) return *d;
  return empty_dict();
}

// A value of another type is discarded, not converted: called on the int 5, this leaves an empty
// list.
List& Value::list() {
  if (!is_list()) data_ = List{};
  return std::get<List>(data_);
}

Dict& Value::dict() {
  if (!is_dict()) data_ = Dict{};
  return std::get<Dict>(data_);
}

// Lookups chain without checks: with no "a" present, v["a"]["b"] still reads null, because null
// acts as an empty dict.
const Value& Value::operator[](std::string_view key) const {
  const Dict& d = as_dict();
  const auto it = d.find(key);
  return it == d.end() ? null_value() : it->second;
}

bool Value::has(std::string_view key) const {
  const Dict& d = as_dict();
  return d.find(key) != d.end();
}

}  // namespace engine
