/*
 * Builds each overlay as a full-canvas backdrop with a centred card on it and keeps at most one
 * open. A show method checks that its card may open, open_card replaces what was there, a build
 * method fills the card, and announce tells the listener last. Volume and language edits go
 * straight into the shared Options; a snapshot taken at opening lets close put them back, unless
 * commit dropped it first. The layer is held by instance id, and an empty kind_ means nothing is
 * open. attach has to run before a card can open.
 */
#include "hud/plain_match_overlay.hpp"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "app/game.hpp"
#include "app/options.hpp"
#include "app/ui.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/gui/panel.hpp"
#include "engine/gui/slider.hpp"
#include "engine/gui/style_box_flat.hpp"
#include "engine/gui/style_box_texture.hpp"

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color BACKDROP{0.02f, 0.05f, 0.1f, 0.62f};
constexpr Color CARD = Color::hex(0x0f2238);
constexpr Color FIELD = Color::hex(0x08131f);
constexpr Color WARNING = Color::hex(0xff9b85);
constexpr Vec2 CANVAS{1280.0f, 800.0f};
constexpr float MARGIN = 32.0f;
constexpr Vec2 HELP_SIZE{760.0f, 550.0f};
constexpr Vec2 OPTIONS_SIZE{600.0f, 300.0f};
constexpr Vec2 RESULT_SIZE{560.0f, 400.0f};
constexpr Vec2 SETTINGS_SIZE{600.0f, 430.0f};
constexpr size_t NICKNAME_LENGTH = 20;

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
constexpr const char* HELP_NOTE =
    "Vento 2D e clima mudam a cada rodada (ícones no topo). Colunas\nalteram o tiro: Força, Fraqueza, Espelho, "
    "Tornado, Elétrico; Orvath\natinge o impacto. Zere a vida ou derrube o adversário para vencer.";

// A help line is a key column and a description, parted by the first run of three or more blanks.
std::pair<std::string, std::string> columns(const std::string& line) {
  // Double blanks stay inside the key column: "TAB  ou  1 / 2 / 3    Trocar o tiro" is cut after
  // the 3, not after TAB.
  const size_t gap = line.find("   ");
  // A translated line that lost its three blanks shows whole in the key column, with an empty
  // description.
  if (gap == std::string::npos) return {line, ""};
  const size_t rest = line.find_first_not_of(' ', gap);
  return {line.substr(0, gap), rest == std::string::npos ? "" : line.substr(rest)};
}

std::string plus(int64_t value) {
  // Room for the plus sign, a 64-bit value of up to 20 characters and the closing zero.
  char shown[32];
  std::snprintf(shown, sizeof shown, "+%lld", static_cast<long long>(value));
  return shown;
}

engine::Label& text(engine::Node& parent, Ui& ui, std::string shown, Vec2 at, Vec2 size, int font_size, Color color,
                    bool strong = false) {
  engine::Label& label = ui.label(parent, std::move(shown), at, size, font_size, color, strong);
  // Callers pass text that is already translated or must stay as it is, so the label may not look
  // it up again.
  label.set_auto_translate(false);
  return label;
}

// The chosen language shows the kit's amber face.
void mark_choice(Ui& ui, engine::Button& button, bool chosen) {
  const Color face = chosen ? Ui::AMBER : Ui::BUTTON_FACE;
  const Color ink = chosen ? Ui::INK : Ui::CREAM;
  button.add_theme_style_override("normal", ui.metal_box(face, chosen ? Ui::AMBER : Ui::STEEL));
  button.add_theme_style_override("hover", ui.metal_box(Ui::lightened(face, 0.16f), Ui::AMBER));
  button.add_theme_color_override("font_color", ink);
  button.add_theme_color_override("font_hover_color", ink);
  // The state is also kept as data on the button, so it can be read without comparing faces.
  button.set_meta("chosen", engine::Value(chosen));
}

// Takes the width of the whole card and keeps a margin on both sides: a card 600 wide leaves the
// title 536.
engine::Label& title(engine::Node& card, Ui& ui, const I18n& i18n, std::string_view message, float width) {
  engine::Label& label = text(card, ui, i18n.text(message), {MARGIN, 22.0f}, {width - 2.0f * MARGIN, 36.0f}, 26,
                              Ui::AMBER, true);
  return label;
}

}  // namespace

void PlainMatchOverlay::attach(engine::Control& root, Options* options) {
  // The old layer goes with the old root panel.
  root_ = &root;
  options_ = options;
  layer_id_ = 0;
  kind_.clear();
  // Forgotten, not restored: attaching neither rolls back edits nor sends the closed notice.
  snapshot_.reset();
  nickname_field_ = nullptr;
  settings_error_ = nullptr;
}

// Id 0 stands for no layer and is not looked up; a node that is no Control also gives null.
engine::Control* PlainMatchOverlay::layer() const {
  return layer_id_ == 0 ? nullptr : dynamic_cast<engine::Control*>(engine::Node::from_instance_id(layer_id_));
}

// The popup is this same object seen through its private base, so callers can reach commit only
// while the battle options are open. The settings card commits through accept_settings instead.
OptionsPopupService* PlainMatchOverlay::options_popup() { return kind_ == "options" ? this : nullptr; }

void PlainMatchOverlay::drop_layer() {
  // Hidden at once and freed after the frame, so a button of the layer may close it.
  if (engine::Control* open = layer()) {
    open->set_visible(false);
    open->queue_free();
  }
  // Cleared now although the node lives until its queued free, so is_open, layer and
  // accept_settings no longer see the closing card.
  layer_id_ = 0;
  kind_.clear();
  nickname_field_ = nullptr;
  settings_error_ = nullptr;
}

void PlainMatchOverlay::close() {
  // A second close does nothing, so the closed notice goes out once for each close.
  if (!is_open()) return;
  // A snapshot still held means that nothing was committed. A music volume opened at 70 and
  // dragged to 20 goes back to 70 here, and the host applies it again.
  if (snapshot_ && options_ != nullptr) {
    options_->language = snapshot_->language;
    options_->sfx = snapshot_->sfx;
    options_->bgm = snapshot_->bgm;
    if (host_ != nullptr) host_->apply_options();
  }
  snapshot_.reset();
  drop_layer();
  // Sent last, when kind_ is already empty, so a listener finds the overlay closed.
  if (on_closed) on_closed();
}

engine::Control& PlainMatchOverlay::open_card(Game& host, std::string kind, Vec2 size) {
  drop_layer();
  // The help and result cards take no snapshot. One left over from an options card would make
  // their close write old values back.
  snapshot_.reset();
  host_ = &host;
  engine::Panel& backdrop = host.ui.panel(*root_, {0.0f, 0.0f}, CANVAS, BACKDROP, 0.0f);
  backdrop.name = "Overlay";
  backdrop.set_z_index(LAYER_DRAW_ORDER);
  backdrop.set_mouse_filter(engine::MouseFilter::stop);
  layer_id_ = backdrop.instance_id();
  kind_ = std::move(kind);
  // Centred on the canvas: the help card of 760 by 550 lands at 260, 125. The build methods place
  // their widgets relative to this card.
  engine::Panel& card = host.ui.panel(backdrop, (CANVAS - size) * 0.5f, size, CARD);
  card.name = "Card";
  card.add_theme_style_override("panel", host.ui.box(CARD, 14.0f, Ui::STEEL, 2.0f));
  return card;
}

// Called once the card is filled, so a listener finds its widgets in place and kind_ set.
void PlainMatchOverlay::announce() {
  if (on_opened) on_opened(kind_);
}

// Holds copies, so the sliders and language buttons can write into the live options while the
// opening values stay intact.
void PlainMatchOverlay::take_snapshot() {
  if (options_ != nullptr) snapshot_ = Snapshot{options_->language, options_->sfx, options_->bgm};
}

// ---- Help ----

void PlainMatchOverlay::show_help(Game& host) {
  // Asking for the card that is already open neither rebuilds it nor sends a second opened notice.
  if (root_ == nullptr || kind_ == "help") return;
  build_help(host, open_card(host, "help", HELP_SIZE));
  announce();
}

void PlainMatchOverlay::build_help(Game& host, engine::Control& card) {
  Ui& ui = host.ui;
  title(card, ui, host.i18n, "Como jogar", HELP_SIZE.x);
  float y = 78.0f;
  for (const char* line : HELP_LINES) {
    const auto [keys, meaning] = columns(host.i18n.text(line));
    text(card, ui, keys, {MARGIN, y}, {230.0f, 28.0f}, 16, Ui::TEAL, true);
    text(card, ui, meaning, {MARGIN + 240.0f, y}, {HELP_SIZE.x - 2.0f * MARGIN - 240.0f, 28.0f}, 16, Ui::CREAM);
    y += 31.0f;
  }
  // Nine rows of 31 from 78 end at 357, so the note runs from 367 to 445 and clears the button at
  // 478. Another help line would take 31 of the 33 left between them.
  engine::Label& note = text(card, ui, host.i18n.text(HELP_NOTE), {MARGIN, y + 10.0f},
                             {HELP_SIZE.x - 2.0f * MARGIN, 78.0f}, 15, Ui::MUTED);
  note.set_autowrap(true);
  // The closure holds the host by reference, so the host has to outlive the card.
  engine::Button& done = ui.button(card, "ENTENDI", {(HELP_SIZE.x - 200.0f) / 2.0f, HELP_SIZE.y - 72.0f},
                                   {200.0f, 46.0f}, [&host] { host.close_overlay(); }, true);
  done.name = "Done";
}

// ---- Battle options ----

void PlainMatchOverlay::show_options(Game& host) {
  // The match screen is split by phase: this card needs a match still running, show_result a
  // finished one.
  if (root_ == nullptr || host.screen != "match" || host.model.phase == Match::PHASE_FINISHED) return;
  if (kind_ == "options") return;
  engine::Control& card = open_card(host, "options", OPTIONS_SIZE);
  // Must follow open_card, which clears the snapshot, and come before the sliders exist, so that
  // it holds the values from before the first edit.
  take_snapshot();
  build_options(host, card);
  announce();
}

void PlainMatchOverlay::build_options(Game& host, engine::Control& card) {
  Ui& ui = host.ui;
  title(card, ui, host.i18n, "Configurações", OPTIONS_SIZE.x);
  volume_rows(host, card, 86.0f);
  struct Action {
    const char* caption;
    void (Game::*run)();
    bool primary;
    const char* name;
  };
  const Action actions[] = {{"Retomar", &Game::accept_options, true, "Resume"},
                            {"Cancelar", &Game::cancel_options, false, "Cancel"},
                            {"Voltar à sala", &Game::quit_battle_options, false, "Quit"}};
  // Three buttons and two gaps of 16 fill the card between its margins: (600 - 64 - 32) / 3 = 168
  // each.
  const float width = (OPTIONS_SIZE.x - 2.0f * MARGIN - 2.0f * 16.0f) / 3.0f;
  float x = MARGIN;
  for (const Action& a : actions) {
    // The closure outlives the actions array, so it takes the host pointer and the member pointer
    // by value.
    Game* target = &host;
    auto run = a.run;
    engine::Button& button = ui.button(card, a.caption, {x, OPTIONS_SIZE.y - 82.0f}, {width, 50.0f},
                                       [target, run] { (target->*run)(); }, a.primary);
    button.name = a.name;
    x += width + 16.0f;
  }
}

// Serves both the battle options and the settings card. The widths come from OPTIONS_SIZE, so the
// two cards must stay equally wide.
void PlainMatchOverlay::volume_rows(Game& host, engine::Control& card, float top) {
  Ui& ui = host.ui;
  struct Row {
    const char* caption;
    int64_t Options::*field;
    const char* name;
  };
  // The member pointer lets one loop read the starting value and write the edits for both volumes.
  const Row rows[] = {{"Música", &Options::bgm, "MusicSlider"}, {"Efeitos sonoros", &Options::sfx, "EffectsSlider"}};
  float y = top;
  for (const Row& row : rows) {
    text(card, ui, host.i18n.text(row.caption), {MARGIN, y}, {190.0f, 30.0f}, 18, Ui::CREAM, true);
    engine::Label& value = text(card, ui, std::to_string(options_->*row.field), {OPTIONS_SIZE.x - MARGIN - 56.0f, y},
                                {56.0f, 30.0f}, 18, Ui::TEAL, true);
    value.set_horizontal_alignment(engine::HAlign::right);
    Options* options = options_;
    auto field = row.field;
    // The label and the slider are children of the same card, so the slider's closure may keep the
    // label by pointer.
    engine::Label* shown = &value;
    Game* target = &host;
    // Runs from 232 to 498, short of the number that starts at 512.
    engine::Slider& slider = ui.slider(card, {MARGIN + 200.0f, y + 7.0f}, {OPTIONS_SIZE.x - 2.0f * MARGIN - 270.0f, 18.0f},
                                       0.0, 100.0, static_cast<double>(options_->*row.field),
                                       [options, field, shown, target](double v) {
                                         // The fraction is cut, so 69.9 is stored as 69. The label
                                         // then shows the stored value, not the slider's.
                                         options->*field = static_cast<int64_t>(v);
                                         shown->set_text(std::to_string(options->*field));
                                         target->apply_options();
                                       });
    slider.name = row.name;
    y += 52.0f;
  }
}

// ---- Result ----

void PlainMatchOverlay::show_result(Game& host) {
  if (root_ == nullptr || host.screen != "match" || host.model.phase != Match::PHASE_FINISHED) return;
  if (kind_ == "result") return;
  build_result(host, open_card(host, "result", RESULT_SIZE));
  announce();
}

void PlainMatchOverlay::build_result(Game& host, engine::Control& card) {
  Ui& ui = host.ui;
  const int64_t winner = host.model.winner;
  // A winner value that is neither side shows a dash, in the same cream as a win of the CPU.
  const std::string name = winner == Match::PLAYER ? host.i18n.text("Você")
                           : winner == Match::CPU  ? host.i18n.text("Autômato")
                                                   : std::string("—");
  engine::Label& shown = text(card, ui, name, {MARGIN, 34.0f}, {RESULT_SIZE.x - 2.0f * MARGIN, 60.0f}, 44,
                              winner == Match::PLAYER ? Ui::AMBER : Ui::CREAM, true);
  shown.name = "Winner";
  shown.set_horizontal_alignment(engine::HAlign::center);
  struct Stat {
    const char* caption;
    int64_t value;
    float x;
  };
  // Two boxes of 150 at 100 and 310 leave 100 free on either side of the card and 60 between them.
  const Stat stats[] = {{"XP", host.reward, 100.0f}, {"GOLD", host.gold_reward, 310.0f}};
  for (const Stat& s : stats) {
    engine::Panel& box = ui.panel(card, {s.x, 124.0f}, {150.0f, 96.0f}, FIELD, 10.0f);
    text(box, ui, s.caption, {0.0f, 12.0f}, {150.0f, 22.0f}, 15, Ui::MUTED, true).set_horizontal_alignment(engine::HAlign::center);
    engine::Label& value = text(box, ui, plus(s.value), {0.0f, 38.0f}, {150.0f, 44.0f}, 32, Ui::CREAM, true);
    value.set_horizontal_alignment(engine::HAlign::center);
    // The caption doubles as the node name, so the value labels can be found as XP and GOLD.
    value.name = s.caption;
  }
  // The notice appears only after a failed save. It fits between the boxes, which end at 220, and
  // the button at 316.
  if (!host.profile->last_save_ok()) {
    engine::Label& notice = text(card, ui, host.i18n.text("Não foi possível salvar o progresso."), {MARGIN, 240.0f},
                                 {RESULT_SIZE.x - 2.0f * MARGIN, 28.0f}, 17, WARNING, true);
    notice.name = "SaveNotice";
    notice.set_horizontal_alignment(engine::HAlign::center);
  }
  engine::Button& ok = ui.button(card, "OK", {(RESULT_SIZE.x - 180.0f) / 2.0f, RESULT_SIZE.y - 84.0f}, {180.0f, 50.0f},
                                 [&host] { host.show_menu(); }, true);
  ok.set_auto_translate(false);
  ok.name = "Ok";
}

// ---- Lobby settings ----

void PlainMatchOverlay::show_settings(Game& host) {
  if (root_ == nullptr || host.screen != "lobby" || kind_ == "settings") return;
  engine::Control& card = open_card(host, "settings", SETTINGS_SIZE);
  take_snapshot();
  build_settings(host, card);
  announce();
}

void PlainMatchOverlay::build_settings(Game& host, engine::Control& card) {
  Ui& ui = host.ui;
  title(card, ui, host.i18n, "Configurações", SETTINGS_SIZE.x);
  text(card, ui, host.i18n.text("Apelido"), {MARGIN, 86.0f}, {190.0f, 30.0f}, 18, Ui::CREAM, true);
  // The nickname is not part of Options: edits stay in this field until they are saved, so
  // cancelling has nothing to restore for it.
  auto& field = card.add_child<engine::LineEdit>();
  field.name = "Nickname";
  field.set_rect({{MARGIN + 200.0f, 80.0f}, {SETTINGS_SIZE.x - 2.0f * MARGIN - 200.0f, 40.0f}});
  field.set_placeholder("Seu apelido");
  field.set_max_length(NICKNAME_LENGTH);
  field.set_text(host.profile->nickname());
  field.add_theme_style_override("normal", ui.box(FIELD, 6.0f, Ui::STEEL, 1.0f));
  field.add_theme_font_override("font", ui.font());
  field.add_theme_font_size_override("font_size", 17);
  // Kept for accept_settings, which reads the text at saving time. drop_layer clears the pointer
  // along with the card.
  nickname_field_ = &field;
  language_row(host, card, 140.0f);
  volume_rows(host, card, 196.0f);
  // Empty until a save fails. The two volume rows take 52 each from 196, which puts this line
  // right below them at 300.
  engine::Label& error = text(card, ui, "", {MARGIN, 300.0f}, {SETTINGS_SIZE.x - 2.0f * MARGIN, 26.0f}, 16, WARNING, true);
  error.name = "SaveError";
  settings_error_ = &error;
  const float width = (SETTINGS_SIZE.x - 2.0f * MARGIN - 16.0f) / 2.0f;
  engine::Button& save = ui.button(card, "Salvar alterações", {MARGIN, SETTINGS_SIZE.y - 82.0f}, {width, 50.0f},
                                   [this, &host] { accept_settings(host); }, true);
  save.name = "Save";
  // Closes without a commit, so the snapshot brings the old language and volumes back.
  engine::Button& cancel = ui.button(card, "Cancelar", {MARGIN + width + 16.0f, SETTINGS_SIZE.y - 82.0f},
                                     {width, 50.0f}, [this] { close(); });
  cancel.name = "Cancel";
}

void PlainMatchOverlay::language_row(Game& host, engine::Control& card, float top) {
  Ui& ui = host.ui;
  text(card, ui, host.i18n.text("Idioma"), {MARGIN, top + 6.0f}, {190.0f, 30.0f}, 18, Ui::CREAM, true);
  struct Choice {
    const char* caption;
    const char* locale;
  };
  const Choice choices[] = {{"English", "en"}, {"Português", "pt_BR"}};
  std::array<engine::Button*, 2> buttons{};
  const float width = (SETTINGS_SIZE.x - 2.0f * MARGIN - 200.0f - 12.0f) / 2.0f;
  for (size_t i = 0; i < 2; ++i) {
    engine::Button& b = ui.button(card, choices[i].caption, {MARGIN + 200.0f + static_cast<float>(i) * (width + 12.0f), top},
                                  {width, 40.0f}, nullptr);
    b.set_auto_translate(false);
    // A language other than these two leaves both buttons unlit.
    mark_choice(ui, b, options_->language == choices[i].locale);
    b.name = choices[i].locale;
    buttons[i] = &b;
  }
  // The handlers are set in a second pass because each one needs the pointers to both buttons.
  for (size_t i = 0; i < 2; ++i) {
    Options* options = options_;
    const std::string locale = choices[i].locale;
    Game* target = &host;
    // The array of pointers is copied into the closure, since the local one is gone when a button
    // is pressed. 1 - i names the other button, which works for exactly two choices.
    buttons[i]->on_pressed = [options, locale, buttons, target, i] {
      options->language = locale;
      mark_choice(target->ui, *buttons[i], true);
      mark_choice(target->ui, *buttons[1 - i], false);
      target->apply_options();
    };
  }
}

void PlainMatchOverlay::accept_settings(Game& host) {
  if (nickname_field_ == nullptr) return;
  // Saving comes first: when it fails the card stays open with its snapshot, so the player can try
  // again or still cancel.
  if (!host.save_front_settings(nickname_field_->text())) {
    if (settings_error_ != nullptr) {
      settings_error_->set_text(host.i18n.text("Não foi possível salvar as configurações. Tente novamente."));
    }
    return;
  }
  // Must come before close: it drops the snapshot, which close would otherwise use to put the old
  // language and volumes back over the saved ones.
  commit();
  close();
}
