/*
 * Reads the jewel catalog's JSON into plain records, replacing values that do not fit with
 * defaults instead of failing. Parsing goes from the root to the sheets and on to each sheet's
 * sequences, and every number passes through a clamp on the way, so the drawing code can rely on
 * the ranges.
 */
#include "art/jewel_art_catalog.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/json_io.hpp"
#include "engine/core/value.hpp"

namespace {

// Frame numbers, counts and durations far beyond any sheet are cut to the 32-bit range, so
// no grid product or duration sum can overflow.
constexpr int64_t LIMIT = std::numeric_limits<int32_t>::max();
// Cells and origins beyond this many pixels are no picture of ours.
constexpr float MAX_SIDE = 16384.0f;

// The range is symmetric: 5000000000 becomes 2147483647, and its negative becomes -2147483647.
int64_t bounded(const engine::Value& value) { return std::clamp<int64_t>(value.as_int(0), -LIMIT, LIMIT); }

std::vector<int64_t> numbers(const engine::Value& list) {
  std::vector<int64_t> out;
  if (!list.is_list()) return out;
  for (const engine::Value& v : list.as_list()) out.push_back(bounded(v));
  return out;
}

float side(const engine::Value& value) {
  const double v = value.as_real(0.0);
  // Finiteness is tested first because clamp would let a NaN through.
  return std::isfinite(v) ? static_cast<float>(std::clamp(v, -static_cast<double>(MAX_SIDE), static_cast<double>(MAX_SIDE)))
                          : 0.0f;
}

engine::Vec2 jewel_pair_of(const engine::Value& value) {
  // A list with fewer than two entries gives the zero pair; entries after the second are ignored.
  if (!value.is_list() || value.as_list().size() < 2) return {};
  return {side(value.as_list()[0]), side(value.as_list()[1])};
}

JewelSheet jewel_sheet_of(const engine::Value& record) {
  JewelSheet sheet;
  sheet.frames = std::max<int64_t>(0, bounded(record["frames"]));
  sheet.cell = jewel_pair_of(record["cell"]);
  sheet.origin = jewel_pair_of(record["origin"]);
  const engine::Value& epa = record["epa"];
  // A sheet without sequences is still kept, since its frames can be drawn by index.
  if (!epa.is_list()) return sheet;
  for (const engine::Value& entry : epa.as_list()) {
    const std::string name = entry["name"].as_string();
    // The first entry of a name wins; nameless entries and later duplicates are dropped.
    if (name.empty() || sheet.sequences.contains(name)) continue;
    JewelSequence sequence;
    sequence.frames = numbers(entry["frames"]);
    sequence.durations = numbers(entry["durations"]);
    // Negative durations become 0, which JewelArt::effect_frame counts as one tick.
    for (int64_t& d : sequence.durations) d = std::max<int64_t>(0, d);
    sequence.looping = entry["flag"].as_int(0) == 1;
    sheet.sequences.emplace(name, std::move(sequence));
  }
  return sheet;
}

}  // namespace

JewelArtCatalog JewelArtCatalog::parse(std::string_view text) {
  JewelArtCatalog catalog;
  const auto json = engine::json_io::parse(text);
  if (!json) return catalog;
  const engine::Value root = engine::json_io::to_value(*json);
  if (!root.is_dict()) return catalog;
  catalog.columns = std::max<int64_t>(0, bounded(root["columns"]));
  const engine::Value& sheets = root["sheets"];
  if (!sheets.is_dict()) return catalog;
  for (const auto& [name, record] : sheets.as_dict()) {
    if (record.is_dict()) catalog.sheets.emplace(name, jewel_sheet_of(record));
  }
  return catalog;
}
