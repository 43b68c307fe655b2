// Keys, overlays and settings glue: the key table, the overlays the main node opens and
// closes, and the saving of the settings and the battle options.
#include "app/game.hpp"

#include <string>

#include "engine/gui/gui.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/platform/keys.hpp"
#include "hud/options_popup_service.hpp"

namespace scancode = engine::scancode;

// A key is marked handled only when handle_key took it. Every other event type goes to the
// battlefield, and its handled flag is not set here.
void Game::input(engine::InputEvent& event) {
  if (event.type == engine::InputType::key) {
    if (handle_key(event)) event.handled = true;
    return;
  }
  battlefield_mouse(event);
}

// The order of the checks matters: Escape comes before the overlay block so that it can still
// close what blocks the other keys, and the keys that act for the player come last, behind
// player_can_act.
bool Game::handle_key(const engine::InputEvent& event) {
  if (platform_blocks_keys()) return false;
  if (screen == "shop" || screen == "loading") return false;
  // Auto-repeat is dropped, so holding SPACE begins one charge, not a series of them.
  if (event.type != engine::InputType::key || event.echo) return false;
  if (event.scancode == scancode::ESCAPE) return handle_escape(event);
  if (overlay_keys_blocked()) return false;
  const bool press = event.pressed;
  const std::string kind = overlays->kind();
  if (press && event.scancode == scancode::P && screen == "match" && (kind.empty() || kind == "options")) {
    show_pause();
    return true;
  }
  if (press && event.scancode == scancode::H) {
    show_help();
    return true;
  }
  // The subtraction gives the bar's index: F1 is 0 and F6 is 5. An open overlay keeps these keys
  // from the bar.
  if (press && event.scancode >= scancode::F1 && event.scancode <= scancode::F6 && screen == "match" && !overlays->is_open()) {
    item_bar->key(*this, event.scancode - scancode::F1);
    return true;
  }
  if (!player_can_act()) return false;
  // SPACE is the one key here whose release also acts, so it is dealt with before releases are
  // turned away below.
  if (event.scancode == scancode::SPACE) {
    if (press) {
      begin_charge();
    } else {
      release_charge();
    }
    return true;
  }
  if (!press) return false;
  switch (event.scancode) {
    case scancode::TAB: cycle_weapon(); return true;
    case scancode::F8: pass_turn(); return true;
    case scancode::DIGIT_1: select_weapon(0); return true;
    case scancode::DIGIT_2: select_weapon(1); return true;
    case scancode::DIGIT_3: select_weapon(2); return true;
    case scancode::F: flip(); return true;
    default: return false;
  }
}

// Escape is handled here alone; its release does nothing.
bool Game::handle_escape(const engine::InputEvent& event) {
  // The release still counts as handled, so input marks it like the press.
  if (!event.pressed) return true;
  // Overlays are checked first, then the room's popup, then the screen itself, so one press closes
  // one layer. Over "result", Escape is taken but closes nothing.
  const std::string kind = overlays->kind();
  if (kind == "settings") {
    close_overlay();
  } else if (kind == "options") {
    cancel_options();
  } else if (kind == "items") {
    // Unlike the options, the items overlay has no cancel on Escape: the loadout is committed and
    // saved.
    accept_items();
  } else if (!kind.empty()) {
    if (kind != "result") close_overlay();
  } else if (screen == "menu" && menu && menu->popup_open()) {
    menu->cancel_popup();
  } else if (screen == "menu") {
    show_lobby();
  } else if (screen == "match") {
    show_options();
  }
  return true;
}

// The lobby settings and the room's popups keep every other key to themselves.
bool Game::overlay_keys_blocked() const {
  return overlays->kind() == "settings" || (screen == "menu" && menu && menu->popup_open());
}

// ---- Overlays ----

void Game::close_overlay() { overlays->close(); }

void Game::show_help() { overlays->show_help(*this); }

void Game::show_lobby_settings() { overlays->show_settings(*this); }

void Game::show_options() { overlays->show_options(*this); }

void Game::show_pause() { overlays->show_pause(*this); }

void Game::show_result() { overlays->show_result(*this); }

// ---- Settings ----

void Game::apply_options() {
  // The locale switches before the notification, so controls that fetch their texts in response
  // get the new language.
  i18n.set_locale(options->language);
  gui().notify_translation_changed();
  if (sound != nullptr) {
    sound->set_volume(Options::volume_gain(static_cast<double>(options->sfx)));
    sound->set_music_volume(Options::volume_gain(static_cast<double>(options->bgm)));
  }
}

// Two saves must both succeed, the profile first and then the options. If either fails the result
// is false, and the old nickname is put back as far as the profile can still be written.
bool Game::save_front_settings(std::string_view nickname) {
  const std::string previous = profile->nickname();
  profile->set_nickname(nickname);
  if (!profile->save_profile()) {
    profile->set_nickname(previous);
    return false;
  }
  if (!options->save_options()) {
    // Read back from the profile rather than from the argument, so it is exactly the text that the
    // first save wrote.
    const std::string stored = profile->nickname();
    profile->set_nickname(previous);
    // When the file cannot take the old nickname back either, it keeps the new one, and so
    // does memory: the two never disagree.
    if (!profile->save_profile()) profile->set_nickname(stored);
    return false;
  }
  if (screen == "menu" && menu && menu->nickname_input != nullptr) menu->nickname_input->set_text(profile->nickname());
  return true;
}

void Game::accept_options() {
  // The popup commits before the save, so the file gets its choices; without a popup, the options
  // are saved as they stand.
  if (OptionsPopupService* popup = overlays->options_popup()) popup->commit();
  options->save_options();  // a failed save keeps the options applied in memory
  close_overlay();
}

void Game::cancel_options() { close_overlay(); }

void Game::quit_battle_options() {
  cancel_options();
  show_menu();
}

void Game::accept_items() {
  // Passing the current list through commit_items repairs it, saves it and redraws the menu's
  // loadout.
  commit_items(options->items);
  close_overlay();
}
