#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/value.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_face.hpp"
#include "screens/classic_lobby_art.hpp"
#include "screens/native_art_record.hpp"

// The training room's art on the classic skin: the five room catalogs and the manifest's room
// background merged into one table of native records, each key looked up for a 4x substitute
// in the folder of the catalog that lists it, and on Android the map previews from a folder of
// pre-cut pictures. It draws nothing itself; an empty face means "show nothing".
class ClassicRoomArt {
 public:
  static constexpr std::string_view ROOT = "assets/hd/classic/room_smooth_4x/";
  static constexpr std::string_view REFERENCE_ROOT = "assets/hd/classic/room_reference_4x/";
  static constexpr std::string_view POLISH_ROOT = "assets/hd/classic/room_polish_4x/";
  static constexpr std::string_view STATUS_ROOT = "assets/hd/classic/room_status_4x/";
  static constexpr std::string_view SETTINGS_ROOT = "assets/hd/classic/room_settings_4x/";
  static constexpr std::string_view ANDROID_PREVIEWS = "assets/hd/classic/android_map_previews/";
  static constexpr int PREVIEW_COUNT = 22;
  static constexpr int PREVIEW_WIDTH = 544;
  static constexpr int PREVIEW_HEIGHT = 336;
  // Mobile id -> frame of "room_portraits" (frame 0 is Random; Serpo and Davara have none).
  static constexpr std::array<std::pair<int, int>, 14> PORTRAITS{
      {{4, 1}, {1, 2}, {3, 3}, {5, 4}, {2, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12}, {13, 13},
       {16, 16}}};

  explicit ClassicRoomArt(bool android_mode = false);

  // The whole sheet of a key, 4x when it verifies, else native.
  engine::TextureFace image(std::string_view key);
  // One frame of a key's sheet, the index clamped to its frames.
  engine::TextureFace frame(std::string_view key, int64_t index);
  // Frame 1 of "catalog_"/"equipped_" + id when `state` is 3 (disabled), else frame 0.
  engine::TextureFace item_frame(std::string_view id, int state, bool catalog = false);
  void style_item(engine::TextureButton& button, std::string_view id, bool catalog = false);
  void style_reference(engine::TextureButton& button, std::string_view key, int64_t shown = 0);
  // The pre-cut Android preview of a map frame, or an empty face.
  engine::TextureFace android_map_frame(int64_t index);

  const std::map<std::string, NativeArtRecord, std::less<>>& records() const { return records_; }
  bool android_mode() const { return android_mode_; }

 private:
  struct Sheet {
    std::shared_ptr<const engine::Texture> texture;
    int density = 1;
  };
  void read_catalogs();
  Sheet sheet(std::string_view key);
  ClassicLobbyArt& validator_for(std::string_view key);
  bool previews_valid() const;
  std::shared_ptr<const engine::Texture> native_sheet(const NativeArtRecord& record) const;

  std::map<std::string, NativeArtRecord, std::less<>> records_;
  std::set<std::string, std::less<>> reference_keys_, polish_keys_, status_keys_, settings_keys_;
  ClassicLobbyArt art_{std::string(ROOT)};
  ClassicLobbyArt reference_art_{std::string(REFERENCE_ROOT)};
  ClassicLobbyArt polish_art_{std::string(POLISH_ROOT)};
  ClassicLobbyArt status_art_{std::string(STATUS_ROOT)};
  ClassicLobbyArt settings_art_{std::string(SETTINGS_ROOT)};
  bool android_mode_ = false;
  engine::Value android_previews_;
  std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>> android_cache_;
};
