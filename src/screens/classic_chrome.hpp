#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"
#include "engine/gui/control.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/gui/texture_rect.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_face.hpp"
#include "screens/classic_lobby_art.hpp"
#include "screens/classic_room_art.hpp"
#include "screens/native_art_record.hpp"

// The classic front screens' stage: the 800 x 600 native layout mounted at 4/3 in the middle of
// the 1280 x 800 canvas, and the skin's images and four-face buttons from the manifest
// (assets/classic/manifest.json). A 4x sheet replaces a native one only when its catalog entry
// repeats the native record exactly; it is drawn into the native sheet's rectangle, so the
// layout never changes with the art. One per lobby or room build.
class ClassicChrome {
 public:
  static constexpr float CANVAS_WIDTH = 1280.0f;
  static constexpr float CANVAS_HEIGHT = 800.0f;
  static constexpr float NATIVE_WIDTH = 800.0f;
  static constexpr float NATIVE_HEIGHT = 600.0f;
  static constexpr float SCALE = 4.0f / 3.0f;
  static constexpr int DENSITY = 4;
  static constexpr std::string_view MANIFEST = "assets/classic/manifest.json";
  static constexpr std::string_view BUTTONS_ROOT = "assets/hd/classic/buttons_smooth_4x/";

  explicit ClassicChrome(bool android_mode = false);

  // (320/3, 0): the stage centred on the canvas.
  static engine::Vec2 stage_origin();
  static engine::Vec2 to_scene(engine::Vec2 native);
  // The "ClassicStage" control: at the origin, scaled 4/3, 800 x 600, transparent to the
  // pointer itself; added to `parent`.
  engine::Control& mount(engine::Node& parent);

  engine::TextureFace image(std::string_view key);
  int64_t frame_count(std::string_view key) const;
  engine::Vec2 frame_size(std::string_view key) const;
  engine::TextureFace frame(std::string_view key, int64_t index);
  // An image at `at` (stage pixels) stretched to its native size, ignoring the pointer.
  engine::TextureRect& place(engine::Node& parent, std::string_view key, engine::Vec2 at);
  engine::TextureButton& button(engine::Node& parent, std::string_view key, engine::Vec2 at, int64_t shown = 0);
  // The four faces of a strip; `shown` is the frame at rest (a lit selection is frame 4).
  void paint(engine::TextureButton& node, std::string_view key, int64_t shown = 0);

  ClassicRoomArt& room_art() { return room_art_; }

 private:
  struct Sheet {
    std::shared_ptr<const engine::Texture> texture;
    int density = 1;
  };
  const NativeArtRecord* image_record(std::string_view key) const;
  const NativeArtRecord* strip_record(std::string_view key) const;
  Sheet strip_sheet(std::string_view key, const NativeArtRecord& native);
  bool button_entry_matches(std::string_view key, const NativeArtRecord& native) const;
  std::shared_ptr<const engine::Texture> load(std::string_view assets_path);

  std::map<std::string, NativeArtRecord, std::less<>> images_;
  std::map<std::string, NativeArtRecord, std::less<>> strips_;
  engine::Value buttons_;
  std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>> sheets_;
  ClassicLobbyArt lobby_art_;
  ClassicRoomArt room_art_;
};
