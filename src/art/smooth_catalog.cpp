/*
 * Compares a substitute catalog with the packaged data in two stages: the catalog as a whole, then
 * one sheet entry at a time. Both tests keep no state and answer false at the first value that is
 * absent, of the wrong type or different, so a caller needs no checks of its own on the catalog's
 * shape.
 */
#include "art/smooth_catalog.hpp"

#include <cmath>
#include <optional>

namespace smooth_catalog {

namespace {

using engine::Value;

// Takes 4 and 4.0 alike, but not 4.5 or the text "4".
bool is_whole(const Value& v, int64_t want) {
  if (v.is_int()) return v.as_int() == want;
  return v.is_real() && v.as_real() == static_cast<double>(want);
}

bool is_pair(const Value& v, int64_t a, int64_t b) {
  return v.is_list() && v.as_list().size() == 2 && is_whole(v.as_list()[0], a) && is_whole(v.as_list()[1], b);
}

// A cell of whole, positive sides, as a grid needs.
std::optional<PictureSize> grid_cell(engine::Vec2 cell) {
  // The negated comparison also turns away NaN, and sides of at least 1 keep the later grid
  // divisions off zero.
  if (!(cell.x >= 1.0f && cell.y >= 1.0f) || cell.x != std::floor(cell.x) || cell.y != std::floor(cell.y)) {
    return std::nullopt;
  }
  return PictureSize{static_cast<int64_t>(cell.x), static_cast<int64_t>(cell.y)};
}

}  // namespace

// Trailing slashes go first, so "assets/a//" and "b.png" give "assets/a/b.png".
std::string package_file(std::string_view asset_folder, std::string_view name) {
  while (asset_folder.ends_with('/')) asset_folder.remove_suffix(1);
  std::string path(asset_folder);
  return path.append("/").append(name);
}

bool catalog_accepted(const Value& catalog, std::string_view kind, std::string_view asset_folder,
                      std::string_view frames_digest) {
  if (!is_whole(catalog["version"], 1) || !is_whole(catalog["scale"], SCALE)) return false;
  if (!catalog["kind"].is_string() || catalog["kind"].as_string() != kind) return false;
  const Value& frames = catalog["frames_json"];
  if (!frames.is_dict() || !frames["file"].is_string() || !frames["sha256"].is_string()) return false;
  if (frames["file"].as_string() != package_file(asset_folder, FrameTable::FILE)) return false;
  // An empty digest is refused even if the catalog's own is empty.
  if (frames_digest.empty() || frames["sha256"].as_string() != frames_digest) return false;
  return catalog["sheets"].is_dict();
}

bool sheet_accepted(const Value& catalog, std::string_view name, const FrameTable& meta,
                    std::string_view asset_folder, PictureSize native) {
  const Value& entry = catalog["sheets"][name];
  if (!entry.is_dict() || !entry["source"].is_dict()) return false;
  const Value& source = entry["source"];
  const bool atlas = name == ATLAS;
  const SheetEntry* sheet = nullptr;
  if (!atlas) {
    const auto found = meta.sheets.find(name);
    if (found == meta.sheets.end()) return false;
    sheet = &found->second;
  }
  if (!source["file"].is_string() || source["file"].as_string() != package_file(asset_folder, name)) return false;
  // The atlas must carry no record, while any other sheet must repeat the one in the frame table.
  if (atlas ? !source["record"].is_null() : !(source["record"] == sheet->record)) return false;
  if (!is_pair(source["size"], native.width, native.height)) return false;
  const engine::Vec2 native_cell = atlas ? meta.cell : sheet->cell;
  const auto cell = grid_cell(native_cell);
  if (!cell || !is_pair(entry["cell"], cell->width, cell->height)) return false;
  // Whole cells count: a picture 130 px wide with 32 px cells has 4 columns.
  if (!is_whole(entry["columns"], native.width / cell->width) || !is_whole(entry["rows"], native.height / cell->height)) {
    return false;
  }
  return is_pair(entry["size"], native.width * SCALE, native.height * SCALE);
}

}  // namespace smooth_catalog
