#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/map_definition.hpp"

// The map catalog: one MapDefinition per map side, read once from the package, with a built-in
// row for the default map merged over the catalog's. A map is available only when its four
// pictures are packaged with their expected sizes.
//
// The catalog, the availability answers and the catalog order are program-wide caches filled on
// first use on the main thread, before any worker task starts, and never invalidated.
namespace maps {

inline constexpr std::string_view DEFAULT = "davidi_town_a";
inline constexpr const char* CATALOG_FILE = "kvd/maps/catalog.json";
inline constexpr int64_t PARTICLE_FRAMES_PER_ROW = 20;
inline constexpr int64_t PREVIEW_WIDTH = 748;
inline constexpr int64_t PREVIEW_HEIGHT = 209;
inline constexpr int64_t NATIVE_WEATHER_KINDS = 7;

// The built-in rows, keyed by id (only DEFAULT).
const std::map<std::string, MapDefinition, std::less<>>& MAPS();

// The catalog row; else the built-in row (default id only); else an empty record.
const MapDefinition& get_map(std::string_view id);
bool is_available(std::string_view id);
// Catalog ids, in catalog order, that are available.
std::vector<std::string> available_ids();
// The resolved path of a picture: the row's own when packaged, else its fallback, else the
// row's own (or "").
std::string path(const MapDefinition& map, std::string_view key);
engine::Rect2 foreground_rect(const MapDefinition& map);
// The weights matches use; seven 1s when the row has none.
std::vector<int64_t> native_weather(const MapDefinition& map);
// The listed spawns on one side (x below world_width / 2 is the left), in list order.
std::vector<engine::Vec2> spawn_points(const MapDefinition& map, bool left_side, double world_width);

// The size a picture under key must have (0 by 0 for other keys).
engine::Vec2i expected_size(const MapDefinition& map, std::string_view key);
// Whether the picture at path loads with exactly that size; answers cached per (path, size).
bool picture_fits(const std::string& path, engine::Vec2i size);
// A catalog path ("assets/kvd/...") as a file in the package folder; empty when the path is
// refused (see files::resolve_package_path).
std::filesystem::path package_file(std::string_view catalog_path);
bool is_packaged(std::string_view catalog_path);

// Parses catalog text into rows in catalog order (the default row merged); empty when the
// text is not a JSON object. A row holding a value of the wrong type or beyond its limit, or
// no id, is refused as a whole with a warning naming `source`, the row and the key.
std::vector<MapDefinition> parse_catalog(std::string_view text, std::string_view source = CATALOG_FILE);

}  // namespace maps
