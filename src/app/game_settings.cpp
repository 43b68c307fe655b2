// Settings glue: the options take effect; the overlays the front screens open.
#include "app/game.hpp"

#include "engine/gui/gui.hpp"

void Game::apply_options() {
  i18n.set_locale(options->language);
  gui().notify_translation_changed();
  if (sound != nullptr) {
    sound->set_volume(Options::volume_gain(static_cast<double>(options->sfx)));
    sound->set_music_volume(Options::volume_gain(static_cast<double>(options->bgm)));
  }
}

void Game::show_help() { overlays->show_help(*this); }

void Game::show_lobby_settings() { overlays->show_settings(*this); }
