/*
 * Builds the training room screen and keeps its widgets in step with the room's state. build
 * copies the room info and callbacks, creates the widgets from back to front and then fills them.
 * Clicks on maps, mode and mobiles go out through the callbacks and change nothing here; the show
 * and refresh methods later draw the state they are given. Equipment is redrawn from one loadout
 * list, and each slot button carries the index of the item it shows. The settings popup edits
 * draft values, which become the saved ones only after the save callback succeeds.
 */
#include "screens/menu_screen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/room_info.hpp"
#include "app/ui.hpp"
#include "art/jewel_art.hpp"
#include "engine/core/files.hpp"
#include "engine/core/translation.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/color_rect.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/gui/scroll_container.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/gui/texture_rect.hpp"
#include "engine/render/texture_cache.hpp"
#include "hud/item_art_service.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/items.hpp"
#include "rules/maps.hpp"
#include "screens/classic_ranks.hpp"
#include "screens/classic_text_button.hpp"
#include "screens/paint_layer.hpp"
#include "screens/room_choice.hpp"
#include "screens/settings_panel.hpp"

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

constexpr Color CAPTION = Color::hex(0xedf5ff);
constexpr Color MENU_OUTLINE = Color::hex(0x061018);
constexpr Color SLOT_TEXT = Color::hex(0x063342);
constexpr Color MENU_GOLD_TEXT = Color::hex(0xffe08a);
constexpr Color INFO_TEXT = Color::hex(0xc5d7ea);
constexpr Color WEATHER_TEXT = Color::hex(0x9dffe2);
constexpr Color MAP_TITLE_PATCH = Color::hex(0x00333c);
constexpr Color DIMMER{0.02f, 0.05f, 0.1f, 0.62f};
// The id handed to select_map when the preview itself is clicked, instead of a real map id.
constexpr const char* RANDOM_MAP = "random";
constexpr const char* CAVE_TITLE = "kvd/maps/cave/loading_a.png";
// The part of the title picture that is cut out, in that picture's own pixels; it is drawn 44 by
// 14 as well, so it is not scaled.
constexpr Rect2 CAVE_TITLE_REGION{13.0f, 4.0f, 44.0f, 14.0f};
constexpr const char* SIDE_B_PLATE = "kvd/maps/ui/bside.png";
// The distance in stage_index between the two sides of one map: index 3 pairs with 14, and 0 with
// 11.
constexpr int ROOM_MAP_SIDES = 11;

// Runs snprintf twice, first without a buffer to learn the length and then into a string of that
// size. The values pass through C varargs, so callers must hand in c_str() for %s and a plain int
// for %d, in the order the translated pattern expects.
std::string format(const std::string& pattern, auto... values) {
  const int length = std::snprintf(nullptr, 0, pattern.c_str(), values...);
  // An encoding error or an empty result returns the pattern as it stands.
  if (length <= 0) return pattern;
  // One byte more than the text, because snprintf also writes a terminating zero; the resize below
  // drops it again.
  std::string out(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(out.data(), out.size(), pattern.c_str(), values...);
  out.resize(static_cast<size_t>(length));
  return out;
}

// Strips spaces, tabs and line ends from both ends and keeps those inside. Blank text comes back
// empty, which accept_settings replaces with a default name.
std::string menu_trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// Halves round away from zero, so 12.5 shows as 13. The tooltip, the status line and hover_line
// share this, so they agree on the number.
int rounded_delay(std::string_view id) { return static_cast<int>(std::lround(items::delay(id))); }

std::string mobile_name(int64_t id) {
  // The random choice has no lookup of its own in the mobile table here, so it is answered before
  // the table is asked.
  return id == room_choice::RANDOM ? std::string("Random") : mobiles::definition(id).name;
}

std::string english_description(std::string_view id) {
  std::string text;
  // The line break goes in front of each line but the first, so the text neither starts nor ends
  // with one added here.
  for (const std::string& line : items::definition(id).description) text += (text.empty() ? "" : "\n") + line;
  return text;
}

int portrait_frame(int64_t id) {
  for (const auto& [mobile, frame] : ClassicRoomArt::PORTRAITS) {
    if (mobile == id) return frame;
  }
  // No picture for this mobile; show_vehicle then shows its name and figures as text.
  return -1;
}

std::shared_ptr<const engine::Texture> package_picture(const char* relative) {
  return engine::TextureCache::shared().load(engine::files::package_path(relative));
}

void set_faces(engine::TextureButton& button, const std::array<engine::TextureFace, 4>& faces) {
  // The array index is cast straight to a face, so the four entries must follow the order of the
  // Face enum.
  for (int i = 0; i < 4; ++i) button.set_face(static_cast<engine::TextureButton::Face>(i), faces[static_cast<size_t>(i)]);
}

}  // namespace

// The factory is only stored; read_info calls it if the room info brings no item art.
MenuScreen::MenuScreen(ItemArtFactory item_art) : make_item_art_(std::move(item_art)) {}

// Defined after the includes, where the art classes this screen owns are complete types and can be
// deleted.
MenuScreen::~MenuScreen() = default;

Vec2 MenuScreen::slot_anchor(Rect2 slot) {
  return {slot.position.x + 66.0f, slot.position.y + slot.size.y - 33.0f - static_cast<float>(NATIVE_GROUND)};
}

Rect2 MenuScreen::slot_rect(int i) {
  return {{ITEM_SLOT_ORIGIN.x + ITEM_SLOT_STEP * static_cast<float>(i), ITEM_SLOT_ORIGIN.y}, ITEM_SLOT_SIZE};
}

Rect2 MenuScreen::span_rect(int start, int64_t span) {
  Rect2 r = slot_rect(start);
  // One slot's width plus a step for each further slot, so the right edge meets that of the last
  // slot covered, gaps included. A span below 1 counts as 1.
  r.size.x = ITEM_SLOT_SIZE.x + ITEM_SLOT_STEP * static_cast<float>(std::max<int64_t>(span, 1) - 1);
  return r;
}

std::string MenuScreen::tr(std::string_view message) const {
  // Without a root, a gui or a translation the message itself is the text, so callers need no
  // check.
  const engine::Gui* gui = root_ != nullptr ? root_->gui() : nullptr;
  if (gui == nullptr || gui->translation() == nullptr) return std::string(message);
  return gui->translation()->translate(message);
}

std::string MenuScreen::filled(std::string_view message, const std::string& value) const {
  // The pattern is translated before the value goes in, since the lookup key is the pattern and
  // not the finished text. It must hold one %s and no other placeholder.
  return format(tr(message), value.c_str());
}

// ---- Construction helpers ----

engine::Label& MenuScreen::caption(engine::Node& parent, std::string text, Vec2 at, Vec2 size, int font_size,
                                   Color color, bool center) const {
  engine::Label& label = ui_->label(parent, std::move(text), at, size, font_size, color, true);
  label.add_theme_constant_override("outline_size", 2);
  label.add_theme_color_override("font_outline_color", MENU_OUTLINE);
  // Height decides the wrapping: the 17 high header captions stay on one line, while the 40 and 80
  // high texts over the portrait wrap.
  label.set_autowrap(size.y > 24.0f);
  label.set_clip_text(true);
  label.set_ellipsis(true);
  if (center) label.set_horizontal_alignment(engine::HAlign::center);
  return label;
}

// Makes a button without any face: a click area laid over art that is already drawn. It takes no
// keyboard focus.
engine::TextureButton& MenuScreen::ghost(engine::Node& parent, Rect2 rect, std::function<void()> callback,
                                         std::string tip) {
  auto& button = parent.add_child<engine::TextureButton>();
  button.set_rect(rect);
  button.set_focus_mode(engine::FocusMode::none);
  button.set_tooltip_text(std::move(tip));
  button.on_pressed = std::move(callback);
  return button;
}

engine::TextureRect& MenuScreen::texture_rect(engine::Node& parent, std::string_view key, engine::TextureFace texture,
                                              Rect2 bounds) {
  auto& picture = parent.add_child<engine::TextureRect>(std::move(texture));
  picture.name = std::string(key);
  picture.set_rect(bounds);
  picture.set_stretch_mode(engine::StretchMode::scale);
  // Pictures let the mouse through by default, so they do not block buttons beneath them. Callers
  // that want a tooltip or clicks on the picture set the filter back to stop.
  picture.set_mouse_filter(engine::MouseFilter::ignore);
  return picture;
}

engine::TextureButton& MenuScreen::reference_button(engine::Node& parent, std::string_view key, Vec2 at, Vec2 bounds) {
  auto& button = parent.add_child<engine::TextureButton>();
  button.set_rect({at, bounds});
  button.set_focus_mode(engine::FocusMode::none);
  button.set_stretch_mode(engine::StretchMode::keep_aspect_centered);
  button.set_cursor_shape(engine::CursorShape::pointing_hand);
  // The faces come from the room art by key; mark_grid styles the Random cell through the same
  // call when the choice changes.
  chrome_->room_art().style_reference(button, key);
  return button;
}

// ---- build ----

void MenuScreen::build(engine::Control& root, Ui& ui, const RoomInfo& info, const RoomCallbacks& callbacks) {
  // Both pointers come first because caption() draws through ui_ and tr() finds the translation
  // through root_. They are borrowed, so the caller must keep the two objects alive as long as
  // this screen uses them.
  ui_ = &ui;
  root_ = &root;
  chrome_ = std::make_unique<ClassicChrome>();
  actions_ = callbacks;
  // Must precede the builders, which read the nickname, rank, map, mode and difficulty while they
  // make their widgets.
  read_info(info);
  player_anchor = slot_anchor(PLAYER_SLOT);
  cpu_anchor = slot_anchor(CPU_SLOT);

  version_tag = &ui.label(root, "", {6, 8}, {96, 42}, 10, Ui::CREAM, true);
  version_tag->add_theme_constant_override("outline_size", 3);
  version_tag->add_theme_color_override("font_outline_color", Ui::INK);
  version_tag->set_autowrap(true);
  // The text set below is already translated and joined with the version, so the label must not
  // look it up as a message; refresh_language builds it anew.
  version_tag->set_auto_translate(false);
  version_tag->set_text(tr("TREINO OFFLINE\n/   ") + version_);

  engine::Control& room_stage = chrome_->mount(root);
  stage = &room_stage;
  // The backdrop goes in first so that what the builders add lies over it.
  chrome_->place(room_stage, "room_back", {0, 0});
  build_header(root, room_stage);
  build_teams(room_stage);
  build_slots(room_stage, info);
  build_centre(room_stage);
  build_grid(room_stage);
  build_portrait(room_stage);
  build_items(room_stage);
  // Comes after the slots, centre, grid and items, because it gathers their buttons into
  // room_buttons.
  build_footer(room_stage);
  // Last, so that the dimmer and the panel on the root cover the whole room.
  build_settings(root);

  player_name->set_text(nickname_);
  // Only the CPU's mobile is filled in here; the player's name, portrait and figures wait for a
  // show_vehicle or show_random call.
  cpu_vehicle_id = info.cpu_vehicle;
  cpu_mobile->set_text(mobile_name(cpu_vehicle_id));
  // Needs the slot buttons that build_items made.
  show_loadout(info.items);
}

void MenuScreen::read_info(const RoomInfo& info) {
  version_ = info.version;
  nickname_ = info.nickname;
  // The value indexes the difficulty names, so a stored 7 becomes 2 and a negative one becomes 0.
  saved_difficulty = std::clamp<int64_t>(info.difficulty, 0, 2);
  // Whatever is not "all" counts as "original"; choose_weather applies the same rule.
  saved_weather = info.weather_mode == "all" ? "all" : "original";
  draft_difficulty = saved_difficulty;
  draft_weather = saved_weather;
  weather_label = info.weather_label;
  map_id = info.map_id.empty() ? std::string(maps::DEFAULT) : info.map_id;
  room_mode = info.mode.empty() ? "solo" : info.mode;
  owner_rank = classic_ranks::normalize(engine::Value(info.rank));
  cpu_vehicle_id = info.cpu_vehicle;
  item_art = info.item_art;
  // Item art from the caller wins and stays the caller's. Otherwise the factory's object is owned
  // here, and item_art is just a pointer to it.
  if (item_art == nullptr && make_item_art_) {
    own_item_art_ = make_item_art_();
    item_art = own_item_art_.get();
  }
}

void MenuScreen::build_header(engine::Control& root, engine::Control& room_stage) {
  (void)root;
  caption(room_stage, "Treino offline", {86, 12}, {184, 17}, 11, CAPTION).name = "RoomTitle";
  engine::Label& capacity = caption(room_stage, "1 × 1", {302, 12}, {52, 17}, 11, MENU_GOLD_TEXT, true);
  capacity.name = "RoomCapacity";
  capacity.set_auto_translate(false);
  owner_caption = &caption(room_stage, "", {599, 12}, {155, 17}, 11, CAPTION);
  owner_caption->name = "RoomOwner";
  owner_caption->set_auto_translate(false);
  // Lets the caption receive the mouse, so the tooltip with the rank's description can appear.
  owner_caption->set_mouse_filter(engine::MouseFilter::stop);
  // Writes to owner_caption, so it has to follow its creation above.
  refresh_owner(nickname_);
  texture_rect(room_stage, "RoomRankIcon", classic_ranks::icon(engine::Value(owner_rank), true), {{568, 12}, {25, 15}});
}

void MenuScreen::refresh_owner(const std::string& name) {
  const engine::Value rank(owner_rank);
  // Name and title are joined into one finished text, which is why automatic translation is off on
  // this label. The tooltip carries the translated description instead of the title.
  owner_caption->set_text(name + " · " + classic_ranks::title(rank));
  owner_caption->set_tooltip_text(name + " · " + tr(classic_ranks::description(rank)));
}

void MenuScreen::build_teams(engine::Control& room_stage) {
  for (const char team : {'A', 'B'}) {
    const bool a = team == 'A';
    const float height = a ? 71.0f : 72.0f;
    const engine::TextureFace sheet = chrome_->room_art().image(a ? "room_team_a" : "room_team_b");
    for (int i = 0; i < 4; ++i) {
      const float x = (a ? 39.0f : 497.0f) + static_cast<float>(i % 2) * 138.0f;
      // Two strips per row. For team A, i = 3 gives x 177 and bottom 340, so the strip sits at
      // (176, 270).
      const float bottom = 188.0f + static_cast<float>(i / 2) * 152.0f;
      const std::string name = "Team" + std::string(1, team) + std::to_string(i);
      // The top is counted back from the bottom, so the 71 high strips of A and the 72 high ones
      // of B end on the same line.
      engine::TextureRect& strip = texture_rect(room_stage, name, sheet, {{x - 1.0f, bottom + 1.0f - height}, {127.0f, height}});
      strip.set_visible(slot_visible(i, TEAM_CAPACITY));
      // Hidden strips are stored too, so the list keeps a fixed order: A's four at 0 to 3, B's at
      // 4 to 7.
      team_strips.push_back(&strip);
    }
  }
  // Above the strips, below everything built after.
  auto& layer = room_stage.add_child<PaintLayer>();
  layer.name = "RoomFigures";
  // Covers the whole native room, so positions painted on the layer are room positions.
  layer.set_size({ClassicChrome::NATIVE_WIDTH, ClassicChrome::NATIVE_HEIGHT});
  figures = &layer;
}

void MenuScreen::build_slots(engine::Control& room_stage, const RoomInfo& info) {
  (void)info;
  player_slot = &ghost(room_stage, PLAYER_SLOT, [this] { choose_player_side(); }, "Escolher mobile do piloto — time A");
  player_slot->name = "PlayerSlot";
  player_name = &caption(room_stage, "", {58, 172}, {76, 14}, 10, SLOT_TEXT);
  // Removes the outline that caption() puts on its labels.
  player_name->add_theme_constant_override("outline_size", 0);
  // A nickname is not a message; without this a name that matches a translation key could be shown
  // translated.
  player_name->set_auto_translate(false);
  player_mobile = &caption(room_stage, "", {45, 67}, {112, 14}, 10, MENU_GOLD_TEXT);
  player_mobile->set_auto_translate(false);
  player_mobile->set_visible(false);
  texture_rect(room_stage, "PlayerTeamRank", classic_ranks::icon(engine::Value(owner_rank)), {{42, 164}, {10, 17}});
  cpu_slot = &ghost(room_stage, CPU_SLOT, [this] { choose_cpu_side(); }, "Escolher mobile da máquina — time B");
  cpu_slot->name = "CpuSlot";
  cpu_detail = &caption(room_stage, "", {503, 172}, {112, 14}, 10, SLOT_TEXT);
  cpu_detail->name = "CpuDetail";
  cpu_detail->add_theme_constant_override("outline_size", 0);
  cpu_detail->set_auto_translate(false);
  refresh_cpu_detail();
  cpu_mobile = &caption(room_stage, "", {503, 67}, {112, 14}, 10, MENU_GOLD_TEXT);
  cpu_mobile->set_auto_translate(false);
  cpu_mobile->set_visible(false);
  ClassicRoomArt& art = chrome_->room_art();
  texture_rect(room_stage, "PlayerReady", art.frame("room_status", 3), {{143, 111}, {19, 40}});
  texture_rect(room_stage, "CpuReady", art.frame("room_status", 3), {{601, 111}, {19, 40}});
  texture_rect(room_stage, "RoomMasterKey", art.frame("room_master_key", 0), {{137, 173}, {22, 13}});
  player_random_preview = &texture_rect(room_stage, "PlayerRandomPreview", art.frame("room_random", 0), {{69, 91}, {63, 47}});
  player_random_preview->set_visible(false);
  cpu_random_preview = &texture_rect(room_stage, "CpuRandomPreview", art.frame("room_random", 0), {{527, 91}, {63, 47}});
  cpu_random_preview->set_visible(false);
}

void MenuScreen::refresh_cpu_detail() {
  // saved_difficulty is within 0 to 2 here, since both read_info and choose_difficulty clamp it,
  // and accept_settings copies the clamped draft.
  const std::string difficulty = tr(DIFFICULTIES[static_cast<size_t>(saved_difficulty)]);
  cpu_detail->set_text(filled("CPU · %s", difficulty));
}

void MenuScreen::build_centre(engine::Control& room_stage) {
  ClassicRoomArt& art = chrome_->room_art();
  map_preview = &texture_rect(room_stage, "RoomMapPreview", {}, {{332, 51}, {136, 84}});
  map_preview->set_mouse_filter(engine::MouseFilter::stop);
  map_preview->on_gui_input = [this](engine::InputEvent& event) {
    // Only the press of button 1 or 3 counts, so the release that follows does not ask for a
    // random map a second time.
    const bool click = event.type == engine::InputType::mouse_button && event.pressed &&
                       (event.button == 1 || event.button == 3);
    if (click && actions_.select_map) actions_.select_map(RANDOM_MAP);
    return click;
  };
  auto& patch = map_preview->add_child<engine::ColorRect>(MAP_TITLE_PATCH);
  patch.name = "MapFixedName";
  // A child of the preview, so its position is relative to the preview's corner. refresh_map
  // decides when it shows.
  patch.set_rect({{7, 1}, {119, 18}});
  patch.set_mouse_filter(engine::MouseFilter::ignore);
  map_fixed_name = &patch;
  texture_rect(patch, "CaveTitle", {package_picture(CAVE_TITLE), CAVE_TITLE_REGION}, {{37, 2}, {44, 14}});

  const engine::TextureFace back = art.image("room_back");
  // Texture pixels per room pixel. A backdrop twice as wide as the native room gives 2, and the
  // region below then starts at doubled coordinates and is 2 by 2. With no backdrop the value
  // stays 1 and the cells get no face.
  const float density = back.empty() ? 1.0f : back.size().x / ClassicChrome::NATIVE_WIDTH;
  // A patch of one room pixel from the backdrop, which each cell stretches to 15 by 17 and so
  // fills with that pixel's colour.
  const engine::TextureFace base{back.texture, Rect2(WEATHER_BASE_PIXEL * density, {density, density})};
  for (int i = 0; i < 8; ++i) {
    // Four cells to a row: i = 5 is column 1 of row 1, an offset of (37, 39), which puts its base
    // at (374, 199).
    const Vec2 cell{static_cast<float>(i % 4) * 37.0f, static_cast<float>(i / 4) * 39.0f};
    texture_rect(room_stage, "WeatherBase" + std::to_string(i), back.empty() ? engine::TextureFace{} : base,
                 {Vec2{337, 160} + cell, {15, 17}});
    engine::Label& weight = caption(room_stage, "", Vec2{339, 161} + cell, {11, 13}, 9, Color::hex(0xffffff), true);
    weight.name = "WeatherWeight" + std::to_string(i);
    weight.set_auto_translate(false);
    weight.set_mouse_filter(engine::MouseFilter::stop);
    // The position in this list is the weather cell's index, which refresh_climate uses for both
    // the value and the name.
    climate_weights.push_back(&weight);
  }
  map_previous = &ghost(room_stage, {{322, 94}, {24, 24}}, [this] { cycle_map(-1); }, "Mapa anterior");
  map_previous->name = "MapPrevious";
  map_next = &ghost(room_stage, {{454, 94}, {24, 24}}, [this] { cycle_map(1); }, "Próximo mapa");
  map_next->name = "MapNext";

  mode_button = &room_stage.add_child<engine::TextureButton>();
  mode_button->name = "RoomMode";
  mode_button->set_rect({{317, 225}, {81, 24}});
  mode_button->set_stretch_mode(engine::StretchMode::keep_aspect_centered);
  mode_button->set_cursor_shape(engine::CursorShape::pointing_hand);
  mode_button->set_focus_mode(engine::FocusMode::none);
  mode_button->on_pressed = [this] {
    // Asks for the opposite of the current mode. room_mode and the button's faces change when
    // show_mode is called.
    if (actions_.set_mode) actions_.set_mode(room_mode == "jewel" ? "solo" : "jewel");
  };
  // Makes a fixed sign with a tooltip. The lambda holds references to locals of this method, so it
  // must not outlive it.
  const auto plate = [&](const char* name, const char* key, Vec2 at, const char* tip) -> engine::TextureRect& {
    engine::TextureRect& picture = texture_rect(room_stage, name, art.frame(key, 0), {at, {81, 24}});
    picture.set_mouse_filter(engine::MouseFilter::stop);
    picture.set_tooltip_text(tip);
    return picture;
  };
  plate("RoomSize", "room_size", {403, 225}, "Um piloto contra uma máquina.");
  // Kept because refresh_map swaps its face and dims it as the map changes.
  map_side_plate = &plate("RoomMapSide", "room_map_side", {317, 255}, "Davidi Town A.");
  plate("RoomDeath", "room_death", {403, 255}, "Sem morte súbita.");
  plate("RoomItems", "room_items", {317, 285}, "Itens básicos — seis slots de equipamento.");
  // Lies exactly over the side plate and is made after it, so the clicks land on this button while
  // the plate supplies the picture.
  map_side = &ghost(room_stage, {{317, 255}, {81, 24}}, [this] { toggle_map_side(); }, "Trocar lado A/B do mapa");
  map_side->name = "MapSide";
  weather_caption = &caption(room_stage, weather_label, {312, 329}, {176, 14}, 10, WEATHER_TEXT, true);
  weather_caption->set_auto_translate(false);

  // The three calls fill widgets made above: the weights, the mode button, and the preview with
  // its side plate and title patch.
  refresh_climate();
  show_mode(room_mode);
  refresh_map(map_id);
}

void MenuScreen::build_grid(engine::Control& room_stage) {
  status_line = &caption(room_stage, "Selecione o mobile do piloto ou da máquina.", {76, 364}, {408, 15}, 10, CAPTION);
  status_line->name = "RoomStatus";
  status_line->set_auto_translate(false);
  // Set again after automatic translation is switched off, because later texts here are finished
  // sentences with names in them.
  status_line->set_text(tr("Selecione o mobile do piloto ou da máquina."));
  choice_label = &caption(room_stage, "Escolhendo: piloto", {72, 398}, {270, 18}, 12, CAPTION, true);
  choice_label->set_auto_translate(false);
  choice_label->set_visible(false);
  for (size_t i = 0; i < GRID.size(); ++i) {
    const GridCell& cell = GRID[i];
    // Five cells to a row: i = 7 lands in column 2 of row 1.
    const Vec2 at = GRID_ORIGIN + Vec2{GRID_STEP.x * static_cast<float>(i % 5), GRID_STEP.y * static_cast<float>(i / 5)};
    // The Random cell takes its faces from the room art by reference, the mobiles take theirs from
    // the chrome. mark_grid makes the same split and must change along with this one.
    engine::TextureButton& button = cell.id == room_choice::RANDOM ? reference_button(room_stage, cell.key, at, GRID_ICON)
                                                                   : chrome_->button(room_stage, cell.key, at);
    // Clears a minimum size the helper may have given, so that it cannot hold the button above
    // GRID_ICON.
    button.set_custom_minimum_size({});
    button.set_rect({at, GRID_ICON});
    button.set_clip_contents(true);
    button.set_stretch_mode(engine::StretchMode::keep_aspect_centered);
    button.name = "MobileGrid" + std::to_string(cell.id);
    button.set_tooltip_text(cell.id == room_choice::RANDOM ? "Random — sorteia Davara ou Serpo ao iniciar"
                                                           : mobiles::definition(cell.id).name);
    button.set_meta("vehicle_id", engine::Value(cell.id));
    const int64_t id = cell.id;
    button.on_pressed = [this, id] { pick_vehicle(id); };
    grid_buttons.push_back(&button);
    // grid_buttons and grid_keys run parallel to GRID; mark_grid reads all three with one index.
    grid_keys.push_back(cell.key);
  }
}

void MenuScreen::build_portrait(engine::Control& room_stage) {
  // The picture starts on a placeholder frame; show_vehicle and show_random replace it.
  portrait = &texture_rect(room_stage, "RoomPortrait", chrome_->room_art().frame("room_portraits", 5), {{378, 390}, {113, 146}});
  portrait->set_mouse_filter(engine::MouseFilter::stop);
  // Name and figures lie over the portrait's area and stand in for it when a mobile has no
  // picture.
  portrait_name = &caption(room_stage, "", {378, 406}, {110, 40}, 13, CAPTION, true);
  portrait_name->set_auto_translate(false);
  vehicle_info = &caption(room_stage, "", {378, 448}, {110, 80}, 11, INFO_TEXT, true);
  vehicle_info->set_auto_translate(false);
}

void MenuScreen::build_items(engine::Control& room_stage) {
  for (int i = 0; i < items::MAX_SLOTS; ++i) {
    auto& slot = room_stage.add_child<engine::TextureButton>();
    slot.set_rect(slot_rect(i));
    slot.set_clip_contents(true);
    slot.set_stretch_mode(engine::StretchMode::keep_aspect_centered);
    slot.set_cursor_shape(engine::CursorShape::pointing_hand);
    slot.set_focus_mode(engine::FocusMode::none);
    slot.set_meta("item_id", engine::Value(std::string()));
    // An index of -1 marks an empty slot, which press_slot ignores; show_loadout writes the real
    // index.
    slot.set_meta("item_index", engine::Value(int64_t{-1}));
    slot.on_pressed = [this, i] { press_slot(i); };
    item_slot_buttons.push_back(&slot);
  }
  auto& scroll = room_stage.add_child<engine::ScrollContainer>();
  scroll.name = "ItemCatalog";
  scroll.set_rect(ITEM_CATALOG);
  scroll.set_clip_contents(true);
  scroll.set_horizontal_enabled(false);
  // The bar is hidden, so the two arrow buttons made below show how far the list can still move.
  scroll.set_bar_mode(engine::ScrollBarMode::never);
  auto& content = scroll.add_child<engine::Control>();
  content.set_custom_minimum_size(ITEM_CONTENT);
  content.set_size(ITEM_CONTENT);
  content.set_mouse_filter(engine::MouseFilter::ignore);
  item_catalog = &scroll;
  for (size_t i = 0; i < ITEM_ORDER.size(); ++i) {
    const std::string id(ITEM_ORDER[i]);
    // Three items to a row: i = 4 gives column 1 of row 1, at (74, 45).
    const Vec2 at{4.0f + static_cast<float>(i % 3) * 70.0f, static_cast<float>(i / 3) * 45.0f};
    auto& button = content.add_child<engine::TextureButton>();
    button.set_rect({at, {64, 43}});
    button.set_clip_contents(true);
    button.set_stretch_mode(engine::StretchMode::keep_aspect_centered);
    button.set_cursor_shape(engine::CursorShape::pointing_hand);
    button.set_focus_mode(engine::FocusMode::none);
    chrome_->room_art().style_item(button, id, true);
    button.set_meta("item_id", engine::Value(id));
    button.set_tooltip_text(item_tip(id));
    // The closure keeps its own copy of id, since the loop's string is gone by the time of a
    // click.
    button.on_pressed = [this, id] { add_item(id); };
    button.on_mouse_entered = [this, id] { hover_item(id); };
    item_grid_buttons.push_back(&button);
    // The cost sits in the lower right corner: an offset of (43, 33) and a size of 20 by 9 end at
    // (63, 42), inside the 64 by 43 button.
    engine::Label& cost = caption(content, std::to_string(items::definition(id).cost), at + Vec2{43, 33}, {20, 9}, 7,
                                  Color::hex(0xffffff));
    cost.name = "ItemCost_" + id;
    cost.set_auto_translate(false);
    cost.set_horizontal_alignment(engine::HAlign::right);
  }
  // Brings the scroll area up to date with its content before sync_item_scroll reads the range.
  scroll.refresh();
  item_scroll_up = &reference_button(room_stage, "room_item_up", {750, 404}, {17, 48});
  item_scroll_up->name = "ItemScrollUp";
  item_scroll_up->on_pressed = [this] { scroll_items(-ITEM_SCROLL_STEP); };
  item_scroll_down = &reference_button(room_stage, "room_item_down", {750, 487}, {17, 48});
  item_scroll_down->name = "ItemScrollDown";
  item_scroll_down->on_pressed = [this] { scroll_items(ITEM_SCROLL_STEP); };
  // Connected once both arrows exist, so movement that does not come from the arrows updates them
  // as well.
  scroll.on_scroll_changed = [this] { sync_item_scroll(); };
  sync_item_scroll();
}

void MenuScreen::build_footer(engine::Control& room_stage) {
  exit_button = &chrome_->button(room_stage, "b_ready_exit", {36, 552});
  exit_button->name = "ExitRoom";
  exit_button->set_tooltip_text("Volta ao lobby.");
  exit_button->on_pressed = [this] {
    if (actions_.leave) actions_.leave();
  };
  start_button = &ClassicTextButton::create(room_stage, "START", {660, 552}, *chrome_, chrome_->room_art());
  start_button->name = "Start";
  start_button->set_tooltip_text("Mostra o mapa e onde cada piloto nasce, depois começa o treino.");
  start_button->on_pressed = [this] {
    if (actions_.start) actions_.start();
  };
  // These are the buttons set_room_enabled switches. A new room button that must go dead behind
  // the popup belongs in this list.
  room_buttons = {player_slot, cpu_slot, map_previous, map_next, mode_button, map_side};
  room_buttons.insert(room_buttons.end(), grid_buttons.begin(), grid_buttons.end());
  room_buttons.insert(room_buttons.end(), {item_scroll_up, item_scroll_down, exit_button, start_button});
}

void MenuScreen::build_settings(engine::Control& root) {
  auto& shade = root.add_child<engine::ColorRect>(DIMMER);
  // Spans the whole canvas and not just the room stage, so everything on the root darkens.
  shade.set_rect({{0, 0}, {ClassicChrome::CANVAS_WIDTH, ClassicChrome::CANVAS_HEIGHT}});
  shade.set_visible(false);
  dimmer = &shade;
  // Without options there is no panel: settings and nickname_input stay unset, open_settings
  // returns at once, and the other popup methods check for it.
  if (actions_.options == nullptr) return;
  auto panel = std::make_unique<SettingsPanel>(
      *ui_, *actions_.options, nickname_, [this] { accept_settings(); }, [this] { cancel_popup(); },
      [this](int index) { choose_difficulty(index); }, [this](std::string_view mode) { choose_weather(mode); });
  // The root owns the panel from here on; settings is a plain pointer to it.
  settings = static_cast<SettingsPanel*>(&root.add_child(std::move(panel)));
  settings->on_changed = [this] {
    if (actions_.apply_options) actions_.apply_options();
  };
  settings->on_cancelled = [this] { cancel_popup(); };
  nickname_input = &settings->nickname_input();
  // The buttons are kept in the panel's order, because choose_difficulty and choose_weather take a
  // button's place in the list as its value.
  difficulty_buttons.assign(settings->difficulty_buttons().begin(), settings->difficulty_buttons().end());
  weather_buttons.assign(settings->weather_buttons().begin(), settings->weather_buttons().end());
}

// ---- Sides and mobiles ----

std::string MenuScreen::vehicle_text(int64_t id) const {
  const MobileDefinition& d = mobiles::definition(id);
  // The summary is looked up as a message of its own and then put into the translated pattern. The
  // casts give %d the int it needs.
  return format(tr("%d de vida · %d de movimento\n%s"), static_cast<int>(d.hp), static_cast<int>(d.move),
                tr(d.summary).c_str());
}

void MenuScreen::choose_player_side() {
  if (popup_open()) return;
  // Steers the next grid click: pick_vehicle sends it to the player's or the CPU's callback
  // depending on this value. The refresh moves the grid mark to the mobile this side has now.
  mobile_for = "player";
  refresh_choice();
}

void MenuScreen::choose_cpu_side() {
  if (popup_open()) return;
  mobile_for = "cpu";
  refresh_choice();
}

// Passes the id on, the Random one included, and leaves the display alone. The mark in the grid
// moves when the caller answers with show_vehicle, show_cpu or show_random.
void MenuScreen::pick_vehicle(int64_t id) {
  if (mobile_for == "cpu") {
    if (actions_.select_cpu_vehicle) actions_.select_cpu_vehicle(id);
  } else if (actions_.select_vehicle) {
    actions_.select_vehicle(id);
  }
}

void MenuScreen::show_vehicle(int64_t id) {
  // Cleared before refresh_choice below, which would otherwise still report Random in place of the
  // id.
  player_random = false;
  player_random_preview->set_visible(false);
  player_vehicle_id = id;
  const MobileDefinition& d = mobiles::definition(id);
  portrait_name->set_text(d.name);
  const int frame = portrait_frame(id);
  // Picture and text exclude each other: with a frame the portrait shows and its tooltip carries
  // the figures, without one the name and the figures are shown.
  portrait->set_visible(frame >= 0);
  portrait_name->set_visible(frame < 0);
  vehicle_info->set_visible(frame < 0);
  if (frame >= 0) portrait->set_face(chrome_->room_art().frame("room_portraits", frame));
  portrait->set_tooltip_text(format(tr("%s · %d de vida · %d de movimento\n%s"), d.name.c_str(), static_cast<int>(d.hp),
                                    static_cast<int>(d.move), tr(d.summary).c_str()));
  vehicle_info->set_text(vehicle_text(id));
  player_mobile->set_text(d.name);
  // Comes last because it reads the random flag and the id set above.
  refresh_choice();
}

void MenuScreen::show_cpu(int64_t id) {
  // Cleared first, as refresh_choice puts this flag above the id.
  cpu_random = false;
  cpu_random_preview->set_visible(false);
  cpu_vehicle_id = id;
  cpu_mobile->set_text(mobile_name(id));
  refresh_choice();
}

void MenuScreen::show_random(std::string_view side) {
  // Any side but "cpu" is taken as the player. The side's vehicle id keeps its old value, and the
  // flag hides it until show_vehicle or show_cpu sets a new one.
  if (side == "cpu") {
    cpu_random = true;
    cpu_random_preview->set_visible(false);
    cpu_mobile->set_text("Random");
  } else {
    player_random = true;
    player_random_preview->set_visible(false);
    player_mobile->set_text("Random");
    portrait->set_visible(true);
    portrait->set_face(chrome_->room_art().frame("room_portraits", 0));
    portrait->set_tooltip_text("Random — Davara ou Serpo, sorteado ao iniciar");
    // The Random picture needs no text over it, so both labels go, even if the last mobile had no
    // portrait and was using them.
    portrait_name->set_visible(false);
    vehicle_info->set_visible(false);
  }
  refresh_choice();
}

void MenuScreen::refresh_choice() {
  // Rewrites the weather tooltips too. refresh_language relies on this, since it reaches them only
  // through the show methods that end here.
  refresh_climate();
  const bool cpu = mobile_for == "cpu";
  choice_label->set_text(tr(cpu ? "Escolhendo: máquina" : "Escolhendo: piloto"));
  const bool random = cpu ? cpu_random : player_random;
  const int64_t id = cpu ? cpu_vehicle_id : player_vehicle_id;
  const std::string shown = random ? std::string("Random") : mobile_name(id);
  // The side's word is translated on its own before it enters the translated sentence.
  status_line->set_text(format(tr("Selecionando %s · %s"), tr(cpu ? "máquina" : "piloto").c_str(), shown.c_str()));
  mark_grid(random ? room_choice::RANDOM : id);
}

void MenuScreen::mark_grid(int64_t id) {
  // Repaints the whole grid, so the former mark is cleared without having to be remembered. An id
  // that is not in GRID leaves no cell marked.
  for (size_t i = 0; i < grid_buttons.size(); ++i) {
    const int64_t shown = GRID[i].id == id ? 4 : 0;
    if (GRID[i].id == room_choice::RANDOM) {
      chrome_->room_art().style_reference(*grid_buttons[i], grid_keys[i], shown);
    } else {
      chrome_->paint(*grid_buttons[i], grid_keys[i], shown);
    }
  }
}

// ---- Map, mode and weather ----

std::string MenuScreen::cycled_map(const std::vector<std::string>& ids, std::string_view current, int direction) {
  if (ids.empty()) return {};
  const auto n = static_cast<int64_t>(ids.size());
  const auto found = std::find(ids.begin(), ids.end(), current);
  // A current id that is not in the list, such as the random one, enters at the end that suits the
  // direction: forward starts at the first map, backward at the last.
  if (found == ids.end()) return direction < 0 ? ids.back() : ids.front();
  const int64_t p = found - ids.begin();
  // The remainder of a negative number is negative in C++, hence the added n. With three maps,
  // going back from 0 gives -1, then 2.
  return ids[static_cast<size_t>(((p + direction) % n + n) % n)];
}

std::string MenuScreen::other_side(const std::vector<MapDefinition>& rows, const MapDefinition& current) {
  if (current.empty()) return {};
  const int64_t s = current.stage_index;
  // The lower eleven indexes go up and the others go down: 3 looks for 14, and 14 looks for 3.
  const int64_t target = s < ROOM_MAP_SIDES ? s + ROOM_MAP_SIDES : s - ROOM_MAP_SIDES;
  const auto found = std::find_if(rows.begin(), rows.end(), [&](const MapDefinition& r) { return r.stage_index == target; });
  // An empty id says the map has no partner among the rows, and toggle_map_side then does nothing.
  return found == rows.end() ? std::string() : found->id;
}

void MenuScreen::cycle_map(int direction) {
  // map_id stays as it is here; it moves on when refresh_map is called with the new map.
  const std::string next = cycled_map(maps::available_ids(), map_id, direction);
  if (!next.empty() && actions_.select_map) actions_.select_map(next);
}

void MenuScreen::toggle_map_side() {
  std::vector<MapDefinition> rows;
  // Collects only the available maps, so a partner that is not available is not offered.
  for (const std::string& id : maps::available_ids()) rows.push_back(maps::get_map(id));
  const std::string next = other_side(rows, maps::get_map(map_id));
  if (!next.empty() && actions_.select_map) actions_.select_map(next);
}

void MenuScreen::refresh_map(std::string_view id) {
  map_id = std::string(id);
  // An empty row stands for a random map: the side cannot be switched, and its plate is dimmed.
  const MapDefinition& row = maps::get_map(id);
  ClassicRoomArt& art = chrome_->room_art();
  // True for stage indexes 0 and 11, the two sides of one map; the emptiness test keeps the patch
  // off a random map.
  map_fixed_name->set_visible(!row.empty() && row.stage_index % ROOM_MAP_SIDES == 0);
  map_side->set_disabled(row.empty());
  map_side_plate->set_modulate_color({1.0f, 1.0f, 1.0f, row.empty() ? DIMMED_PLATE : 1.0f});
  if (row.empty()) {
    map_preview->set_face(art.frame("room_maps", 0));
    map_preview->set_tooltip_text("Mapa e lado aleatórios — definidos ao iniciar");
  } else {
    map_preview->set_face(art.frame("room_maps", row.room_frame));
    map_preview->set_tooltip_text(row.name + " " + row.type + " — " + tr("Clique no mapa: aleatório"));
    // Side B has a picture of its own in the package, while any other type uses the frame from the
    // room art.
    map_side_plate->set_face(row.type == "B" ? engine::TextureFace{package_picture(SIDE_B_PLATE), std::nullopt}
                                             : art.frame("room_map_side", 0));
  }
  // The weights depend on map_id, so this follows the assignment at the top.
  refresh_climate();
}

std::array<int64_t, 8> MenuScreen::climate(const MapDefinition& row, bool all) {
  // With all weathers on, or no known map, the seven weights are equal at 1; otherwise they are
  // the map's own.
  const std::vector<int64_t> weights = all || row.empty() ? std::vector<int64_t>(7, 1) : maps::native_weather(row);
  std::array<int64_t, 8> values{};
  for (size_t i = 0; i < values.size(); ++i) {
    const int w = WEATHER_WEIGHT[i];
    // WEATHER_WEIGHT turns a cell's position into an index into the weights. With seven weights,
    // an entry of 3 reads the fourth, while an entry of -1 or 7 shows 0 instead of reading outside
    // the list.
    values[i] = w >= 0 && static_cast<size_t>(w) < weights.size() ? weights[static_cast<size_t>(w)] : 0;
  }
  return values;
}

std::array<int64_t, 8> MenuScreen::climate_values() const {
  return climate(maps::get_map(map_id), saved_weather == "all");
}

void MenuScreen::refresh_climate() {
  // Nothing to write until build_centre has made the cells.
  if (climate_weights.empty()) return;
  const std::array<int64_t, 8> values = climate_values();
  for (size_t i = 0; i < climate_weights.size(); ++i) {
    climate_weights[i]->set_text(std::to_string(values[i]));
    climate_weights[i]->set_tooltip_text(
        format(tr("%s: peso %d"), tr(WEATHER_NAMES[i]).c_str(), static_cast<int>(values[i])));
  }
}

void MenuScreen::show_mode(std::string_view mode) {
  // Unknown modes fall back to "solo", so the toggle on the mode button sees one of two values.
  room_mode = mode == "jewel" ? "jewel" : "solo";
  // The jewel art is made the first time this mode is shown and then kept, so a room that stays in
  // solo does not create it.
  if (room_mode == "jewel" && !jewel_art_) jewel_art_ = std::make_unique<JewelArt>();
  std::array<engine::TextureFace, 4> faces;
  for (int i = 0; i < 4; ++i) {
    faces[static_cast<size_t>(i)] =
        room_mode == "jewel" ? jewel_art_->room_frame(room_mode, i) : chrome_->room_art().frame("room_mode", i);
  }
  set_faces(*mode_button, faces);
  mode_button->set_tooltip_text(room_mode == "jewel" ? "JEWEL" : "SOLO");
}

// ---- Loadout ----

void MenuScreen::add_item(std::string_view id) {
  // Unknown ids are dropped before their size is asked for. An item that needs more slots than are
  // free is refused without a message: two slots with one left adds nothing.
  if (!items::has_id(id) || items::used_slots(loadout) + items::slots(id) > items::MAX_SLOTS) return;
  // Works on a copy; loadout itself changes in show_loadout, so a caller that rejects the list
  // leaves the screen as it was.
  std::vector<std::string> next = loadout;
  next.emplace_back(id);
  commit_loadout(next);
}

void MenuScreen::press_slot(int index) {
  if (index < 0 || static_cast<size_t>(index) >= item_slot_buttons.size()) return;
  // The slot's position is not the item's position. If the first item covers two slots, button 2
  // holds item 1, so the index comes from the mark show_loadout left on the button.
  const int64_t at = item_slot_buttons[static_cast<size_t>(index)]->meta("item_index").as_int(-1);
  if (at < 0) return;
  remove_item(static_cast<int>(at));
}

void MenuScreen::remove_item(int index) {
  if (index < 0 || static_cast<size_t>(index) >= loadout.size()) return;
  std::vector<std::string> next = loadout;
  // Later items move up by one, and the next show_loadout closes the gap in the slots.
  next.erase(next.begin() + index);
  commit_loadout(next);
}

void MenuScreen::commit_loadout(const std::vector<std::string>& list) {
  if (actions_.commit_items) {
    // With a callback the list is only handed over, and the slots are redrawn once show_loadout is
    // called. Without one it is shown right away.
    actions_.commit_items(list);
  } else {
    show_loadout(list);
  }
}

void MenuScreen::show_loadout(const std::vector<std::string>& items_given) {
  // items_given is not read after this line, so refresh_language may pass loadout itself.
  loadout = items::sanitize(items_given);
  // Every slot returns to its empty state first, because the last loadout may have widened some
  // buttons and hidden others.
  for (size_t i = 0; i < item_slot_buttons.size(); ++i) {
    engine::TextureButton& slot = *item_slot_buttons[i];
    slot.set_rect(slot_rect(static_cast<int>(i)));
    slot.set_visible(true);
    slot.set_mouse_filter(engine::MouseFilter::stop);
    slot.set_stretch_mode(engine::StretchMode::scale);
    // An empty array takes away all four faces.
    set_faces(slot, {});
    slot.set_tooltip_text("");
    slot.set_meta("item_id", engine::Value(std::string()));
    slot.set_meta("item_index", engine::Value(int64_t{-1}));
  }
  equipped_buttons.clear();
  // u counts slots and k counts items. With spans 2 and 1, item 0 starts at slot 0 and item 1 at
  // slot 2.
  int u = 0;
  for (size_t k = 0; k < loadout.size(); ++k) {
    const std::string& id = loadout[k];
    const int64_t span = items::slots(id);
    // Stops before an item that would run past the last button, which keeps the indexes below in
    // range.
    if (u + span > static_cast<int64_t>(item_slot_buttons.size())) break;
    engine::TextureButton& head = *item_slot_buttons[static_cast<size_t>(u)];
    // The first button is stretched over the item's whole span and carries its picture alone.
    head.set_rect(span_rect(u, span));
    chrome_->room_art().style_item(head, id);
    head.set_tooltip_text(items::definition(id).name);
    equipped_buttons.push_back(&head);
    for (int64_t c = 0; c < span; ++c) {
      engine::TextureButton& covered = *item_slot_buttons[static_cast<size_t>(u + c)];
      // Covered slots get the same marks as the first one, so filled_slot_count counts them and
      // icons_inside_slots can check them.
      covered.set_meta("item_id", engine::Value(id));
      covered.set_meta("item_index", engine::Value(static_cast<int64_t>(k)));
      if (c == 0) continue;
      // Hidden and deaf to the mouse, so the widened button gets the clicks over the whole item.
      covered.set_visible(false);
      covered.set_mouse_filter(engine::MouseFilter::ignore);
    }
    u += static_cast<int>(span);
  }
}

std::string MenuScreen::item_tip(std::string_view id) const {
  const std::string delay = std::to_string(rounded_delay(id));
  // The delay goes in as text because this pattern has %s in its place, whereas the one in
  // hover_item takes a number.
  return format(tr("%s\nAtraso %s\n%s"), items::definition(id).name.c_str(), delay.c_str(), english_description(id).c_str());
}

void MenuScreen::hover_item(std::string_view id) {
  // Remembered so that hover_line can give the details of the same item.
  item_hovered = std::string(id);
  status_line->set_text(format(tr("%s · Atraso %d · %d slot(s)"), items::definition(id).name.c_str(), rounded_delay(id),
                               static_cast<int>(items::slots(id))));
}

std::array<std::string, 3> MenuScreen::hover_line() const {
  // With nothing hovered, or an id the item table does not know, the three strings are empty;
  // otherwise they are name, delay and description.
  if (item_hovered.empty() || !items::has_id(item_hovered)) return {};
  return {items::definition(item_hovered).name, std::to_string(rounded_delay(item_hovered)), english_description(item_hovered)};
}

void MenuScreen::scroll_items(float by) {
  item_catalog->set_v_scroll(item_catalog->v_scroll() + by);
  // The arrows are judged by the position read back from the list, not by the requested one.
  sync_item_scroll();
}

void MenuScreen::sync_item_scroll() {
  // Scrolling may report a change before the arrows have been made.
  if (item_catalog == nullptr || item_scroll_up == nullptr || item_scroll_down == nullptr) return;
  const float value = item_catalog->v_scroll();
  // An arrow is off at its end of the list, and both are off while a popup is open.
  item_scroll_up->set_disabled(popup_open() || value <= 0.0f);
  item_scroll_down->set_disabled(popup_open() || value >= item_catalog->v_scroll_max());
}

// ---- Popup and texts ----

void MenuScreen::set_room_enabled(bool enabled) {
  for (engine::BaseButton* button : room_buttons) button->set_disabled(!enabled);
}

void MenuScreen::show_popup(std::string_view kind) {
  // Set before the calls below, so sync_item_scroll works with the new popup state.
  popup_kind = std::string(kind);
  dimmer->set_visible(true);
  if (settings != nullptr) settings->set_visible(true);
  set_room_enabled(false);
  // Must follow set_room_enabled, which switches the two arrows along with the other buttons and
  // knows nothing of the scroll position.
  sync_item_scroll();
}

void MenuScreen::close_popup() {
  popup_kind.clear();
  dimmer->set_visible(false);
  if (settings != nullptr) settings->set_visible(false);
  // Keeps typing from reaching the field once it is hidden.
  if (nickname_input != nullptr) nickname_input->release_focus();
  set_room_enabled(true);
  // Enabling the room turns on both arrows, and this turns off the one that is already at its end.
  sync_item_scroll();
}

void MenuScreen::open_settings() {
  if (popup_open() || settings == nullptr) return;
  // Opens the edit before anything is changed, so that a cancel can take the panel back to this
  // state; the nickname is snapshotted separately.
  settings->begin_edit();
  nickname_snapshot = nickname_input->text();
  // Drafts start from the saved values, so choices from an edit that was given up do not come
  // back.
  draft_difficulty = saved_difficulty;
  draft_weather = saved_weather;
  choose_difficulty(draft_difficulty);
  choose_weather(draft_weather);
  show_popup("settings");
  // After the panel is visible, so the field can take the keyboard.
  nickname_input->grab_focus();
}

void MenuScreen::choose_difficulty(int64_t index) {
  draft_difficulty = std::clamp<int64_t>(index, 0, 2);
  for (size_t i = 0; i < difficulty_buttons.size(); ++i) {
    // The buttons are set without a signal, since their signal leads back to this method. Just one
    // is pressed, as the draft is clamped to one index.
    difficulty_buttons[i]->set_pressed_no_signal(static_cast<int64_t>(i) == draft_difficulty);
  }
}

void MenuScreen::choose_weather(std::string_view mode) {
  draft_weather = mode == "all" ? "all" : "original";
  for (size_t i = 0; i < weather_buttons.size(); ++i) {
    weather_buttons[i]->set_pressed_no_signal(WEATHER_MODES[i] == draft_weather);
  }
}

void MenuScreen::accept_settings() {
  if (popup_kind != "settings" || nickname_input == nullptr) return;
  // Saving comes first. If it fails or no callback is set, the popup stays open with the error
  // shown, and the saved values, the name and the room remain untouched.
  if (!actions_.save_settings || !actions_.save_settings(nickname_input->text())) {
    settings->show_save_error();
    return;
  }
  saved_difficulty = draft_difficulty;
  saved_weather = draft_weather;
  // The callback returns the new caption for the weather; refresh_language at the end puts it on
  // the screen.
  if (actions_.set_weather) weather_label = actions_.set_weather(saved_weather);
  if (actions_.select_difficulty) actions_.select_difficulty(saved_difficulty);
  refresh_climate();
  refresh_cpu_detail();
  // The save callback got the raw text, while the room shows the trimmed name; a field of blanks
  // shows as "Piloto".
  std::string name = menu_trimmed(nickname_input->text());
  if (name.empty()) name = "Piloto";
  nickname_ = name;
  player_name->set_text(name);
  refresh_owner(name);
  // Makes the edit final before the popup closes.
  settings->commit();
  close_popup();
  // The language may have changed in the panel, and texts that were set already translated do not
  // follow by themselves.
  refresh_language();
}

void MenuScreen::cancel_popup() {
  if (popup_kind == "settings" && settings != nullptr) {
    // The panel goes back first, then the nickname field gets the text it had when the popup
    // opened.
    settings->restore();
    nickname_input->set_text(nickname_snapshot);
    draft_difficulty = saved_difficulty;
    draft_weather = saved_weather;
  }
  if (!popup_open()) return;
  close_popup();
  // Changes in the panel are applied while it is open, so the texts are fetched again after the
  // restore.
  refresh_language();
}

void MenuScreen::refresh_language() {
  version_tag->set_text(tr("TREINO OFFLINE\n/   ") + version_);
  refresh_cpu_detail();
  weather_caption->set_text(weather_label);
  // The show methods are run again with the current state because they build their texts from
  // translated patterns; the choice itself stays the same.
  if (player_random) {
    show_random("player");
  } else {
    show_vehicle(player_vehicle_id);
  }
  if (cpu_random) {
    show_random("cpu");
  } else {
    show_cpu(cpu_vehicle_id);
  }
  show_loadout(loadout);
  for (engine::TextureButton* button : item_grid_buttons) {
    // These tooltips are finished texts, so each is rebuilt from the id stored on its button.
    button->set_tooltip_text(item_tip(button->meta("item_id").as_string()));
  }
}

void MenuScreen::present_loading() { set_room_enabled(false); }

// ---- Layout self-checks ----

bool MenuScreen::rect_inside(Rect2 inner, Rect2 outer, float tolerance) {
  // The tolerance widens the outer rectangle on each side, and touching edges count as inside.
  // With 0.01, an inner edge at 100.005 still fits an outer edge at 100.
  return inner.position.x >= outer.position.x - tolerance && inner.position.y >= outer.position.y - tolerance &&
         inner.position.x + inner.size.x <= outer.position.x + outer.size.x + tolerance &&
         inner.position.y + inner.size.y <= outer.position.y + outer.size.y + tolerance;
}

int MenuScreen::filled_slot_count() const {
  int count = 0;
  for (const engine::TextureButton* slot : item_slot_buttons) {
    // Counts slots and not items, so an item that spans two slots adds 2.
    if (!slot->meta("item_id").as_string().empty()) ++count;
  }
  return count;
}

// Walks the loadout with the same slot cursor as show_loadout and compares every button with what
// that method should have left behind.
bool MenuScreen::icons_inside_slots() const {
  size_t u = 0;
  for (size_t k = 0; k < loadout.size(); ++k) {
    const int64_t span = items::slots(loadout[k]);
    // An item that does not fit fails the check here, where show_loadout just stops drawing.
    if (u + static_cast<size_t>(span) > item_slot_buttons.size()) return false;
    const engine::TextureButton& head = *item_slot_buttons[u];
    const auto index = static_cast<int64_t>(k);
    if (head.rect() != span_rect(static_cast<int>(u), span) || !head.visible() ||
        head.face(engine::TextureButton::NORMAL).empty()) {
      return false;
    }
    for (int64_t c = 0; c < span; ++c) {
      const engine::TextureButton& b = *item_slot_buttons[u + static_cast<size_t>(c)];
      // The fallback of -2 cannot equal an item index, so a button without the mark fails.
      if (b.meta("item_id").as_string() != loadout[k] || b.meta("item_index").as_int(-2) != index) return false;
      if (c > 0 && (b.visible() || !b.face(engine::TextureButton::NORMAL).empty())) return false;
    }
    u += static_cast<size_t>(span);
  }
  // The slots after the last item must be back in their empty state: visible, without a face or an
  // item id, and at single size.
  for (; u < item_slot_buttons.size(); ++u) {
    const engine::TextureButton& b = *item_slot_buttons[u];
    if (!b.visible() || !b.face(engine::TextureButton::NORMAL).empty() || b.rect() != slot_rect(static_cast<int>(u)) ||
        !b.meta("item_id").as_string().empty()) {
      return false;
    }
  }
  return true;
}

bool MenuScreen::catalog_inside_panel() const {
  if (item_catalog == nullptr || item_catalog->rect() != ITEM_CATALOG || !item_catalog->clip_contents()) return false;
  // Button positions are relative to the content, so the comparison starts at the origin and does
  // not depend on how far the list is scrolled.
  const Rect2 content{{0, 0}, ITEM_CONTENT};
  return std::all_of(item_grid_buttons.begin(), item_grid_buttons.end(),
                     [&](const engine::TextureButton* b) { return rect_inside(b->rect(), content, 0.01f); });
}
