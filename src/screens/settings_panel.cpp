/*
 * Edits the shared Options object directly, so a change takes effect as a preview before it is
 * saved. begin_edit takes a snapshot of the preferences, the controls then write into options_ and
 * call on_changed, and the edit ends with commit, which drops the snapshot, or restore, which
 * writes it back. Nickname, difficulty and weather are outside the snapshot: the last two are
 * reported through callbacks at once, and the nickname stays in its field. Saving itself is left
 * to the accept callback.
 */
#include "screens/settings_panel.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/i18n.hpp"
#include "app/options.hpp"
#include "app/ui.hpp"
#include "engine/core/files.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/check_box.hpp"
#include "engine/gui/dialog.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/gui/option_button.hpp"
#include "engine/gui/rich_text.hpp"
#include "engine/gui/scroll_container.hpp"
#include "engine/gui/slider.hpp"
#include "engine/gui/style_box_flat.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/platform/keys.hpp"

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color FIELD_FACE = Color::hex(0x1c354e);
constexpr Color TOGGLE_ON = Color::hex(0x276079);
// As high as the scroll area made in build_frame (448), so rows placed below that need a larger
// content height to be reachable.
constexpr Vec2 CONTENT_SIZE{928.0f, 448.0f};
constexpr Vec2 FIELD_LABEL_SIZE{220.0f, 26.0f};
constexpr Vec2 LICENSE_DIALOG{720.0f, 480.0f};
constexpr Vec2 LICENSE_TEXT{700.0f, 420.0f};
constexpr std::array<const char*, 3> DIFFICULTIES{"Leve", "Normal", "Precisa"};
constexpr std::array<const char*, 2> WEATHER_CAPTIONS{"Original do mapa", "Todos os efeitos"};
// Runs parallel to WEATHER_CAPTIONS: the same index gives a button its caption and the mode it
// reports.
constexpr std::array<std::string_view, 2> WEATHER_MODES{"original", "all"};

engine::Label& field_label(Ui& ui, engine::Node& parent, std::string text, Vec2 at) {
  return ui.label(parent, std::move(text), at, FIELD_LABEL_SIZE, 16);
}

engine::Label& wrapped(Ui& ui, engine::Node& parent, std::string text, Vec2 at, Vec2 size, int font_size,
                       Color color) {
  engine::Label& label = ui.label(parent, std::move(text), at, size, font_size, color);
  label.set_autowrap(true);
  return label;
}

// An unknown language selects the first entry, so the list always has a valid selection.
int locale_index(std::string_view language) {
  const auto it = std::find(I18n::LOCALES.begin(), I18n::LOCALES.end(), language);
  return it == I18n::LOCALES.end() ? 0 : static_cast<int>(it - I18n::LOCALES.begin());
}

}  // namespace

// build_frame comes first because it creates scroll_, the parent of the content, and
// refresh_value_labels comes after the slider rows whose labels it fills. The panel starts hidden.
// ui and options are held by reference and must outlive it.
SettingsPanel::SettingsPanel(Ui& ui, Options& options, std::string nickname, std::function<void()> accept,
                             std::function<void()> cancel, std::function<void(int)> difficulty,
                             std::function<void(std::string_view)> weather, bool android)
    : ui_(ui),
      options_(options),
      accept_(std::move(accept)),
      cancel_(std::move(cancel)),
      difficulty_(std::move(difficulty)),
      weather_(std::move(weather)) {
  name = "FrontSettings";
  set_position(POSITION);
  set_size(SIZE);
  add_theme_style_override("panel", ui_.box(Ui::INK, 10.0f, Ui::STEEL, 2.0f));
  build_frame(android);
  auto& content = scroll_->add_child<engine::Control>();
  content.set_size(CONTENT_SIZE);
  content.set_mouse_filter(engine::MouseFilter::pass);
  build_training(content, std::move(nickname));
  build_preferences(content);
  refresh_value_labels();
  set_visible(false);
}

void SettingsPanel::build_frame(bool android) {
  ui_.label(*this, "Configurações", {32.0f, 20.0f}, {860.0f, 40.0f}, 28, Ui::CREAM, true);
  ui_.label(*this, "As mudanças de áudio e idioma têm prévia.", {32.0f, 62.0f}, {910.0f, 26.0f}, 16, Ui::MUTED);
  // accept_, cancel_, difficulty_ and weather_ are called without a check for an empty function,
  // so the creator has to supply all four. on_changed and on_cancelled may stay unset.
  engine::Button& close = ui_.button(*this, "×", {932.0f, 20.0f}, {36.0f, 36.0f}, [this] { cancel_(); });
  close.set_tooltip_text("Cancelar alterações (ESC)");
  close.set_focus_mode(engine::FocusMode::all);
  scroll_ = &add_child<engine::ScrollContainer>();
  scroll_->set_rect({{24.0f, 108.0f}, {952.0f, 448.0f}});
  scroll_->set_horizontal_enabled(false);
  scroll_->set_vertical_enabled(true);
  wrapped(ui_, *this, "Sniper, MIDI, qualidade 3D, Mouse Speed e skins extras indisponíveis.", {32.0f, 560.0f},
          {936.0f, 40.0f}, 14, Ui::MUTED);
  feedback_ = &wrapped(ui_, *this, "", {32.0f, 600.0f}, {542.0f, 60.0f}, 15, Ui::AMBER);
  cancel_button_ = &ui_.button(*this, "Cancelar", {592.0f, 620.0f}, {150.0f, 42.0f}, [this] { cancel_(); });
  cancel_button_->name = "SettingsCancel";
  accept_button_ = &ui_.button(*this, "Salvar alterações", {758.0f, 620.0f}, {210.0f, 42.0f}, [this] { accept_(); },
                               true);
  accept_button_->name = "SettingsAccept";
  // Lets both buttons take keyboard focus as well as mouse focus, like the fields and toggles
  // above them.
  for (engine::Button* b : {cancel_button_, accept_button_}) b->set_focus_mode(engine::FocusMode::all);
  if (android) {
    licenses_button_ = &ui_.button(*this, "Licenças", {300.0f, 620.0f}, {180.0f, 48.0f}, [this] { show_licenses(); });
  }
}

void SettingsPanel::build_training(engine::Control& content, std::string nickname) {
  ui_.label(content, "Treino", {8.0f, 0.0f}, {400.0f, 28.0f}, 19, Ui::AMBER, true);
  field_label(ui_, content, "Apelido", {8.0f, 44.0f});
  nickname_input_ = &content.add_child<engine::LineEdit>();
  nickname_input_->set_rect({{8.0f, 72.0f}, {416.0f, 40.0f}});
  nickname_input_->set_max_length(NICKNAME_LENGTH);
  nickname_input_->set_text(nickname);
  nickname_input_->set_placeholder("Seu apelido");
  // Enter in the nickname field does the same as the save button.
  nickname_input_->on_text_submitted = [this](const std::string&) { accept_(); };
  field_style(*nickname_input_);
  field_label(ui_, content, "Dificuldade da CPU", {8.0f, 140.0f});
  for (int i = 0; i < 3; ++i) {
    // The buttons start at 8, 148 and 288 and are 134 wide, which leaves 6 px between them.
    difficulty_buttons_[static_cast<size_t>(i)] =
        &toggle(content, DIFFICULTIES[static_cast<size_t>(i)], {8.0f + static_cast<float>(i) * 140.0f, 170.0f},
                {134.0f, 40.0f}, difficulty_group_, [this, i] { difficulty_(i); });
  }
  field_label(ui_, content, "Clima", {8.0f, 238.0f});
  for (size_t i = 0; i < 2; ++i) {
    const std::string_view mode = WEATHER_MODES[i];
    // The captured mode is a view of a string literal, so it stays valid for as long as the button
    // exists.
    weather_buttons_[i] = &toggle(content, WEATHER_CAPTIONS[i], {8.0f, 268.0f + static_cast<float>(i) * 48.0f},
                                  {416.0f, 40.0f}, weather_group_, [this, mode] { weather_(mode); });
  }
  wrapped(ui_, content, "Idioma dos textos. Imagens serão traduzidas futuramente.", {8.0f, 384.0f}, {416.0f, 52.0f},
          15, Ui::MUTED);
}

void SettingsPanel::build_preferences(engine::Control& content) {
  ui_.label(content, "Preferências", {488.0f, 0.0f}, {400.0f, 28.0f}, 19, Ui::AMBER, true);
  field_label(ui_, content, "Idioma", {488.0f, 44.0f});
  language_ = &content.add_child<engine::OptionButton>();
  language_->set_rect({{710.0f, 38.0f}, {194.0f, 40.0f}});
  // The order of the items must match I18n::LOCALES, because the selected index is used directly
  // to pick the locale.
  language_->add_item("English");
  language_->add_item("Português (Brasil)");
  language_->on_item_selected = [this](int index) {
    // The clamp matches the two items and keeps an index such as -1 for no selection from reaching
    // outside the array.
    options_.language = std::string(I18n::LOCALES[static_cast<size_t>(std::clamp(index, 0, 1))]);
    changed();
  };
  field_style(*language_);
  slider_row(content, "bgm", "Música", 98.0f);
  slider_row(content, "sfx", "Efeitos sonoros", 158.0f);
  field_label(ui_, content, "Modo de mira", {488.0f, 222.0f});
  aiming_ = &content.add_child<engine::OptionButton>();
  aiming_->set_rect({{710.0f, 216.0f}, {194.0f, 40.0f}});
  aiming_->add_item("Drag");
  aiming_->add_item("Slice");
  aiming_->on_item_selected = [this](int index) {
    // The option stores the list position: 0 for Drag, 1 for Slice. Reordering the items would
    // change the meaning of saved values.
    options_.aiming = index;
    changed();
  };
  field_style(*aiming_);
  slider_row(content, "scroll", "Velocidade da câmera", 282.0f);
  background_ = &content.add_child<engine::CheckBox>("Exibir fundo");
  background_->set_rect({{488.0f, 352.0f}, {416.0f, 40.0f}});
  background_->add_theme_constant_override("h_separation", 10);
  background_->on_toggled = [this](bool on) {
    options_.background = on;
    changed();
  };
  field_style(*background_);
}

void SettingsPanel::slider_row(engine::Control& content, std::string_view field, std::string title, float y) {
  // Owned copy of the name, since the handler and the two maps keep it after the caller's view may
  // have ended.
  const std::string key(field);
  field_label(ui_, content, std::move(title), {488.0f, y});
  engine::Label& value = ui_.label(content, "", {842.0f, y}, {62.0f, 26.0f}, 16, Ui::AMBER, true);
  value.set_horizontal_alignment(engine::HAlign::right);
  value.set_auto_translate(false);
  value_labels_[key] = &value;
  engine::Slider& s = ui_.slider(content, {488.0f, y + 30.0f}, {416.0f, 22.0f}, 0.0, 100.0,
                                 static_cast<double>(level(field)), [this, key](double v) {
                                   // The slider works in doubles and the option in whole numbers,
                                   // so 49.6 is stored as 50. The lookup by name happens at each
                                   // change and writes straight into options_.
                                   level(key) = static_cast<int64_t>(std::llround(v));
                                   refresh_value_labels();
                                   // Comes after the option and its label are updated, so a
                                   // listener sees the new value.
                                   changed();
                                 });
  s.set_focus_mode(engine::FocusMode::all);
  s.add_theme_style_override("focus", ui_.box(engine::TRANSPARENT, 3.0f, Ui::AMBER, 2.0f));
  sliders_[key] = &s;
}

engine::Button& SettingsPanel::toggle(engine::Control& content, std::string text, Vec2 at, Vec2 size,
                                      engine::ButtonGroup& group, std::function<void()> action) {
  engine::Button& b = ui_.button(content, std::move(text), at, size, std::move(action));
  b.set_toggle_mode(true);
  // The group keeps the choice exclusive. Its address is stored in the button, so it has to be a
  // member that lives as long as the buttons do.
  b.set_button_group(&group);
  b.set_focus_mode(engine::FocusMode::all);
  const auto selected = ui_.box(TOGGLE_ON, 4.0f, Ui::TEAL, 2.0f);
  b.add_theme_style_override("pressed", selected);
  // The hovered state gets the same box, otherwise the selected toggle would lose its highlight
  // under the mouse.
  b.add_theme_style_override("hover_pressed", selected);
  return b;
}

void SettingsPanel::field_style(engine::Control& control) const {
  const auto normal = ui_.box(FIELD_FACE, 4.0f, Ui::STEEL, 1.0f);
  // One box for all four states means the field doesn't change under the mouse or when pressed;
  // the amber focus outline is what marks it.
  for (const char* face : {"normal", "hover", "pressed", "hover_pressed"}) control.add_theme_style_override(face, normal);
  control.add_theme_style_override("focus", ui_.box(engine::TRANSPARENT, 4.0f, Ui::AMBER, 2.0f));
  control.add_theme_font_override("font", ui_.font());
  control.add_theme_font_size_override("font_size", 17);
  for (const char* colour : {"font_color", "font_hover_color", "font_pressed_color"}) {
    control.add_theme_color_override(colour, Ui::CREAM);
  }
}

// Must run before the user can change anything, since the snapshot is what restore goes back to.
// It also clears an old save error and scrolls back to the top.
void SettingsPanel::begin_edit() {
  snapshot_ = Preferences{options_.language, options_.sfx,    options_.bgm,
                          options_.scroll,   options_.aiming, options_.background};
  feedback_->set_text("");
  show_controls();
  scroll_->set_v_scroll(0.0f);
}

void SettingsPanel::restore() {
  // Without a snapshot, before begin_edit or after commit, the options are left alone. The
  // snapshot is kept here, so a second restore gives the same values.
  if (snapshot_) {
    options_.language = snapshot_->language;
    options_.sfx = snapshot_->sfx;
    options_.bgm = snapshot_->bgm;
    options_.scroll = snapshot_->scroll;
    options_.aiming = snapshot_->aiming;
    options_.background = snapshot_->background;
    show_controls();
  }
  // Called even when nothing was restored, and after the options are back, so listeners that
  // applied a preview can apply the old values again.
  if (on_changed) on_changed();
}

// Accepts the edited values: a later restore no longer touches the options until begin_edit takes
// a new snapshot.
void SettingsPanel::commit() { snapshot_.reset(); }

void SettingsPanel::show_save_error() {
  feedback_->set_text("Não foi possível salvar as configurações. Tente novamente.");
}

// The controls show the options as they stand, without a single notice.
void SettingsPanel::show_controls() {
  language_->select(locale_index(options_.language));
  // A stored value outside 0 to 1 is clamped for display only; the option keeps it until the user
  // picks an item.
  aiming_->select(static_cast<int>(std::clamp<int64_t>(options_.aiming, 0, 1)));
  background_->set_pressed_no_signal(options_.background);
  // A setter that notified would run the slider's handler, which writes the option and calls
  // changed() while the controls are merely being filled.
  for (const auto& [field, s] : sliders_) s->set_value_no_signal(static_cast<double>(level(field)));
  refresh_value_labels();
}

void SettingsPanel::refresh_value_labels() {
  char text[32];
  for (const auto& [field, label] : value_labels_) {
    // The camera speed is shown as the factor that results from its level, with two decimals; the
    // two volumes are shown as their level in percent.
    if (field == "scroll") {
      std::snprintf(text, sizeof text, "%.2f×", options_.scroll_factor());
    } else {
      std::snprintf(text, sizeof text, "%d%%", static_cast<int>(level(field)));
    }
    label->set_text(text);
  }
}

void SettingsPanel::changed() {
  if (on_changed) on_changed();
}

// Returns a reference into options_, so the same lookup serves reading and writing. Any name other
// than "bgm" or "sfx" means the scroll speed.
int64_t& SettingsPanel::level(std::string_view field) {
  if (field == "bgm") return options_.bgm;
  if (field == "sfx") return options_.sfx;
  return options_.scroll;
}

// The field must be one of the names given to slider_row, "bgm", "sfx" or "scroll", because the
// result of the search is dereferenced without a check. The same holds for value_label.
engine::Slider& SettingsPanel::slider(std::string_view field) const { return *sliders_.find(field)->second; }

engine::Label& SettingsPanel::value_label(std::string_view field) const {
  return *value_labels_.find(field)->second;
}

void SettingsPanel::input(engine::InputEvent& event) {
  if (event.handled || event.type != engine::InputType::key || !event.pressed) return;
  // A hidden panel must let Escape through, as it still exists while other screens are in use.
  if (event.scancode != engine::scancode::ESCAPE || !is_visible_in_tree()) return;
  // An open drop-down list closes on Escape first.
  if (const engine::Gui* g = gui(); g != nullptr && g->has_popup()) return;
  // Marked as handled before the callback, so the same key press doesn't also close something
  // else. Escape goes through on_cancelled while the buttons call cancel_, so the owner has to
  // connect both.
  event.handled = true;
  if (on_cancelled) on_cancelled();
}

// Joins the files in the order the listing returns them, each as its name, a blank line, its text
// and another blank line. Files that can't be read are skipped; if nothing is left, a fallback
// sentence is returned.
std::string SettingsPanel::license_text(const std::filesystem::path& folder) {
  std::string text;
  for (const std::string& file : engine::files::list(folder)) {
    const std::optional<std::string> body = engine::files::read(folder / file);
    if (!body) continue;
    text += file + "\n\n" + *body + "\n\n";
  }
  return text.empty() ? std::string("Licenças indisponíveis neste pacote.") : text;
}

void SettingsPanel::show_licenses() {
  auto& dialog = add_child<engine::Dialog>();
  dialog.set_title("Licenças");
  dialog.set_text_minimum_size(LICENSE_TEXT);
  engine::RichText& view = dialog.text_view();
  // Licence texts may contain brackets or tags, which have to appear literally.
  view.set_markup_enabled(false);
  view.set_autowrap(true);
  // The result is compared with the fallback sentence below, so that literal must stay identical
  // to the one in license_text.
  const std::string text = license_text(engine::files::package_path("licenses"));
  // The licence texts are shown as they are; only the fallback line is a message.
  view.set_auto_translate(text == "Licenças indisponíveis neste pacote.");
  dialog.set_text(text);
  // Each opening creates a new dialog, so both ways of closing it must free it. The release is
  // queued because the handler being run belongs to the dialog itself.
  dialog.on_confirmed = [&dialog] { dialog.queue_free(); };
  dialog.on_canceled = [&dialog] { dialog.queue_free(); };
  dialog.popup_centered(LICENSE_DIALOG);
}
