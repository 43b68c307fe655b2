/*
 * Fills the shop screen with one card showing two balances and a button back. The amounts are
 * turned into text once, during setup, so a later change in the profile does not reach these
 * labels.
 */
#include "screens/plain_avatar_shop.hpp"

#include <string>

#include "app/game.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/panel.hpp"
#include "engine/gui/style_box_flat.hpp"

namespace {

constexpr engine::Color CARD = engine::Color::hex(0x0f2238);

void balance(engine::Control& parent, Ui& ui, engine::Vec2 at, const char* caption, int64_t value) {
  ui.label(parent, caption, at, {300, 24}, 15, Ui::MUTED, true).set_auto_translate(false);
  ui.label(parent, std::to_string(value), at + engine::Vec2(0, 26), {360, 44}, 32, Ui::AMBER, true)
      .set_auto_translate(false);
}

}  // namespace

void PlainAvatarShop::setup(Game& host) {
  name = "AvatarShop";
  set_rect({{0, 0}, {1280, 800}});
  set_mouse_filter(engine::MouseFilter::ignore);
  Ui& ui = host.ui;
  engine::Panel& card = ui.panel(*this, {340, 220}, {600, 360}, CARD);
  card.add_theme_style_override("panel", ui.box(CARD, 14.0f, Ui::STEEL, 2.0f));
  ui.label(card, "Saldo local de teste; recarga com dinheiro real indisponível", {36, 28}, {528, 52}, 16, Ui::MUTED)
      .set_autowrap(true);
  balance(card, ui, {36, 100}, "GOLD", host.profile->gold());
  balance(card, ui, {316, 100}, "CASH", host.profile->cash());
  // The press comes after setup has returned, so the callback keeps a pointer to the game, which
  // must outlive the button.
  Game* game = &host;
  // Only the caption and tooltip depend on this; both cases leave through leave_shop.
  const bool to_room = host.shop_return == "menu";
  engine::Button& back = ui.button(card, to_room ? "Voltar à sala" : "Lobby", {36, 270}, {528, 56},
                                   [game] { game->leave_shop(); }, true);
  if (!to_room) back.set_tooltip_text("Volta ao lobby.");
}
