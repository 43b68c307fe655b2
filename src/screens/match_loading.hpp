#pragma once

#include <string_view>
#include <vector>

#include "engine/core/rng.hpp"
#include "engine/core/vec2.hpp"

struct MapDefinition;

// The loading hold between the training room's START and the match, and the geometry that puts
// a spawn point of the world onto the map's preview.
namespace match_loading {

inline constexpr double HOLD = 5.0;  // s
inline constexpr int PREVIEW_W = 748;    // preview columns 0..747
inline constexpr int MASK_H = 209;       // preview height; the row past the end of the rows
inline constexpr int LABEL_DROP = 18;    // added to a ground row
inline constexpr int EMPTY_MASK_Y = 122; // the row when no ground rows are known
inline constexpr std::string_view CATALOG = "assets/classic/loading/catalog.json";

// The preview's ground row per column: the map row's own, except for the default map, which
// (like any map without rows) takes the loading catalog's; empty when that cannot be read.
std::vector<int> ground_rows(std::string_view map_id = "davidi_town_a");
// The preview column of a spawn: x * 748 / max(width, 1), truncated, within 0..747.
int column(int spawn_x, int world_width);
// Where a spawn's name hangs on the preview: its column, and the ground row below it plus the
// label drop.
engine::Vec2 point(int spawn_x, int world_width, const std::vector<int>& rows);
// One spawn per side, left then right, each a uniform pick of that side's spawn points.
std::vector<engine::Vec2> roll_spawns(engine::Rng& rng, const MapDefinition& map, double world_width);

}  // namespace match_loading
