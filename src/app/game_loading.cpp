// The loading hold between the room's START and the match, and the start of a match.
#include "app/game.hpp"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/core/clock.hpp"
#include "engine/core/utf8.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/map_choice.hpp"
#include "rules/maps.hpp"
#include "rules/terrain.hpp"
#include "screens/loading_view_service.hpp"
#include "screens/match_loading.hpp"
#include "screens/room_choice.hpp"

namespace {

constexpr size_t MARK_NAME_LENGTH = 12;  // characters

// The first `count` characters of a UTF-8 text, never cutting one in two.
std::string first_characters(const std::string& text, size_t count) {
  // Each code point carries its byte offset, so the offset of the point numbered `count` is the
  // byte length of the first `count` characters. For "Açaí" and a count of 2, the points start at
  // bytes 0, 1, 3 and 4, and the cut at byte 3 gives "Aç".
  const std::vector<engine::utf8::CodePoint> points = engine::utf8::code_points(text);
  // The equal case must return here too, as `points[count]` would then lie one past the end.
  if (points.size() <= count) return text;
  return text.substr(0, points[count].offset);
}

engine::List as_list(const player_attributes::Points& points) {
  engine::List list;
  for (int64_t value : points) list.emplace_back(value);
  return list;
}

std::string new_match_id() {
  const double unix_seconds =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  // The tick count follows the wall clock, so two ids taken at the same clock reading can still
  // differ. 12.5 seconds and 900 ticks give "12.500000:900".
  return std::to_string(unix_seconds) + ":" + std::to_string(engine::clock::ticks_usec());
}

}  // namespace

// False means there was no menu field to read and the profile was left alone. `begin_loading`
// refreshes the name label on true; `start_match` ignores the result.
bool Game::take_loading_nickname() {
  if (!menu || menu->nickname_input == nullptr) return false;
  profile->set_nickname(menu->nickname_input->text());
  profile->save_profile();  // a failed save keeps the new nickname in memory
  return true;
}

// From the menu this draws the vehicles and the map, then keeps them in the `loading_` fields
// until `_tick_loading` hands them to `start_match`. From elsewhere there is no hold, and
// `start_match` does its own drawing.
void Game::begin_loading() {
  if (screen != "menu" || !menu || menu->stage == nullptr) {
    start_match();
    return;
  }
  if (take_loading_nickname() && menu->player_name != nullptr) menu->player_name->set_text(profile->nickname());
  // The player's vehicle is settled first because `mobiles::opponent` derives the computer's from
  // it when `cpu_vehicle` is negative. A random computer vehicle then replaces either value.
  const int64_t player = player_random ? room_choice::roll(room_rng) : vehicle;
  int64_t computer = cpu_vehicle >= 0 ? cpu_vehicle : mobiles::opponent(player);
  if (cpu_random) computer = room_choice::roll(room_rng);
  loading_context = map_choice::resolve(room_map_id, room_rng);
  // On failure `screen` is still "menu", so the room stays usable and shows the reason. The
  // nickname has already been stored by then.
  if (!loading_context) {
    if (menu->status_line != nullptr) menu->status_line->set_text(i18n.text("Recursos do mapa indisponíveis"));
    return;
  }
  if (room_map_id == map_choice::RANDOM) menu->refresh_map(loading_context->map_id);
  loading_player = player;
  loading_cpu = computer;
  loading_spawns = loading_context->spawns;
  loading_elapsed = 0.0;
  // `start_match` reads this copy after a hold, so a later change of `room_mode` does not alter
  // the match being loaded.
  loading_mode = room_mode;
  screen = "loading";
  show_loading_view(*loading_context, {player, computer});
}

void Game::show_loading_view(const ::loading_context& context, const std::vector<int64_t>& /*mobiles*/) {
  menu->present_loading();
  std::unique_ptr<LoadingViewService> made = services_.loading_view();
  if (!made) return;
  // The reference is taken before the move, because `made` is null afterwards. The stage then owns
  // the view and `loading_view` merely points to it.
  LoadingViewService& view = *made;
  menu->stage->add_child(std::move(made));
  loading_view = &view;
  view.configure(maps::get_map(context.map_id));
  view.show_marks(static_cast<double>(context.world_width), context.spawns,
                  {first_characters(profile->nickname(), MARK_NAME_LENGTH), "CPU"});
}

void Game::_tick_loading(double delta) {
  loading_elapsed += delta;
  if (loading_view != nullptr) loading_view->progress = std::clamp(loading_elapsed / match_loading::HOLD, 0.0, 1.0);
  if (loading_elapsed < match_loading::HOLD) return;
  // The pointer goes first, since `start_match` replaces the root and resets the menu.
  loading_view = nullptr;
  start_match(loading_player, loading_cpu, loading_spawns);
}

void Game::start_match(int64_t resolved_player, int64_t resolved_cpu, const std::vector<engine::Vec2>& spawns) {
  // `screen` tells whether a hold came before, so it has to be read before it becomes "match"
  // below.
  const std::string mode = screen == "loading" ? loading_mode : room_mode;
  std::string map_id = room_map_id;
  std::vector<engine::Vec2> spawn_points = spawns;
  // After a hold the map is the one already shown to the player. Otherwise a random or unavailable
  // id is resolved now, with its own spawns, and an available id is used with the spawns passed
  // in.
  if (screen == "loading" && loading_context) {
    map_id = loading_context->map_id;
  } else if (map_id == map_choice::RANDOM || !maps::is_available(map_id)) {
    std::optional<::loading_context> resolved = map_choice::resolve(map_id, room_rng);
    if (!resolved) return;
    loading_context = resolved;
    map_id = resolved->map_id;
    spawn_points = resolved->spawns;
  }
  if (screen == "menu" || screen == "loading") take_loading_nickname();
  // A negative argument means nothing was drawn during a hold, so the roll happens here. Without
  // the random flag the chosen vehicle stays as it is.
  if (player_random) vehicle = resolved_player >= 0 ? resolved_player : room_choice::roll(room_rng);
  if (cpu_random) cpu_vehicle = resolved_cpu >= 0 ? resolved_cpu : room_choice::roll(room_rng);
  screen = "match";
  loading_view = nullptr;
  drop_terrain_picture();
  release_left_screen({vehicle, cpu_vehicle});
  // Both attribute and bonus lists are in actor order: the profile's values for the player, then
  // an empty list for the computer.
  model.start(vehicle, cpu_difficulty, match_seed, map_id, weather_mode, std::make_unique<Terrain>(), options->items,
              {engine::Value(as_list(profile->attributes())), engine::Value(engine::List{})},
              {engine::Value(as_list(profile->equipment_bonuses())), engine::Value(engine::List{})}, opening,
              cpu_vehicle, spawn_points, mode);
  item_art->clear();
  actor_avatars = {profile->equipped_set(), profile->catalog().defaults(0)};
  const MapDefinition& row = maps::get_map(model.map_id);
  sound->request_music(sound->battle_music(row.client_stage));
  std::vector<int64_t> ids;
  for (const ActorState& actor : model.actors) ids.push_back(actor.vehicle);
  prepare_sprites(ids);
  art->bind_sprites(sprites);
  art->reset(model.actors);
  rig->manual = false;
  dragging = false;
  rig->last_impact = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  rig->position = clamp_camera(camera_goal());
  weather_art->reset(row);
  map_art->prepare(row);
  match_id = new_match_id();
  reward = 0;
  gold_reward = 0;
  result_wait = -1.0;
  const engine::Vec2 limits = model.aim_limits(Match::PLAYER, 0);
  // The aim starts at 45 degrees unless the limits exclude it: limits of 50 to 80 give 50.
  // `std::clamp` needs the lower limit not to exceed the upper one.
  aim->angle = std::clamp(45.0, static_cast<double>(limits.x), static_cast<double>(limits.y));
  aim->power = 0.0;
  aim->weapon = 0;
  aim->set_charging(false);
  cpu.reset();
  effects.clear();
  lingering.clear();
  floating.clear();
  // The order matters: the new root must stand before `build_hud` fills it, and the events left by
  // the model's start are consumed once the HUD exists.
  replace_root();
  menu.reset();
  build_hud();
  consume_events();
  update_hud();
}
