// When the player may act, and the battle HUD's build and refresh.
#include "app/game.hpp"

bool Game::player_can_act() const {
  if (screen != "match" || paused || model.phase != Match::PHASE_AIM || model.active != Match::PLAYER) return false;
  return model.actors.empty() || !model.actors[Match::PLAYER].jewel_waiting;
}

// The battle HUD's widgets come with the HUD's own code; until then the battle has none.
void Game::build_hud() {}

void Game::update_hud() {}

// Until the result glue exists: the overlay layer's result window, which it offers only once
// the match is finished.
void Game::show_result() { overlays->show_result(*this); }
