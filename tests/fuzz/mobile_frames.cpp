// A mobile folder's frame table, its 4x substitute catalog and the ion catalogs: any text gives either no table
// or one whose every sheet keeps its record, and the catalog tests never fail on any catalog.
// The input is the table's text, then a NUL byte and the catalog's text when there is one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "art/frame_table.hpp"
#include "art/smooth_catalog.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/sha256.hpp"

namespace {

constexpr std::string_view FOLDER = "assets/quorvelle/vevavuv/original";

// A native picture of a few cells of `cell`, or of 1 x 1 px when the cell has no whole size.
smooth_catalog::PictureSize picture_of(engine::Vec2 cell, int64_t columns, int64_t rows) {
  if (!(cell.x >= 1.0f && cell.x <= 4096.0f && cell.y >= 1.0f && cell.y <= 4096.0f)) return {1, 1};
  return {static_cast<int64_t>(cell.x) * columns, static_cast<int64_t>(cell.y) * rows};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string_view frames_text = input.substr(0, split);
  const std::string_view catalog_text = split == std::string_view::npos ? std::string_view{} : input.substr(split + 1);

  std::string problem;
  const auto table = FrameTable::parse(frames_text, problem);
  if (!table) {
    if (problem.empty()) std::abort();
    return 0;
  }
  for (const auto& [name, sheet] : table->sheets) {
    if (!sheet.record.is_dict()) std::abort();
  }
  const auto json = engine::json_io::parse(catalog_text);
  if (!json || !json->is_object()) return 0;
  const engine::Value catalog = engine::json_io::to_value(*json);
  // The ion catalogs are single sheet entries of the same form.
  std::string sheet_problem;
  if (!FrameTable::parse_sheet(catalog, sheet_problem) && sheet_problem.empty()) std::abort();
  const std::string digest = engine::sha256::of_bytes(frames_text);
  smooth_catalog::catalog_accepted(catalog, "vevavuv", FOLDER, digest);
  for (const int64_t grid : {1, 3}) {
    smooth_catalog::sheet_accepted(catalog, smooth_catalog::ATLAS, *table, FOLDER, picture_of(table->cell, grid, grid));
    for (const auto& [name, sheet] : table->sheets) {
      smooth_catalog::sheet_accepted(catalog, name, *table, FOLDER, picture_of(sheet.cell, std::clamp<int64_t>(sheet.columns, 1, 8), grid));
    }
  }
  return 0;
}
