#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/log.hpp"
#include "rules/gelo_catalog.hpp"
#include "rules/native_combat_catalog.hpp"
#include "rules/native_weapon_row.hpp"

// Reads the packaged native catalogs: every key they must hold, every number an integer in a
// bounded range (a fraction truncated toward zero). The first key that is missing, of the
// wrong kind or out of range is kept as the problem, named by its path in the file
// ("bodies.16.width", "weapons[2].emp"); after a problem every further read fails too.
class NativeCatalogReader final {
 public:
  using Json = engine::json_io::Json;
  // Numbers beyond this magnitude are refused, so the integer rules cannot overflow on them.
  static constexpr double LIMIT = 1000000.0;

  // The parsed document when it is a JSON object; the pointer lives as long as `parsed`.
  const Json* document(const std::optional<Json>& parsed);
  const Json* object(const Json& parent, std::string_view key, std::string_view path);
  // The array at the key; with a length, it must hold exactly that many entries.
  const Json* array(const Json& parent, std::string_view key, std::string_view path,
                    std::optional<size_t> length = std::nullopt);
  std::optional<int64_t> integer(const Json& parent, std::string_view key, std::string_view path);
  std::optional<int64_t> integer_of(const Json& value, std::string_view path);
  std::optional<double> real_of(const Json& value, std::string_view path);
  // A weapons array of three rows with "power", "dimension", "aspect" (above 0) and "flags",
  // plus the extra keys listed, for the rows from `first` on.
  std::optional<std::array<NativeWeaponRow, 3>> weapons(const Json& parent, std::span<const char* const> extras,
                                                       size_t first = 0);
  // The four blast numbers and the extra keys of one weapon row at `path`.
  std::optional<NativeWeaponRow> weapon_row(const Json& row, std::span<const char* const> extras,
                                            std::string_view path);

  // A whole weapon catalog: an object whose "weapons" holds three rows with the extra keys.
  static std::optional<std::array<NativeWeaponRow, 3>> parse_weapons(std::string_view text,
                                                                     std::span<const char* const> extras,
                                                                     std::string& problem);
  // The native combat catalog: bodies (row "16" required), tilt rows of 7, 7 and 6, "t1".
  static std::optional<NativeCombatCatalog> parse_combat(std::string_view text, std::string& problem);
  // The Gelo catalog: attack masks for every vehicle id 1 to 16, weapon rows 1 and 2 (2 with
  // its effect radius), the poses.
  static std::optional<GeloCatalog> parse_gelo(std::string_view text, std::string& problem);
  // The weapon catalog at a package path, or nothing (logged under the category with the path
  // and the problem).
  static std::optional<std::array<NativeWeaponRow, 3>> load_weapons(std::string_view relative,
                                                                    std::span<const char* const> extras,
                                                                    std::string_view category);

  // The catalog at a package path as `parse` reads it, or nothing: then the problem is kept and
  // logged under the category, naming the catalog (`what`) and its path.
  template <typename Parse>
  static auto load(std::string_view relative, std::string_view category, std::string_view what, Parse parse,
                   std::string& problem) -> decltype(parse(std::string_view{}, problem)) {
    const auto path = engine::files::package_path(relative);
    const auto text = engine::files::read(path, engine::json_io::PACKAGE_JSON_LIMIT);
    problem = "missing";
    auto parsed = text ? parse(*text, problem) : std::nullopt;
    if (!parsed) {
      engine::log::error(category, std::string(what) + " " + path.string() + " refused: " + problem);
    }
    return parsed;
  }

  // The row of a weapon (clamped to 0..2) of a loaded catalog; all zero when none loaded.
  static const NativeWeaponRow& weapon_of(const std::optional<std::array<NativeWeaponRow, 3>>& rows,
                                          int64_t weapon);

  // Records a problem at the path unless one is already kept.
  void refuse(std::string_view path, std::string_view what);
  bool failed() const { return !problem_.empty(); }
  const std::string& problem() const { return problem_; }

 private:
  std::string problem_;
};
