#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/room_callbacks.hpp"
#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture_face.hpp"
#include "screens/classic_chrome.hpp"
#include "screens/menu_screen_service.hpp"

namespace engine {
class BaseButton;
class Button;
class ColorRect;
class ScrollContainer;
class TextureButton;
class TextureRect;
}  // namespace engine
class ItemArtService;
class JewelArt;
class SettingsPanel;
struct MapDefinition;

// The training room on the classic stage: both team slots with the figures standing in them,
// the map with its side, mode and weather counters, the mobile grid with the portrait, the item
// loadout and its catalog, START and the way back. It only shows: every choice goes to the main
// node through RoomCallbacks, which answers with one of the show operations.
class MenuScreen final : public MenuScreenService {
 public:
  using ItemArtFactory = std::function<std::unique_ptr<ItemArtService>()>;

  static constexpr engine::Rect2 PLAYER_SLOT{39.0f, 63.0f, 124.0f, 125.0f};
  static constexpr engine::Rect2 CPU_SLOT{497.0f, 63.0f, 124.0f, 125.0f};
  static constexpr int TEAM_CAPACITY = 1;
  static constexpr double NATIVE_GROUND = 24.0;
  static constexpr engine::Vec2 GRID_ORIGIN{33.0f, 396.0f};
  static constexpr engine::Vec2 GRID_STEP{66.0f, 44.0f};
  static constexpr engine::Vec2 GRID_ICON{63.0f, 44.0f};
  static constexpr engine::Vec2 ITEM_SLOT_ORIGIN{524.0f, 365.0f};
  static constexpr float ITEM_SLOT_STEP = 36.0f;
  static constexpr engine::Vec2 ITEM_SLOT_SIZE{35.0f, 31.0f};
  static constexpr engine::Rect2 ITEM_CATALOG{522.0f, 402.0f, 216.0f, 134.0f};
  static constexpr engine::Vec2 ITEM_CONTENT{216.0f, 180.0f};
  static constexpr float ITEM_SCROLL_STEP = 45.0f;
  static constexpr std::array<std::string_view, 3> DIFFICULTIES{"Leve", "Normal", "Precisa"};
  static constexpr std::array<std::string_view, 2> WEATHER_MODES{"original", "all"};
  // The grid's panel and the weather modes' names, for the layout's readers; the room itself
  // draws the panel in its background and shows the main node's weather label.
  static constexpr engine::Rect2 GRID_PANEL{28.0f, 394.0f, 340.0f, 136.0f};
  static constexpr std::array<std::string_view, 2> WEATHER_LABELS{"Original do mapa", "Todos os efeitos"};
  static constexpr engine::Vec2 WEATHER_BASE_PIXEL{321.0f, 163.0f};
  static constexpr float DIMMED_PLATE = 0.35f;

  // One cell of the mobile grid: the mobile id (RANDOM for the last) and its art key.
  struct GridCell {
    int64_t id;
    std::string_view key;
  };
  static constexpr std::array<GridCell, 15> GRID{{{4, "b_ready_mobile01"},
                                                  {1, "b_ready_mobile02"},
                                                  {3, "b_ready_mobile03"},
                                                  {5, "b_ready_mobile04"},
                                                  {2, "b_ready_mobile05"},
                                                  {6, "b_ready_mobile06"},
                                                  {7, "b_ready_mobile07"},
                                                  {8, "b_ready_mobile08"},
                                                  {9, "b_ready_mobile09"},
                                                  {10, "b_ready_mobile10"},
                                                  {11, "b_ready_mobile11"},
                                                  {12, "b_ready_mobile12"},
                                                  {13, "b_ready_mobile13"},
                                                  {16, "b_ready_mobile14"},
                                                  {-2, "room_random"}}};
  // The catalog's order, which is the room's own and not the item table's.
  static constexpr std::array<std::string_view, 11> ITEM_ORDER{
      "dual", "dual_plus", "energy_up_2", "energy_up_1", "blood", "change_wind",
      "team_teleport", "bunge_shot", "power_up", "teleport", "thunder"};
  // Counter i shows weight WEATHER_WEIGHT[i] of the map's list (-1: always 0), named by
  // WEATHER_NAMES[i].
  static constexpr std::array<int, 8> WEATHER_WEIGHT{0, 1, 2, 3, -1, 5, 6, 4};
  static constexpr std::array<std::string_view, 8> WEATHER_NAMES{"Força", "Tornado", "Elétrico", "Vento",
                                                                 "—",     "Lua",     "Eclipse",  "Orvath"};

  // `item_art` makes the room's own item art when the main node hands none.
  explicit MenuScreen(ItemArtFactory item_art = {});
  ~MenuScreen() override;

  static engine::Vec2 slot_anchor(engine::Rect2 slot);
  static bool slot_visible(int index, int capacity) { return index < capacity; }
  static engine::Rect2 slot_rect(int i);
  static engine::Rect2 span_rect(int start, int64_t span);

  // The map `direction` (-1 or +1) steps to from `current` in `ids`, wrapping; from an id not in
  // the list the last or the first; "" for an empty list.
  static std::string cycled_map(const std::vector<std::string>& ids, std::string_view current, int direction);
  // The first row holding the other side of `current`'s map (stage index 11 apart); "" for none.
  static std::string other_side(const std::vector<MapDefinition>& rows, const MapDefinition& current);
  // The eight counters of a map row (an empty row for the random map), or all ones when `all`.
  static std::array<int64_t, 8> climate(const MapDefinition& row, bool all);

  void build(engine::Control& root, Ui& ui, const RoomInfo& info, const RoomCallbacks& callbacks) override;
  void show_vehicle(int64_t id) override;
  void show_cpu(int64_t id) override;
  void show_random(std::string_view side) override;
  void show_mode(std::string_view mode) override;
  void show_loadout(const std::vector<std::string>& items) override;
  void present_loading() override;
  bool popup_open() const override { return !popup_kind.empty(); }
  void cancel_popup() override;
  void refresh_map(std::string_view id) override;
  void cycle_map(int direction) override;
  void toggle_map_side() override;
  void refresh_climate() override;

  void choose_player_side();
  void choose_cpu_side();
  void pick_vehicle(int64_t id);
  void mark_grid(int64_t id);
  void press_slot(int index);
  void add_item(std::string_view id);
  void remove_item(int index);
  void commit_loadout(const std::vector<std::string>& list);
  void hover_item(std::string_view id);
  void sync_item_scroll();
  void scroll_items(float by);
  void open_settings();
  void accept_settings();
  void choose_difficulty(int64_t index);
  void choose_weather(std::string_view mode);
  void refresh_language();
  // {name, delay, description} of the hovered item, empty strings when none.
  std::array<std::string, 3> hover_line() const;
  // The weights the eight counters show now.
  std::array<int64_t, 8> climate_values() const;

  // Layout self-checks: true when the controls stand where the layout puts them.
  bool icons_inside_slots() const;
  bool catalog_inside_panel() const;
  static bool rect_inside(engine::Rect2 inner, engine::Rect2 outer, float tolerance = 0.0f);
  int filled_slot_count() const;

  // State shown.
  std::string map_id = "davidi_town_a";
  std::string room_mode = "solo";
  int64_t saved_difficulty = 1;
  std::string saved_weather = "original";
  int64_t draft_difficulty = 1;
  std::string draft_weather = "original";
  std::string nickname_snapshot;
  std::string popup_kind;
  std::string mobile_for = "player";
  int64_t player_vehicle_id = 2;
  int64_t cpu_vehicle_id = 1;
  bool player_random = false;
  bool cpu_random = false;
  std::vector<std::string> loadout;
  int64_t owner_rank = 20;
  std::string item_hovered;
  std::string weather_label;
  ItemArtService* item_art = nullptr;

  // Controls.
  std::vector<engine::BaseButton*> room_buttons;
  std::vector<engine::TextureButton*> grid_buttons;
  std::vector<std::string_view> grid_keys;
  std::vector<engine::TextureButton*> item_slot_buttons;
  std::vector<engine::TextureButton*> equipped_buttons;
  std::vector<engine::TextureButton*> item_grid_buttons;
  std::vector<engine::Label*> climate_weights;
  std::vector<engine::TextureRect*> team_strips;
  engine::Label* version_tag = nullptr;
  engine::Label* owner_caption = nullptr;
  engine::Label* player_mobile = nullptr;
  engine::Label* cpu_detail = nullptr;
  engine::Label* choice_label = nullptr;
  engine::Label* portrait_name = nullptr;
  engine::Label* weather_caption = nullptr;
  engine::TextureRect* portrait = nullptr;
  engine::TextureRect* map_preview = nullptr;
  engine::ColorRect* map_fixed_name = nullptr;
  engine::TextureRect* map_side_plate = nullptr;
  engine::TextureRect* player_random_preview = nullptr;
  engine::TextureRect* cpu_random_preview = nullptr;
  engine::TextureButton* player_slot = nullptr;
  engine::TextureButton* cpu_slot = nullptr;
  engine::TextureButton* map_previous = nullptr;
  engine::TextureButton* map_next = nullptr;
  engine::TextureButton* mode_button = nullptr;
  engine::TextureButton* map_side = nullptr;
  engine::TextureButton* item_scroll_up = nullptr;
  engine::TextureButton* item_scroll_down = nullptr;
  engine::TextureButton* exit_button = nullptr;
  engine::TextureButton* start_button = nullptr;
  engine::ScrollContainer* item_catalog = nullptr;
  engine::ColorRect* dimmer = nullptr;
  SettingsPanel* settings = nullptr;
  std::vector<engine::Button*> difficulty_buttons;
  std::vector<engine::Button*> weather_buttons;

  ClassicChrome* chrome() const { return chrome_.get(); }

 private:
  std::string tr(std::string_view message) const;
  std::string filled(std::string_view message, const std::string& value) const;
  engine::Label& caption(engine::Node& parent, std::string text, engine::Vec2 at, engine::Vec2 size, int font_size,
                         engine::Color color, bool center = false) const;
  engine::TextureButton& ghost(engine::Node& parent, engine::Rect2 rect, std::function<void()> callback,
                               std::string tip);
  engine::TextureRect& texture_rect(engine::Node& parent, std::string_view key, engine::TextureFace texture,
                                    engine::Rect2 bounds);
  engine::TextureButton& reference_button(engine::Node& parent, std::string_view key, engine::Vec2 at,
                                          engine::Vec2 bounds);
  void read_info(const RoomInfo& info);
  void build_header(engine::Control& root, engine::Control& stage);
  void build_teams(engine::Control& stage);
  void build_slots(engine::Control& stage, const RoomInfo& info);
  void build_centre(engine::Control& stage);
  void build_grid(engine::Control& stage);
  void build_portrait(engine::Control& stage);
  void build_items(engine::Control& stage);
  void build_footer(engine::Control& stage);
  void build_settings(engine::Control& root);
  void refresh_choice();
  void refresh_owner(const std::string& name);
  void refresh_cpu_detail();
  void show_popup(std::string_view kind);
  void close_popup();
  void set_room_enabled(bool enabled);
  std::string item_tip(std::string_view id) const;
  std::string vehicle_text(int64_t id) const;

  ItemArtFactory make_item_art_;
  std::unique_ptr<ItemArtService> own_item_art_;
  std::unique_ptr<ClassicChrome> chrome_;
  // The room's own jewel art, for the JEWEL mode button; made when the mode is first shown.
  std::unique_ptr<JewelArt> jewel_art_;
  Ui* ui_ = nullptr;
  engine::Control* root_ = nullptr;
  RoomCallbacks actions_;
  std::string version_;
  std::string nickname_;
};
