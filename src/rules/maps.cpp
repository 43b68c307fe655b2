#include "rules/maps.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "engine/core/json_io.hpp"

std::string MapDefinition::picture(const std::string& key) const {
  if (key == "mask") return mask;
  if (key == "background") return background;
  if (key == "particle") return particle;
  if (key == "preview") return preview;
  return {};
}

namespace maps {

namespace {

using Json = engine::json_io::Json;

constexpr std::string_view PACKAGE_PREFIX = "assets/";
constexpr int64_t SMALL_WORLD_WIDTH = 1600;
constexpr int64_t SMALL_BACKGROUND_SIDE = 1200;
constexpr int64_t BACKGROUND_SIDE = 1300;

MapDefinition builtin_default() {
  MapDefinition row;
  row.id.assign(DEFAULT.begin(), DEFAULT.end());
  row.name = "Davidi Town";
  row.quorvelle_id = 20;
  row.client_stage = 1;
  row.type = "A";
  row.weather = {2, 1, 2, 1, 0, 2, 0, 0, 0, 1};
  row.spawns = {{148, 1439}, {325, 1410}, {448, 1374},  {596, 1392},  {743, 1341}, {883, 1396},
                {1041, 1354}, {1192, 1409}, {1363, 1374}, {1515, 1394}, {1673, 1400}};
  row.mask = "assets/kvd/maps/mos/foreground.png";
  row.crop = {17, 1344, 1766, 456};
  row.background = "assets/kvd/maps/mos/background.png";
  row.particle = "assets/kvd/maps/mos/particle.png";
  row.particle_frames = 60;
  row.particle_pivot = {24, 24};
  row.fallback = {{"mask", "assets/quorvelle/maps/davidi_town/ForegroundA.png"},
                  {"background", "assets/quorvelle/maps/davidi_town/Background.png"},
                  {"particle", "assets/quorvelle/maps/davidi_town/Particle.png"}};
  return row;
}

// Numbers of the file truncate toward zero; values past the 64-bit range clamp to it.
int64_t to_int(double v) {
  if (!std::isfinite(v)) return 0;
  constexpr double LIMIT = 9.2e18;
  return static_cast<int64_t>(std::trunc(std::clamp(v, -LIMIT, LIMIT)));
}

// Values of the file are read leniently: a key of another type reads as its default.
int64_t read_int(const Json& row, const char* key, int64_t fallback = 0) {
  const auto it = row.find(key);
  if (it == row.end() || !it->is_number()) return fallback;
  return to_int(it->get<double>());
}

std::optional<double> read_real(const Json& row, const char* key) {
  const auto it = row.find(key);
  if (it == row.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

std::string read_string(const Json& row, const char* key) {
  const auto it = row.find(key);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<int64_t> read_ints(const Json& value) {
  std::vector<int64_t> out;
  if (!value.is_array()) return out;
  for (const auto& v : value) out.push_back(v.is_number() ? to_int(v.get<double>()) : 0);
  return out;
}

std::optional<engine::Vec2> read_vec2(const Json& value) {
  if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number()) return std::nullopt;
  return engine::Vec2(value[0].get<float>(), value[1].get<float>());
}

CropRect read_crop(const Json& value) {
  const auto v = read_ints(value);
  if (v.size() < 4) return {};
  return {v[0], v[1], v[2] - v[0], v[3] - v[1]};
}

std::vector<SpawnRange> read_spawn_ranges(const Json& value) {
  std::vector<SpawnRange> out;
  if (!value.is_array()) return out;
  for (const auto& r : value) {
    if (!r.is_object()) continue;
    SpawnRange range;
    range.x_min = read_real(r, "x_min").value_or(0.0);
    range.x_max = read_real(r, "x_max").value_or(0.0);
    range.y = read_real(r, "y");
    out.push_back(range);
  }
  return out;
}

std::map<std::string, std::vector<std::array<int64_t, 2>>> read_column_ranges(const Json& value) {
  std::map<std::string, std::vector<std::array<int64_t, 2>>> out;
  if (!value.is_object()) return out;
  for (const auto& [kind, pairs] : value.items()) {
    auto& list = out[kind];
    if (!pairs.is_array()) continue;
    for (const auto& pair : pairs) {
      const auto v = read_ints(pair);
      if (v.size() >= 2) list.push_back({v[0], v[1]});
    }
  }
  return out;
}

MapDefinition read_row(const Json& row) {
  MapDefinition map;
  map.id = read_string(row, "id");
  map.name = read_string(row, "name");
  map.type = read_string(row, "type");
  map.stage_index = read_int(row, "stage_index");
  map.room_frame = read_int(row, "room_frame");
  map.client_stage = read_int(row, "client_stage");
  map.quorvelle_id = read_int(row, "quorvelle_id");
  if (row.contains("weather")) {
    map.weather = read_ints(row["weather"]);
    map.native_weather = map.weather;
  }
  if (row.contains("world_size")) map.world_size = read_vec2(row["world_size"]);
  if (row.contains("crop")) map.crop = read_crop(row["crop"]);
  map.mask = read_string(row, "mask");
  map.background = read_string(row, "background");
  map.particle = read_string(row, "particle");
  map.preview = read_string(row, "preview");
  map.particle_frames = read_int(row, "particle_frames");
  if (row.contains("particle_pivot")) map.particle_pivot = read_vec2(row["particle_pivot"]).value_or(engine::Vec2());
  if (row.contains("spawns") && row["spawns"].is_array()) {
    for (const auto& p : row["spawns"]) {
      if (const auto v = read_vec2(p)) map.spawns.push_back(*v);
    }
  }
  if (row.contains("spawn_ranges")) map.spawn_ranges = read_spawn_ranges(row["spawn_ranges"]);
  if (row.contains("column_ranges")) map.column_ranges = read_column_ranges(row["column_ranges"]);
  if (row.contains("ground_rows")) map.ground_rows = read_ints(row["ground_rows"]);
  if (row.contains("scenery")) {
    const auto scenery = engine::json_io::to_value(row["scenery"]);
    if (scenery.is_list()) map.scenery = scenery.as_list();
  }
  map.scenery_enabled = row.contains("scenery_enabled") && row["scenery_enabled"].is_boolean() &&
                        row["scenery_enabled"].get<bool>();
  if (row.contains("fallback") && row["fallback"].is_object()) {
    for (const auto& [key, value] : row["fallback"].items()) {
      if (value.is_string()) map.fallback[key] = value.get<std::string>();
    }
  }
  return map;
}

// The built-in row's keys replace the catalog's; every key it lacks is kept.
void merge_builtin(MapDefinition& map, const MapDefinition& builtin) {
  map.name = builtin.name;
  map.quorvelle_id = builtin.quorvelle_id;
  map.client_stage = builtin.client_stage;
  map.type = builtin.type;
  map.weather = builtin.weather;
  map.spawns = builtin.spawns;
  map.mask = builtin.mask;
  map.crop = builtin.crop;
  map.background = builtin.background;
  map.particle = builtin.particle;
  map.particle_frames = builtin.particle_frames;
  map.particle_pivot = builtin.particle_pivot;
  map.fallback = builtin.fallback;
}

struct Catalog {
  std::vector<MapDefinition> rows;  // catalog order
};

// Filled on first use on the main thread and never invalidated.
const Catalog& catalog() {
  static const Catalog loaded = [] {
    Catalog c;
    if (const auto text = engine::files::read(engine::files::package_path(CATALOG_FILE))) {
      c.rows = parse_catalog(*text);
    }
    return c;
  }();
  return loaded;
}

using SizeKey = std::tuple<std::string, int32_t, int32_t>;

std::map<SizeKey, bool>& valid_sizes() {
  static std::map<SizeKey, bool> answers;
  return answers;
}

const MapDefinition& empty_row() {
  static const MapDefinition none;
  return none;
}

}  // namespace

const std::map<std::string, MapDefinition, std::less<>>& MAPS() {
  static const std::map<std::string, MapDefinition, std::less<>> rows{{std::string(DEFAULT), builtin_default()}};
  return rows;
}

std::vector<MapDefinition> parse_catalog(std::string_view text) {
  std::vector<MapDefinition> rows;
  const auto json = engine::json_io::parse(text);
  if (!json || !json->is_object() || !json->contains("maps") || !(*json)["maps"].is_array()) return rows;
  for (const auto& element : (*json)["maps"]) {
    if (!element.is_object()) continue;
    MapDefinition row = read_row(element);
    if (row.id.empty()) continue;
    if (const auto builtin = MAPS().find(row.id); builtin != MAPS().end()) merge_builtin(row, builtin->second);
    // A later row with the same id replaces the earlier one in its place.
    auto same = std::find_if(rows.begin(), rows.end(), [&](const MapDefinition& r) { return r.id == row.id; });
    if (same != rows.end()) {
      *same = std::move(row);
    } else {
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

const MapDefinition& get_map(std::string_view id) {
  for (const auto& row : catalog().rows) {
    if (row.id == id) return row;
  }
  if (const auto builtin = MAPS().find(id); builtin != MAPS().end()) return builtin->second;
  return empty_row();
}

std::filesystem::path package_file(std::string_view catalog_path) {
  if (catalog_path.starts_with(PACKAGE_PREFIX)) catalog_path.remove_prefix(PACKAGE_PREFIX.size());
  return engine::files::package_path(catalog_path);
}

bool is_packaged(std::string_view catalog_path) {
  return !catalog_path.empty() && engine::files::exists(package_file(catalog_path));
}

std::string path(const MapDefinition& map, std::string_view key) {
  const std::string own = map.picture(std::string(key));
  if (is_packaged(own)) return own;
  if (const auto it = map.fallback.find(std::string(key)); it != map.fallback.end()) return it->second;
  return own;
}

engine::Rect2 foreground_rect(const MapDefinition& map) {
  return {static_cast<float>(map.crop.x), static_cast<float>(map.crop.y), static_cast<float>(map.crop.w),
          static_cast<float>(map.crop.h)};
}

std::vector<int64_t> native_weather(const MapDefinition& map) {
  if (map.native_weather) return *map.native_weather;
  return std::vector<int64_t>(static_cast<size_t>(NATIVE_WEATHER_KINDS), 1);
}

std::vector<engine::Vec2> spawn_points(const MapDefinition& map, bool left_side, double world_width) {
  std::vector<engine::Vec2> out;
  const double half = world_width / 2.0;
  for (const auto& p : map.spawns) {
    if ((static_cast<double>(p.x) < half) == left_side) out.push_back(p);
  }
  return out;
}

engine::Vec2i expected_size(const MapDefinition& map, std::string_view key) {
  const engine::Vec2 world = map.world_size.value_or(engine::Vec2());
  const auto world_w = static_cast<int32_t>(world.x);
  if (key == "mask") return {world_w, static_cast<int32_t>(world.y)};
  if (key == "background") {
    const int64_t side = world_w == SMALL_WORLD_WIDTH ? SMALL_BACKGROUND_SIDE : BACKGROUND_SIDE;
    return {static_cast<int32_t>(side), static_cast<int32_t>(side)};
  }
  if (key == "preview") return {static_cast<int32_t>(PREVIEW_WIDTH), static_cast<int32_t>(PREVIEW_HEIGHT)};
  if (key == "particle") {
    const int64_t rows = (std::max<int64_t>(0, map.particle_frames) + PARTICLE_FRAMES_PER_ROW - 1) /
                         PARTICLE_FRAMES_PER_ROW;
    return {static_cast<int32_t>(map.particle_pivot.x * 2.0f * PARTICLE_FRAMES_PER_ROW),
            static_cast<int32_t>(map.particle_pivot.y * 2.0f * static_cast<float>(rows))};
  }
  return {};
}

bool picture_fits(const std::string& path, engine::Vec2i size) {
  const SizeKey key{path, size.x, size.y};
  auto& answers = valid_sizes();
  if (const auto it = answers.find(key); it != answers.end()) return it->second;
  const auto picture = engine::Image::load_png(package_file(path));
  const bool fits = picture && picture->width() == size.x && picture->height() == size.y;
  answers.emplace(key, fits);
  return fits;
}

bool is_available(std::string_view id) {
  const MapDefinition& map = get_map(id);
  if (map.empty() || !map.world_size) return false;
  for (const char* key : {"mask", "background", "preview", "particle"}) {
    const std::string resolved = path(map, key);
    // Existence is asked again on every call; only the size answers are kept.
    if (!is_packaged(resolved)) return false;
    if (!picture_fits(resolved, expected_size(map, key))) return false;
  }
  return true;
}

std::vector<std::string> available_ids() {
  std::vector<std::string> ids;
  for (const auto& row : catalog().rows) {
    if (is_available(row.id)) ids.push_back(row.id);
  }
  return ids;
}

}  // namespace maps
