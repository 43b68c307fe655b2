#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/actor_context.hpp"
#include "app/avatar_context.hpp"
#include "app/backdrop_entry.hpp"
#include "app/effect_entry.hpp"
#include "app/floating_text.hpp"
#include "app/game_services.hpp"
#include "app/hud_state.hpp"
#include "app/i18n.hpp"
#include "app/lingering_shell.hpp"
#include "app/lobby_actions.hpp"
#include "app/lobby_info.hpp"
#include "app/offscreen_marker.hpp"
#include "app/options.hpp"
#include "app/platform_lifecycle.hpp"
#include "app/profile.hpp"
#include "app/room_callbacks.hpp"
#include "app/room_info.hpp"
#include "app/sound.hpp"
#include "app/ui.hpp"
#include "art/battle_art_service.hpp"
#include "art/jewel_art_service.hpp"
#include "art/map_art_service.hpp"
#include "art/mobile_looks_service.hpp"
#include "art/mobile_sprite_service.hpp"
#include "art/weather_art_service.hpp"
#include "engine/core/rect2.hpp"
#include "engine/core/rng.hpp"
#include "engine/core/transform2d.hpp"
#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"
#include "engine/render/picture_prefetch.hpp"
#include "engine/scene/node.hpp"
#include "hud/aim_control_service.hpp"
#include "hud/camera_rig_service.hpp"
#include "hud/hud_art_service.hpp"
#include "hud/item_art_service.hpp"
#include "hud/item_bar_service.hpp"
#include "hud/match_overlay_service.hpp"
#include "hud/touch_command.hpp"
#include "hud/touch_context.hpp"
#include "hud/touch_input_service.hpp"
#include "rules/cpu_turn.hpp"
#include "rules/map_definition.hpp"
#include "rules/match.hpp"
#include "screens/avatar_shop_service.hpp"
#include "screens/lobby_screen_service.hpp"
#include "screens/menu_screen_service.hpp"

namespace engine {
class Audio;
class BaseButton;
class Control;
class Dialog;
class Gui;
class Os;
class Texture;
struct InputEvent;
enum class OsNotice;
}  // namespace engine
class LoadingViewService;
class PaintLayer;
class SmokeService;
struct MatchEvent;

// The main node: the root of the main scene. It owns every long-lived object of the program,
// runs the start-up, keeps the current screen ("lobby", "menu" for the training room, "loading",
// "match", "shop") and replaces the screen's root panel at every change. Screens, HUD objects,
// overlays and the self-check get it as their host; the lobby and the room get records of
// callbacks. Main thread only.
class Game final : public engine::Node {
 public:
  using SpriteMap = BattleArtService::SpriteMap;

  static constexpr std::string_view BACKGROUND_FILE = "art/background.png";
  static constexpr std::string_view SMOKE_ARGUMENT = "--ci-smoke";
  // The front screens' 4:3 stage, centred on the canvas, and the two bars beside it.
  static constexpr float FRONT_STAGE_WIDTH = 800.0f * 4.0f / 3.0f;
  static constexpr float FRONT_BAR_WIDTH = (1280.0f - FRONT_STAGE_WIDTH) / 2.0f;
  static constexpr engine::Color FRONT_LEFT_BAR = engine::Color::hex(0x6a8dac);
  static constexpr engine::Color FRONT_RIGHT_BAR = engine::Color::hex(0x4a446a);
  static constexpr engine::Color SHOP_BACKDROP = engine::Color::hex(0x11223c);
  // Above the main node's own drawing.
  static constexpr int ROOT_DRAW_ORDER = 2;

  // `audio` plays the sound node's voices and must outlive the node.
  Game(engine::Os& os, GameServices services, engine::Audio& audio);
  ~Game() override;

  // The start-up sequence.
  void ready() override;
  // The per-frame update, unless the self-check has switched it off to drive the frame itself.
  void process(double dt) override;
  // One frame of the update, whatever the switch says.
  void step_frame(double dt);
  // The exit notice: a running aim search of the computer is joined and dropped.
  void exit_tree() override;
  void draw(engine::Canvas& canvas) override;
  // Every input event, before the widgets: a drag aim follows the mouse here.
  void preview_input(engine::InputEvent& event) override;
  // The events no widget took: keys go to the key handler, the mouse to the battlefield.
  void input(engine::InputEvent& event) override;

  // ---- Screens ----
  void show_lobby();
  void show_menu();
  // Opens the avatar shop unless the profile cannot be saved.
  void show_shop();
  void leave_shop();
  void quit_game();
  // The application version, "" when unset.
  static std::string version();
  // Releases the root panel (freed at the frame's end) and makes a new one.
  void replace_root();
  LobbyInfo lobby_info() const;
  LobbyActions lobby_actions();

  // ---- Room (training room choices) ----
  // "all" or "original"; returns `weather_label`.
  std::string set_weather(std::string_view mode);
  std::string weather_label() const;
  std::string toggle_weather();
  int64_t resolved_cpu_id() const;
  void select_vehicle(int64_t index);
  void select_cpu_vehicle(int64_t index);
  void select_difficulty(int64_t index) { cpu_difficulty = index; }
  void set_room_mode(std::string_view value);
  void select_map(std::string_view id);
  void commit_items(const std::vector<std::string>& next);
  std::string items_label() const;
  // Does nothing.
  void show_items() {}
  RoomInfo room_info() const;
  RoomCallbacks room_callbacks();

  // ---- Loading hold and match start ----
  // The room's START.
  void begin_loading();
  // One frame of the hold; `delta` is the frame time as the platform gives it.
  void _tick_loading(double delta);
  // Starts a match from any screen; -1 and an empty list leave the choice to the room or match.
  void start_match(int64_t resolved_player = -1, int64_t resolved_cpu = -1,
                   const std::vector<engine::Vec2>& spawns = {});

  // ---- Battle frame ----
  void update_aim_keys(double delta);
  ActorContext actor_context(int64_t index);
  std::optional<AvatarContext> avatar_context(int64_t index) const;
  void step_angle(int direction);
  int64_t actor_frame(int64_t index);
  // Hands the match's events to the presentation and reacts to them, then empties the list.
  void consume_events();
  void play_mobile_shot(const MatchEvent& event);
  int64_t event_vehicle(const MatchEvent& event) const;
  // Of the shells copied before the match's tick, those that ended in it and whose sprite
  // keeps their trail a moment.
  void collect_lingering(const std::vector<ShellState>& shells_before);

  // ---- Player actions and HUD ----
  bool player_can_act() const;
  // The battle HUD's widgets on the root panel (at match start).
  void build_hud();
  void select_weapon(int64_t index);
  void cycle_weapon();
  void begin_charge();
  void release_charge();
  void begin_drag(double x);
  void update_drag(double x, double relative_x);
  void release_drag();
  bool use_item(int64_t slot);
  void pass_turn();
  void shoot();
  void flip();
  // Every match frame and after a match start.
  void update_hud();
  std::vector<TurnOrderEntry> current_order() const;
  HudState hud_state() const;
  const std::vector<TurnOrderEntry>& displayed_queue() const { return queue_entries; }
  std::string animation_state(int64_t index) const;
  // The screen HUD layer's paint.
  void _draw_screen_hud(engine::Canvas& layer);

  // ---- Camera ----
  engine::Rect2 camera_limits() const;
  engine::Vec2 clamp_camera(engine::Vec2 point) const;
  engine::Vec2 camera_goal() const;
  void update_camera(double delta);
  // The drag aim's part of the input before the widgets.
  void drag_aim_input(const engine::InputEvent& event);
  // The battlefield's mouse among the events no widget took: respawn choice, drag start, pan.
  void battlefield_mouse(engine::InputEvent& event);

  // ---- The battle picture ----
  // Everything with a world position is drawn at that position plus this offset.
  engine::Vec2 screen_offset() const;
  void draw_projectiles(engine::Canvas& canvas, engine::Vec2 offset);
  void draw_mines(engine::Canvas& canvas, engine::Vec2 offset);
  void draw_floating(engine::Canvas& canvas, engine::Vec2 offset);
  void draw_procedural_terrain(engine::Canvas& canvas);
  void draw_offscreen_markers(engine::Canvas& canvas);
  std::vector<OffscreenMarker> offscreen_markers() const;
  // Empty for "" and for a map without a backdrop picture; cached per id, absence included.
  BackdropEntry map_background(const std::string& id);
  // The part of the backdrop picture shown for the camera's place within its limits.
  engine::Rect2 background_region(const BackdropEntry& entry) const;

  // ---- Keys, overlays and settings ----
  // One keyboard event, by the key's physical position; true when a step handled it.
  bool handle_key(const engine::InputEvent& event);
  // Locale and volumes from the options.
  void apply_options();
  void close_overlay();
  void show_help();
  void show_lobby_settings();
  void show_options();
  void show_pause();
  // The result window, once the match is finished.
  void show_result();
  // Stores the cleaned nickname and saves profile and options; false leaves the nickname that
  // the profile file holds, in memory and on disk.
  bool save_front_settings(std::string_view nickname);
  void accept_options();
  void cancel_options();
  void quit_battle_options();
  void accept_items();

  // ---- Platform ----
  bool android_enabled() const;

  // ---- Android platform layer (every operation does nothing elsewhere) ----
  static constexpr engine::Vec2 CANVAS_SIZE{1280.0f, 800.0f};
  static constexpr engine::Color MATTE_COLOR = engine::Color::hex(0x0b1624);
  static constexpr std::string_view RESUME_CARD = "PlatformResume";
  static constexpr std::string_view EXIT_CONFIRM = "PlatformExitConfirm";
  // Fits the canvas into the safe area above the on-screen keyboard.
  void fit_platform();
  // The touch buttons of the match in view pixels, in the order the router tries them.
  TouchRegions touch_regions() const;
  TouchContext touch_context() const;
  void build_touch_controls();
  void apply_touch_commands();
  void apply_touch_command(const TouchCommand& command);
  void cancel_platform_input(std::string_view reason);
  // An overlay is open or the application is away or not yet confirmed back; on every platform.
  bool effective_paused() const;
  void suspend_platform(std::string_view reason);
  void resume_platform();
  void confirm_platform_resume();
  // The back request, gated against repeats.
  void handle_back();
  void _handle_platform_back();
  // The back request (every screen) and the touch branch of the input handler before the
  // widgets (match screen only).
  void _platform_input(engine::InputEvent& event);
  // The pause, resume, focus and size notices of the application.
  void _on_platform_notice(engine::OsNotice notice);
  // The presentation scale: canvas pixels to view pixels.
  float presentation_scale() const;
  engine::Vec2 view_to_canvas(engine::Vec2 view_point) const;
  engine::Control* resume_card() const;
  // The open or closed exit confirmation of the current root panel, or null.
  engine::Dialog* exit_confirm() const;
  bool exit_confirm_open() const;
  bool text_field_focused() const;

  // ---- Sprites ----
  SpriteMap initial_sprites(bool android);
  SpriteMap build_sprites(const std::vector<int64_t>& ids = {});
  void prepare_sprites(const std::vector<int64_t>& ids);
  void release_left_screen(const std::vector<int64_t>& ids);
  const std::vector<std::filesystem::path>& figure_pictures(int64_t vehicle_id);
  // Those of every id that names a mobile, in order.
  std::vector<std::filesystem::path> figure_pictures(const std::vector<int64_t>& ids);
  void prefetch_explosions(int64_t vehicle_id, int64_t weapon);
  void take_prefetched_explosions();
  // Null for an id that names no mobile (the room's random choice among them).
  MobileSpriteService* sprite_for(int64_t vehicle_id);

  // ---- Drawing outside the battle ----
  void draw_room_figures(engine::Canvas& canvas);
  // One mobile standing in the room; kind -2 is the random figure.
  void draw_figure(engine::Canvas& canvas, int64_t kind, engine::Vec2 pos, double facing,
                   const std::optional<EquipmentSet>& equipment);

  // ---- Overlay notices ----
  void _on_overlay_opened(std::string_view kind);
  void _on_overlay_closed();

  engine::Os& os() { return os_; }
  engine::Gui& gui() { return *gui_; }
  const GameServices& services() const { return services_; }

  // ---- Objects made with the main node ----
  Match model;
  CpuTurn cpu;
  std::unique_ptr<MobileLooksService> mobile_looks;
  std::unique_ptr<BattleArtService> art;
  std::unique_ptr<WeatherArtService> weather_art;
  std::unique_ptr<JewelArtService> jewel_art;
  std::unique_ptr<MapArtService> map_art;
  std::unique_ptr<ItemArtService> item_art;
  std::unique_ptr<ItemBarService> item_bar;
  std::unique_ptr<HudArtService> hud;
  std::unique_ptr<AimControlService> aim;
  std::unique_ptr<CameraRigService> rig;
  std::unique_ptr<MatchOverlayService> overlays;
  Ui ui;
  I18n i18n;
  std::unique_ptr<MobileSpriteService> room_random_sprite;
  engine::Rng room_rng;
  engine::Rng impact_rng;
  SpriteMap sprites;
  std::map<int64_t, std::vector<std::filesystem::path>> figure_pictures_;
  std::unique_ptr<engine::PicturePrefetch> explosion_prefetch_;
  std::vector<std::filesystem::path> explosion_pictures_;

  // ---- Set at start-up (the self-check may set the first two before it) ----
  std::unique_ptr<Profile> profile;
  std::unique_ptr<Options> options;
  Sound* sound = nullptr;

  // ---- Screen state ----
  std::string screen = "lobby";
  engine::Control* root = nullptr;
  std::unique_ptr<LobbyScreenService> lobby;
  std::unique_ptr<MenuScreenService> menu;
  AvatarShopService* shop = nullptr;
  std::string shop_return = "lobby";
  bool paused = false;
  bool frame_update = true;  // false: the self-check steps the frames
  double elapsed = 0.0;  // s, the presentation clock
  std::unique_ptr<engine::Texture> background;
  std::string weather_mode = "original";

  // ---- Room selections, loading hold, match identity ----
  int64_t vehicle = 2;
  bool player_random = false;
  int64_t cpu_vehicle = -1;  // -1: the automatic opponent of `vehicle`
  bool cpu_random = false;
  int64_t cpu_difficulty = 1;
  std::string room_mode = "solo";
  std::string room_map_id;
  std::optional<::loading_context> loading_context;  // the resolved map choice; empty for none
  int64_t loading_player = -1;
  int64_t loading_cpu = -1;
  std::vector<engine::Vec2> loading_spawns;
  std::string loading_mode = "solo";
  double loading_elapsed = 0.0;
  LoadingViewService* loading_view = nullptr;
  int64_t match_seed = -1;
  int64_t opening = Match::RANDOM_OPENING;
  std::string match_id;

  // ---- Battle presentation state ----
  std::vector<EffectEntry> effects;
  std::vector<LingeringShell> lingering;
  std::map<std::string, BackdropEntry, std::less<>> map_backgrounds;  // never emptied
  std::vector<FloatingText> floating;
  double shake = 0.0;
  double result_wait = -1.0;  // s until the result window, -1 for none
  int64_t reward = 0;
  int64_t gold_reward = 0;
  std::vector<EquipmentSet> actor_avatars;

  // ---- Battle HUD widgets ----
  engine::Node* screen_hud = nullptr;
  std::vector<engine::BaseButton*> weapon_buttons;  // by weapon index
  engine::BaseButton* options_button = nullptr;
  engine::BaseButton* pass_button = nullptr;
  engine::BaseButton* move_left = nullptr;
  engine::BaseButton* move_right = nullptr;
  engine::BaseButton* flip_button = nullptr;
  engine::BaseButton* fire_button = nullptr;
  std::vector<TurnOrderEntry> queue_entries;
  bool dragging = false;  // a hand pan is in progress
  uint32_t pan_mask = 0;  // the mouse button that started it

  // ---- Android platform layer ----
  PlatformLifecycle lifecycle;
  std::unique_ptr<TouchInputService> touch;
  engine::Transform2D presentation;  // canvas to view pixels; also the main node's transform
  engine::Rect2 platform_safe{0.0f, 0.0f, 1280.0f, 800.0f};  // view pixels
  float platform_pixels_per_dp = 2.0f;
  int keyboard_height = 0;  // screen pixels, as last fitted for
  PaintLayer* platform_matte = nullptr;
  PaintLayer* touch_layer = nullptr;
  int64_t touch_turn = -1;
  int touch_move = 0;
  int touch_aim = 0;
  bool camera_mode = false;
  std::string touch_selector;  // "", "weapon" or "item"
  bool touch_mouse_consumed = false;
  bool platform_save_failed = false;

 private:
  void run_self_check_request();
  void load_background();
  void load_profile_and_options();
  void create_sound();
  void connect_overlays();
  void _clear_front();
  void forget_hud_widgets();
  void block_mouse(engine::Rect2 box, std::string_view name);
  void build_power_strip();
  void build_weapon_buttons();
  void build_text_buttons();
  void restyle_weapon_buttons();
  std::vector<TurnOrderEntry> shown_queue() const;
  bool handle_escape(const engine::InputEvent& event);
  bool overlay_keys_blocked() const;
  // On Android, while the application is away or not yet confirmed back, or a text field
  // has the focus.
  bool platform_blocks_keys() const;
  void take_room_nickname();
  void _draw_classic_front(engine::Canvas& canvas);
  // The steps of the battlefield's mouse; the first two answer whether they took the event.
  bool respawn_click(const engine::InputEvent& event, bool inside);
  bool drag_start(const engine::InputEvent& event, bool inside);
  void hand_pan(const engine::InputEvent& event, bool inside);
  void draw_battle(engine::Canvas& canvas);
  void draw_backdrop(engine::Canvas& canvas);
  void draw_terrain(engine::Canvas& canvas);
  const engine::Texture* terrain_picture();
  void drop_terrain_picture();
  void draw_jewels(engine::Canvas& canvas, engine::Vec2 offset);
  void draw_satellites(engine::Canvas& canvas, engine::Vec2 offset);
  void draw_actors(engine::Canvas& canvas, engine::Vec2 offset);
  void draw_effects(engine::Canvas& canvas, engine::Vec2 offset);
  static void draw_plain_trail(engine::Canvas& canvas, const std::vector<engine::Vec2>& trail, engine::Color color);
  static void draw_marker_arrow(engine::Canvas& canvas, engine::Vec2 e, engine::Vec2 d, engine::Color tint);
  void draw_marker_label(engine::Canvas& canvas, engine::Vec2 anchor, const std::string& label, engine::Color tint);
  std::unique_ptr<MobileSpriteService> make_sprite(int64_t vehicle_id);
  bool take_loading_nickname();
  void show_loading_view(const ::loading_context& context, const std::vector<int64_t>& mobiles);
  // From the held keys and move buttons (and on Android the touch direction); opposite ways cancel out.
  int walk_direction() const;
  // A move key or button is held, whichever way.
  bool walk_held() const;
  void walk_player(double delta);
  void age_entries(double delta);
  void react_to(const MatchEvent& event, std::optional<int64_t>& granted_turn);
  void on_turn_event(const MatchEvent& event);
  void on_explosion(const MatchEvent& event);
  void on_jewel_removed(const MatchEvent& event);
  void on_finished(const MatchEvent& event);
  void play_shot_file(std::string_view kind, int64_t vehicle, int64_t weapon, std::string_view role);
  void take_over_platform();
  // Frame steps 1 and 2; false when the frame stops here.
  bool platform_frame();
  void follow_keyboard();
  void draw_matte(engine::Canvas& canvas);
  void draw_touch_layer(engine::Canvas& canvas);
  void draw_touch_region(engine::Canvas& canvas, const std::string& name, const engine::Rect2& view_rect);
  std::string touch_caption(const std::string& name) const;
  bool touch_region_disabled(const std::string& name) const;
  void show_resume_card();
  void open_exit_confirm();
  bool release_text_focus();
  void back_by_screen();

  engine::Os& os_;
  GameServices services_;
  engine::Audio& audio_;
  engine::Gui* gui_ = nullptr;
  std::map<std::string, Sound::SoundRef, std::less<>> shot_sounds_;  // by package path
  bool stopped_ = false;  // start-up ended early (refused self-check)
  // The terrain picture as the battle draws it, and the terrain state it shows (dropped at
  // every match start).
  std::unique_ptr<engine::Texture> terrain_texture_;
  const Terrain* terrain_texture_owner_ = nullptr;
  std::string terrain_texture_map_;
  int64_t terrain_texture_revision_ = -1;
  ShellState drawn_shell_;  // scratch copy of the shell being drawn
  std::vector<ShellState> shells_before_;  // the frame's shells before the match's tick
  int notice_listener_ = 0;
  uint64_t exit_confirm_id_ = 0;
};
