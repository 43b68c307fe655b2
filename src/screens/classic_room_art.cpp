/*
 * Resolves a room art key to a texture and the region of it to show. The constructor merges the
 * catalogs into one record table and remembers which later catalog lists each key; a request then
 * finds the record, asks the validator of that catalog for a 4x sheet and falls back to the native
 * one. Regions are computed in native pixels and multiplied by the density of the sheet actually
 * found. In Android mode "room_maps" leaves this path: single frames come from pre-cut pictures
 * first, and the sheet itself is always native.
 */
#include "screens/classic_room_art.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/files.hpp"
#include "engine/render/texture_cache.hpp"

namespace {

constexpr std::string_view ROOM_SOURCE_ROOT = "assets/classic/";
constexpr std::string_view MANIFEST = "assets/classic/manifest.json";
constexpr std::string_view NATIVE_MAPS = "assets/classic/room/details/maps.png";
constexpr std::string_view PREVIEW_SOURCE = "assets/hd/classic/room_smooth_4x/room/details/maps.png";

// The pointer looks into `catalog`, so the caller must keep that value alive while using it; this
// is why read_catalogs holds each catalog in a named local.
const engine::Dict* assets_of(const engine::Value& catalog) {
  const engine::Value& assets = catalog["assets"];
  return assets.is_dict() ? &assets.as_dict() : nullptr;
}

std::string catalog_path(std::string_view part) {
  return std::string(ROOM_SOURCE_ROOT) + "room/" + std::string(part) + "/catalog.json";
}

std::shared_ptr<const engine::Texture> package_texture(std::string_view assets_path) {
  const auto path = ClassicLobbyArt::package_file(assets_path);
  return path ? engine::TextureCache::shared().load(*path) : nullptr;
}

// Index 7 gives "map_07.png"; the catalog check and the loading both use this name, so they cannot
// drift apart.
std::string preview_name(int64_t index) {
  char name[24];
  std::snprintf(name, sizeof name, "map_%02d.png", static_cast<int>(index));
  return name;
}

}  // namespace

// The preview catalog is read whatever the mode, because android_map_frame can be called directly
// and does not test android_mode_.
ClassicRoomArt::ClassicRoomArt(bool android_mode) : android_mode_(android_mode) {
  const engine::Value previews = ClassicLobbyArt::read_catalog(std::string(ANDROID_PREVIEWS) + "catalog.json");
  if (previews.is_dict()) android_previews_ = previews;
  read_catalogs();
}

// Details first; later catalogs add only keys not yet defined but list all their keys, so a
// key's 4x folder follows the catalog that lists it even when its record comes from details.
void ClassicRoomArt::read_catalogs() {
  const engine::Value first = ClassicLobbyArt::read_catalog(catalog_path("details"));
  if (const engine::Dict* details = assets_of(first)) {
    for (const auto& [key, value] : *details) {
      if (auto record = NativeArtRecord::from_value(value)) records_.emplace(key, std::move(*record));
    }
  }
  const std::pair<std::string_view, std::set<std::string, std::less<>>*> later[] = {
      {"reference", &reference_keys_}, {"polish", &polish_keys_}, {"status", &status_keys_},
      {"settings", &settings_keys_}};
  for (const auto& [part, keys] : later) {
    const engine::Value catalog = ClassicLobbyArt::read_catalog(catalog_path(part));
    const engine::Dict* assets = assets_of(catalog);
    if (assets == nullptr) continue;
    for (const auto& [key, value] : *assets) {
      // The key is noted before its record is parsed, so an entry with an unusable record still
      // decides the 4x folder of a key defined earlier. The emplace then keeps the record already
      // in the table, if there is one.
      keys->insert(key);
      if (auto record = NativeArtRecord::from_value(value)) records_.emplace(key, std::move(*record));
    }
  }
  // The background is the manifest's alone: without its entry the room shows none.
  const engine::Value manifest = ClassicLobbyArt::read_catalog(MANIFEST);
  if (auto back = NativeArtRecord::from_value(manifest["images"]["room_back"])) {
    records_.insert_or_assign("room_back", std::move(*back));
  } else {
    // One of the catalogs above may have added this key, so it has to be removed here, not just
    // left unset.
    records_.erase("room_back");
  }
}

// Tested from the last catalog read to the first, so the latest one listing a key wins. A key in
// both "polish" and "settings" keeps the polish record but is checked against the settings folder.
// Keys listed by none of the four use the main folder.
ClassicLobbyArt& ClassicRoomArt::validator_for(std::string_view key) {
  if (settings_keys_.contains(key)) return settings_art_;
  if (status_keys_.contains(key)) return status_art_;
  if (polish_keys_.contains(key)) return polish_art_;
  if (reference_keys_.contains(key)) return reference_art_;
  return art_;
}

std::shared_ptr<const engine::Texture> ClassicRoomArt::native_sheet(const NativeArtRecord& record) const {
  const std::string file = record.file();
  return file.empty() ? nullptr : package_texture(std::string(ROOM_SOURCE_ROOT) + file);
}

ClassicRoomArt::Sheet ClassicRoomArt::sheet(std::string_view key) {
  // Returns before the record lookup, so on Android the whole maps sheet needs no record and no 4x
  // sheet is tried.
  if (android_mode_ && key == "room_maps") return {package_texture(NATIVE_MAPS), 1};
  const auto it = records_.find(key);
  if (it == records_.end()) return {};
  if (auto hd = validator_for(key).texture(key, it->second)) return {std::move(hd), ClassicLobbyArt::SCALE};
  return {native_sheet(it->second), 1};
}

engine::TextureFace ClassicRoomArt::image(std::string_view key) { return {sheet(key).texture, std::nullopt}; }

engine::TextureFace ClassicRoomArt::frame(std::string_view key, int64_t index) {
  if (android_mode_ && key == "room_maps") {
    // An empty preview is not final: the code goes on to cut the frame from the native maps sheet.
    if (engine::TextureFace preview = android_map_frame(index); !preview.empty()) return preview;
  }
  const auto it = records_.find(key);
  if (it == records_.end()) return {};
  const auto frame_size = it->second.pair("frame_size");
  Sheet s = sheet(key);
  // A record without a frame size can still be shown whole through image, but has no frames to
  // cut.
  if (s.texture == nullptr || !frame_size) return {};
  // The frames lie in one row. With 22 frames an index of 30 becomes 21 and −1 becomes 0; the
  // outer max keeps the clamp bounds in order when the count is zero.
  const int64_t last = std::max<int64_t>(0, it->second.frames(1) - 1);
  const float d = static_cast<float>(s.density);
  // With frames 100 wide, index 2 starts at 200 in native pixels and at 800 on a 4x sheet.
  const float x = static_cast<float>(std::clamp<int64_t>(index, 0, last)) * frame_size->x;
  return {std::move(s.texture), engine::Rect2(x * d, 0.0f, frame_size->x * d, frame_size->y * d)};
}

engine::TextureFace ClassicRoomArt::item_frame(std::string_view id, int state, bool catalog) {
  const std::string key = std::string(catalog ? "catalog_" : "equipped_") + std::string(id);
  return frame(key, state == 3 ? 1 : 0);
}

// Hover and press look the same as normal; only the disabled face differs. Styling a button again
// also resets its "activated" mark to false.
void ClassicRoomArt::style_item(engine::TextureButton& button, std::string_view id, bool catalog) {
  const engine::TextureFace up = item_frame(id, 0, catalog);
  button.set_face(engine::TextureButton::NORMAL, up);
  button.set_face(engine::TextureButton::HOVER, up);
  button.set_face(engine::TextureButton::PRESSED, up);
  button.set_face(engine::TextureButton::DISABLED, item_frame(id, 3, catalog));
  button.set_meta("activated", false);
}

void ClassicRoomArt::style_reference(engine::TextureButton& button, std::string_view key, int64_t shown) {
  // This key holds its faces as frames of one sheet. Hovering moves to frame 1 only while frame 0
  // is shown; with `shown` at 2, normal, hover and pressed all show frame 2.
  if (key == "room_random") {
    button.set_face(engine::TextureButton::NORMAL, frame(key, shown));
    button.set_face(engine::TextureButton::HOVER, frame(key, shown == 0 ? 1 : shown));
    button.set_face(engine::TextureButton::PRESSED, frame(key, 2));
    button.set_face(engine::TextureButton::DISABLED, frame(key, 3));
    return;
  }
  const std::string base(key);
  // Other keys have a separate sheet per face, "_0" to "_3", and ignore `shown`. The suffix is
  // also the Face value, so the enum order and the sheet names must stay in step.
  for (int face = 0; face < 4; ++face) {
    button.set_face(static_cast<engine::TextureButton::Face>(face), image(base + "_" + std::to_string(face)));
  }
}

// The whole catalog is tested on every call, the files' presence included.
bool ClassicRoomArt::previews_valid() const {
  const engine::Value& c = android_previews_;
  if (!c.is_dict() || !c["schema"].is_number() || c["schema"].as_real() != 1.0) return false;
  const engine::Value& size = c["frame_size"];
  if (!same_value(size, engine::Value(engine::List{PREVIEW_WIDTH, PREVIEW_HEIGHT}))) return false;
  const engine::Value& source = c["source"];
  if (!source.is_dict() || source["file"] != engine::Value(PREVIEW_SOURCE)) return false;
  // The 4x maps sheet must carry the digest the previews were cut from.
  const engine::Value& maps = art_.catalog()["assets"]["room_maps"];
  // Both digests must be strings, so two absent ones do not count as a match.
  if (!maps["sha256"].is_string() || !source["sha256"].is_string() || maps["sha256"] != source["sha256"]) return false;
  const engine::Value& frames = c["frames"];
  if (!frames.is_list() || frames.as_list().size() != PREVIEW_COUNT) return false;
  // Entry i must carry index i and the matching name, and its file must exist. One bad entry turns
  // off all the previews, so the maps never mix the two sources.
  for (int64_t i = 0; i < PREVIEW_COUNT; ++i) {
    const engine::Value& entry = frames.as_list()[static_cast<size_t>(i)];
    if (!entry.is_dict() || !same_value(entry["index"], engine::Value(i))) return false;
    if (entry["file"] != engine::Value(preview_name(i))) return false;
    const auto path = ClassicLobbyArt::package_file(std::string(ANDROID_PREVIEWS) + preview_name(i));
    if (!path || !engine::files::is_regular_file(*path)) return false;
  }
  return true;
}

engine::TextureFace ClassicRoomArt::android_map_frame(int64_t index) {
  if (!previews_valid()) return {};
  const std::string name = preview_name(std::clamp<int64_t>(index, 0, PREVIEW_COUNT - 1));
  auto it = android_cache_.find(name);
  // A failed load is stored as null too, so it is not tried again by this object.
  if (it == android_cache_.end()) {
    it = android_cache_.emplace(name, package_texture(std::string(ANDROID_PREVIEWS) + name)).first;
  }
  const auto& picture = it->second;
  if (picture == nullptr || picture->width() != PREVIEW_WIDTH || picture->height() != PREVIEW_HEIGHT) return {};
  return {picture, engine::Rect2(0.0f, 0.0f, PREVIEW_WIDTH, PREVIEW_HEIGHT)};
}
