#include "app/game_services.hpp"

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

template <class Base, class Plain>
GameServices::Factory<Base> make() {
  return [] { return std::make_unique<Plain>(); };
}

}  // namespace

GameServices plain_services() {
  GameServices s;
  s.mobile_looks = make<MobileLooksService, MobileLooks>();
  // Every class name of the looks table makes its own sprite; only a name the table lacks gets
  // the plain one.
  s.sprite = [](std::string_view name) -> std::unique_ptr<MobileSpriteService> {
    if (name == MobileLooks::classic_sprite) return std::make_unique<ClassicSprite>();
    if (name == MobileLooks::classic_roza_sprite) return std::make_unique<ClassicRozaSprite>();
    if (name == MobileLooks::razaz_sprite) return std::make_unique<RazazSprite>();
    if (name == MobileLooks::rorurizuz_sprite) return std::make_unique<RorurizuzSprite>();
    if (name == MobileLooks::zuva_sprite) return std::make_unique<ZuvaSprite>();
    if (name == MobileLooks::zar_sprite) return std::make_unique<ZarSprite>();
    return std::make_unique<PlainSprite>();
  };
  s.room_random_sprite = make<MobileSpriteService, RoomRandomSprite>();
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
  s.menu_screen = [item_art = s.item_art]() -> std::unique_ptr<MenuScreenService> {
    return std::make_unique<MenuScreen>(item_art);
  };
  s.loading_view = make<LoadingViewService, LoadingView>();
  s.avatar_shop = make<AvatarShopService, AvatarShop>();
  s.smoke = make<SmokeService, Smoke>();
  s.android_smoke = make<AndroidSmokeService, AndroidSmoke>();
  return s;
}
