// Settings glue: the options take effect.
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
