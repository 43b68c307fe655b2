#include "mobiles/native_catalog_reader.hpp"

#include <cmath>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"

namespace {

std::string child(std::string_view path, std::string_view key) {
  if (path.empty()) return std::string(key);
  return std::string(path) + "." + std::string(key);
}

// The row's slot for each extra key the catalogs name.
int64_t* extra_slot(NativeWeaponRow& row, std::string_view key) {
  if (key == "emp") return &row.emp;
  if (key == "shock") return &row.shock;
  if (key == "chain") return &row.chain;
  if (key == "shock_radius") return &row.shock_radius;
  if (key == "effect_radius") return &row.effect_radius;
  return nullptr;
}

}  // namespace

void NativeCatalogReader::refuse(std::string_view path, std::string_view what) {
  if (problem_.empty()) problem_ = std::string(path.empty() ? "document" : path) + ": " + std::string(what);
}

const NativeCatalogReader::Json* NativeCatalogReader::document(const std::optional<Json>& parsed) {
  if (failed()) return nullptr;
  if (!parsed || !parsed->is_object()) {
    refuse("", "not a JSON object");
    return nullptr;
  }
  return &*parsed;
}

const NativeCatalogReader::Json* NativeCatalogReader::object(const Json& parent, std::string_view key,
                                                              std::string_view path) {
  const std::string where = child(path, key);
  if (failed()) return nullptr;
  const auto found = parent.find(key);
  if (found == parent.end()) {
    refuse(where, "missing");
    return nullptr;
  }
  if (!found->is_object()) {
    refuse(where, "not an object");
    return nullptr;
  }
  return &*found;
}

const NativeCatalogReader::Json* NativeCatalogReader::array(const Json& parent, std::string_view key,
                                                             std::string_view path, std::optional<size_t> length) {
  const std::string where = child(path, key);
  if (failed()) return nullptr;
  const auto found = parent.find(key);
  if (found == parent.end()) {
    refuse(where, "missing");
    return nullptr;
  }
  if (!found->is_array()) {
    refuse(where, "not an array");
    return nullptr;
  }
  if (length && found->size() != *length) {
    refuse(where, "needs " + std::to_string(*length) + " entries, has " + std::to_string(found->size()));
    return nullptr;
  }
  return &*found;
}

std::optional<double> NativeCatalogReader::real_of(const Json& value, std::string_view path) {
  if (failed()) return std::nullopt;
  if (!value.is_number()) {
    refuse(path, "not a number");
    return std::nullopt;
  }
  const double number = value.get<double>();
  if (!std::isfinite(number) || std::fabs(number) > LIMIT) {
    refuse(path, "out of range");
    return std::nullopt;
  }
  return number;
}

std::optional<int64_t> NativeCatalogReader::integer_of(const Json& value, std::string_view path) {
  const auto number = real_of(value, path);
  if (!number) return std::nullopt;
  return static_cast<int64_t>(std::trunc(*number));
}

std::optional<int64_t> NativeCatalogReader::integer(const Json& parent, std::string_view key,
                                                    std::string_view path) {
  const std::string where = child(path, key);
  if (failed()) return std::nullopt;
  const auto found = parent.find(key);
  if (found == parent.end()) {
    refuse(where, "missing");
    return std::nullopt;
  }
  return integer_of(*found, where);
}

std::optional<NativeWeaponRow> NativeCatalogReader::weapon_row(const Json& row, std::span<const char* const> extras,
                                                               std::string_view path) {
  if (failed()) return std::nullopt;
  if (!row.is_object()) {
    refuse(path, "not an object");
    return std::nullopt;
  }
  NativeWeaponRow out;
  const auto power = integer(row, "power", path);
  const auto dimension = integer(row, "dimension", path);
  const auto aspect = integer(row, "aspect", path);
  const auto flags = integer(row, "flags", path);
  if (failed()) return std::nullopt;
  if (*aspect <= 0) {
    refuse(child(path, "aspect"), "must be above 0");
    return std::nullopt;
  }
  out.power = *power;
  out.dimension = *dimension;
  out.aspect = *aspect;
  out.flags = *flags;
  for (const char* key : extras) {
    const auto value = integer(row, key, path);
    int64_t* slot = extra_slot(out, key);
    if (!value) return std::nullopt;
    if (slot) *slot = *value;
  }
  return out;
}

std::optional<std::array<NativeWeaponRow, 3>> NativeCatalogReader::weapons(const Json& parent,
                                                                            std::span<const char* const> extras,
                                                                            size_t first) {
  const Json* rows = array(parent, "weapons", "", 3);
  if (!rows) return std::nullopt;
  std::array<NativeWeaponRow, 3> out{};
  for (size_t i = first; i < out.size(); ++i) {
    const auto row = weapon_row((*rows)[i], extras, "weapons[" + std::to_string(i) + "]");
    if (!row) return std::nullopt;
    out[i] = *row;
  }
  return out;
}

std::optional<std::array<NativeWeaponRow, 3>> NativeCatalogReader::parse_weapons(std::string_view text,
                                                                                std::span<const char* const> extras,
                                                                                std::string& problem) {
  NativeCatalogReader reader;
  const auto parsed = engine::json_io::parse(text);
  const Json* root = reader.document(parsed);
  auto rows = root ? reader.weapons(*root, extras) : std::nullopt;
  if (!rows) problem = reader.problem();
  return rows;
}

std::optional<std::array<NativeWeaponRow, 3>> NativeCatalogReader::load_weapons(std::string_view relative,
                                                                               std::span<const char* const> extras,
                                                                               std::string_view category) {
  const auto path = engine::files::package_path(relative);
  const auto text = engine::files::read(path);
  std::string problem = "missing";
  auto rows = text ? parse_weapons(*text, extras, problem) : std::nullopt;
  if (!rows) engine::log::error(category, "native catalog " + path.string() + " refused: " + problem);
  return rows;
}
