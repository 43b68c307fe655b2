/*
 * Turns the text of the two jewel files into tables that can be used even when the text is
 * damaged. Each parser reads the JSON into a value tree, then walks the fixed kinds or vehicles
 * rather than whatever the file lists, so the result has the same outer shape for any input.
 * Faults are added to a list of problems while the entry concerned keeps a neutral or clamped
 * value. Nothing is logged here; the caller gets the problems together with the table.
 */
#include "rules/jewel_catalog_reader.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/json_io.hpp"
#include "engine/core/value.hpp"

namespace jewel_catalog_reader {

namespace {

constexpr int64_t MAX_DURATION = 1000000;  // steps; longer catalog durations are clamped
constexpr int64_t NEUTRAL_ASPECT = 100;
constexpr int64_t NEUTRAL_SCALE = 100;

engine::Value root_of(std::string_view text) {
  const auto json = engine::json_io::parse(text);
  // Text that does not parse gives an empty value, which the callers then report as a missing
  // object or record.
  return json ? engine::json_io::to_value(*json) : engine::Value{};
}

// Kinds count from 0 but sheets from 1, so kind 0 reads "jewel1".
std::string sheet_name(size_t kind) { return "jewel" + std::to_string(kind + 1); }

PoseTiming timing_of(const engine::Value& sequence, std::string_view sheet, std::vector<std::string>& problems) {
  PoseTiming timing;
  int64_t length = 0;
  const engine::Value& durations = sequence["durations"];
  if (!durations.is_list()) problems.push_back(std::string(sheet) + ": pose without durations");
  if (durations.is_list()) {
    for (const engine::Value& d : durations.as_list()) {
      const int64_t steps = d.as_int(0);
      if (steps < 0 || !d.is_number()) problems.push_back(std::string(sheet) + ": a pose duration is not a step count");
      // Each duration is clamped on its own before it is added: 4, -2, 6 reports the -2, counts it
      // as 0 and gives a length of 10.
      length += std::clamp<int64_t>(steps, 0, MAX_DURATION);
    }
  }
  timing.length = std::max<int64_t>(1, length);
  // Only a flag of exactly 1 loops; a missing flag reads as 0 and does not.
  timing.loop = sequence["flag"].as_int(0) == 1;
  return timing;
}

// Catalog numbers are clamped to the 32-bit range, so no rule's sum overflows.
int64_t clamped(const engine::Value& value, int64_t fallback) {
  return std::clamp<int64_t>(value.as_int(fallback), std::numeric_limits<int32_t>::min(),
                             std::numeric_limits<int32_t>::max());
}

JewelShot record_from(const engine::Value& value, const std::string& where, std::vector<std::string>& problems) {
  JewelShot shot;
  if (!value.is_dict()) {
    problems.push_back(where + ": not a record");
    return shot;
  }
  const engine::Value& aspect = value["aspect"];
  const size_t given = aspect.is_list() ? aspect.as_list().size() : 0;
  if (given < shot.aspect.size()) problems.push_back(where + ": aspect lists fewer than three materials");
  // Bounded by both sizes: entries beyond the third are ignored, and a material the list leaves
  // out keeps the default of JewelShot.
  for (size_t m = 0; m < shot.aspect.size() && m < given; ++m) {
    shot.aspect[m] = clamped(aspect.as_list()[m], NEUTRAL_ASPECT);
  }
  shot.scale = clamped(value["scale"], NEUTRAL_SCALE);
  // The check follows the clamping, so each record read from the file leaves here with a scale
  // other than 0.
  if (shot.scale == 0) {
    problems.push_back(where + ": scale 0");
    shot.scale = NEUTRAL_SCALE;
  }
  shot.bonus = clamped(value["bonus"], 0);
  return shot;
}

}  // namespace

PoseTableRead parse_poses(std::string_view text) {
  PoseTableRead read;
  const engine::Value root = root_of(text);
  if (!root.is_dict()) {
    read.problems.push_back("not a JSON object");
    return read;
  }
  for (size_t kind = 0; kind < read.table.size(); ++kind) {
    const std::string sheet = sheet_name(kind);
    const engine::Value& epa = root["sheets"][sheet]["epa"];
    if (!epa.is_list()) {
      read.problems.push_back(sheet + ": no pose list");
      continue;
    }
    auto& poses = read.table[kind];
    for (const engine::Value& sequence : epa.as_list()) {
      if (!sequence["name"].is_string()) continue;
      // A sequence without a name is skipped without a report, and of two with the same name the
      // later one wins.
      poses.insert_or_assign(sequence["name"].as_string(), timing_of(sequence, sheet, read.problems));
    }
    // Checked only after the whole list is read, because poses may come in any order. A missing
    // pose is reported but not inserted, so whoever looks it up must handle its absence.
    for (const std::string_view pose : POSES) {
      if (poses.find(pose) == poses.end()) read.problems.push_back(sheet + ": no pose \"" + std::string(pose) + "\"");
    }
  }
  return read;
}

TableRead parse_table(std::string_view text) {
  TableRead read;
  // Fills in all vehicles before anything can return early, so a lookup of 1 to 16 succeeds even
  // when the text is unusable.
  for (int64_t vehicle = 1; vehicle <= VEHICLES; ++vehicle) read.table[vehicle] = {};
  const engine::Value root = root_of(text);
  const engine::Value& weapons = root["weapons"];
  if (!weapons.is_dict()) {
    read.problems.push_back("no weapons record");
    return read;
  }
  for (int64_t vehicle = 1; vehicle <= VEHICLES; ++vehicle) {
    const std::string key = std::to_string(vehicle);
    const engine::Value& list = weapons[key];
    const size_t given = list.is_list() ? list.as_list().size() : 0;
    if (given < WEAPONS) read.problems.push_back("vehicle " + key + ": fewer than three weapon records");
    auto& records = read.table[vehicle];
    for (size_t w = 0; w < records.size() && w < given; ++w) {
      // The weapon number in a reported problem counts from 0, like the array index.
      records[w] = record_from(list.as_list()[w], "vehicle " + key + " weapon " + std::to_string(w), read.problems);
    }
  }
  return read;
}

}  // namespace jewel_catalog_reader
