/*
 * Supplies a high-density sheet for a native image when the catalog vouches for it. The catalog is
 * read once at construction; each request then checks its header, compares the entry with the
 * native record, and finally loads the sheet and measures its pixels. A failure at any stage gives
 * null, which lets the caller use the native art.
 */
#include "screens/classic_lobby_art.hpp"

#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/render/texture_cache.hpp"

namespace {

constexpr std::string_view ASSETS = "assets/";

// `value` is a list [w, h] of numbers equal to (w, h).
bool lobby_is_pair(const engine::Value& value, double w, double h) {
  if (!value.is_list() || value.as_list().size() != 2) return false;
  const engine::List& l = value.as_list();
  return l[0].is_number() && l[1].is_number() && l[0].as_real() == w && l[1].as_real() == h;
}

bool is_number(const engine::Value& value, double want) { return value.is_number() && value.as_real() == want; }

}  // namespace

// The catalog path uses the member `folder_`, since the parameter has been moved from by then;
// this needs `folder_` declared before `catalog_`. The folder must end in a slash, as file names
// are simply appended.
ClassicLobbyArt::ClassicLobbyArt(std::string folder, std::string source_root)
    : folder_(std::move(folder)), source_root_(std::move(source_root)), catalog_(read_catalog(folder_ + "catalog.json")) {}

std::optional<std::filesystem::path> ClassicLobbyArt::package_file(std::string_view assets_path) {
  // The prefix is required and then removed: "assets/classic/a.png" is resolved as
  // "classic/a.png".
  if (!assets_path.starts_with(ASSETS)) return std::nullopt;
  return engine::files::resolve_package_path(assets_path.substr(ASSETS.size()));
}

// A path outside the assets, a missing file, unreadable JSON and a non-object root all give the
// same empty value.
engine::Value ClassicLobbyArt::read_catalog(std::string_view assets_path) {
  const auto path = package_file(assets_path);
  if (!path || !engine::files::is_regular_file(*path)) return {};
  const auto json = engine::json_io::read_file(*path);
  if (!json || !json->is_object()) return {};
  return engine::json_io::to_value(*json);
}

std::shared_ptr<const engine::Texture> ClassicLobbyArt::texture(std::string_view key, const NativeArtRecord& native) {
  if (!is_number(catalog_["version"], 1) || !is_number(catalog_["scale"], SCALE)) return nullptr;
  const engine::Value& assets = catalog_["assets"];
  if (!assets.is_dict() || !assets.has(key)) return nullptr;
  const engine::Value& entry = assets[key];
  if (!entry_matches(entry, native)) return nullptr;
  // The dereference depends on entry_matches, which returns true only when the record has a size.
  const engine::Vec2 size = *native.pair("size");
  std::shared_ptr<const engine::Texture> sheet = load(native.file());
  // The decoded pixels are checked too, since the catalog only states a size: a 200 x 50 image
  // needs an 800 x 200 sheet.
  if (sheet == nullptr || sheet->width() != size.x * SCALE || sheet->height() != size.y * SCALE) return nullptr;
  return sheet;
}

// Steps 2 to 4 of the acceptance: the entry repeats the native record and its 4x geometry.
bool ClassicLobbyArt::entry_matches(const engine::Value& entry, const NativeArtRecord& native) const {
  if (!entry.is_dict() || !entry["source"].is_dict()) return false;
  const engine::Value& source = entry["source"];
  const std::string file = native.file();
  // An empty name is refused first, so two blank names cannot count as a match.
  if (file.empty() || !entry["file"].is_string() || entry["file"].as_string() != file) return false;
  const auto copy = NativeArtRecord::from_value(source["record"]);
  if (!copy || !(*copy == native)) return false;
  if (!source["file"].is_string() || source["file"].as_string() != source_root_ + file) return false;
  const auto size = native.pair("size");
  if (!size) return false;
  // The sheet must be a single row with one column per native frame; a record without a numeric
  // frame count is taken as one column.
  return lobby_is_pair(entry["size"], size->x * SCALE, size->y * SCALE) &&
         is_number(entry["columns"], native["frames"].is_number() ? native["frames"].as_real() : 1.0) &&
         is_number(entry["rows"], 1);
}

std::shared_ptr<const engine::Texture> ClassicLobbyArt::load(const std::string& file) {
  // A hit may be null, from an earlier failure, so callers still have to check the result.
  if (const auto it = cache_.find(file); it != cache_.end()) return it->second;
  std::shared_ptr<const engine::Texture> sheet;
  if (const auto path = package_file(folder_ + file); path && engine::files::is_regular_file(*path)) {
    // Through the shared loading cache, so a new screen finds the sheet its predecessor held.
    sheet = engine::TextureCache::shared().load(*path);
  }
  cache_.emplace(file, sheet);  // a failure is remembered too
  return sheet;
}
