/*
 * Builds the modal windows of the game on a single full-canvas layer that takes the mouse input
 * above the screen. attach supplies the root panel first; the show functions then check the screen
 * and phase, call open and fill the empty layer it returns. kind_ says what is open and decides
 * which panel drop_layer restores, so it has to keep its old value until that step is over. Window
 * buttons report back through callbacks into the game or into this class, and close ends the
 * layer.
 */
#include "hud/match_overlay.hpp"

#include <array>
#include <memory>
#include <utility>

#include "app/game.hpp"
#include "app/options.hpp"
#include "app/ui.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/button_group.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/gui/panel.hpp"
#include "engine/gui/style_box_flat.hpp"
#include "hud/classic_result.hpp"
#include "hud/options_popup.hpp"
#include "hud/select_item_popup.hpp"
#include "screens/settings_panel.hpp"

namespace {

using engine::Color;
using engine::Vec2;

constexpr Vec2 CANVAS{1280.0f, 800.0f};
// Centres the card on the canvas: (1280 - 560) / 2 = 360 and (800 - 490) / 2 = 155.
constexpr Vec2 CARD_AT{360.0f, 155.0f};
constexpr Vec2 CARD_SIZE{560.0f, 490.0f};
constexpr float CARD_RADIUS = 22.0f;
// At this scale an area of 800 by 500 window units fills the canvas of 1280 by 800.
constexpr float RESULT_SCALE = 1.6f;

constexpr std::array<const char*, 9> HELP_LINES{
    "← / → ou A / D        Mover o veículo",
    "↑ / ↓ ou W / S        Ângulo, 1° por toque",
    "ESPAÇO                  Segurar carrega a barra; soltar dispara",
    "Modo Drag (ESC)    Arrastar → no mapa: força; soltar dispara",
    "TAB  ou  1 / 2 / 3    Trocar o tiro (S1, S2, SS)",
    "F8  /  F                   Passar o turno  /  virar parado",
    "ESC  /  P                 Menu clássico (OK confirma, X cancela)",
    "F1–F6 ou clique       Item da barra (um por turno; SS fica travado)",
    "Arrastar a tela        Olhar o mapa (botão direito no Drag)",
};
constexpr const char* HELP_RULES =
    "Vento 2D e clima mudam a cada rodada (ícones no topo). Colunas\nalteram o tiro: Força, Fraqueza, Espelho, "
    "Tornado, Elétrico; Orvath\natinge o impacto. Zere a vida ou derrube o adversário para vencer.";
constexpr const char* SAVE_NOTICE = "Não foi possível salvar o progresso.";

}  // namespace

void MatchOverlay::attach(engine::Control& root, Options* options) {
  // The old layer goes with the old root panel, unrestored and unannounced.
  root_ = &root;
  // May be null: options, items and settings then do not open, while help and the result still
  // can.
  options_ = options;
  kind_.clear();
  layer_id_ = 0;
  options_popup_ = nullptr;
  items_popup_ = nullptr;
  settings_popup_ = nullptr;
}

engine::Control* MatchOverlay::layer() const {
  // The layer is looked up by id on each call instead of through a kept pointer. A node that is
  // not found, or is no Control, gives null, and is_open then reports false.
  return layer_id_ == 0 ? nullptr : dynamic_cast<engine::Control*>(engine::Node::from_instance_id(layer_id_));
}

OptionsPopupService* MatchOverlay::options_popup() { return kind_ == "options" ? options_popup_ : nullptr; }

void MatchOverlay::drop_layer() {
  // The restore comes before the layer is hidden and queued for freeing, while the panel is still
  // whole. Closing by any path therefore counts as cancelling unless the panel was committed
  // first.
  if (kind_ == "options" && options_popup_ != nullptr) options_popup_->restore();
  if (kind_ == "settings" && settings_popup_ != nullptr) settings_popup_->restore();
  // Hidden at once and freed after the frame, so a button of the layer may close it.
  if (engine::Control* open = layer()) {
    open->set_visible(false);
    open->set_mouse_filter(engine::MouseFilter::ignore);
    open->queue_free();
  }
  layer_id_ = 0;
}

engine::Control& MatchOverlay::open(std::string kind) {
  // Must precede the change of kind_, since drop_layer reads the old kind to find the panel to
  // restore. root_ is used unchecked below, so callers test it first.
  drop_layer();
  kind_ = std::move(kind);
  auto& made = root_->add_child<engine::Control>();
  made.name = "Overlay";
  made.set_position({0.0f, 0.0f});
  made.set_size(CANVAS);
  made.set_z_index(LAYER_DRAW_ORDER);
  made.set_mouse_filter(engine::MouseFilter::stop);
  layer_id_ = made.instance_id();
  options_popup_ = nullptr;
  settings_popup_ = nullptr;
  // Listeners run while the layer is still empty; the caller adds the content and sets its popup
  // pointer afterwards.
  if (on_opened) on_opened(kind_);
  return made;
}

void MatchOverlay::close() {
  drop_layer();
  kind_.clear();
  options_popup_ = nullptr;
  items_popup_ = nullptr;
  settings_popup_ = nullptr;
  // Called even when no layer was open. The state is already cleared by then, so a listener sees
  // an empty kind.
  if (on_closed) on_closed();
}

engine::Control& MatchOverlay::shade(engine::Control& layer, Game& host, float red, float green, float blue,
                                     float alpha) {
  engine::Panel& made = host.ui.panel(layer, {0.0f, 0.0f}, CANVAS, Color{red, green, blue, alpha}, 0.0f);
  made.name = "Shade";
  // The shade is only a tint; the layer beneath it is what stops the mouse.
  made.set_mouse_filter(engine::MouseFilter::ignore);
  return made;
}

engine::Panel& MatchOverlay::make(Game& host, std::string kind) {
  engine::Control& made = open(std::move(kind));
  // The shade is added before the card so that the card comes later among the layer's children.
  shade(made, host, 0.025f, 0.09f, 0.12f, 0.73f);
  engine::Panel& card = host.ui.panel(made, CARD_AT, CARD_SIZE, Ui::INK, CARD_RADIUS);
  // A steel rim keeps the dark card apart from the dark shade.
  card.add_theme_style_override("panel", host.ui.box(Ui::INK, CARD_RADIUS, Ui::STEEL, 2.0f));
  card.name = "Card";
  return card;
}

// ---- Help ----

void MatchOverlay::show_help(Game& host) {
  if (root_ == nullptr) return;
  engine::Panel& card = make(host, "help");
  Ui& ui = host.ui;
  ui.label(card, "Como jogar", {32.0f, 25.0f}, {490.0f, 50.0f}, 32, Ui::CREAM, true).name = "Title";
  for (size_t i = 0; i < HELP_LINES.size(); ++i) {
    // Rows are 28 units apart: the ninth starts at 86 + 28 * 8 = 310 and ends at 338, just above
    // the rules at 344. A tenth row would run into them.
    ui.label(card, HELP_LINES[i], {32.0f, 86.0f + 28.0f * static_cast<float>(i)}, {500.0f, 28.0f}, 16, Ui::CREAM)
        .name = "KeyLine";
  }
  ui.label(card, HELP_RULES, {32.0f, 344.0f}, {500.0f, 70.0f}, 14, Ui::MUTED).name = "Rules";
  ui.button(card, "ENTENDI", {32.0f, 424.0f}, {496.0f, 42.0f}, [&host] { host.close_overlay(); }, true).name = "Done";
}

// ---- Battle options ----

void MatchOverlay::show_options(Game& host) {
  if (root_ == nullptr || options_ == nullptr) return;
  // A repeated call keeps the popup already open; reopening it would restore its snapshot and
  // discard the player's changes. show_pause passes through the same checks.
  if (host.screen != "match" || host.model.phase == Match::PHASE_FINISHED || kind_ == "options") return;
  engine::Control& made = open("options");
  auto& popup = made.add_child<OptionsPopup>(*options_);
  popup.on_changed = [&host] { host.apply_options(); };
  popup.on_accepted = [&host] { host.accept_options(); };
  popup.on_cancelled = [&host] { host.cancel_options(); };
  popup.on_quit_requested = [&host] { host.quit_battle_options(); };
  options_popup_ = &popup;
}

// ---- Item picker ----

void MatchOverlay::show_items(Game& host) {
  // options_ and item_art are both dereferenced for the popup below, hence the null checks.
  if (root_ == nullptr || options_ == nullptr || host.screen != "menu" || host.item_art == nullptr) return;
  engine::Control& made = open("items");
  shade(made, host, 0.025f, 0.09f, 0.12f, 0.55f);
  auto& popup = made.add_child<SelectItemPopup>(*options_, *host.item_art);
  popup.on_accepted = [&host] { host.accept_items(); };
  items_popup_ = &popup;
}

// ---- Result ----

void MatchOverlay::show_result(Game& host) {
  // There is no check of the open kind, so the result replaces whatever layer is up, restoring an
  // open options panel on the way.
  if (root_ == nullptr || host.screen != "match" || host.model.phase != Match::PHASE_FINISHED) return;
  engine::Control& made = open("result");
  const ClassicResult::Teams teams =
      ClassicResult::training_teams(host.model, *host.profile, host.reward, host.gold_reward);
  auto& window = made.add_child<ClassicResult>(teams, ClassicResult::winner_team(host.model),
                                               [&host] { host.show_menu(); }, ClassicResult::CATALOG,
                                               host.ui.font());
  window.set_placement({0.0f, 0.0f}, 0.0f, {RESULT_SCALE, RESULT_SCALE});
  // Reads the outcome of the latest save at the moment the window opens; a save that fails later
  // does not add the notice.
  if (!host.profile->last_save_ok()) window.notice = SAVE_NOTICE;
}

// ---- Lobby settings ----

void MatchOverlay::show_settings(Game& host) {
  if (root_ == nullptr || options_ == nullptr || host.screen != "lobby" || kind_ == "settings") return;
  engine::Control& made = open("settings");
  shade(made, host, 0.02f, 0.05f, 0.1f, 0.62f);
  // The draft starts from the game's current values, so accepting without touching a choice writes
  // the same ones back. The difficulty and weather callbacks below change only this draft; the
  // game receives them in accept_settings.
  settings_draft_ = {host.cpu_difficulty, host.weather_mode};
  const bool android = host.android_enabled();
  auto& panel = made.add_child<SettingsPanel>(
      host.ui, *options_, host.profile->nickname(), [this, &host] { accept_settings(host); }, [this] { close(); },
      [this](int index) { settings_draft_.difficulty = index; },
      [this](std::string_view mode) { settings_draft_.weather = std::string(mode); }, android);
  panel.on_changed = [&host] { host.apply_options(); };
  panel.on_cancelled = [this] { close(); };
  panel.begin_edit();
  for (size_t i = 0; i < panel.difficulty_buttons().size(); ++i) {
    // Marks the current choice without a signal, so the draft callbacks are not triggered while
    // the panel is being set up.
    panel.difficulty_buttons()[i]->set_pressed_no_signal(static_cast<int64_t>(i) == host.cpu_difficulty);
  }
  // "all" selects button 1 and any other mode button 0. The draft still holds the game's own mode
  // string until a weather button is pressed.
  const size_t weather = host.weather_mode == "all" ? 1 : 0;
  for (size_t i = 0; i < panel.weather_buttons().size(); ++i) {
    panel.weather_buttons()[i]->set_pressed_no_signal(i == weather);
  }
  panel.set_visible(true);
  settings_popup_ = &panel;
  engine::LineEdit& nickname = panel.nickname_input();
  // On Android the field is not focused at opening; its text is selected once it gains focus.
  // Elsewhere it takes the focus at once.
  if (android) {
    nickname.set_select_all_on_focus(true);
  } else {
    nickname.grab_focus();
  }
}

void MatchOverlay::accept_settings(Game& host) {
  if (kind_ != "settings" || settings_popup_ == nullptr) return;
  // Saving comes first: on failure the panel stays open with its error, and the game's difficulty
  // and weather remain as they were, so the player can try again.
  if (!host.save_front_settings(settings_popup_->nickname_input().text())) {
    settings_popup_->show_save_error();
    return;
  }
  host.cpu_difficulty = settings_draft_.difficulty;
  host.set_weather(settings_draft_.weather);
  // Has to come before close, which calls restore on the settings panel through drop_layer.
  settings_popup_->commit();
  close();
}
