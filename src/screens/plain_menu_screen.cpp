/*
 * Builds the training room in one pass from RoomInfo, then keeps it current through the show_
 * methods and refresh_map. A click on an arrow or mode button hands the new choice to a function
 * in callbacks_; the matching labels change when show_vehicle, show_cpu, show_mode or refresh_map
 * is called with the outcome. The weather button and the difficulty toggles differ, as they update
 * their own look in the click handler. Labels must exist before the show_ methods can fill them,
 * which fixes the order inside build.
 */
#include "screens/plain_menu_screen.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/room_info.hpp"
#include "app/ui.hpp"
#include "engine/core/translation.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/gui/panel.hpp"
#include "engine/gui/style_box_flat.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/maps.hpp"
#include "screens/paint_layer.hpp"
#include "screens/room_choice.hpp"

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color STAGE = Color::hex(0x16304a);
constexpr Color CARD = Color::hex(0x0f2238);
constexpr Color SKY = Color::hex(0x1d4266);
constexpr Color GROUND = Color::hex(0x35506a);
constexpr float LEFT = 136.0f;
constexpr float WIDTH = 1008.0f;
constexpr float CARD_WIDTH = 496.0f;
// Measured from the top of the canvas, not of the stage frame, so build_stage subtracts the
// frame's 72 px when it places the ground.
constexpr float GROUND_Y = 318.0f;
// A figure's contact line lies this far below the point it is drawn at (width below 150).
constexpr float FIGURE_CONTACT = 24.0f;
constexpr float STAND_DEPTH = 8.0f;  // px into the ground band
constexpr const char* RANDOM_MAP = "random";

// For text that is data or has already been through tr(), which must not be translated a second
// time by the label.
engine::Label& plain_label(engine::Control& parent, Ui& ui, std::string text, Vec2 at, Vec2 size, int font_size,
                           Color color = Ui::CREAM, bool strong = false) {
  engine::Label& label = ui.label(parent, std::move(text), at, size, font_size, color, strong);
  label.set_auto_translate(false);
  return label;
}

}  // namespace

std::vector<int64_t> PlainMenuScreen::mobile_choices() {
  std::vector<int64_t> choices{room_choice::RANDOM};
  choices.insert(choices.end(), mobiles::PLAYABLE.begin(), mobiles::PLAYABLE.end());
  return choices;
}

// The random entry is appended last, so the list is never empty even when no map is available.
std::vector<std::string> PlainMenuScreen::map_choices() {
  std::vector<std::string> choices = maps::available_ids();
  choices.emplace_back(RANDOM_MAP);
  return choices;
}

// Compares by value and returns a copy. An empty list gives back the current choice, which also
// keeps the modulo below from dividing by zero.
template <class T>
T PlainMenuScreen::step(const std::vector<T>& choices, const T& current, int direction) {
  if (choices.empty()) return current;
  const auto found = std::find(choices.begin(), choices.end(), current);
  if (found == choices.end()) return direction < 0 ? choices.back() : choices.front();
  const auto size = static_cast<int64_t>(choices.size());
  // The size is added before the modulo because stepping back from index 0 would give -1: with 17
  // choices, (0 - 1 + 17) % 17 is 16, the last one.
  const int64_t at = (found - choices.begin() + (direction < 0 ? -1 : 1) + size) % size;
  return choices[static_cast<size_t>(at)];
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here. A new choice type needs its own line.
template int64_t PlainMenuScreen::step(const std::vector<int64_t>&, const int64_t&, int);
template std::string PlainMenuScreen::step(const std::vector<std::string>&, const std::string&, int);

// Falls back to the untranslated message while there is no root, no Gui or no translation, so the
// show_ methods can also be called before build.
std::string PlainMenuScreen::tr(std::string_view message) const {
  const engine::Gui* gui = root_ != nullptr ? root_->gui() : nullptr;
  if (gui == nullptr || gui->translation() == nullptr) return std::string(message);
  return gui->translation()->translate(message);
}

std::string PlainMenuScreen::mobile_text(int64_t id) const {
  // Tested before the lookup because RANDOM is -2, a marker for the choice and not the id of a
  // mobile.
  if (id == room_choice::RANDOM) return tr("Random — Davara ou Serpo, sorteado ao iniciar");
  const MobileDefinition& d = mobiles::definition(id);
  char buffer[512];
  // The format itself is translated, so a translation must keep two %d and one %s in this order.
  // The result is cut to 511 bytes to fit the buffer.
  std::snprintf(buffer, sizeof buffer, tr("%d de vida · %d de movimento\n%s").c_str(), static_cast<int>(d.hp),
                static_cast<int>(d.move), tr(d.summary).c_str());
  return buffer;
}

engine::Button& PlainMenuScreen::add_button(engine::Control& parent, Ui& ui, const char* text, Vec2 at, Vec2 size,
                                            std::function<void()> callback, bool primary) {
  engine::Button& button = ui.button(parent, text, at, size, std::move(callback), primary);
  // Registered here so that present_loading can disable it; a button made directly with ui.button
  // would stay active during loading.
  buttons.push_back(&button);
  return button;
}

// The toggles made here belong to no button group. Their pressed states are kept exclusive by
// show_mode and by the difficulty handler.
engine::Button& PlainMenuScreen::add_toggle(engine::Control& parent, Ui& ui, const char* text, Vec2 at, Vec2 size,
                                            std::function<void()> callback) {
  engine::Button& button = add_button(parent, ui, text, at, size, std::move(callback));
  button.set_toggle_mode(true);
  button.add_theme_color_override("font_pressed_color", Ui::AMBER);
  return button;
}

void PlainMenuScreen::build(engine::Control& root, Ui& ui, const RoomInfo& info, const RoomCallbacks& callbacks) {
  // Set first because the show_ calls at the end translate through root_.
  root_ = &root;
  // Copied into the member; the click handlers capture this and read the member when they run, so
  // they don't depend on the caller's object.
  callbacks_ = callbacks;
  engine::Panel& back = ui.panel(root, {106, 0}, {1068, 800}, STAGE, 0.0f);
  back.name = "Room";
  back.set_mouse_filter(engine::MouseFilter::ignore);
  ui.label(root, "Treino offline", {LEFT, 22}, {500, 40}, 28, Ui::AMBER, true);
  engine::Label& version = plain_label(root, ui, info.version, {LEFT + WIDTH - 300, 30}, {300, 26}, 15, Ui::MUTED);
  version.set_horizontal_alignment(engine::HAlign::right);
  build_stage(root, ui, info);
  build_mobile_cards(root, ui);
  build_choices(root, ui, info);
  build_footer(root, ui);
  // These fill labels and toggles that the builders have just created, so they must stay after
  // them.
  show_cpu(info.cpu_vehicle);
  refresh_map(info.map_id);
  show_mode(info.mode);
  show_loadout(info.items);
}

void PlainMenuScreen::build_stage(engine::Control& parent, Ui& ui, const RoomInfo& info) {
  engine::Panel& frame = ui.panel(parent, {LEFT, 72}, {WIDTH, 270}, SKY, 14.0f);
  frame.add_theme_style_override("panel", ui.box(SKY, 14.0f, Ui::STEEL, 2.0f));
  stage = &frame;
  // Positions inside the frame are relative to its top at 72: the ground starts at 318 - 72 = 246
  // and is 270 - 246 - 2 = 22 high. The 2 px margins leave the frame's border visible.
  ui.panel(frame, {2, GROUND_Y - 72}, {WIDTH - 4, 270 - (GROUND_Y - 72) - 2}, GROUND, 0.0f);
  // The contact line is at 318 + 8 = 326, and a figure is drawn 24 above it, so both anchors have
  // y = 302. Their x values are 386 and 894, each 250 px in from its side of the stage.
  player_anchor = {LEFT + 250.0f, GROUND_Y + STAND_DEPTH - FIGURE_CONTACT};
  cpu_anchor = {LEFT + WIDTH - 250.0f, GROUND_Y + STAND_DEPTH - FIGURE_CONTACT};
  player_name = &plain_label(frame, ui, info.nickname, {24, 16}, {440, 30}, 20, Ui::CREAM, true);
  cpu_mobile = &plain_label(frame, ui, "", {WIDTH - 464, 16}, {440, 30}, 20, Ui::CREAM, true);
  cpu_mobile->set_horizontal_alignment(engine::HAlign::right);
  // The figures stand on the stage; the layer spans the canvas so the anchors are canvas points.
  auto& layer = parent.add_child<PaintLayer>();
  // Added to the parent after the frame, and not to the frame itself, so its origin is the canvas
  // corner.
  layer.set_rect({{0, 0}, {1280, 800}});
  figures = &layer;
}

void PlainMenuScreen::build_mobile_cards(engine::Control& parent, Ui& ui) {
  const float top = 356.0f;
  // The cards start at 136 and 648, which leaves a gap of 16 between them.
  const float xs[2] = {LEFT, LEFT + WIDTH - CARD_WIDTH};
  for (int side = 0; side < 2; ++side) {
    engine::Panel& card = ui.panel(parent, {xs[side], top}, {CARD_WIDTH, 150}, CARD);
    const bool player = side == 0;
    const char* hint = player ? "Escolher mobile do piloto — time A" : "Escolher mobile da máquina — time B";
    for (int direction : {-1, 1}) {
      const float x = direction < 0 ? 14.0f : CARD_WIDTH - 58.0f;
      // side, and with it player, is captured by value, because the loop variables are gone by the
      // time of a click.
      engine::Button& arrow = add_button(card, ui, direction < 0 ? "‹" : "›", {x, 14}, {44, 40}, [this, player, direction] {
        // Read at click time, so a step starts from the choice shown now and not from the one
        // shown when the card was built. The card itself changes when show_vehicle or show_cpu is
        // called.
        const int64_t current = player ? shown_vehicle : shown_cpu;
        const int64_t next = step(mobile_choices(), current, direction);
        if (player && callbacks_.select_vehicle) callbacks_.select_vehicle(next);
        if (!player && callbacks_.select_cpu_vehicle) callbacks_.select_cpu_vehicle(next);
      });
      arrow.set_tooltip_text(hint);
    }
    engine::Label& name = plain_label(card, ui, "", {70, 14}, {CARD_WIDTH - 140, 40}, 22, Ui::AMBER, true);
    name.set_horizontal_alignment(engine::HAlign::center);
    engine::Label& text = plain_label(card, ui, "", {20, 64}, {CARD_WIDTH - 40, 78}, 15, Ui::CREAM);
    text.set_autowrap(true);
    (player ? vehicle_info : cpu_info) = &text;
    (player ? player_mobile_name : cpu_mobile_name) = &name;
  }
}

void PlainMenuScreen::build_choices(engine::Control& parent, Ui& ui, const RoomInfo& info) {
  engine::Panel& panel = ui.panel(parent, {LEFT, 520}, {WIDTH, 176}, CARD);
  for (int direction : {-1, 1}) {
    const float x = direction < 0 ? 14.0f : 430.0f;
    add_button(panel, ui, direction < 0 ? "‹" : "›", {x, 14}, {44, 40}, [this, direction] { cycle_map(direction); })
        .set_tooltip_text(direction < 0 ? "Mapa anterior" : "Próximo mapa");
  }
  map_label = &plain_label(panel, ui, "", {66, 14}, {356, 40}, 18, Ui::CREAM, true);
  map_label->set_horizontal_alignment(engine::HAlign::center);
  // The handler only reports the mode. show_mode sets both toggles, which also corrects the
  // pressed state a click has flipped.
  solo_button = &add_toggle(panel, ui, "Solo", {520, 14}, {150, 40}, [this] {
    if (callbacks_.set_mode) callbacks_.set_mode("solo");
  });
  jewel_button = &add_toggle(panel, ui, "Jewel", {684, 14}, {150, 40}, [this] {
    if (callbacks_.set_mode) callbacks_.set_mode("jewel");
  });
  build_difficulty(panel, ui, info.difficulty);
  ui.label(panel, "Apelido", {520, 72}, {150, 40}, 16, Ui::MUTED, true).set_vertical_alignment(engine::VAlign::center);
  auto& field = panel.add_child<engine::LineEdit>();
  field.set_rect({{620, 72}, {374, 40}});
  field.set_placeholder("Seu apelido");
  field.set_max_length(20);
  field.set_text(info.nickname);
  field.add_theme_style_override("normal", ui.box(Color::hex(0x08131f), 6.0f, Ui::STEEL, 1.0f));
  field.add_theme_font_override("font", ui.font());
  field.add_theme_font_size_override("font_size", 17);
  nickname_input = &field;
  loadout_label = &plain_label(panel, ui, "", {14, 124}, {490, 40}, 15, Ui::MUTED);
  loadout_label->set_vertical_alignment(engine::VAlign::center);
  weather_button = &add_button(panel, ui, "", {520, 124}, {474, 40}, [this] {
    // With either callback empty the click leaves both the mode and the caption as they were.
    if (!callbacks_.set_weather || !callbacks_.weather_label) return;
    // Any mode other than "all" switches to "all" first, and "all" switches to "original". The new
    // caption is whatever set_weather returns.
    const bool all = weather_mode_ == "all";
    weather_mode_ = all ? "original" : "all";
    weather_button->set_text(callbacks_.set_weather(weather_mode_));
  });
  weather_button->set_auto_translate(false);
  weather_button->set_text(info.weather_label);
  // The mode is kept beside the caption because the next click decides from the mode, not from the
  // displayed text.
  weather_mode_ = info.weather_mode;
}

void PlainMenuScreen::build_difficulty(engine::Control& parent, Ui& ui, int64_t difficulty) {
  ui.label(parent, "Dificuldade da CPU", {14, 72}, {190, 40}, 16, Ui::MUTED, true)
      .set_vertical_alignment(engine::VAlign::center);
  const char* names[3] = {"Leve", "Normal", "Precisa"};
  for (int64_t i = 0; i < 3; ++i) {
    const Vec2 at{206.0f + 96.0f * static_cast<float>(i), 72.0f};
    engine::Button& b = add_toggle(parent, ui, names[i], at, {90, 40}, [this, i] {
      if (callbacks_.select_difficulty) callbacks_.select_difficulty(i);
      // Sets all the toggles from the clicked index, so exactly one is pressed even when the click
      // had released the one already chosen. The list is read at click time, when all three are in
      // it.
      for (size_t k = 0; k < difficulty_buttons_.size(); ++k) {
        difficulty_buttons_[k]->set_pressed_no_signal(k == static_cast<size_t>(i));
      }
    });
    // A difficulty outside 0 to 2 matches no button and leaves all three released.
    b.set_pressed_no_signal(i == difficulty);
    difficulty_buttons_.push_back(&b);
  }
}

void PlainMenuScreen::build_footer(engine::Control& parent, Ui& ui) {
  engine::Panel& bar = ui.panel(parent, {LEFT, 710}, {WIDTH, 72}, CARD);
  status_line = &ui.label(bar, "Selecione o mobile do piloto ou da máquina.", {20, 14}, {560, 44}, 16, Ui::MUTED);
  status_line->set_vertical_alignment(engine::VAlign::center);
  // The x offsets count back from the bar's right edge: Lobby covers 614 to 784 and START 798 to
  // 994.
  add_button(bar, ui, "Lobby", {WIDTH - 394, 12}, {170, 48}, [this] {
    if (callbacks_.leave) callbacks_.leave();
  }).set_tooltip_text("Volta ao lobby.");
  add_button(bar, ui, "START", {WIDTH - 210, 12}, {196, 48}, [this] {
    if (callbacks_.start) callbacks_.start();
  }, true).set_tooltip_text("Mostra o mapa e onde cada piloto nasce, depois começa o treino.");
}

void PlainMenuScreen::show_vehicle(int64_t id) {
  // Stored even before build, so the choice is remembered although there is no label yet to show
  // it.
  shown_vehicle = id;
  // vehicle_info and player_mobile_name are created together in build_mobile_cards, so this one
  // check covers both.
  if (vehicle_info == nullptr) return;
  vehicle_info->set_text(mobile_text(id));
  player_mobile_name->set_text(id == room_choice::RANDOM ? tr("Aleatório") : mobiles::definition(id).name);
}

void PlainMenuScreen::show_cpu(int64_t id) {
  shown_cpu = id;
  const std::string name = id == room_choice::RANDOM ? tr("Aleatório") : mobiles::definition(id).name;
  // Checked apart from cpu_info because this label is made by build_stage and the other by
  // build_mobile_cards.
  if (cpu_mobile != nullptr) {
    char buffer[256];
    // The translated format must keep its single %s for the name; text beyond 255 bytes is cut.
    std::snprintf(buffer, sizeof buffer, tr("CPU · %s").c_str(), name.c_str());
    cpu_mobile->set_text(buffer);
  }
  if (cpu_info == nullptr) return;
  cpu_info->set_text(mobile_text(id));
  cpu_mobile_name->set_text(name);
}

// Any side other than "player" or "cpu" changes nothing.
void PlainMenuScreen::show_random(std::string_view side) {
  if (side == "player") show_vehicle(room_choice::RANDOM);
  if (side == "cpu") show_cpu(room_choice::RANDOM);
}

void PlainMenuScreen::show_mode(std::string_view mode) {
  shown_mode = std::string(mode);
  // Any mode but "jewel" is shown as solo, so one of the two is always pressed. The silent setter
  // changes the look without reporting a click.
  if (solo_button != nullptr) solo_button->set_pressed_no_signal(mode != "jewel");
  if (jewel_button != nullptr) jewel_button->set_pressed_no_signal(mode == "jewel");
}

void PlainMenuScreen::show_loadout(const std::vector<std::string>& items) {
  if (loadout_label == nullptr) return;
  std::string text;
  // The separator goes in only once there is text before it: ids "a" and "b" give "a · b", and an
  // empty list clears the label.
  for (const std::string& id : items) text += (text.empty() ? "" : " · ") + id;
  loadout_label->set_text(text);
}

void PlainMenuScreen::present_loading() {
  // Covers the arrows, mode, difficulty and weather buttons, Lobby and START. The nickname field
  // is not in the list and stays editable.
  for (engine::Button* b : buttons) b->set_disabled(true);
}

void PlainMenuScreen::refresh_map(std::string_view id) {
  // Kept exactly as given, because cycle_map looks for this id in map_choices to find its
  // neighbour.
  shown_map = std::string(id);
  if (map_label == nullptr) return;
  const MapDefinition& row = maps::get_map(id);
  // A row with an empty id is shown as the random choice, and the return keeps its empty name and
  // type out of the caption.
  if (row.id.empty()) {
    map_label->set_text(tr("Aleatório"));
    map_label->set_tooltip_text("Mapa e lado aleatórios — definidos ao iniciar");
    return;
  }
  map_label->set_text(row.name + " · " + row.type);
  map_label->set_tooltip_text("");
}

// Reports the neighbour without storing it; shown_map moves on when refresh_map is called.
// Stepping forward past "random" wraps to the first available map.
void PlainMenuScreen::cycle_map(int direction) {
  const std::string next = step(map_choices(), shown_map, direction);
  if (callbacks_.select_map) callbacks_.select_map(next);
}
