// Match events turned into effects, floating texts, the shake, camera changes and sounds.
#include "app/game.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "app/client_audio.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/core/files.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "mobiles/mobiles.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/match_event.hpp"
#include "rules/terrain.hpp"

namespace {

using namespace vehicle_ids;

// Length of the full kick in pixels. Decaying at SHAKE_DECAY, 24 px per second, 7 px die away in
// about 0.29 s.
constexpr double BLAST_SHAKE = 7.0;    // px
// on_finished loads this into result_wait, and step_frame counts it down before it shows the
// result.
constexpr double RESULT_DELAY = 1.7;   // s
constexpr float SCORE_RISE = 35.0f;    // px above the jewel
constexpr float FALL_TEXT_RISE = 80.0f;
constexpr engine::Color SCORE_COLOR = engine::Color::hex(0xfff3a0);
constexpr engine::Color FALL_COLOR = engine::Color::hex(0xffbc79);

// Silence: what a shot plays when its table names no sound or the file cannot be read.
Sound::SoundRef silent_sound() {
  // Built on the first call and shared by all later ones. If the empty stream cannot be made, the
  // reference stays null.
  static const Sound::SoundRef empty = [] {
    std::optional<engine::AudioStream> made = engine::AudioStream::from_samples({}, 1, 22050);
    return made ? std::make_shared<const engine::AudioStream>(std::move(*made)) : Sound::SoundRef{};
  }();
  return empty;
}

}  // namespace

// Runs once per battle frame, after the model has ticked. Each event goes to the art, the HUD, the
// weather and the items before react_to applies the game's own reaction.
void Game::consume_events() {
  std::optional<int64_t> granted_turn;
  // A reaction may append to the list, so each event is copied before it is handed out.
  for (size_t i = 0; i < model.events.size(); ++i) {
    // The size is read again on every pass, so an event appended by a reaction is still handled in
    // this call. A reference into the list would dangle if such an append made the vector
    // reallocate.
    const MatchEvent event = model.events[i];
    art->react(event);
    hud->react(event, model);
    weather_art->react(event, model, sound);
    item_art->react(event, sound);
    react_to(event, granted_turn);
  }
  model.events.clear();
  // Runs after the clear, so events it might append would wait for the next call and not be wiped.
  // If one batch holds several turns, only the last one granted reaches the item bar.
  if (granted_turn && screen == "match") item_bar->on_turn(*this, *granted_turn);
}

// Chooses the reaction by the event's type string; a type not listed here changes nothing. A
// "turn" event also writes its actor to granted_turn, which consume_events uses once the whole
// batch is done.
void Game::react_to(const MatchEvent& event, std::optional<int64_t>& granted_turn) {
  const std::string& type = event.type;
  if (type == "turn") {
    granted_turn = event["actor"].as_int();
    on_turn_event(event);
  } else if (type == "fire") {
    rig->manual = false;
    // The prefetch starts with the shot, ahead of the explosions that may follow. step_frame picks
    // up the results through take_prefetched_explosions.
    prefetch_explosions(event_vehicle(event), event["weapon"].as_int());
    play_mobile_shot(event);
  } else if (type == "volley" || type == "projectile_launch") {
    play_mobile_shot(event);
  } else if (type == "dodav_ss_start") {
    rig->last_impact = event["position"].as_vec2();
    EffectEntry effect;
    effect.form = "dodav_ss_start";
    effect.pos = event["position"].as_vec2();
    effect.weapon = 2;
    effect.vehicle = DODAV;
    effect.ss_state = "dodav_start";
    effects.push_back(effect);
  } else if (type == "jewel_removed") {
    on_jewel_removed(event);
  } else if (type == "jewel_score") {
    char text[32];
    // The plus flag prints the sign of gains too: 50 becomes "+50" and -20 becomes "-20". The
    // longest 64-bit value takes 20 characters, so 32 bytes are enough.
    std::snprintf(text, sizeof text, "%+lld", static_cast<long long>(event["delta"].as_int()));
    floating.push_back({event["position"].as_vec2() - engine::Vec2{0.0f, SCORE_RISE}, text, 0.0, SCORE_COLOR});
  } else if (type == "explosion") {
    on_explosion(event);
  } else if (type == "fall") {
    const int64_t actor = event["actor"].as_int();
    // The actor is used as an index below, so an event for an actor outside the list is dropped.
    if (actor < 0 || static_cast<size_t>(actor) >= model.actors.size()) return;
    const engine::Vec2 at = model.actors[static_cast<size_t>(actor)].pos;
    const float world_height = model.terrain ? model.terrain->world_size().y : at.y;
    // Y grows downwards, so the smaller value keeps the text in the world. With a world 1000 px
    // high, an actor at y 1200 gets its text at 920, and one at y 600 gets it at 520.
    floating.push_back({{at.x, std::min(at.y, world_height) - FALL_TEXT_RISE}, "QUEDA!", 0.0, FALL_COLOR});
  } else if (type == "finished") {
    on_finished(event);
  }
}

// Clears what the previous turn left behind in the camera, the aim and the computer's state,
// whichever side is starting.
void Game::on_turn_event(const MatchEvent& event) {
  const int64_t actor = event["actor"].as_int();
  rig->manual = false;
  // Infinity stands for "no impact yet this turn"; an explosion or a dodav_ss_start event
  // overwrites it with a real position.
  rig->last_impact = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  aim->set_charging(false);
  cpu.begin_turn();
  // Only the player's own turn resets the power, so the last value stays in place during the
  // computer's turn.
  if (actor == Match::PLAYER) aim->power = 0.0;
  sound->play_turn(actor == Match::PLAYER);
  // Set directly because select_weapon refuses while the player cannot act, and this turn may be
  // the computer's. update_hud brings the angle limits and the buttons into line later in the same
  // frame.
  if (aim->weapon == 2 && !model.can_use_special(Match::PLAYER)) aim->weapon = 0;
}

void Game::on_explosion(const MatchEvent& event) {
  rig->last_impact = event["position"].as_vec2();
  EffectEntry effect;
  effect.pos = event["position"].as_vec2();
  effect.radius = event["radius"].as_real();
  effect.weapon = event["weapon"].as_int();
  effect.vehicle = event["vehicle"].as_int(2);
  effect.child = event["child"].as_bool(false);
  effect.vovo_mine = event["vovo_mine"].as_bool(false);
  effect.ss_state = event.has("ss_state") ? event["ss_state"].as_string() : "normal";
  effect.angle = event["angle"].as_real(0.0);
  if (effect.vehicle == RURADA) {
    // The range is inclusive, so it stops at 359 and does not count the same direction twice as 0
    // and 360. The second angle is drawn only for weapon 2 in the "cnormal" state, so the number
    // of draws varies between blasts.
    effect.primary_angle = impact_rng.randi_range(0, 359);
    if (effect.weapon == 2 && effect.ss_state == "cnormal") effect.secondary_angle = impact_rng.randi_range(0, 359);
  }
  effects.push_back(effect);
  // Assigned, not added: several blasts in one tick still shake by 7 px.
  shake = BLAST_SHAKE;
  if (sprite_for(effect.vehicle) != nullptr) {
    play_shot_file("explosion", effect.vehicle, effect.weapon, "blast");
  } else {
    sound->play("explosion");  // the synthesized blast
  }
}

void Game::on_jewel_removed(const MatchEvent& event) {
  // An explicit "sound" field decides; without one, the removal is heard unless it is a drop.
  const bool audible = event.has("sound") ? event["sound"].as_bool() : !event["drop"].as_bool(false);
  // A missing catalog sound falls back to the synthesized one of its kind.
  if (audible) sound->play("explosion", client_audio::native_stream("jblast.xes"));
  // The sound is settled above this return, so a removal without an effect can still be heard.
  if (!event["effect"].as_bool(false)) return;
  EffectEntry effect;
  effect.form = "jewel_removed";
  effect.pos = event["position"].as_vec2();
  effect.jewel = true;
  effect.kind = event["kind"].as_int();
  effects.push_back(effect);
}

void Game::on_finished(const MatchEvent& event) {
  aim->set_charging(false);
  gold_reward = model.player_gold_reward();
  const int64_t winner = event["winner"].as_int(-1);
  // A winner of -1, also the default when the event names none, counts as no winner: the award
  // then gets false for a win and true for the next flag. If the computer won, both are false.
  reward = profile->award(match_id, winner == Match::PLAYER, winner == -1, gold_reward);
  result_wait = RESULT_DELAY;
  sound->play("result");
}

// The event's own vehicle comes first, then that of its actor. With neither the result is -1, so
// callers must check it before using it as an id.
int64_t Game::event_vehicle(const MatchEvent& event) const {
  if (event.has("vehicle")) return event["vehicle"].as_int();
  const int64_t actor = event["actor"].as_int(-1);
  return actor >= 0 && static_cast<size_t>(actor) < model.actors.size() ? model.actors[static_cast<size_t>(actor)].vehicle : -1;
}

// A mobile sounds at one moment of its shot, named by shot_sound_on. A "volley" counts as "fire",
// while "projectile_launch" is a moment of its own, so events of the other kind stay silent for
// that mobile.
void Game::play_mobile_shot(const MatchEvent& event) {
  const int64_t id = event_vehicle(event);
  const std::string moment = event.type == "volley" ? "fire" : event.type;
  if (!mobiles::has_id(id) || mobiles::shot_sound_on(id) != moment) return;
  if (!event["sound"].as_bool(true) || event["beacon"].as_bool(false) || event["item"].as_string() == "teleport") return;
  MobileSpriteService* sprite = sprite_for(id);
  if (sprite == nullptr) return;
  const int64_t weapon = event["weapon"].as_int();
  if (id == ZORAZ && event["child"].as_bool(false)) {
    Sound::SoundRef satellite = sprite->satellite_sound(std::clamp<int64_t>(weapon, 0, 2));
    if (satellite && satellite->length_seconds() > 0.0) sound->play("fire", satellite);
    // Returns even when there was no satellite sound to play, so a child never repeats the main
    // shot's sound.
    return;
  }
  play_shot_file("fire", id, weapon, "fire");
}

// Looks up the stream's path by vehicle, weapon and role, loads it on first use and plays it as
// the given kind of sound.
void Game::play_shot_file(std::string_view kind, int64_t vehicle, int64_t weapon, std::string_view role) {
  const std::string relative = classic_shot_timing::stream(vehicle, weapon, role);
  Sound::SoundRef loaded;
  if (!relative.empty()) {
    auto cached = shot_sounds_.find(relative);
    if (cached == shot_sounds_.end()) {
      Sound::SoundRef made;
      if (std::optional<std::filesystem::path> path = engine::files::resolve_package_path(relative)) {
        if (std::optional<engine::AudioStream> stream = engine::AudioStream::load(*path)) {
          made = std::make_shared<const engine::AudioStream>(std::move(*stream));
        }
      }
      // A failed load is stored as well, as a null reference, so a missing file is not searched
      // for again at every shot.
      cached = shot_sounds_.emplace(relative, made).first;
    }
    loaded = cached->second;
  }
  // Silence is passed because a null reference would bring in the synthesized sound of this kind.
  sound->play(kind, loaded ? loaded : silent_sound());
}
