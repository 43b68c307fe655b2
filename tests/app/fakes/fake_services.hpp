#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_services.hpp"
#include "app/fakes/call_log.hpp"
#include "app/fakes/fake_battle.hpp"
#include "app/fakes/fake_lobby_screen.hpp"
#include "app/fakes/fake_match_overlay.hpp"
#include "app/fakes/fake_menu_screen.hpp"
#include "app/fakes/fake_presentation.hpp"
#include "app/fakes/fake_smoke.hpp"
#include "hud/match_overlay.hpp"

// The plain services with recording fakes in place of those a test watches. Screens and the
// overlay layer made by the main node are reachable through the pointers kept here.
struct FakeServices {
  CallLog log;
  bool smoke_accepts = true;
  bool logged_aim = false;  // the aim's drag calls logged instead of the aim control
  FakeAimControl* aim = nullptr;
  std::filesystem::path smoke_profile;
  FakeLobbyScreen* lobby = nullptr;
  FakeMenuScreen* menu = nullptr;
  FakeMatchOverlay* overlay = nullptr;
  // The real overlay layer in place of the fake, for tests of what its layers do.
  bool plain_overlay = false;
  MatchOverlay* layer = nullptr;
  // The real item art and item bar in place of the fakes.
  bool real_items = false;
  FakeLoadingView* loading = nullptr;
  FakeMapArt* map_art = nullptr;
  int sprites_made = 0;

  GameServices make() {
    GameServices s = plain_services();
    s.smoke = [this] { return std::make_unique<FakeSmoke>(log, smoke_accepts, smoke_profile); };
    s.match_overlay = [this]() -> std::unique_ptr<MatchOverlayService> {
      if (plain_overlay) {
        auto made = std::make_unique<MatchOverlay>();
        layer = made.get();
        return made;
      }
      auto made = std::make_unique<FakeMatchOverlay>(log);
      overlay = made.get();
      return made;
    };
    s.lobby_screen = [this] {
      auto made = std::make_unique<FakeLobbyScreen>(log);
      lobby = made.get();
      return made;
    };
    s.menu_screen = [this] {
      auto made = std::make_unique<FakeMenuScreen>(log);
      menu = made.get();
      return made;
    };
    s.sprite = [this](std::string_view) -> std::unique_ptr<MobileSpriteService> {
      ++sprites_made;
      return std::make_unique<FakeSprite>(log, "sprite");
    };
    s.room_random_sprite = [this] { return std::make_unique<FakeSprite>(log, "random"); };
    s.weather_art = [this] { return std::make_unique<FakeWeatherArt>(log); };
    s.jewel_art = [this] { return std::make_unique<FakeJewelArt>(log); };
    s.map_art = [this] {
      auto made = std::make_unique<FakeMapArt>(log);
      map_art = made.get();
      return made;
    };
    s.loading_view = [this] {
      auto made = std::make_unique<FakeLoadingView>(log);
      loading = made.get();
      return made;
    };
    if (!real_items) {
      s.item_bar = [this](ItemArtService&) -> std::unique_ptr<ItemBarService> { return std::make_unique<FakeItemBar>(log); };
    }
    s.battle_art = [this] { return std::make_unique<FakeBattleArt>(log); };
    s.camera_rig = [this] { return std::make_unique<FakeCameraRig>(log); };
    s.hud_art = [this] { return std::make_unique<FakeHudArt>(log); };
    if (!real_items) s.item_art = [this] { return std::make_unique<FakeItemArt>(log); };
    if (logged_aim) {
      s.aim_control = [this] {
        auto made = std::make_unique<FakeAimControl>(log);
        aim = made.get();
        return made;
      };
    }
    s.avatar_shop = [this] { return std::make_unique<FakeAvatarShop>(log); };
    return s;
  }
};
