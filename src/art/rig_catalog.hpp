#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/rect2.hpp"
#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"

// The readers of the figure's package files: an atlas's record in the region catalog and the
// rider points of a mobile folder.
namespace rig_catalog {

struct AtlasRecord {
  std::vector<engine::Rect2> regions;  // row-major
  std::map<std::string, engine::Rect2, std::less<>> components;
};

// The record, when its size is the picture's, its grid the one asked for and every one of its
// columns x rows regions four numbers; components of four numbers wholly inside the picture.
std::optional<AtlasRecord> atlas_record(const engine::Value& record, int64_t width, int64_t height, int64_t columns,
                                        int64_t rows);
// The [x, y] pairs of a RiderPivot.json text; a comma before the closing bracket is allowed,
// entries that are no pair of numbers are passed over.
std::vector<engine::Vec2> rider_pivots(std::string_view text);

}  // namespace rig_catalog
