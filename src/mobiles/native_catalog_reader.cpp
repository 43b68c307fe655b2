/*
 * Turns JSON catalog text into native weapon, combat and Gelo records, accepting a document only
 * when all its required keys are good. Each parse function makes its own reader, checks the root
 * with `document` and runs its read helpers in a chain that stops at the first failure. The reader
 * remembers the first problem with its path, and its accessors give nothing from then on, so a
 * caller can read several fields and test failed() once. On failure the half-filled result is
 * dropped and the problem is handed to the caller.
 */
#include "mobiles/native_catalog_reader.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"

namespace {

// Builds the dotted path used in messages: "tilt" and "y" give "tilt.y", and a key at the root
// stands alone without a leading dot.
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

constexpr int64_t FIRST_ID = 1;
constexpr int64_t LAST_ID = 16;
constexpr int64_t FALLBACK_BODY = 16;
constexpr const char* SS_EXTRAS[] = {"effect_radius"};

using Json = NativeCatalogReader::Json;

// Keys are decimal vehicle ids.
std::optional<int64_t> vehicle_key(const std::string& key) {
  // At most four digits keeps the id at 9999 or below, so the sum cannot overflow. Leading zeros
  // are accepted: "07" and "7" both mean 7, and whichever is read later replaces the other.
  if (key.empty() || key.size() > 4) return std::nullopt;
  int64_t id = 0;
  for (const char c : key) {
    if (c < '0' || c > '9') return std::nullopt;
    id = id * 10 + (c - '0');
  }
  return id;
}

std::optional<NativeBodyDefinition> body_of(NativeCatalogReader& reader, const Json& row, const std::string& path) {
  if (!row.is_object()) {
    reader.refuse(path, "not an object");
    return std::nullopt;
  }
  NativeBodyDefinition body;
  const auto origin_y = reader.integer(row, "origin_y", path);
  const auto flags = reader.integer(row, "flags", path);
  const auto width = reader.integer(row, "width", path);
  const auto height = reader.integer(row, "height", path);
  const auto bottom = reader.integer(row, "bottom", path);
  const auto vulnerability = reader.integer(row, "vulnerability", path);
  // One test covers all six reads, and it must come before the dereferences below, because a
  // failed read leaves its optional empty.
  if (reader.failed()) return std::nullopt;
  // Filled by position, so this order must match the order of the members in NativeBodyDefinition.
  body = {*origin_y, *flags, *width, *height, *bottom, *vulnerability};
  return body;
}

bool read_bodies(NativeCatalogReader& reader, const Json& root, NativeCombatCatalog& out) {
  const Json* rows = reader.object(root, "bodies", "");
  if (!rows) return false;
  for (const auto& [key, row] : rows->items()) {
    const auto id = vehicle_key(key);
    // A key that is not a number is skipped with its row unchecked; a broken row under a numeric
    // key fails the whole catalog.
    if (!id) continue;
    const auto body = body_of(reader, row, "bodies." + key);
    if (!body) return false;
    out.bodies[*id] = *body;
  }
  // Other vehicles may be left out, but row 16 is required.
  if (!out.bodies.contains(FALLBACK_BODY)) {
    reader.refuse("bodies.16", "missing");
    return false;
  }
  return true;
}

// The length comes from the target array, so the JSON row must have exactly as many entries as the
// table. A bad entry is named by its position, as in "tilt.y[3]".
template <size_t N>
bool read_row(NativeCatalogReader& reader, const Json& tilt, const char* key, std::array<int64_t, N>& out) {
  const std::string path = std::string("tilt.") + key;
  const Json* values = reader.array(tilt, key, "tilt", N);
  if (!values) return false;
  for (size_t i = 0; i < N; ++i) {
    const auto value = reader.integer_of((*values)[i], path + "[" + std::to_string(i) + "]");
    if (!value) return false;
    out[i] = *value;
  }
  return true;
}

bool read_tilt(NativeCatalogReader& reader, const Json& root, NativeTiltTable& out) {
  const Json* tilt = reader.object(root, "tilt", "");
  // The chain stops at the first broken row, so the rows after it stay unread.
  return tilt && read_row(reader, *tilt, "x_large", out.x_large) && read_row(reader, *tilt, "x_small", out.x_small) &&
         read_row(reader, *tilt, "y", out.y);
}

bool read_t1(NativeCatalogReader& reader, const Json& root, NativeWeaponRow& out) {
  // The row is read without extras, so only the four basic weapon keys are required.
  const Json* row = reader.object(root, "t1", "");
  if (!row) return false;
  const auto t1 = reader.weapon_row(*row, {}, "t1");
  if (!t1) return false;
  out = *t1;
  return true;
}

bool read_masks(NativeCatalogReader& reader, const Json& root, GeloCatalog& out) {
  const Json* rows = reader.object(root, "attack_masks", "");
  if (!rows) return false;
  // Walks the ids rather than the keys in the file: a vehicle without a row is refused, while keys
  // outside 1 to 16 go unnoticed.
  for (int64_t id = FIRST_ID; id <= LAST_ID; ++id) {
    const std::string key = std::to_string(id);
    const Json* row = reader.array(*rows, key, "attack_masks", 3);
    if (!row) return false;
    std::array<int64_t, 3> masks{};
    for (size_t w = 0; w < masks.size(); ++w) {
      const auto mask = reader.integer_of((*row)[w], "attack_masks." + key + "[" + std::to_string(w) + "]");
      if (!mask) return false;
      masks[w] = *mask;
    }
    out.attack_masks[id] = masks;
  }
  return true;
}

bool read_weapons(NativeCatalogReader& reader, const Json& root, GeloCatalog& out) {
  const Json* rows = reader.array(root, "weapons", "", 3);
  if (!rows) return false;
  // The array must have three entries, but the first is never read and out.weapons[0] keeps its
  // initial value.
  const auto t2 = reader.weapon_row((*rows)[1], {}, "weapons[1]");
  // The special row is read only when shot 2's was good, so testing `special` alone covers both
  // before they are dereferenced.
  const auto special = t2 ? reader.weapon_row((*rows)[2], SS_EXTRAS, "weapons[2]") : std::nullopt;
  if (!special) return false;
  out.weapons[1] = *t2;
  out.weapons[2] = *special;
  return true;
}

// A vehicle id 1..16 written as a decimal key.
std::optional<int64_t> pose_key(const std::string& key) {
  // Comparing with the written id accepts only the plain form: "7" is found, while "07" is not,
  // unlike in `vehicle_key`.
  for (int64_t id = FIRST_ID; id <= LAST_ID; ++id) {
    if (key == std::to_string(id)) return id;
  }
  return std::nullopt;
}

// Poses belong to the presentation: rows are kept as given, numbers only.
bool read_poses(NativeCatalogReader& reader, const Json& root, GeloCatalog& out) {
  const Json* rows = reader.object(root, "poses", "");
  if (!rows) return false;
  for (const auto& [key, row] : rows->items()) {
    const std::string path = "poses." + key;
    if (!row.is_object()) {
      reader.refuse(path, "not an object");
      return false;
    }
    const Json* frames = reader.array(row, "frames", path);
    // Durations are looked up only when the frames were found, so this one null test covers both
    // arrays.
    const Json* durations = frames ? reader.array(row, "durations", path) : nullptr;
    if (!durations) return false;
    GeloPoseDefinition pose;
    for (const Json& frame : *frames) {
      // The path carries no position, so any bad frame of vehicle 3 is reported as
      // "poses.3.frames".
      const auto value = reader.integer_of(frame, path + ".frames");
      if (!value) return false;
      pose.frames.push_back(*value);
    }
    for (const Json& duration : *durations) {
      const auto value = reader.real_of(duration, path + ".durations");
      if (!value) return false;
      pose.durations.push_back(*value);
    }
    // The key is checked last: a pose under an unknown key is dropped, but a bad number inside it
    // has already failed the catalog.
    if (const auto id = pose_key(key)) out.poses[*id] = std::move(pose);
  }
  return true;
}

}  // namespace

// Only the first problem is kept, so what is reported is the original cause and not something that
// followed from it. An empty path is written as "document".
void NativeCatalogReader::refuse(std::string_view path, std::string_view what) {
  if (problem_.empty()) problem_ = std::string(path.empty() ? "document" : path) + ": " + std::string(what);
}

// The pointer leads into `parsed`, as do those from `object` and `array` further down, so the
// caller must keep the parsed document alive while it reads.
const NativeCatalogReader::Json* NativeCatalogReader::document(const std::optional<Json>& parsed) {
  if (failed()) return nullptr;
  if (!parsed || !parsed->is_object()) {
    refuse("", "not a JSON object");
    return nullptr;
  }
  return &*parsed;
}

// Tells a missing key from one of the wrong type, each with its full path; after an earlier
// failure it returns null without looking.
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
  // Without a length any size passes, including an empty array.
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
  // A value of exactly LIMIT in size is still accepted. The check also protects `integer_of`,
  // since casting a double that does not fit into int64_t is undefined, so LIMIT must stay within
  // that type's range.
  if (!std::isfinite(number) || std::fabs(number) > LIMIT) {
    refuse(path, "out of range");
    return std::nullopt;
  }
  return number;
}

// Fractions are cut toward zero rather than refused: 2.9 becomes 2 and -2.9 becomes -2. The value
// passes through a double, so whole numbers are exact only up to 2^53.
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
  // Passes on the full path, so a wrong type or range is reported under the key's own name.
  return integer_of(*found, where);
}

// The four basic keys are always required, and so is each key listed in `extras`. Fields that were
// not asked for keep their initial values.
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
  // Tested after the cut to a whole number, so an aspect of 0.5 has become 0 and is refused as
  // well.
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
    // An extra key without a slot must still be present and hold a number, but its value is not
    // stored.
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
  // Rows before `first` are not looked at and keep their initial values, though the array must
  // still have three entries.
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
  // Kept in a local because `root` points into it until the rows have been copied out.
  const auto parsed = engine::json_io::parse(text);
  const Json* root = reader.document(parsed);
  auto rows = root ? reader.weapons(*root, extras) : std::nullopt;
  // Written only on failure; after a success the caller's string is as it was.
  if (!rows) problem = reader.problem();
  return rows;
}

std::optional<std::array<NativeWeaponRow, 3>> NativeCatalogReader::load_weapons(std::string_view relative,
                                                                               std::span<const char* const> extras,
                                                                               std::string_view category) {
  // Stays local, so the caller learns of a failure only from the empty result.
  std::string problem;
  // The callback copies the span, not the keys it views, so the caller's key list must last until
  // the load returns.
  return load(
      relative, category, "native catalog",
      [extras](std::string_view text, std::string& why) { return parse_weapons(text, extras, why); }, problem);
}

std::optional<NativeCombatCatalog> NativeCatalogReader::parse_combat(std::string_view text, std::string& problem) {
  NativeCatalogReader reader;
  NativeCombatCatalog out;
  const auto parsed = engine::json_io::parse(text);
  const Json* root = reader.document(parsed);
  // Bodies, tilt and t1 are read in this order, and a failure in one leaves the later ones unread,
  // so `problem` names the first bad part.
  const bool ok = root && read_bodies(reader, *root, out) && read_tilt(reader, *root, out.tilt) &&
                  read_t1(reader, *root, out.t1);
  if (!ok) {
    problem = reader.problem();
    return std::nullopt;
  }
  return out;
}

std::optional<GeloCatalog> NativeCatalogReader::parse_gelo(std::string_view text, std::string& problem) {
  NativeCatalogReader reader;
  GeloCatalog out;
  const auto parsed = engine::json_io::parse(text);
  const Json* root = reader.document(parsed);
  // The same chain as in `parse_combat`: masks, then weapons, then poses, and even a bad pose
  // rejects the whole catalog.
  const bool ok = root && read_masks(reader, *root, out) && read_weapons(reader, *root, out) &&
                  read_poses(reader, *root, out);
  if (!ok) {
    problem = reader.problem();
    return std::nullopt;
  }
  return out;
}

// Returns a reference into `rows`, so the caller must keep the rows alive while using it and must
// not pass a temporary.
const NativeWeaponRow& NativeCatalogReader::weapon_of(const std::optional<std::array<NativeWeaponRow, 3>>& rows,
                                                      int64_t weapon) {
  // Static so that a reference can be returned when there are no rows; the caller then reads
  // zeros.
  static const NativeWeaponRow none{0, 0, 0, 0, 0, 0, 0, 0, 0};
  // The index is clamped, not refused: -1 reads row 0 and 5 reads row 2.
  return rows ? (*rows)[static_cast<size_t>(std::clamp<int64_t>(weapon, 0, 2))] : none;
}
