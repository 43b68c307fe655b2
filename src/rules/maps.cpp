/*
 * Turns the JSON map catalog into MapDefinition rows and answers which row an id has, which
 * picture file serves it and whether the map can be played. parse_catalog runs a RowReader over
 * each element, drops the row if a value was refused, and lays the built-in row with the same id
 * over what remains. get_map and available_ids read the rows that catalog() loads on first use.
 * is_available takes four pictures in turn through path, is_packaged, expected_size and
 * picture_fits. The size answers and the set of reported pictures are plain statics written
 * without a lock, so these calls belong on one thread.
 */
#include "rules/maps.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>

#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/log.hpp"

// An unknown key gives an empty string, not an error; path() returns that when the fallback table
// has no such key either.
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

// Catalog paths carry this prefix, but resolve_package_path is given the rest, so package_file
// strips it. CATALOG_FILE is already written without it.
constexpr std::string_view PACKAGE_PREFIX = "assets/";
// expected_size compares the world width with this for equality: a world 1600 wide needs a 1200 x
// 1200 background, and one 1599 or 1601 wide needs 1300 x 1300.
constexpr int64_t SMALL_WORLD_WIDTH = 1600;
constexpr int64_t SMALL_BACKGROUND_SIDE = 1200;
constexpr int64_t BACKGROUND_SIDE = 1300;

// Assigns no world_size, preview or native_weather, so those can come only from the catalog row it
// is merged over. Taken straight from MAPS() it can be looked up, but is_available turns it down
// for want of a world size.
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
  // Stored as x, y, width, height, whereas the catalog lists two corners.
  row.crop = {17, 1344, 1766, 456};
  row.background = "assets/kvd/maps/mos/background.png";
  row.particle = "assets/kvd/maps/mos/particle.png";
  row.particle_frames = 60;
  row.particle_pivot = {24, 24};
  // There is no preview entry, so a missing preview makes this map unavailable, while the other
  // three pictures have a second file to try.
  row.fallback = {{"mask", "assets/quorvelle/maps/davidi_town/ForegroundA.png"},
                  {"background", "assets/quorvelle/maps/davidi_town/Background.png"},
                  {"particle", "assets/quorvelle/maps/davidi_town/Particle.png"}};
  return row;
}

// Limits of the numbers a row may hold; a value beyond them is damage, never a real map.
constexpr double MAX_SIDE = engine::Image::MAX_SIDE;  // world sizes, pivots, crop corners (px)
constexpr double MAX_COORD = 1e6;                     // spawns, ranges, ground rows (px)
// 1e9 is far inside the int64_t range, so the cast in whole() is well defined once the limit check
// has passed.
constexpr double MAX_INDEX = 1e9;                     // stage, frame and id numbers
constexpr double MAX_WEIGHT = 1e6;                    // one weather weight
constexpr double MAX_PARTICLE_FRAMES = 1e5;

// Reads one catalog row. Numbers are checked as reals before they become integers (which
// truncate toward zero); the first value of the wrong type or beyond its limit refuses the
// whole row and is remembered for the warning. A missing key reads as its default.
class RowReader {
 public:
  // Keeps a reference, so the JSON row must outlive the reader. parse_catalog holds the parsed
  // document for its whole loop.
  explicit RowReader(const Json& row) : row_(row) {}

  // An empty key_ stands for "nothing refused", so refuse() must be given a key that is not empty.
  bool ok() const { return key_.empty(); }
  std::string complaint() const { return "key \"" + key_ + "\" " + problem_; }

  // A key present with the value null is found, and is not the same as a missing one: text()
  // refuses a null but reads a missing key as "". The pointer leads into the row itself.
  const Json* find(const char* key) const {
    const auto it = row_.find(key);
    return it == row_.end() ? nullptr : &*it;
  }

  std::string text(const char* key) {
    const Json* v = find(key);
    if (v == nullptr) return {};
    // The comma operator runs refuse() first and then yields the value to return. The other
    // readers use the same form.
    if (!v->is_string()) return refuse(key, "is not a text"), std::string();
    return v->get<std::string>();
  }

  std::optional<double> number(const Json& v, const char* key, double lo, double hi) {
    if (!v.is_number()) return refuse(key, "holds something that is not a number"), std::nullopt;
    const double d = v.get<double>();
    // Written as a negated range so that a NaN, for which both comparisons are false, counts as
    // outside.
    if (!(d >= lo && d <= hi)) return refuse(key, "holds " + v.dump() + ", outside " + bounds(lo, hi)), std::nullopt;
    return d;
  }

  // The limits apply before truncation: with a lower limit of 0, the value 2.9 reads as 2 but -0.5
  // is refused, although it would truncate to 0. The 0 returned on refusal is a filler, and ok()
  // tells it from a real 0.
  int64_t whole(const Json& v, const char* key, double lo, double hi) {
    const auto d = number(v, key, lo, hi);
    return d ? static_cast<int64_t>(std::trunc(*d)) : 0;
  }

  int64_t whole(const char* key, double lo, double hi) {
    const Json* v = find(key);
    return v == nullptr ? 0 : whole(*v, key, lo, hi);
  }

  // An array of numbers, each within the limits.
  std::vector<int64_t> wholes(const Json& v, const char* key, double lo, double hi) {
    std::vector<int64_t> out;
    if (!v.is_array()) return refuse(key, "is not a list"), out;
    // A bad element still adds a 0, so the length matches the input and callers have to consult
    // ok() before trusting the numbers.
    for (const auto& item : v) out.push_back(whole(item, key, lo, hi));
    return out;
  }

  // [x, y] (further elements ignored), each within the limits.
  std::optional<engine::Vec2> vec2(const Json& v, const char* key, double lo, double hi) {
    if (!v.is_array() || v.size() < 2) return refuse(key, "is not a pair of numbers"), std::nullopt;
    const auto x = number(v[0], key, lo, hi);
    const auto y = number(v[1], key, lo, hi);
    if (!x || !y) return std::nullopt;
    return engine::Vec2(static_cast<float>(*x), static_cast<float>(*y));
  }

  void refuse(const char* key, std::string problem) {
    // Later refusals change nothing, so reading may go on after a bad value without losing the
    // first complaint. read_row depends on this: it goes through the keys without stopping.
    if (!ok()) return;
    key_ = key;
    problem_ = std::move(problem);
  }

 private:
  static std::string bounds(double lo, double hi) {
    // Printing through Json gives the limits the same number format as the refused value beside
    // them, such as 0.0..1000000.0 for a weather weight.
    const auto show = [](double d) { return Json(d).dump(); };
    return show(lo) + ".." + show(hi);
  }

  const Json& row_;
  std::string key_;
  std::string problem_;
};

// [x0, y0, x1, y1]: a crop with no area, reversed, or reaching outside the mask picture (whose
// size is the world's) would leave the mobiles no ground to stand on.
CropRect read_crop(RowReader& in, const Json& value, const std::optional<engine::Vec2>& world) {
  const auto v = in.wholes(value, "crop", 0.0, MAX_SIDE);
  if (!in.ok()) return {};
  if (v.size() < 4) return in.refuse("crop", "holds fewer than four numbers"), CropRect{};
  if (v[2] <= v[0] || v[3] <= v[1]) return in.refuse("crop", "has no area (x1 <= x0 or y1 <= y0)"), CropRect{};
  // Without a world_size there is nothing to compare with, and the crop is accepted on its shape
  // alone.
  if (world && (static_cast<double>(v[2]) > world->x || static_cast<double>(v[3]) > world->y)) {
    return in.refuse("crop", "reaches outside the mask picture"), CropRect{};
  }
  // Corners become origin and size: [17, 1344, 1783, 1800] gives x 17, y 1344, width 1766, height
  // 456.
  return {v[0], v[1], v[2] - v[0], v[3] - v[1]};
}

std::vector<SpawnRange> read_spawn_ranges(RowReader& in, const Json& value) {
  std::vector<SpawnRange> out;
  if (!value.is_array()) return in.refuse("spawn_ranges", "is not a list"), out;
  for (const auto& r : value) {
    if (!r.is_object()) return in.refuse("spawn_ranges", "holds an element that is not an object"), out;
    SpawnRange range;
    const auto number = [&](const char* key) -> std::optional<double> {
      const auto it = r.find(key);
      // A missing key and a null are treated alike here. The x limits then become 0, while y stays
      // empty, so "no height given" remains distinct from a height of 0.
      if (it == r.end() || it->is_null()) return std::nullopt;
      return in.number(*it, "spawn_ranges", -MAX_COORD, MAX_COORD);
    };
    range.x_min = number("x_min").value_or(0.0);
    range.x_max = number("x_max").value_or(0.0);
    range.y = number("y");
    out.push_back(range);
  }
  return out;
}

std::map<std::string, std::vector<std::array<int64_t, 2>>> read_column_ranges(RowReader& in, const Json& value) {
  std::map<std::string, std::vector<std::array<int64_t, 2>>> out;
  if (!value.is_object()) return in.refuse("column_ranges", "is not an object"), out;
  for (const auto& [kind, pairs] : value.items()) {
    // The entry is made before its list is read, so a kind with an empty list is still present in
    // the result.
    auto& list = out[kind];
    if (!pairs.is_array()) return in.refuse("column_ranges", "holds a kind without a list"), out;
    for (const auto& pair : pairs) {
      const auto v = in.wholes(pair, "column_ranges", -MAX_COORD, MAX_COORD);
      // A list of fewer than two numbers is skipped without refusing the row, and numbers after
      // the second are ignored. An element that is not a list, or holds a bad number, does refuse
      // it, inside wholes().
      if (v.size() >= 2) list.push_back({v[0], v[1]});
    }
  }
  return out;
}

// The result is meaningful only while in.ok() holds. The id is read first and survives a later
// refusal, which lets parse_catalog name the row in its warning.
MapDefinition read_row(RowReader& in) {
  MapDefinition map;
  map.id = in.text("id");
  map.name = in.text("name");
  map.type = in.text("type");
  map.stage_index = in.whole("stage_index", -MAX_INDEX, MAX_INDEX);
  map.room_frame = in.whole("room_frame", -MAX_INDEX, MAX_INDEX);
  map.client_stage = in.whole("client_stage", -MAX_INDEX, MAX_INDEX);
  map.quorvelle_id = in.whole("quorvelle_id", -MAX_INDEX, MAX_INDEX);
  if (const Json* v = in.find("weather")) {
    map.weather = in.wholes(*v, "weather", 0.0, MAX_WEIGHT);
    // A second copy of the catalog's weights. merge_builtin replaces weather but not this one, so
    // native_weather() still reports the catalog's weights for the default map.
    map.native_weather = map.weather;
  }
  // Must be read before the crop, which is checked against it. The lower limit of 1 rules out a
  // world with a zero side.
  if (const Json* v = in.find("world_size")) map.world_size = in.vec2(*v, "world_size", 1.0, MAX_SIDE);
  if (const Json* v = in.find("crop")) map.crop = read_crop(in, *v, map.world_size);
  map.mask = in.text("mask");
  map.background = in.text("background");
  map.particle = in.text("particle");
  map.preview = in.text("preview");
  map.particle_frames = in.whole("particle_frames", 0.0, MAX_PARTICLE_FRAMES);
  if (const Json* v = in.find("particle_pivot")) {
    map.particle_pivot = in.vec2(*v, "particle_pivot", 0.0, MAX_SIDE).value_or(engine::Vec2());
  }
  if (const Json* v = in.find("spawns")) {
    if (!v->is_array()) {
      in.refuse("spawns", "is not a list");
    } else {
      for (const auto& p : *v) {
        if (const auto point = in.vec2(p, "spawns", -MAX_COORD, MAX_COORD)) map.spawns.push_back(*point);
      }
    }
  }
  if (const Json* v = in.find("spawn_ranges")) map.spawn_ranges = read_spawn_ranges(in, *v);
  if (const Json* v = in.find("column_ranges")) map.column_ranges = read_column_ranges(in, *v);
  if (const Json* v = in.find("ground_rows")) map.ground_rows = in.wholes(*v, "ground_rows", -MAX_COORD, MAX_COORD);
  // From here the reading is lenient: scenery, scenery_enabled or fallback of the wrong type is
  // passed over and the row is kept.
  if (const Json* v = in.find("scenery")) {
    const auto scenery = engine::json_io::to_value(*v);
    if (scenery.is_list()) map.scenery = scenery.as_list();
  }
  // Only a JSON true switches it on; 1 or "true" reads as false.
  if (const Json* v = in.find("scenery_enabled")) map.scenery_enabled = v->is_boolean() && v->get<bool>();
  if (const Json* v = in.find("fallback"); v != nullptr && v->is_object()) {
    for (const auto& [key, value] : v->items()) {
      if (value.is_string()) map.fallback[key] = value.get<std::string>();
    }
  }
  if (in.ok() && map.id.empty()) in.refuse("id", "is missing or empty");
  return map;
}

// The built-in row's keys replace the catalog's; every key it lacks is kept.
void merge_builtin(MapDefinition& map, const MapDefinition& builtin) {
  // A field newly set in builtin_default needs its own line here, or the catalog's value stays in
  // force for the merged row. The fallback table is replaced whole, not joined entry by entry.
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
  // The outcome is kept even when reading fails: the rows then stay empty until the program ends.
  // Nothing called inside the initializer may call catalog() again, since re-entering a static
  // while it is being initialized is undefined behaviour.
  static const Catalog loaded = [] {
    Catalog c;
    const auto file = engine::files::package_path(CATALOG_FILE);
    if (const auto text = engine::files::read(file, engine::json_io::PACKAGE_JSON_LIMIT)) {
      c.rows = parse_catalog(*text, file.string());
    } else {
      engine::log::error("maps", file.string() + ": cannot be read; no map is available");
    }
    return c;
  }();
  return loaded;
}

using SizeKey = std::tuple<std::string, int32_t, int32_t>;

// The expected size is part of the key, so one file asked about with two sizes has two separate
// answers.
std::map<SizeKey, bool>& valid_sizes() {
  static std::map<SizeKey, bool> answers;
  return answers;
}

// One shared instance lets get_map return a reference for an unknown id. Callers recognise it with
// empty().
const MapDefinition& empty_row() {
  static const MapDefinition none;
  return none;
}

}  // namespace

// std::less<> lets find() take a string_view without building a std::string first.
const std::map<std::string, MapDefinition, std::less<>>& MAPS() {
  static const std::map<std::string, MapDefinition, std::less<>> rows{{std::string(DEFAULT), builtin_default()}};
  return rows;
}

std::vector<MapDefinition> parse_catalog(std::string_view text, std::string_view source) {
  std::vector<MapDefinition> rows;
  const std::string file(source);
  const auto json = engine::json_io::parse(text);
  if (!json) {
    engine::log::error("maps", file + ": cannot be parsed as JSON; no map is available");
    return rows;
  }
  if (!json->is_object() || !json->contains("maps") || !(*json)["maps"].is_array()) {
    engine::log::error("maps", file + ": holds no \"maps\" list; no map is available");
    return rows;
  }
  // Counts refused elements too, so the number in a warning is the element's position in the file,
  // starting at 0.
  size_t index = 0;
  for (const auto& element : (*json)["maps"]) {
    const std::string where = file + ": row " + std::to_string(index++);
    if (!element.is_object()) {
      engine::log::warn("maps", where + " is not an object; row refused");
      continue;
    }
    RowReader in(element);
    MapDefinition row = read_row(in);
    if (!in.ok()) {
      const std::string named = row.id.empty() ? std::string() : " (" + row.id + ")";
      engine::log::warn("maps", where + named + ": " + in.complaint() + "; row refused");
      continue;
    }
    // Merging comes after the refusal check, so a damaged catalog row for the default map is
    // dropped like any other instead of being patched from the built-in one.
    if (const auto builtin = MAPS().find(row.id); builtin != MAPS().end()) merge_builtin(row, builtin->second);
    // A later row with the same id replaces the earlier one in its place.
    auto same = std::find_if(rows.begin(), rows.end(), [&](const MapDefinition& r) { return r.id == row.id; });
    // Ids a, b, a in the file give the rows a, b, with a holding the values of the third element.
    if (same != rows.end()) {
      *same = std::move(row);
    } else {
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

// The reference stays valid for the rest of the run, because each of the three possible sources is
// a static that is not changed after it is built.
const MapDefinition& get_map(std::string_view id) {
  for (const auto& row : catalog().rows) {
    if (row.id == id) return row;
  }
  if (const auto builtin = MAPS().find(id); builtin != MAPS().end()) return builtin->second;
  return empty_row();
}

// "assets/kvd/maps/mos/particle.png" is resolved as "kvd/maps/mos/particle.png"; a path without
// the prefix is resolved as it stands.
std::filesystem::path package_file(std::string_view catalog_path) {
  if (catalog_path.starts_with(PACKAGE_PREFIX)) catalog_path.remove_prefix(PACKAGE_PREFIX.size());
  return engine::files::resolve_package_path(catalog_path).value_or(std::filesystem::path());
}

bool is_packaged(std::string_view catalog_path) {
  const auto file = package_file(catalog_path);
  return !file.empty() && engine::files::exists(file);
}

// The fallback is returned without checking that it exists, so callers that need the file ask
// is_packaged again, as is_available does.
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

// The seven 1s stand in only for an absent key; a list that is present but empty is returned
// empty.
std::vector<int64_t> native_weather(const MapDefinition& map) {
  if (map.native_weather) return *map.native_weather;
  return std::vector<int64_t>(static_cast<size_t>(NATIVE_WEATHER_KINDS), 1);
}

std::vector<engine::Vec2> spawn_points(const MapDefinition& map, bool left_side, double world_width) {
  std::vector<engine::Vec2> out;
  const double half = world_width / 2.0;
  for (const auto& p : map.spawns) {
    // A spawn exactly on the middle line belongs to the right. With a width of 1800 the built-in
    // spawns up to x 883 are on the left and those from 1041 on the right.
    if ((static_cast<double>(p.x) < half) == left_side) out.push_back(p);
  }
  return out;
}

namespace {

// A picture side from a row's reals: rows from the catalog are within the limits already, and
// hand-made ones clamp to them.
int32_t side_of(double v) { return static_cast<int32_t>(std::clamp(v, 0.0, 2.0 * 1024 * 1024 * 1024 - 1)); }

}  // namespace

engine::Vec2i expected_size(const MapDefinition& map, std::string_view key) {
  const engine::Vec2 world = map.world_size.value_or(engine::Vec2());
  const int32_t world_w = side_of(world.x);
  if (key == "mask") return {world_w, side_of(world.y)};
  if (key == "background") {
    const int64_t side = world_w == SMALL_WORLD_WIDTH ? SMALL_BACKGROUND_SIDE : BACKGROUND_SIDE;
    return {static_cast<int32_t>(side), static_cast<int32_t>(side)};
  }
  if (key == "preview") return {static_cast<int32_t>(PREVIEW_WIDTH), static_cast<int32_t>(PREVIEW_HEIGHT)};
  if (key == "particle") {
    const int64_t frames = std::clamp<int64_t>(map.particle_frames, 0, INT32_MAX);
    // Rounds up to whole rows of 20: 60 frames give 79 / 20 = 3, 61 give 80 / 20 = 4, and 0 give
    // 0.
    const int64_t rows = (frames + PARTICLE_FRAMES_PER_ROW - 1) / PARTICLE_FRAMES_PER_ROW;
    // A frame is twice its pivot in each direction. Pivot (24, 24) with 60 frames needs a sheet 24
    // * 2 * 20 = 960 wide and 24 * 2 * 3 = 144 high.
    return {side_of(map.particle_pivot.x * 2.0f * PARTICLE_FRAMES_PER_ROW),
            side_of(map.particle_pivot.y * 2.0f * static_cast<float>(rows))};
  }
  return {};
}

bool picture_fits(const std::string& path, engine::Vec2i size) {
  const SizeKey key{path, size.x, size.y};
  auto& answers = valid_sizes();
  if (const auto it = answers.find(key); it != answers.end()) return it->second;
  // A picture that cannot be read or decoded is logged by the loader.
  const auto picture = engine::Image::load_png(package_file(path));
  const bool fits = picture && picture->width() == size.x && picture->height() == size.y;
  if (picture && !fits) {
    engine::log::error("maps", package_file(path).string() + ": is " + std::to_string(picture->width()) + " x " +
                                   std::to_string(picture->height()) + " pixels, expected " + std::to_string(size.x) +
                                   " x " + std::to_string(size.y));
  }
  // A failed load is kept as false too, so a picture that could not be decoded is not tried again
  // during this run.
  answers.emplace(key, fits);
  return fits;
}

namespace {

// Each missing picture is named once per run, however often availability is asked.
void report_missing(const MapDefinition& map, const char* key, const std::string& resolved) {
  static std::set<std::string> told;
  // insert() reports false in second when this map and key were already told.
  if (!told.insert(map.id + "/" + key).second) return;
  const std::string own = map.picture(key);
  std::string message = "map " + map.id + ": " + key + " picture missing: " + (own.empty() ? "(no path)" : own);
  if (resolved != own) message += ", and its fallback too: " + resolved;
  engine::log::warn("maps", message);
}

}  // namespace

bool is_available(std::string_view id) {
  const MapDefinition& map = get_map(id);
  // An unknown id and the built-in row on its own both end here.
  if (map.empty() || !map.world_size) return false;
  for (const char* key : {"mask", "background", "preview", "particle"}) {
    const std::string resolved = path(map, key);
    // Existence is asked again on every call; only the size answers are kept.
    if (!is_packaged(resolved)) {
      report_missing(map, key, resolved);
      return false;
    }
    // Has to follow the existence check: picture_fits remembers a failed load, so asking it about
    // an absent file would keep the map unavailable even after the file appeared.
    if (!picture_fits(resolved, expected_size(map, key))) return false;
  }
  return true;
}

// Costly the first time, because it decodes pictures for the catalog rows; later calls find the
// size answers kept and check only that the files exist.
std::vector<std::string> available_ids() {
  std::vector<std::string> ids;
  for (const auto& row : catalog().rows) {
    if (is_available(row.id)) ids.push_back(row.id);
  }
  return ids;
}

}  // namespace maps
