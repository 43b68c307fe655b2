/*
 * Runs the main node's start-up and the change between lobby, room menu and shop. Each of these
 * screens is built on a fresh root panel from replace_root; lobby and menu reach it through
 * _clear_front, which also drops what a battle left, while the shop calls it directly. `screen`
 * records which one is up, and the next change and the overlay notices read it to decide what to
 * save or refresh.
 */
#include "app/game.hpp"

#include <utility>

#include "engine/audio/audio.hpp"
#include "engine/core/files.hpp"
#include "engine/gui/base_button.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"
#include "rules/maps.hpp"
#include "screens/paint_layer.hpp"
#include "selfcheck/android_smoke_service.hpp"
#include "selfcheck/smoke_service.hpp"

// The art and control objects are made from the parameter before services_ takes it by move.
// Members are initialized in declaration order, so services_ has to be declared after them, and
// item_art before item_bar, which uses it. The body must use services_, since the parameter is
// moved from by then.
Game::Game(engine::Os& os, GameServices services, engine::Audio& audio)
    : mobile_looks(services.mobile_looks()),
      art(services.battle_art()),
      weather_art(services.weather_art()),
      jewel_art(services.jewel_art()),
      map_art(services.map_art()),
      item_art(services.item_art()),
      item_bar(services.item_bar(*item_art)),
      hud(services.hud_art()),
      aim(services.aim_control()),
      rig(services.camera_rig()),
      overlays(services.match_overlay()),
      room_random_sprite(services.room_random_sprite()),
      room_map_id(maps::DEFAULT),
      os_(os),
      services_(std::move(services)),
      audio_(audio) {
  name = "Game";
  gui_ = &add_child<engine::Gui>(&i18n.translation(), ui.font());
  gui_->name = "Gui";
  gui_->set_z_index(ROOT_DRAW_ORDER);
  sprites = initial_sprites(android_enabled());
  touch = services_.touch_input();
}

Game::~Game() {
  cpu.discard();
  if (notice_listener_ != 0) os_.remove_listener(notice_listener_);
  // Children (the Gui with every widget, the sound node, the self-check) hold pointers into the
  // members below, so they go first, newest first.
  while (!children().empty()) remove_child(*children().back());
}

// ---- Start-up ----

void Game::ready() {
  if (android_enabled()) take_over_platform();
  if (os_.has_argument(SMOKE_ARGUMENT)) {
    run_self_check_request();
    // A refused self-check has already requested exit code 1, so no profile is loaded and no
    // screen is built.
    if (stopped_) return;
  }
  room_rng.randomize();
  impact_rng.randomize();
  load_background();
  load_profile_and_options();
  aim->drag_rng.randomize();
  // Has to come before show_lobby, which requests music through the sound pointer.
  create_sound();
  apply_options();
  connect_overlays();
  show_lobby();
}

void Game::run_self_check_request() {
  std::unique_ptr<SmokeService> smoke;
  if (android_enabled()) {
    smoke = services_.android_smoke();
  } else {
    smoke = services_.smoke();
  }
  if (!smoke || !smoke->prepare(*this)) {
    stopped_ = true;
    os_.request_quit(1);
    return;
  }
  // The tree has one root, so the self-check joins as the main node's last child.
  auto pending = std::make_shared<std::unique_ptr<SmokeService>>(std::move(smoke));
  // A lambda that captured the unique_ptr itself could not be copied; the shared holder keeps this
  // one copyable. Once the node is moved out, the holder is empty and the test skips it.
  call_deferred([this, pending] {
    if (*pending) add_child(std::move(*pending));
  });
}

void Game::load_background() {
  // A missing backdrop leaves `background` empty; the battle then draws without it.
  background = engine::Texture::load_png(engine::files::package_path(BACKGROUND_FILE), engine::TextureFilter::linear);
}

// The profile comes first because the options path is derived from its path. An existing profile
// object is loaded again, while existing options are left as they are.
void Game::load_profile_and_options() {
  if (!profile) profile = std::make_unique<Profile>();
  profile->load_profile();
  profile->grant_test_funds();
  profile->grant_offline_avatars();
  if (!options) {
    options = std::make_unique<Options>(Options::path_for(profile->path()));
    options->load_options();
  }
}

void Game::create_sound() {
  if (sound == nullptr) sound = &add_child<Sound>(Sound::mixer_voices(audio_));
}

void Game::connect_overlays() {
  overlays->on_opened = [this](std::string_view kind) { _on_overlay_opened(kind); };
  overlays->on_closed = [this] { _on_overlay_closed(); };
}

// ---- Overlay notices ----

void Game::_on_overlay_opened(std::string_view kind) {
  cancel_platform_input("overlay");
  aim->set_charging(false);
  paused = true;
  // Disabled only while the options overlay is the one that opened; for another kind the button is
  // enabled.
  if (options_button != nullptr) options_button->set_disabled(kind == "options");
}

void Game::_on_overlay_closed() {
  paused = false;
  if (screen == "lobby" && lobby) lobby->refresh_settings(profile->nickname(), version());
  if (options_button != nullptr) options_button->set_disabled(false);
  // The phase stays finished under an overlay, so closing one then brings up the result.
  if (screen == "match" && model.phase == Match::PHASE_FINISHED) overlays->show_result(*this);
}

// ---- Screens ----

void Game::replace_root() {
  if (android_enabled()) {
    cancel_platform_input("screen");
    camera_mode = false;
    touch_layer = nullptr;
    exit_confirm_id_ = 0;
  }
  weather_art->clear_beams();
  weather_art->clear_orvath();
  // The sprites belong to the main node, not to the panel, so removing the panel would not clear
  // their projectiles and glow.
  for (auto& [id, sprite] : sprites) {
    if (sprite->offers(SpriteOperation::clear_projectiles)) sprite->clear_projectiles();
    if (sprite->offers(SpriteOperation::clear_hull_glow)) sprite->clear_hull_glow();
  }
  forget_hud_widgets();
  loading_view = nullptr;
  // The shop is a child of the old root, so this pointer is dropped before that root goes.
  shop = nullptr;
  if (root != nullptr) {
    // The change may have been started by a widget inside the old panel, such as a lobby button.
    // The panel is therefore not destroyed here but hidden under this node and queued for
    // deletion.
    std::unique_ptr<engine::Node> old = root->parent()->remove_child(*root);
    engine::Node& parked = add_child(std::move(old));
    parked.set_visible(false);
    parked.queue_free();
  }
  auto& panel = gui_->add_child<engine::Control>();
  panel.name = "Root";
  panel.set_rect({{0.0f, 0.0f}, {1280.0f, 800.0f}});
  panel.set_mouse_filter(engine::MouseFilter::ignore);
  root = &panel;
  overlays->attach(*root, options.get());
  paused = false;
  aim->set_charging(false);
}

// Reads the live input widget, so it has to run before the menu is taken down. It changes only the
// profile in memory; _clear_front and show_shop save it afterwards.
void Game::take_room_nickname() {
  if (screen != "menu" || !menu || menu->nickname_input == nullptr) return;
  profile->set_nickname(menu->nickname_input->text());
}

void Game::_clear_front() {
  jewel_art->clear_glow();
  if (overlays->kind() == "settings") overlays->close();
  if (screen == "menu" && menu && menu->nickname_input != nullptr) {
    take_room_nickname();
    profile->save_profile();  // a failed save keeps the new nickname in memory
  }
  weather_art->clear_beams();
  cpu.discard();
  result_wait = -1.0;
  effects.clear();
  lingering.clear();
  floating.clear();
  replace_root();
  menu.reset();
  lobby.reset();
}

// Values are matched to the fields by position, so this order must follow LobbyInfo.
LobbyInfo Game::lobby_info() const {
  return {version(),        profile->nickname(), profile->level(), profile->rank(),
          profile->xp(),    profile->gold(),     profile->cash()};
}

LobbyActions Game::lobby_actions() {
  return {[this] { show_menu(); }, [this] { show_shop(); }, [this] { quit_game(); },
          [this] { show_lobby_settings(); }};
}

void Game::show_lobby() {
  _clear_front();
  // Set only after _clear_front, which needs the old value to know whether a room nickname has to
  // be taken.
  screen = "lobby";
  model.phase = std::string(Match::PHASE_MENU);
  sound->request_music("channel");
  lobby = services_.lobby_screen();
  lobby->build(*root, ui, lobby_info(), lobby_actions());
}

void Game::show_menu() {
  _clear_front();
  screen = "menu";
  model.phase = std::string(Match::PHASE_MENU);
  sound->request_music("ready");
  menu = services_.menu_screen();
  menu->build(*root, ui, room_info(), room_callbacks());
  if (menu->figures != nullptr) {
    menu->figures->paint = [this](engine::Canvas& canvas) { draw_room_figures(canvas); };
  }
  // The chosen vehicle is shown first, then the random choice of either side, each on its own
  // flag.
  menu->show_vehicle(vehicle);
  if (player_random) menu->show_random("player");
  if (cpu_random) menu->show_random("cpu");
}

void Game::show_shop() {
  take_room_nickname();
  // A failed save leaves the current screen standing, as nothing has been taken down yet.
  if (!profile->save_profile()) return;
  // From another screen, the earlier return target is kept.
  if (screen == "lobby" || screen == "menu") shop_return = screen;
  cpu.discard();
  sound->request_music("channel");
  replace_root();
  menu.reset();
  lobby.reset();
  screen = "shop";
  std::unique_ptr<AvatarShopService> made = services_.avatar_shop();
  // The reference is taken before the pointer is moved; setup then runs with the shop already
  // under the root.
  AvatarShopService& placed = *made;
  root->add_child(std::move(made));
  shop = &placed;
  placed.setup(*this, AvatarShopModel(*profile));
}

void Game::leave_shop() {
  // Copied before the reset: a shop opened from the room has "menu" here and returns there,
  // although shop_return is already "lobby" again.
  const std::string back = shop_return;
  shop_return = "lobby";
  if (back == "menu") {
    show_menu();
  } else {
    show_lobby();
  }
}

void Game::quit_game() { os_.request_quit(0); }

std::string Game::version() { return engine::Os::version(); }

bool Game::android_enabled() const { return os_.has_feature("android"); }

// ---- Drawing outside the battle ----

void Game::_draw_classic_front(engine::Canvas& canvas) {
  canvas.draw_rect({{0.0f, 0.0f}, {FRONT_BAR_WIDTH, 800.0f}}, FRONT_LEFT_BAR);
  // Starts one bar width before 1280, so it ends exactly at the panel's right edge.
  canvas.draw_rect({{1280.0f - FRONT_BAR_WIDTH, 0.0f}, {FRONT_BAR_WIDTH, 800.0f}}, FRONT_RIGHT_BAR);
}
