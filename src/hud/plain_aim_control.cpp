/*
 * Turns held keys, charges and drags into an angle and a power, and fires through the host when a
 * charge or drag ends. Both gestures set charging and only a drag sets drag_aiming, so each can
 * refuse to start over the other and tick leaves a drag's power alone.
 */
#include "hud/plain_aim_control.hpp"

#include <algorithm>

#include "app/game.hpp"
#include "engine/platform/keys.hpp"
#include "engine/scene/scene_tree.hpp"

void PlainAimControl::begin_charge(Game& host) {
  if (!host.player_can_act() || drag_aiming) return;
  minimum_ = host.model.minimum_power(Match::PLAYER);
  power = minimum_;
  charging = true;
}

void PlainAimControl::release_charge(Game& host) {
  if (!charging || drag_aiming) return;
  host.shoot();
  set_charging(false);
}

void PlainAimControl::begin_drag(Game& host, double x) {
  if (!host.player_can_act() || charging) return;
  minimum_ = host.model.minimum_power(Match::PLAYER);
  power = minimum_;
  origin_ = x;
  charging = true;
  drag_aiming = true;
}

void PlainAimControl::update_drag(double x, double /*relative_x*/) {
  if (!drag_aiming) return;
  // With a minimum of 10, a drag of 320 px gives 50; one of 32 px, or any to the left, stays at
  // 10.
  power = std::clamp((x - origin_) / DRAG_FULL * 100.0, minimum_, 100.0);
}

void PlainAimControl::release_drag(Game& host) {
  if (!drag_aiming) return;
  if (power >= minimum_) host.shoot();
  set_charging(false);
}

void PlainAimControl::tick(Game& host, double seconds) {
  if (!charging || drag_aiming) return;
  // With a minimum of 10 the power gains 90 / 3 = 30 each second.
  power = std::min(100.0, power + (100.0 - minimum_) / CHARGE_TIME * seconds);
  if (power < 100.0) return;
  host.shoot();
  set_charging(false);
}

void PlainAimControl::update_keys(Game& host, double seconds) {
  engine::SceneTree* tree = host.tree();
  if (tree == nullptr) return;
  const engine::Input& input = tree->input();
  const bool up = input.is_key_pressed(engine::scancode::W) || input.is_key_pressed(engine::scancode::UP);
  const bool down = input.is_key_pressed(engine::scancode::S) || input.is_key_pressed(engine::scancode::DOWN);
  // Opposite keys cancel to 0, which also resets the repeat.
  update_direction(host, (up ? 1 : 0) - (down ? 1 : 0), seconds);
}

// A step at once, then one each time the key has been held longer than the interval, which
// shrinks with every repeat.
void PlainAimControl::update_direction(Game& host, int direction, double seconds) {
  if (direction == 0) {
    held_ = 0;
    return;
  }
  if (direction != held_) {
    held_ = direction;
    held_for_ = 0.0;
    interval_ = FIRST_REPEAT;
    step_angle(host, direction);
    return;
  }
  held_for_ += seconds;
  if (held_for_ <= interval_) return;
  held_for_ = 0.0;
  // The waits run 0.15, 0.142, 0.134 s and so on, reaching the 0.03 s floor after 15 repeats.
  interval_ = std::max(FASTEST_REPEAT, interval_ - REPEAT_SHRINK);
  step_angle(host, direction);
}

void PlainAimControl::step_angle(Game& host, int direction) {
  // The limits belong to the player's actor, so without actors the angle stays as it is.
  if (host.model.actors.empty()) return;
  const engine::Vec2 limits = host.model.aim_limits(Match::PLAYER, weapon);
  angle = std::clamp(angle + static_cast<double>(direction), static_cast<double>(limits.x),
                     static_cast<double>(limits.y));
}
