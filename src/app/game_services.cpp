/*
 * Fills the table of factories from which the main node creates its services, and lists the
 * picture files that sprites need before they are made. Sprite creation and both picture lists
 * look a class name up in the same table, so they agree on which names are known. The picture
 * listing at the end goes only through the GameServices it is given, and so works with fakes as
 * well as with the plain set.
 */
#include "app/game_services.hpp"

#include <algorithm>
#include <array>

#include "art/battle_art.hpp"
#include "art/classic_roza_sprite.hpp"
#include "art/classic_sprite.hpp"
#include "art/jewel_art.hpp"
#include "art/map_art.hpp"
#include "art/mobile_looks.hpp"
#include "art/plain_sprite.hpp"
#include "art/razaz_sprite.hpp"
#include "art/room_random_sprite.hpp"
#include "art/rorurizuz_sprite.hpp"
#include "art/weather_art.hpp"
#include "art/zar_sprite.hpp"
#include "art/zuva_sprite.hpp"
#include "hud/aim_control.hpp"
#include "hud/camera_rig.hpp"
#include "hud/hud_art.hpp"
#include "hud/item_art.hpp"
#include "hud/item_bar.hpp"
#include "hud/match_overlay.hpp"
#include "hud/touch_input.hpp"
#include "screens/avatar_shop.hpp"
#include "screens/loading_view.hpp"
#include "screens/lobby_screen.hpp"
#include "screens/menu_screen.hpp"
#include "selfcheck/android_smoke.hpp"
#include "selfcheck/smoke.hpp"

namespace {

// Each call of the returned factory makes a new Plain and hands over ownership as a Base pointer,
// so Base needs a virtual destructor. It fits only classes built without arguments.
template <class Base, class Plain>
GameServices::Factory<Base> make() {
  return [] { return std::make_unique<Plain>(); };
}

// Each class name of the looks table with its sprite and the pictures its set-up loads.
struct SpriteClass {
  std::string_view name;
  std::unique_ptr<MobileSpriteService> (*make)();
  std::vector<std::filesystem::path> (*pictures)(std::string_view kind);
  std::vector<std::filesystem::path> (*explosion_pictures)(std::string_view kind);
};

// A function template rather than a lambda, so that each instance can be named in the table as a
// plain function pointer.
template <class Sprite>
std::unique_ptr<MobileSpriteService> make_sprite() {
  return std::make_unique<Sprite>();
}

// ZarSprite's lists do not depend on the kind; these two wrappers drop the argument to match the
// signature of the table's columns.
std::vector<std::filesystem::path> zar_pictures(std::string_view) { return ZarSprite::pictures(); }
std::vector<std::filesystem::path> zar_explosion_pictures(std::string_view) { return ZarSprite::explosion_pictures(); }

// Rows are found by name, so their order is free. Several classes share ClassicSprite's picture
// lists, and ZuvaSprite shares only its explosions. A new row needs the count raised with it: too
// low does not compile, too high leaves a row of null function pointers.
const std::array<SpriteClass, 6> SPRITE_CLASSES{{
    {MobileLooks::classic_sprite, make_sprite<ClassicSprite>, ClassicSprite::pictures, ClassicSprite::explosion_pictures},
    {MobileLooks::classic_roza_sprite, make_sprite<ClassicRozaSprite>, ClassicSprite::pictures, ClassicSprite::explosion_pictures},
    {MobileLooks::razaz_sprite, make_sprite<RazazSprite>, ClassicSprite::pictures, ClassicSprite::explosion_pictures},
    {MobileLooks::rorurizuz_sprite, make_sprite<RorurizuzSprite>, ClassicSprite::pictures, ClassicSprite::explosion_pictures},
    {MobileLooks::zuva_sprite, make_sprite<ZuvaSprite>, ZuvaSprite::pictures, ClassicSprite::explosion_pictures},
    {MobileLooks::zar_sprite, make_sprite<ZarSprite>, zar_pictures, zar_explosion_pictures},
}};

// The result points into the constant table, so it stays valid while the program runs. Callers
// must handle nullptr for an unknown name.
const SpriteClass* sprite_class(std::string_view name) {
  for (const SpriteClass& entry : SPRITE_CLASSES) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace

GameServices plain_services() {
  GameServices s;
  s.mobile_looks = make<MobileLooksService, MobileLooks>();
  // Every class name of the looks table makes its own sprite; only a name the table lacks gets
  // the plain one.
  s.sprite = [](std::string_view name) -> std::unique_ptr<MobileSpriteService> {
    const SpriteClass* found = sprite_class(name);
    return found != nullptr ? found->make() : std::make_unique<PlainSprite>();
  };
  s.room_random_sprite = make<MobileSpriteService, RoomRandomSprite>();
  s.sprite_pictures = [](std::string_view name, std::string_view kind) -> std::vector<std::filesystem::path> {
    const SpriteClass* found = sprite_class(name);
    // A name without a row gets the plain sprite, and an empty list here means that nothing is
    // prefetched for it.
    return found != nullptr ? found->pictures(kind) : std::vector<std::filesystem::path>{};
  };
  s.sprite_explosion_pictures = [](std::string_view name, std::string_view kind) -> std::vector<std::filesystem::path> {
    const SpriteClass* found = sprite_class(name);
    return found != nullptr ? found->explosion_pictures(kind) : std::vector<std::filesystem::path>{};
  };
  s.room_random_pictures = RoomRandomSprite::pictures;
  s.battle_art = make<BattleArtService, BattleArt>();
  s.weather_art = make<WeatherArtService, WeatherArt>();
  s.jewel_art = make<JewelArtService, JewelArt>();
  s.map_art = make<MapArtService, MapArt>();
  s.match_overlay = make<MatchOverlayService, MatchOverlay>();
  s.aim_control = make<AimControlService, AimControl>();
  s.camera_rig = make<CameraRigService, CameraRig>();
  s.hud_art = make<HudArtService, HudArt>();
  s.item_art = make<ItemArtService, ItemArt>();
  s.touch_input = make<TouchInputService, TouchInput>();
  s.item_bar = [](ItemArtService& art) -> std::unique_ptr<ItemBarService> { return std::make_unique<ItemBar>(art); };
  s.lobby_screen = make<LobbyScreenService, LobbyScreen>();
  // The lambda holds its own copy of the item art factory, because a reference to the local s
  // could dangle after the return. The copy is taken now, so s.item_art must be assigned before
  // this line.
  s.menu_screen = [item_art = s.item_art]() -> std::unique_ptr<MenuScreenService> {
    return std::make_unique<MenuScreen>(item_art);
  };
  s.loading_view = make<LoadingViewService, LoadingView>();
  s.avatar_shop = make<AvatarShopService, AvatarShop>();
  s.smoke = make<SmokeService, Smoke>();
  s.android_smoke = make<AndroidSmokeService, AndroidSmoke>();
  return s;
}

std::vector<std::filesystem::path> sprite_set_up_pictures(const GameServices& services, const MobileLooksService& looks,
                                                          const std::vector<int64_t>& ids, SpritePictures part) {
  std::vector<std::filesystem::path> pictures;
  // Calling an empty std::function throws, so services that leave this one unset end here with no
  // pictures, even when only explosions are asked for.
  if (!services.sprite_pictures) return pictures;
  for (const int64_t id : ids) {
    const MobileLook look = looks.look(id);
    std::vector<std::filesystem::path> explosions;
    // For `all` the explosion list stays empty, so the filter below lets every picture through.
    // The same happens for `figure` when the services name no explosion pictures.
    if (part != SpritePictures::all && services.sprite_explosion_pictures) {
      explosions = services.sprite_explosion_pictures(look.sprite, look.kind);
    }
    if (part == SpritePictures::explosions) {
      for (std::filesystem::path& path : explosions) pictures.push_back(std::move(path));
      continue;
    }
    for (std::filesystem::path& path : services.sprite_pictures(look.sprite, look.kind)) {
      // With pictures a, b, c and explosions b, c, `figure` gives a, `explosions` gives b, c and
      // `all` gives a, b, c. Paths shared by two ids are added once for each id.
      if (std::find(explosions.begin(), explosions.end(), path) == explosions.end()) pictures.push_back(std::move(path));
    }
  }
  return pictures;
}
