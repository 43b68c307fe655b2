/*
 * Turns manifest keys into textures and widgets for the classic stage. The constructor reads the
 * image, strip and button tables once; later calls look records up there and load sheets on demand
 * into a cache shared by images and strips. A button gets its faces through paint, which asks
 * frame for each one; frame chooses between the 4x and the native sheet and cuts the rectangle to
 * match. Widget sizes come from the native records, so the chosen density does not affect layout.
 */
#include "screens/classic_chrome.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/files.hpp"
#include "engine/render/texture_cache.hpp"

namespace {

constexpr std::string_view SOURCE_ROOT = "assets/classic/";

std::map<std::string, NativeArtRecord, std::less<>> records_of(const engine::Value& section) {
  std::map<std::string, NativeArtRecord, std::less<>> out;
  for (const auto& [key, value] : section.as_dict()) {
    // An entry that yields no record is skipped, so its key later behaves like an unknown one.
    if (auto record = NativeArtRecord::from_value(value)) out.emplace(key, std::move(*record));
  }
  return out;
}

bool is_pair(const engine::Value& value, double w, double h) {
  return same_value(value, engine::Value(engine::List{w, h}));
}

}  // namespace

ClassicChrome::ClassicChrome(bool android_mode) : room_art_(android_mode) {
  const engine::Value manifest = ClassicLobbyArt::read_catalog(MANIFEST);
  images_ = records_of(manifest["images"]);
  strips_ = records_of(manifest["strips"]);
  // A missing or malformed catalog comes back as an empty value; the version check then fails and
  // strips use their native sheets.
  buttons_ = ClassicLobbyArt::read_catalog(std::string(BUTTONS_ROOT) + "catalog.json");
}

// In doubles: the float product 800 x 4/3 would put the stage a few millionths off 320/3.
engine::Vec2 ClassicChrome::stage_origin() {
  const double left = (double{CANVAS_WIDTH} - double{NATIVE_WIDTH} * 4.0 / 3.0) / 2.0;
  return {static_cast<float>(left), 0.0f};
}

// The native centre (400, 300) becomes (106.67 + 533.33, 400), which is the canvas centre (640,
// 400).
engine::Vec2 ClassicChrome::to_scene(engine::Vec2 native) { return stage_origin() + native * SCALE; }

engine::Control& ClassicChrome::mount(engine::Node& parent) {
  auto& stage = parent.add_child<engine::Control>();
  stage.name = "ClassicStage";
  stage.set_placement(stage_origin(), 0.0f, {SCALE, SCALE});
  stage.set_size({NATIVE_WIDTH, NATIVE_HEIGHT});
  stage.set_mouse_filter(engine::MouseFilter::ignore);
  return stage;
}

// The returned pointer stays valid for the life of this object, as the record maps are filled only
// in the constructor.
const NativeArtRecord* ClassicChrome::image_record(std::string_view key) const {
  const auto it = images_.find(key);
  return it == images_.end() ? nullptr : &it->second;
}

const NativeArtRecord* ClassicChrome::strip_record(std::string_view key) const {
  const auto it = strips_.find(key);
  return it == strips_.end() ? nullptr : &it->second;
}

std::shared_ptr<const engine::Texture> ClassicChrome::load(std::string_view assets_path) {
  if (const auto it = sheets_.find(assets_path); it != sheets_.end()) return it->second;
  const auto path = ClassicLobbyArt::package_file(assets_path);
  auto sheet = path ? engine::TextureCache::shared().load(*path) : nullptr;
  // A null result is stored too, so a failed path is not tried again by this object. The key is
  // the full assets path, which keeps the native and 4x sheets of one file name apart.
  sheets_.emplace(std::string(assets_path), sheet);
  return sheet;
}

engine::TextureFace ClassicChrome::image(std::string_view key) {
  // The room background bypasses the manifest and comes from the room art.
  if (key == "room_back") return room_art_.image(key);
  const NativeArtRecord* record = image_record(key);
  if (record == nullptr || record->file().empty()) return {};
  // Lobby images prefer their 4x texture and fall through to the native file when it is not
  // accepted.
  if (key.starts_with("lobby_")) {
    if (auto hd = lobby_art_.texture(key, *record)) return {std::move(hd), std::nullopt};
  }
  return {load(std::string(SOURCE_ROOT) + record->file()), std::nullopt};
}

int64_t ClassicChrome::frame_count(std::string_view key) const {
  const NativeArtRecord* record = strip_record(key);
  return record != nullptr ? record->frames(1) : 1;
}

engine::Vec2 ClassicChrome::frame_size(std::string_view key) const {
  const NativeArtRecord* record = strip_record(key);
  const auto size = record != nullptr ? record->pair("frame_size") : std::nullopt;
  // An unknown strip measures 1 x 1, so a button built for it still has a size.
  if (!size) return {1.0f, 1.0f};
  return {std::trunc(size->x), std::trunc(size->y)};
}

// The button form of the 4x catalog: the entry repeats the strip record, its file, frames and
// order, and its geometry is exactly four times the native one.
bool ClassicChrome::button_entry_matches(std::string_view key, const NativeArtRecord& native) const {
  if (!same_value(buttons_["version"], 1) || !same_value(buttons_["scale"], DENSITY)) return false;
  const engine::Value& entry = buttons_["buttons"][key];
  if (!entry.is_dict() || !entry["source"].is_dict()) return false;
  const auto copy = NativeArtRecord::from_value(entry["source"]["record"]);
  if (!copy || !(*copy == native)) return false;
  const std::string file = native.file();
  if (file.empty() || entry["file"] != engine::Value(file)) return false;
  if (entry["source"]["file"] != engine::Value(std::string(SOURCE_ROOT) + file)) return false;
  if (!same_value(entry["frames"], native["frames"]) || !same_value(entry["order"], native["order"])) return false;
  // For a strip of 4 frames of 100 x 40 the entry must give a frame size of 400 x 160 and a sheet
  // size of 1600 x 160.
  const engine::Vec2 f = frame_size(key);
  const double n = static_cast<double>(frame_count(key));
  return is_pair(entry["frame_size"], f.x * DENSITY, f.y * DENSITY) &&
         is_pair(entry["size"], f.x * DENSITY * n, f.y * DENSITY);
}

// A matching entry is not enough: the loaded texture must have the promised pixel size as well,
// because frame computes its rectangles from it. Any mismatch falls back to the native sheet at
// density 1.
ClassicChrome::Sheet ClassicChrome::strip_sheet(std::string_view key, const NativeArtRecord& native) {
  if (button_entry_matches(key, native)) {
    const engine::Vec2 f = frame_size(key);
    auto hd = load(std::string(BUTTONS_ROOT) + native.file());
    if (hd != nullptr && hd->width() == f.x * DENSITY * static_cast<float>(frame_count(key)) &&
        hd->height() == f.y * DENSITY) {
      return {std::move(hd), DENSITY};
    }
  }
  if (native.file().empty()) return {};
  return {load(std::string(SOURCE_ROOT) + native.file()), 1};
}

engine::TextureFace ClassicChrome::frame(std::string_view key, int64_t index) {
  const NativeArtRecord* record = strip_record(key);
  if (record == nullptr) return {};
  Sheet sheet = strip_sheet(key, *record);
  if (sheet.texture == nullptr) return {};
  const engine::Vec2 f = frame_size(key);
  const int64_t last = std::max<int64_t>(0, frame_count(key) - 1);
  const float d = static_cast<float>(sheet.density);
  // The offset is worked out in native pixels and multiplied by the density afterwards. Frame 2 of
  // a strip with 100-pixel frames starts at 200, or at 800 on a 4x sheet. An index outside the
  // strip shows its nearest end frame.
  const float x = static_cast<float>(std::clamp<int64_t>(index, 0, last)) * f.x;
  return {std::move(sheet.texture), engine::Rect2(x * d, 0.0f, f.x * d, f.y * d)};
}

// An unknown key still adds a widget, with an empty face and zero size, so callers always get a
// valid reference.
engine::TextureRect& ClassicChrome::place(engine::Node& parent, std::string_view key, engine::Vec2 at) {
  auto& picture = parent.add_child<engine::TextureRect>(image(key));
  const NativeArtRecord* record = image_record(key);
  const auto size = record != nullptr ? record->pair("size") : std::nullopt;
  picture.set_position(at);
  picture.set_size(size.value_or(engine::Vec2{}));
  picture.set_stretch_mode(engine::StretchMode::scale);
  picture.set_mouse_filter(engine::MouseFilter::ignore);
  return picture;
}

engine::TextureButton& ClassicChrome::button(engine::Node& parent, std::string_view key, engine::Vec2 at,
                                              int64_t shown) {
  auto& node = parent.add_child<engine::TextureButton>();
  node.set_position(at);
  // Minimum and actual size are both the native frame size; a 4x face is scaled down into it.
  node.set_custom_minimum_size(frame_size(key));
  node.set_size(frame_size(key));
  node.set_stretch_mode(engine::StretchMode::scale);
  node.set_focus_mode(engine::FocusMode::none);
  node.set_cursor_shape(engine::CursorShape::pointing_hand);
  paint(node, key, shown);
  return node;
}

// Can be called again on an existing button to change its frame at rest. Frames 0 to 3 serve as
// normal, hover, pressed and disabled; a strip too short for pressed or disabled uses frame 0 for
// that face.
void ClassicChrome::paint(engine::TextureButton& node, std::string_view key, int64_t shown) {
  const int64_t last = frame_count(key) - 1;
  const int64_t normal = std::clamp<int64_t>(shown, 0, std::max<int64_t>(0, last));
  node.set_face(engine::TextureButton::NORMAL, frame(key, normal));
  // Hover has its own frame only when the button rests on frame 0. With `shown` 4 on a five-frame
  // strip, normal and hover both use frame 4, while pressed stays 2 and disabled 3.
  node.set_face(engine::TextureButton::HOVER, frame(key, shown == 0 && last >= 1 ? 1 : normal));
  node.set_face(engine::TextureButton::PRESSED, frame(key, last >= 2 ? 2 : 0));
  node.set_face(engine::TextureButton::DISABLED, frame(key, last >= 3 ? 3 : 0));
}
