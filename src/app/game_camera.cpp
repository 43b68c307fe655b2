// The main node's four camera operations around the rig, and the battlefield's mouse.
#include "app/game.hpp"

#include "engine/platform/input_event.hpp"
#include "engine/platform/keys.hpp"
#include "hud/battle_hud_layout.hpp"
#include "rules/terrain.hpp"

namespace mouse_button = engine::mouse_button;

namespace {

uint32_t mask_of(int button) { return 1u << static_cast<uint32_t>(button - 1); }

bool is_pan_button(int button) { return button == mouse_button::LEFT || button == mouse_button::MIDDLE || button == mouse_button::RIGHT; }

bool left_press(const engine::InputEvent& event) {
  return event.type == engine::InputType::mouse_button && event.pressed && event.button == mouse_button::LEFT;
}

}  // namespace

engine::Rect2 Game::camera_limits() const { return rig->limits(model.terrain.get()); }

engine::Vec2 Game::clamp_camera(engine::Vec2 point) const { return rig->fit(model.terrain.get(), point); }

engine::Vec2 Game::camera_goal() const { return rig->goal(model); }

void Game::update_camera(double delta) { rig->update(delta, &model); }

// ---- Input before the widgets ----

void Game::preview_input(engine::InputEvent& event) {
  // On Android the back request and the match's touches are taken here, ahead of the drag aim.
  _platform_input(event);
  if (event.handled) return;
  drag_aim_input(event);
}

// A drag aim follows the pointer even over the HUD's widgets, and ends wherever the button is
// let go. The event goes on.
void Game::drag_aim_input(const engine::InputEvent& event) {
  if (!aim->charging || !aim->drag_aiming) return;
  if (event.type == engine::InputType::mouse_motion) {
    if ((event.button_mask & engine::MOUSE_MASK_LEFT) != 0) {
      update_drag(event.position.x, event.relative.x);
    } else {
      release_drag();
    }
  } else if (event.type == engine::InputType::mouse_button && event.button == mouse_button::LEFT && !event.pressed) {
    release_drag();
  }
}

// ---- Events no widget took ----

// Desktop mouse only: on Android the touch router owns touches and the mouse events made from
// them.
void Game::battlefield_mouse(engine::InputEvent& event) {
  const bool mouse = event.type == engine::InputType::mouse_button || event.type == engine::InputType::mouse_motion;
  // On Android touches, and the mouse made from them, belong to the touch router.
  if (!mouse || (android_enabled() && event.emulated)) return;
  if (screen != "match" || overlays->is_open()) return;
  const bool inside = battle_hud_layout::in_world(event.position, model.mode);
  if (respawn_click(event, inside) || drag_start(event, inside)) {
    dragging = false;
    event.handled = true;
    return;
  }
  const engine::Rect2 limits = camera_limits();
  if (limits.size.x == 0.0f && limits.size.y == 0.0f) return;  // the world fits: nothing to pan
  hand_pan(event, inside);
}

bool Game::respawn_click(const engine::InputEvent& event, bool inside) {
  const bool waiting = !model.actors.empty() && model.actors[Match::PLAYER].jewel_waiting;
  if (paused || model.mode != "jewel" || !waiting || !left_press(event) || !inside) return false;
  model.choose_respawn(Match::PLAYER, event.position.x - battle_hud_layout::WORLD.position.x + rig->position.x);
  return true;
}

bool Game::drag_start(const engine::InputEvent& event, bool inside) {
  if (!left_press(event) || !options->drag_aiming() || !player_can_act() || !inside) return false;
  begin_drag(event.position.x);
  return true;
}

// A press or release of a pan button starts or ends the pan; the map then follows the pointer,
// scaled by the scroll option, until that button is no longer held.
void Game::hand_pan(const engine::InputEvent& event, bool inside) {
  if (event.type == engine::InputType::mouse_button) {
    if (!is_pan_button(event.button)) return;
    dragging = event.pressed && inside;
    pan_mask = mask_of(event.button);
    return;
  }
  if (!dragging) return;
  if ((event.button_mask & pan_mask) == 0) {
    dragging = false;
    return;
  }
  rig->manual = true;
  rig->position = clamp_camera(rig->position - event.relative * static_cast<float>(options->scroll_factor()));
}
