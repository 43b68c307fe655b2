#include "app/json_store.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/log.hpp"

namespace json_store {

std::optional<engine::Dict> read_dict(const std::filesystem::path& path) {
  if (!path.is_absolute()) return std::nullopt;
  const auto bytes = engine::files::read_own(path, USER_FILE_LIMIT);
  if (!bytes) return std::nullopt;
  const auto json = engine::json_io::parse(*bytes);
  if (!json || !json->is_object()) return std::nullopt;
  return engine::json_io::to_value(*json).as_dict();
}

bool write_atomic(const std::filesystem::path& path, const engine::Dict& record) {
  if (blocked(path)) return false;
  return engine::json_io::write_file(path, engine::json_io::from_value(engine::Value(record)));
}

bool blocked(const std::filesystem::path& path) {
  using engine::files::Kind;
  if (!path.is_absolute()) return false;  // no user folder: the working folder is not looked at
  const Kind kind = engine::files::kind(path);
  return kind != Kind::missing && kind != Kind::file && kind != Kind::link;
}

void report_blocked(std::string_view category, const std::filesystem::path& path) {
  engine::log::error(category, path.string() + ": is not a file (a folder, a pipe or a device); nothing can be read or saved there");
}

bool is_number(const engine::Value& value) { return value.is_number(); }

int64_t clamped_int(const engine::Value& value, int64_t low, int64_t high, int64_t fallback) {
  if (value.is_int()) return std::clamp(value.as_int(), low, high);
  if (!value.is_real()) return fallback;
  const double real = value.as_real();
  if (std::isnan(real)) return fallback;
  // Clamped while still a real: converting 1e300 or an infinity to an integer is undefined.
  // A bound near the ends of the 64-bit range rounds to 2^63 as a real, which does not convert.
  constexpr double TWO_TO_63 = 9223372036854775808.0;
  const double clamped = std::clamp(real, static_cast<double>(low), static_cast<double>(high));
  if (clamped >= TWO_TO_63) return high;
  return std::clamp(static_cast<int64_t>(std::trunc(clamped)), low, high);
}

int64_t read_int(const engine::Dict& record, std::string_view key, int64_t low, int64_t high, int64_t fallback) {
  const auto it = record.find(key);
  if (it == record.end()) return fallback;
  return clamped_int(it->second, low, high, fallback);
}

}  // namespace json_store
