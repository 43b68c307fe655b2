#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "art/mobile_sprite.hpp"
#include "screens/classic_lobby_art.hpp"
#include "screens/native_art_record.hpp"

// The training room's "random" figure: a bouncing question-mark pod of 12 frames in one row,
// drawn at the requested width like any hull, with the pilot on its own rider points. Its 4x
// sheet of the classic skin replaces the native strip only when it verifies.
class RoomRandomSprite final : public MobileSprite {
 public:
  static constexpr std::string_view ROOT = "assets/hd/classic/room_random_4x/";
  static constexpr std::string_view SOURCE = "assets/quorvelle/random/";
  static constexpr std::string_view KEY = "room_random_mobile";
  // The package pictures a RoomRandomSprite loads when made, for a prefetch ahead of it.
  static std::vector<std::filesystem::path> pictures();
  static constexpr int64_t FRAMES = 12;
  static constexpr engine::Vec2 CELL{28.0f, 47.0f};

  // The native sheet as the 4x catalog must repeat it.
  static const NativeArtRecord& RECORD();

  RoomRandomSprite();
  explicit RoomRandomSprite(AvatarArt::Library& library);

  // Takes the verified 4x sheet when there is one, else the native strip.
  void refresh_art();
  engine::Rect2 frame_rect(int64_t frame) const override;
  double density() const { return density_; }

 private:
  void build();

  ClassicLobbyArt art_;
  std::shared_ptr<const engine::Texture> hd_sheet_;
};
