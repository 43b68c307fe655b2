// The training room's choices as the main node keeps them.
#include "app/game.hpp"

#include <cstdio>

#include "engine/gui/label.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/items.hpp"
#include "rules/maps.hpp"
#include "screens/room_choice.hpp"

// Any text other than "all" counts as "original", so after a call weather_mode holds one of just
// these two values. The label is returned so that the caller can redraw from the same call.
std::string Game::set_weather(std::string_view mode) {
  weather_mode = mode == "all" ? "all" : "original";
  return weather_label();
}

// The two Portuguese texts are message ids, translated one by one and then joined. Changing one
// here without its catalog key would leave it untranslated in English.
std::string Game::weather_label() const {
  const char* choice = weather_mode == "all" ? "todos (Orvath)" : "original do mapa";
  return i18n.text("Clima: ") + i18n.text(choice);
}

std::string Game::toggle_weather() { return set_weather(weather_mode == "all" ? "original" : "all"); }

// A negative cpu_vehicle means that no computer vehicle was picked. The opponent is then worked
// out at each call, so it follows later changes of the player's vehicle.
int64_t Game::resolved_cpu_id() const { return cpu_vehicle >= 0 ? cpu_vehicle : mobiles::opponent(vehicle); }

void Game::select_vehicle(int64_t index) {
  // RANDOM is caught before normalize_vehicle sees it, and the last concrete vehicle stays in
  // place.
  if (index == room_choice::RANDOM) {
    player_random = true;
    if (menu) menu->show_random("player");
    return;
  }
  player_random = false;
  vehicle = Match::normalize_vehicle(index);
  // The choice is already stored here, so only the drawing is skipped when there is no menu.
  if (!menu || menu->vehicle_info == nullptr) return;
  menu->show_vehicle(vehicle);
  // With neither a pick nor random for the computer, its opponent depends on the vehicle just
  // chosen, so its picture must change too.
  if (cpu_vehicle < 0 && !cpu_random) menu->show_cpu(mobiles::opponent(vehicle));
}

void Game::select_cpu_vehicle(int64_t index) {
  if (index == room_choice::RANDOM) {
    cpu_random = true;
    if (menu) menu->show_random("cpu");
    return;
  }
  cpu_random = false;
  cpu_vehicle = Match::normalize_vehicle(index);
  if (menu && menu->cpu_mobile != nullptr) menu->show_cpu(cpu_vehicle);
}

void Game::set_room_mode(std::string_view value) {
  if (screen != "menu") return;
  room_mode = value == "jewel" ? "jewel" : "solo";
  if (menu) menu->show_mode(room_mode);
}

void Game::select_map(std::string_view id) {
  if (screen != "menu") return;
  // "random" is kept as an id of its own and skips the availability check; an unavailable id
  // leaves the earlier map in place.
  if (id != "random" && !maps::is_available(id)) return;
  room_map_id = std::string(id);
  loading_context.reset();
  if (menu) menu->refresh_map(room_map_id);
}

void Game::commit_items(const std::vector<std::string>& next) {
  // The save and the menu both read the sanitized list, not the one passed in.
  options->items = items::sanitize(next);
  options->save_options();  // a failed save keeps the loadout in memory
  if (menu) menu->show_loadout(options->items);
}

std::string Game::items_label() const {
  char buffer[64];
  // A translation must keep the one %d: 4 used slots give "Itens (4/6)". snprintf cuts a longer
  // text at 63 characters instead of overflowing.
  std::snprintf(buffer, sizeof buffer, i18n.text("Itens (%d/6)").c_str(), static_cast<int>(items::used_slots(options->items)));
  return buffer;
}

RoomInfo Game::room_info() const {
  RoomInfo info;
  info.version = version();
  info.nickname = profile->nickname();
  info.difficulty = cpu_difficulty;
  info.map_id = room_map_id;
  info.weather_mode = weather_mode;
  info.weather_label = weather_label();
  info.items_label = items_label();
  info.items = options->items;
  info.rank = profile->rank();
  info.level = profile->level();
  info.xp = profile->xp();
  info.wins = profile->wins();
  info.cpu_vehicle = resolved_cpu_id();
  info.item_art = item_art.get();
  info.mode = room_mode;
  return info;
}

// The callbacks capture this and options is a bare pointer, so the struct must not be used after
// the Game is gone.
RoomCallbacks Game::room_callbacks() {
  RoomCallbacks c;
  c.select_map = [this](std::string_view id) { select_map(id); };
  c.select_vehicle = [this](int64_t index) { select_vehicle(index); };
  c.select_cpu_vehicle = [this](int64_t index) { select_cpu_vehicle(index); };
  c.select_difficulty = [this](int64_t index) { select_difficulty(index); };
  c.set_weather = [this](std::string_view mode) { return set_weather(mode); };
  c.set_mode = [this](std::string_view value) { set_room_mode(value); };
  c.show_items = [this] { show_items(); };
  c.start = [this] { begin_loading(); };
  c.show_shop = [this] { show_shop(); };
  c.show_help = [this] { show_help(); };
  c.leave = [this] { show_lobby(); };
  c.commit_items = [this](const std::vector<std::string>& next) { commit_items(next); };
  c.options = options.get();
  c.apply_options = [this] { apply_options(); };
  c.save_settings = [this](std::string_view nickname) { return save_front_settings(nickname); };
  c.weather_label = [this] { return weather_label(); };
  return c;
}
