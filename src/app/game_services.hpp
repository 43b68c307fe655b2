#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class AndroidSmokeService;
class AimControlService;
class AvatarShopService;
class BattleArtService;
class CameraRigService;
class HudArtService;
class ItemArtService;
class ItemBarService;
class JewelArtService;
class LoadingViewService;
class LobbyScreenService;
class MapArtService;
class MatchOverlayService;
class MenuScreenService;
class MobileLooksService;
class MobileSpriteService;
class SmokeService;
class TouchInputService;
class WeatherArtService;

// One factory per neighbouring service the main node creates: the long-lived objects once with
// the main node, the screens anew at every show. `plain_services` gives the plain stand-ins;
// tests pass fakes.
struct GameServices {
  template <class T>
  using Factory = std::function<std::unique_ptr<T>()>;

  Factory<MobileLooksService> mobile_looks;
  // By the sprite class name of a look row.
  std::function<std::unique_ptr<MobileSpriteService>(std::string_view sprite_class)> sprite;
  Factory<MobileSpriteService> room_random_sprite;
  // The package pictures making `sprite(sprite_class)` and setting it up for `kind` loads, and
  // those of making `room_random_sprite`, for a prefetch ahead of them.
  std::function<std::vector<std::filesystem::path>(std::string_view sprite_class, std::string_view kind)>
      sprite_pictures;
  // Those of `sprite_pictures` that only the sprite's explosions draw.
  std::function<std::vector<std::filesystem::path>(std::string_view sprite_class, std::string_view kind)>
      sprite_explosion_pictures;
  std::function<std::vector<std::filesystem::path>()> room_random_pictures;
  Factory<BattleArtService> battle_art;
  Factory<WeatherArtService> weather_art;
  Factory<JewelArtService> jewel_art;
  Factory<MapArtService> map_art;
  Factory<MatchOverlayService> match_overlay;
  Factory<AimControlService> aim_control;
  Factory<CameraRigService> camera_rig;
  Factory<HudArtService> hud_art;
  Factory<ItemArtService> item_art;
  Factory<TouchInputService> touch_input;
  // Made on the item art object.
  std::function<std::unique_ptr<ItemBarService>(ItemArtService& item_art)> item_bar;
  Factory<LobbyScreenService> lobby_screen;
  Factory<MenuScreenService> menu_screen;
  Factory<LoadingViewService> loading_view;
  Factory<AvatarShopService> avatar_shop;
  Factory<SmokeService> smoke;
  Factory<AndroidSmokeService> android_smoke;
};

GameServices plain_services();

// Which of a sprite's pictures: all, all but those only its explosions draw, or those alone.
enum class SpritePictures { all, figure, explosions };

// The pictures of making the sprites of `ids` as the looks give them, for one prefetch ahead of
// them all; none when the services name no pictures.
std::vector<std::filesystem::path> sprite_set_up_pictures(const GameServices& services, const MobileLooksService& looks,
                                                          const std::vector<int64_t>& ids,
                                                          SpritePictures part = SpritePictures::all);
