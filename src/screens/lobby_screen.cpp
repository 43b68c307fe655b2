/*
 * Builds the offline lobby from child controls and keeps pointers to the few that change later.
 * build() stores the pilot's data and the actions first, because the section builders read them,
 * then mounts the stage and fills it section by section. After that, control comes back through
 * button handlers and the chat field: filters repaint their two buttons, submitted text goes
 * through submit_chat() to push_line(), and footer buttons call the supplied actions.
 * refresh_settings() updates the name, version and placeholder in place, without a rebuild.
 */
#include "screens/lobby_screen.hpp"

#include <algorithm>
#include <array>

#include "app/lobby_info.hpp"
#include "app/ui.hpp"
#include "engine/core/translation.hpp"
#include "engine/core/utf8_edit.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/gui/rich_text.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/gui/texture_rect.hpp"
#include "screens/classic_ranks.hpp"
#include "screens/classic_text_button.hpp"

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color GOLD_TEXT = Color::hex(0xffe08a);
constexpr Color CASH_TEXT = Color::hex(0xb6ffc8);
constexpr Color CHAT_TEXT = Color::hex(0xe7f6ff);
constexpr Color PLACEHOLDER = Color::hex(0x7f9aa8);
// Translated as one message with its colour tags included, so a translation has to carry the tags
// too.
constexpr const char* WELCOME = "[color=#b6ffc8]Treino offline — canal local.[/color]";
constexpr const char* NO_PAGES = "Não há lista de salas para folhear.";

// Compares ASCII characters only, so the bytes of a multibyte UTF-8 character never match and
// trimming cannot split one.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Returns a view into the caller's text, valid only as long as that text is.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

// Makes a single pass and does not rescan what it inserts, so a replacement may itself contain the
// replaced character.
std::string replaced_all(std::string_view text, char from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == from) {
      out += to;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string LobbyScreen::grouped(int64_t value) {
  const std::string digits = std::to_string(std::max<int64_t>(0, value));
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A dot goes in wherever the digits left are a multiple of three: 1234567 gets one before
    // index 1 and index 4, giving 1.234.567. The i > 0 test keeps 123 from becoming .123.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return out;
}

// Falls back to the message itself when there is no root, no gui or no translation, so it can be
// called before build().
std::string LobbyScreen::tr(std::string_view message) const {
  const engine::Gui* gui = root_ != nullptr ? root_->gui() : nullptr;
  if (gui == nullptr || gui->translation() == nullptr) return std::string(message);
  return gui->translation()->translate(message);
}

std::string LobbyScreen::version_text(std::string_view version) const {
  return tr("TREINO OFFLINE\n/   ") + std::string(version);
}

// Only the rank description is translated; the nickname is shown as typed.
std::string LobbyScreen::roster_tooltip() const {
  return nickname_ + " · " + tr(classic_ranks::description(engine::Value(rank_code_)));
}

void LobbyScreen::build(engine::Control& root, Ui& ui, const LobbyInfo& info, const LobbyActions& actions) {
  // Set before anything else because tr() finds the translation through the root, and the version
  // label below already needs it.
  root_ = &root;
  actions_ = actions;
  nickname_ = info.nickname;
  // The card and the roster both read this normalized code, so it must be set before they are
  // built.
  rank_code_ = classic_ranks::normalize(engine::Value(info.rank));
  room_filter_ = "all";
  lines_.clear();

  version_tag_ = &ui.label(root, version_text(info.version), {6, 8}, {96, 42}, 10, Ui::CREAM, true);
  // version_text() has already translated its fixed part and added the version, so the finished
  // string must not be looked up again.
  version_tag_->set_auto_translate(false);
  version_tag_->set_autowrap(true);
  version_tag_->add_theme_constant_override("outline_size", 3);
  version_tag_->add_theme_color_override("font_outline_color", Ui::INK);

  // Both art sources are needed by the builders below, and chrome_ again whenever a filter is
  // chosen, so they are kept as members.
  chrome_ = std::make_unique<ClassicChrome>();
  button_art_ = std::make_unique<ClassicRoomArt>();
  engine::Control& stage = chrome_->mount(root);
  stage_ = &stage;
  chrome_->place(stage, "lobby_back", {0, 0});
  chrome_->place(stage, "lobby_buddy_fill", {163, 551});
  chrome_->place(stage, "lobby_chat", {23, 287});
  chrome_->place(stage, "lobby_channel", {572, 287});
  build_card(stage, ui, info);
  build_filters(stage);
  build_channels(stage);
  build_chat(stage, ui);
  build_roster(stage, ui);
  build_actions(stage);
}

engine::Label& LobbyScreen::card_label(engine::Control& parent, Ui& ui, std::string text, Vec2 at, Vec2 size,
                                       int font_size, Color color, int outline) const {
  engine::Label& label = ui.label(parent, std::move(text), at, size, font_size, color, true);
  label.set_clip_text(true);
  label.set_ellipsis(true);
  label.set_mouse_filter(engine::MouseFilter::pass);
  label.add_theme_constant_override("outline_size", outline);
  label.add_theme_color_override("font_outline_color", Ui::INK);
  // The tooltip holds the full text in case the label cuts it off with an ellipsis. Callers that
  // want another tooltip set it after this returns.
  label.set_tooltip_text(label.text());
  return label;
}

void LobbyScreen::build_card(engine::Control& stage, Ui& ui, const LobbyInfo& info) {
  const engine::Value code(rank_code_);
  const std::string description = classic_ranks::description(code);
  auto& icon = stage.add_child<engine::TextureRect>(classic_ranks::icon(code));
  icon.name = "PilotRankIcon";
  icon.set_position({172, 9});
  icon.set_size({15, 25});
  icon.set_stretch_mode(engine::StretchMode::scale);
  icon.set_mouse_filter(engine::MouseFilter::pass);
  icon.set_tooltip_text(description);

  pilot_name_ = &card_label(stage, ui, nickname_, {191, 6}, {139, 16}, 12, Ui::CREAM, 1);
  pilot_name_->name = "PilotName";
  // A nickname is the player's own text, and one that matched a message would otherwise be shown
  // translated.
  pilot_name_->set_auto_translate(false);
  engine::Label& rank = card_label(stage, ui, "Rank " + classic_ranks::title(code), {333, 7}, {80, 14}, 10, Ui::CREAM, 1);
  rank.name = "PilotRank";
  rank.set_horizontal_alignment(engine::HAlign::right);
  rank.set_tooltip_text(description);
  card_label(stage, ui, grouped(info.xp) + " TZ", {191, 23}, {222, 13}, 10, GOLD_TEXT, 1).name = "PilotTZ";
  card_label(stage, ui, "Gold " + grouped(info.gold), {169, 38}, {119, 13}, 9, GOLD_TEXT, 1).name = "PilotGold";
  engine::Label& cash = card_label(stage, ui, "Cash " + grouped(info.cash), {291, 38}, {122, 13}, 9, CASH_TEXT, 1);
  cash.name = "PilotCash";
  cash.set_horizontal_alignment(engine::HAlign::right);
}

void LobbyScreen::build_filters(engine::Control& stage) {
  // Starts lit to agree with room_filter_, which build() has just set to "all".
  view_all_ = &chrome_->button(stage, "b_gamelist_viewall", {42, 246}, LIT);
  view_all_->set_tooltip_text("Mostra o canal local. Não há lista de salas.");
  view_all_->on_pressed = [this] { choose_filter("all"); };
  waiting_ = &chrome_->button(stage, "b_gamelist_wait", {131, 246}, 0);
  waiting_->set_tooltip_text("Não há salas em espera. O canal continua só com você.");
  waiting_->on_pressed = [this] { choose_filter("waiting"); };
  const struct {
    const char* key;
    Vec2 at;
    const char* tip;
  } locked[] = {
      {"b_gamelist_prev", {242, 246}, NO_PAGES},
      {"b_gamelist_next", {292, 246}, NO_PAGES},
      {"b_gamelist_friend", {371, 246}, "Amigos ficam de fora neste treino."},
      {"b_gamelist_directgo", {460, 246}, "Ir a uma sala de rede não está disponível."},
  };
  for (const auto& l : locked) lock(chrome_->button(stage, l.key, l.at, 0), l.tip);
}

void LobbyScreen::build_channels(engine::Control& stage) {
  for (int n = 1; n <= 8; ++n) {
    const std::string key = "b_gamechat_ch" + std::to_string(n);
    // Tabs sit 24 apart: channel 1 at x 292, channel 8 at 292 + 7 * 24 = 460.
    const Vec2 at{292.0f + static_cast<float>(n - 1) * 24.0f, 293.0f};
    engine::TextureButton& tab = chrome_->button(stage, key, at, n == 1 ? LIT : DISABLED);
    tab.name = "Channel" + std::to_string(n);
    if (n == 1) {
      // Channel 1 ignores the mouse instead of being locked, so it stays lit and cannot be
      // pressed.
      tab.set_mouse_filter(engine::MouseFilter::ignore);
    } else {
      lock(tab, "Só o canal 1 fica ativo no treino local.");
    }
  }
}

void LobbyScreen::build_chat(engine::Control& stage, Ui& ui) {
  auto& view = stage.add_child<engine::RichText>();
  view.name = "LocalChatHistory";
  // The history mixes the player's lines with a welcome line that is translated before it is
  // pushed, so the view itself must not translate.
  view.set_auto_translate(false);
  view.set_position({42, 324});
  view.set_size({477, 188});
  view.set_markup_enabled(true);
  view.set_autowrap(true);
  view.set_scroll_active(true);
  view.set_scroll_following(true);
  view.set_clip_contents(true);
  view.set_mouse_filter(engine::MouseFilter::stop);
  view.add_theme_font_override("normal_font", ui.font());
  view.add_theme_font_size_override("normal_font_size", 11);
  view.add_theme_color_override("default_color", CHAT_TEXT);
  // Set before the welcome line is pushed; with no view, push_line() would store the line without
  // showing it.
  chat_view_ = &view;
  push_line(tr(WELCOME));

  auto& field = stage.add_child<engine::LineEdit>();
  // Its own text is never translated; staying translatable keeps its placeholder in the locale.
  field.name = "LocalChatInput";
  field.set_position({42, 518});
  field.set_size({493, 16});
  field.set_placeholder("Mensagem local");
  field.set_max_length(MESSAGE_LIMIT);
  field.set_focus_mode(engine::FocusMode::click);
  field.add_theme_font_override("font", ui.font());
  field.add_theme_font_size_override("font_size", 10);
  field.add_theme_color_override("font_color", CHAT_TEXT);
  field.add_theme_color_override("caret_color", CHAT_TEXT);
  field.add_theme_color_override("font_placeholder_color", PLACEHOLDER);
  // The handler captures this, so it must not run after the screen is gone.
  field.on_text_submitted = [this](const std::string& text) { submit_chat(text); };
  chat_field_ = &field;
}

void LobbyScreen::build_roster(engine::Control& stage, Ui& ui) {
  const engine::Value code(rank_code_);
  auto& icon = stage.add_child<engine::TextureRect>(classic_ranks::icon(code, true));
  icon.name = "ChannelRankIcon";
  icon.set_position({589, 333});
  icon.set_size({25, 15});
  icon.set_stretch_mode(engine::StretchMode::scale);
  icon.set_mouse_filter(engine::MouseFilter::pass);
  icon.set_tooltip_text(classic_ranks::description(code));

  roster_name_ = &card_label(stage, ui, nickname_, {618, 331}, {128, 18}, 12, Ui::CREAM, 2);
  roster_name_->name = "ChannelPilotName";
  roster_name_->set_auto_translate(false);
  // Replaces the plain-name tooltip from card_label() with one that adds the rank.
  roster_name_->set_tooltip_text(roster_tooltip());
}

void LobbyScreen::build_actions(engine::Control& stage) {
  // Each live button calls its own copy of the action: leaving the lobby frees this screen.
  const auto live = [&](const char* key, Vec2 at, const char* name, const char* tip,
                        const std::function<void()>& action) -> engine::TextureButton& {
    engine::TextureButton& b = chrome_->button(stage, key, at, 0);
    b.name = name;
    b.set_tooltip_text(tip);
    b.on_pressed = [action] {
      // Calling an empty std::function throws, so an action that was not supplied makes the button
      // do nothing.
      if (action) action();
    };
    return b;
  };
  live("b_gamelist_exit", {40, 551}, "ExitLobby", "Encerra o jogo.", actions_.quit);
  ClassicTextButton& settings = ClassicTextButton::create(stage, "SETTINGS", {163, 551}, *chrome_, *button_art_);
  settings.name = "Settings";
  settings.set_tooltip_text("Apelido, treino, áudio, mira e idioma.");
  // Copies the action into the handler, as live() does, so the call does not reach back into
  // actions_.
  settings.on_pressed = [action = actions_.settings] {
    if (action) action();
  };
  engine::TextureButton& ranking = chrome_->button(stage, "b_gamelist_ranking", {286, 551}, 0);
  ranking.name = "Ranking";
  lock(ranking, "Ranking continua fora do treino offline.");
  live("b_gamelist_avatar", {409, 551}, "Avatar", "Abre a loja de avatares.", actions_.show_shop);
  create_ = &live("b_gamelist_create", {532, 551}, "Create", "Abre a sala de treino 1×1.", actions_.create);
  engine::TextureButton& join = chrome_->button(stage, "b_gamelist_join", {655, 551}, 0);
  join.name = "Join";
  lock(join, "Não há salas de rede. Create abre o treino 1×1.");
}

// Disables a control but leaves it visible, with a tooltip giving the reason and a plain arrow in
// place of its cursor.
void LobbyScreen::lock(engine::Control& node, std::string tip) {
  node.set_disabled(true);
  node.set_tooltip_text(std::move(tip));
  node.set_cursor_shape(engine::CursorShape::arrow);
}

void LobbyScreen::refresh_settings(std::string_view next_name, std::string_view version) {
  // Must come first: the labels and roster_tooltip() below read the new name from this member. The
  // rank code is left as build() set it.
  nickname_ = std::string(next_name);
  if (pilot_name_ != nullptr) {
    pilot_name_->set_text(nickname_);
    // The tooltip is a separate copy of the name and has to be renewed along with the text.
    pilot_name_->set_tooltip_text(nickname_);
  }
  if (roster_name_ != nullptr) {
    roster_name_->set_text(nickname_);
    roster_name_->set_tooltip_text(roster_tooltip());
  }
  // Composed again through tr(), so the label also follows a change of language; the roster
  // tooltip above does the same.
  if (version_tag_ != nullptr) version_tag_->set_text(version_text(version));
  // The field translates its placeholder itself; setting it again keeps the id current.
  if (chat_field_ != nullptr) chat_field_->set_placeholder("Mensagem local");
}

void LobbyScreen::submit_chat(std::string_view text) {
  // Trimming comes first, so line breaks at the ends vanish and only inner ones turn into spaces;
  // an inner "\r\n" becomes two.
  const std::string one_line = replaced_all(replaced_all(trimmed(text), '\n', " "), '\r', " ");
  // Repeats the field's limit for callers that pass text directly. The result is a separate
  // string, made before the field is cleared, so it survives even if text refers to the field's
  // own contents.
  const std::string line(engine::utf8::prefix(one_line, MESSAGE_LIMIT));
  // Cleared before the empty check, so submitting only blanks also empties the field.
  if (chat_field_ != nullptr) chat_field_->set_text("");
  if (line.empty()) return;
  // Escapes every "[" in both name and message so that neither can open a tag: "a[b]" becomes
  // "a[lb]b]". Doing this after the cut means the limit cannot split an "[lb]".
  push_line(replaced_all(nickname_ + ": " + line, '[', "[lb]"));
}

// Expects finished markup and escapes nothing, so player text has to be escaped by the caller.
// Beyond CHAT_LIMIT lines the oldest are dropped.
void LobbyScreen::push_line(std::string bbcode) {
  lines_.push_back(std::move(bbcode));
  while (lines_.size() > CHAT_LIMIT) lines_.pop_front();
  if (chat_view_ == nullptr) return;
  // The whole text is rebuilt on each push, which is how dropped lines also leave the view.
  std::string text;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines_[i];
  }
  chat_view_->set_text(std::move(text));
}

void LobbyScreen::choose_filter(std::string_view mode) {
  // Any mode other than "waiting" counts as "all", so exactly one of the two buttons is lit. Only
  // this member and the button art change.
  room_filter_ = mode == "waiting" ? "waiting" : "all";
  if (view_all_ != nullptr) chrome_->paint(*view_all_, "b_gamelist_viewall", room_filter_ == "all" ? LIT : 0);
  if (waiting_ != nullptr) chrome_->paint(*waiting_, "b_gamelist_wait", room_filter_ == "waiting" ? LIT : 0);
}
