/*
 * Sets up a mobile sprite with a single looping idle animation and picks the sheet it paints from.
 * Both constructors go through build, which configures the native strip and then calls
 * refresh_art. That call sets the painted texture and density_ together, and frame_rect scales its
 * cells by density_, so the two must change as a pair.
 */
#include "art/room_random_sprite.hpp"

#include <algorithm>
#include <string>

namespace {

engine::Value pair(double a, double b) { return engine::List{engine::Value(a), engine::Value(b)}; }

}  // namespace

const NativeArtRecord& RoomRandomSprite::RECORD() {
  // The width is the 12 frames of 28 side by side.
  static const NativeArtRecord record{engine::Dict{{"file", engine::Value("CharacterSpritesheet.png")},
                                                   {"size", pair(336.0, 47.0)},
                                                   {"frame_size", pair(28.0, 47.0)},
                                                   {"frames", engine::Value(12.0)}}};
  return record;
}

RoomRandomSprite::RoomRandomSprite() : art_(std::string(ROOT), std::string(SOURCE)) { build(); }

RoomRandomSprite::RoomRandomSprite(AvatarArt::Library& library)
    : MobileSprite(library), art_(std::string(ROOT), std::string(SOURCE)) {
  build();
}

std::vector<std::filesystem::path> RoomRandomSprite::pictures() {
  std::vector<std::filesystem::path> out = configured_pictures(SOURCE);
  if (auto substitute = folder_file(ROOT, RECORD().file())) out.push_back(std::move(*substitute));
  return out;
}

void RoomRandomSprite::build() {
  original_art = true;
  configure("assets/quorvelle/random", CELL, {14.0f, 23.5f}, {{"idle", {0, FRAMES - 1, 20.0, true}}}, 60.0, 45.0,
            "random");
  refresh_art();
}

void RoomRandomSprite::refresh_art() {
  // Falls back to the native strip before asking for the sheet, so a refresh that finds none
  // leaves no raw pointer to the sheet just released.
  density_ = 1.0;
  paint_texture_ = texture_.get();
  hd_sheet_ = art_.texture(KEY, RECORD());
  if (hd_sheet_ == nullptr) return;
  paint_texture_ = hd_sheet_.get();
  density_ = 4.0;
}

engine::Rect2 RoomRandomSprite::frame_rect(int64_t frame) const {
  const auto d = static_cast<float>(density_);
  // The second modulo brings negative frames into range: -1 gives column 11, and 13 gives 1.
  const auto column = static_cast<float>(((frame % FRAMES) + FRAMES) % FRAMES);
  // Frame 2 at density 4 starts at x 224 and measures 112 x 188.
  return {column * CELL.x * d, 0.0f, CELL.x * d, CELL.y * d};
}
