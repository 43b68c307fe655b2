/*
 * Spends the turn's one item use only when the host accepts it, and renews it when the player's
 * own turn starts.
 */
#include "hud/plain_item_bar.hpp"

#include "app/game.hpp"

void PlainItemBar::on_turn(Game& /*host*/, int64_t actor) {
  if (actor == Match::PLAYER) used_this_turn_ = false;
}

void PlainItemBar::press(Game& host, int64_t slot) {
  if (blocked(host)) return;
  if (host.use_item(slot)) used_this_turn_ = true;
}

bool PlainItemBar::blocked(const Game& host) const { return host.model.items_locked() || used_this_turn_; }
