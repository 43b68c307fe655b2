// The per-frame update and the records the mobile drawing reads.
#include "app/game.hpp"

#include <algorithm>

#include "art/classic_sprite.hpp"
#include "engine/audio/audio.hpp"
#include "engine/gui/base_button.hpp"
#include "engine/platform/keys.hpp"
#include "engine/scene/scene_tree.hpp"
#include "rules/combat.hpp"
#include "rules/shell_state.hpp"

namespace scancode = engine::scancode;

namespace {

// Caps a slow frame: after a stall of 0.5 s the battle advances by 0.1 s and the rest is dropped,
// not caught up later.
constexpr double MAX_STEP = 0.1;         // s, the longest frame the battle takes at once
constexpr double EFFECT_LIFE = 1.5;      // s
constexpr double FLOATING_TEXT_LIFE = 1.5;    // s
constexpr double SHAKE_DECAY = 24.0;     // px per s
constexpr engine::Color SHADOW_COLOR{0.02f, 0.04f, 0.1f, 0.28f};
constexpr float SHADOW_RADIUS = 10.0f;

// Walks the list from its last entry to its first, removing each entry once its age passes
// the limit.
template <typename T, typename Age>
void age_list(std::vector<T>& list, double delta, double limit, Age age_of) {
  // Going backwards, an erase shifts only entries that have already been aged, so none is skipped
  // or aged twice.
  for (size_t i = list.size(); i-- > 0;) {
    double& age = age_of(list[i]);
    age += delta;
    if (age > limit) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool held(const engine::BaseButton* button) { return button != nullptr && button->is_held(); }

}  // namespace

// With frame_update off, the game advances only through direct calls to step_frame.
void Game::process(double dt) {
  if (frame_update) step_frame(dt);
}

// One frame in a fixed order: audio and platform, loading, the player's input, the match, its
// events, the computer, then the ageing of effects, the camera and the HUD. Loading and pausing
// leave early, so nothing in the battle moves then.
void Game::step_frame(double dt) {
  // End-of-track notices reach the sound node here, once a frame.
  audio_.poll();
  if (!platform_frame()) return;
  // This clock also runs outside the match and stops only while paused. The avatar and actor
  // contexts carry it to the drawing.
  if (!paused) elapsed += std::min(dt, MAX_STEP);
  if (screen == "loading") {
    _tick_loading(dt);
    return;
  }
  take_prefetched_explosions();
  // The room figures are painted with every frame's drawing.
  if (screen != "match" || paused) return;
  const double step = std::min(dt, MAX_STEP);
  // Input is applied before the model ticks, so a step taken in this frame counts in the same
  // tick.
  if (player_can_act()) {
    walk_player(step);
    update_aim_keys(step);
    aim->tick(*this, step);
  }
  // Called even when the player cannot act, so the HUD is also told when the movement has ended.
  hud->update_movement(model.phase == Match::PHASE_AIM && model.active == Match::PLAYER && walk_direction() != 0);
  hud->tick(step, model, sound);
  item_art->tick(step);
  // Copies of the shells in flight: one that ends in this tick is gone from the match after it.
  shells_before_ = model.projectiles;
  model.tick(step);
  collect_lingering(shells_before_);
  weather_art->tick(step, model);
  art->tick(model, step, aim->charging, aim->weapon, cpu.charging(model), cpu.weapon());
  // Follows the model's tick so that its events show in the same frame, and comes before the
  // computer's tick so that a new turn has reached cpu.begin_turn first.
  consume_events();
  cpu.tick(model, step);
  age_entries(step);
  update_camera(step);
  shake = std::max(0.0, shake - SHAKE_DECAY * step);
  // A negative value means no result is pending. The countdown passes below zero once, so
  // show_result runs once for each finished match.
  if (result_wait >= 0.0) {
    result_wait -= step;
    if (result_wait < 0.0) show_result();
  }
  update_hud();
}

void Game::exit_tree() { cpu.discard(); }

// Gives a negative value for left, a positive one for right and 0 for neither. Left and right held
// together cancel out.
int Game::walk_direction() const {
  const engine::Input* input = tree() != nullptr ? &tree()->input() : nullptr;
  const bool left = (input != nullptr && (input->is_key_pressed(scancode::A) || input->is_key_pressed(scancode::LEFT))) || held(move_left);
  const bool right =
      (input != nullptr && (input->is_key_pressed(scancode::D) || input->is_key_pressed(scancode::RIGHT))) || held(move_right);
  const int start = android_enabled() ? touch_move : 0;
  return start + (right ? 1 : 0) - (left ? 1 : 0);
}

// Tells whether a walking key or button is down, even when both directions are held and
// walk_direction gives 0.
bool Game::walk_held() const {
  const engine::Input* input = tree() != nullptr ? &tree()->input() : nullptr;
  if (held(move_left) || held(move_right)) return true;
  if (input == nullptr) return false;
  for (int key : {scancode::A, scancode::D, scancode::LEFT, scancode::RIGHT}) {
    if (input->is_key_pressed(key)) return true;
  }
  return false;
}

void Game::walk_player(double delta) {
  const int direction = walk_direction();
  if (direction != 0) model.move_actor(direction, delta);
}

void Game::update_aim_keys(double delta) {
  if (android_enabled()) {
    aim->update_direction(*this, touch_aim, delta);
  } else {
    aim->update_keys(*this, delta);
  }
}

void Game::age_entries(double delta) {
  age_list(effects, delta, EFFECT_LIFE, [](EffectEntry& e) -> double& { return e.age; });
  // A lingering shell lives for as many simulation steps as the trail has levels.
  age_list(lingering, delta, static_cast<double>(ClassicSprite::NATIVE_TRAIL_LEVELS) * combat::STEP,
           [](LingeringShell& l) -> double& { return l.age; });
  age_list(floating, delta, FLOATING_TEXT_LIFE, [](FloatingText& t) -> double& { return t.age; });
}

// Avatars exist only as a pair, so any other list size, or an index besides 0 and 1, gives no
// context.
std::optional<AvatarContext> Game::avatar_context(int64_t index) const {
  if (actor_avatars.size() != 2 || index < 0 || index > 1) return std::nullopt;
  return AvatarContext{actor_avatars[static_cast<size_t>(index)], elapsed, {}};
}

// Gathers what the drawing of one mobile needs from the aim, the computer and the interface. An
// index outside the actor list leaves the atlas at its default.
ActorContext Game::actor_context(int64_t index) {
  ActorContext context;
  context.charging = aim->charging;
  context.cpu_charging = cpu.charging(model);
  context.player_weapon = aim->weapon;
  // The computer's last shot, 0 before it has fired one.
  const int64_t last_weapon = model.shot_actor == Match::CPU ? model.shot_weapon : 0;
  if (index >= 0 && static_cast<size_t>(index) < model.actors.size()) {
    context.atlas = sprite_for(model.actors[static_cast<size_t>(index)].vehicle);
  }
  context.cpu_weapon = cpu.weapon(last_weapon);
  context.avatar_context = avatar_context(index);
  context.elapsed = elapsed;
  context.shadow = ui.box(SHADOW_COLOR, SHADOW_RADIUS);
  return context;
}

void Game::step_angle(int direction) { aim->step_angle(*this, direction); }

int64_t Game::actor_frame(int64_t index) { return art->atlas_frame(model, index, actor_context(index)); }
