/*
 * Lays out a lobby stage from one LobbyInfo: heading and version, the pilot's card, then a row of
 * action buttons. build creates everything and stores the nickname and version labels, which
 * refresh_settings later rewrites in place. The level, experience, gold and cash are written once,
 * so new values for them need another build. Text that is data has auto-translation turned off,
 * while the fixed Portuguese captions go through the widget kit unchanged.
 */
#include "screens/plain_lobby_screen.hpp"

#include <string>

#include "app/lobby_actions.hpp"
#include "app/lobby_info.hpp"
#include "app/ui.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/panel.hpp"
#include "engine/gui/style_box_flat.hpp"

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color STAGE = Color::hex(0x16304a);
constexpr Color CARD = Color::hex(0x0f2238);
constexpr Vec2 STAGE_AT{106.0f, 0.0f};
constexpr Vec2 STAGE_SIZE{1068.0f, 800.0f};

// Caption and number are both kept out of translation; the number sits 22 px under its caption.
void stat(engine::Control& parent, Ui& ui, Vec2 at, const char* caption, int64_t value) {
  ui.label(parent, caption, at, {140, 22}, 14, Ui::MUTED, true).set_auto_translate(false);
  ui.label(parent, std::to_string(value), at + Vec2(0, 22), {220, 34}, 26, Ui::CREAM, true).set_auto_translate(false);
}

}  // namespace

void PlainLobbyScreen::build(engine::Control& root, Ui& ui, const LobbyInfo& info, const LobbyActions& actions) {
  engine::Panel& stage = ui.panel(root, STAGE_AT, STAGE_SIZE, STAGE, 0.0f);
  stage.name = "Lobby";
  ui.label(stage, "Treino offline", {60, 80}, {600, 44}, 30, Ui::AMBER, true);
  ui.label(stage, "Só o canal 1 fica ativo no treino local.", {60, 128}, {900, 26}, 17, Ui::MUTED);
  version_label = &ui.label(stage, info.version, {760, 84}, {248, 30}, 16, Ui::MUTED);
  version_label->set_auto_translate(false);
  version_label->set_horizontal_alignment(engine::HAlign::right);
  build_card(stage, ui, info);
  build_actions(stage, ui, actions);
}

void PlainLobbyScreen::build_card(engine::Control& parent, Ui& ui, const LobbyInfo& info) {
  engine::Panel& card = ui.panel(parent, {60, 190}, {948, 300}, CARD);
  card.add_theme_style_override("panel", ui.box(CARD, 14.0f, Ui::STEEL, 2.0f));
  ui.label(card, "Piloto", {36, 26}, {300, 24}, 16, Ui::MUTED, true);
  nickname_label = &ui.label(card, info.nickname, {36, 52}, {876, 52}, 38, Ui::CREAM, true);
  nickname_label->set_auto_translate(false);
  stat(card, ui, {36, 140}, "LV", info.level);
  stat(card, ui, {236, 140}, "XP", info.xp);
  stat(card, ui, {436, 140}, "GOLD", info.gold);
  stat(card, ui, {676, 140}, "CASH", info.cash);
  ui.label(card, "Mostra o canal local. Não há lista de salas.", {36, 236}, {876, 26}, 16, Ui::MUTED);
}

void PlainLobbyScreen::build_actions(engine::Control& parent, Ui& ui, const LobbyActions& actions) {
  struct Entry {
    const char* text;
    const char* tooltip;
    const std::function<void()>* callback;
    bool primary;
  };
  const Entry entries[] = {
      {"Create", "Abre a sala de treino 1×1.", &actions.create, true},
      {"Avatar", "Abre a loja de avatares.", &actions.show_shop, false},
      {"Configurações", "Apelido, treino, áudio, mira e idioma.", &actions.settings, false},
      {"Exit", "Encerra o jogo.", &actions.quit, false},
  };
  // Buttons are 222 wide and advance by 242, so they start at 60, 302, 544 and 786. The last ends
  // at 1008, level with the right edge of the card (60 + 948).
  float x = 60.0f;
  for (const Entry& e : entries) {
    // The entry only points into the caller's actions, so the function is copied and the button no
    // longer depends on that object after build returns.
    const std::function<void()> callback = *e.callback;
    engine::Button& button = ui.button(parent, e.text, {x, 540}, {222, 64}, [callback] {
      // An action that was left empty makes the click do nothing instead of throwing.
      if (callback) callback();
    }, e.primary);
    button.set_tooltip_text(e.tooltip);
    x += 242.0f;
  }
  ui.label(parent, "Não há salas de rede. Create abre o treino 1×1.", {60, 640}, {948, 26}, 16, Ui::MUTED);
}

void PlainLobbyScreen::refresh_settings(std::string_view nickname, std::string_view version) {
  // Both labels are null until build has run, and a refresh before that is ignored.
  if (nickname_label != nullptr) nickname_label->set_text(std::string(nickname));
  if (version_label != nullptr) version_label->set_text(std::string(version));
}
