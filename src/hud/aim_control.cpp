#include "hud/aim_control.hpp"

#include <algorithm>
#include <cmath>

#include "app/game.hpp"
#include "engine/platform/keys.hpp"
#include "engine/scene/scene_tree.hpp"

namespace {

constexpr double CHARGE_TIME = 3.0;           // s of holding for full power
constexpr double CHARGE_TOLERANCE = 1e-7;     // s: a charge this close to full fires
constexpr double QUIVER_STEP = 0.04;          // s between tremor steps
constexpr double FIRST_REPEAT = 0.15;         // s a held angle key waits before repeating
constexpr double REPEAT_SHRINK = 0.008;       // s less for every further repeat
constexpr double FASTEST_REPEAT = 0.03;       // s

}  // namespace

AimControl::AimControl() { power = 65.0; }

void AimControl::begin_charge(Game& host) {
  if (!host.player_can_act() || drag_aiming) return;
  minimum_power = host.model.minimum_power(Match::PLAYER);
  charging = true;
  power = minimum_power;
  charge_timer = 0.0;
}

// The host's shot ends the charge.
void AimControl::release_charge(Game& host) {
  if (charging && !drag_aiming) host.shoot();
}

void AimControl::begin_drag(Game& host, double x) {
  if (!host.player_can_act() || charging) return;
  minimum_power = host.model.minimum_power(Match::PLAYER);
  charging = true;
  drag_aiming = true;
  power = minimum_power;
  drag_origin_x = x;
  drag_advanced = false;
  drag_quiver_timer = 0.0;
}

// The power follows the distance from the origin, not the sum of the motions, so the tremor's
// wandering is replaced at every motion.
void AimControl::update_drag(double x, double relative_x) {
  if (!drag_aiming) return;
  power = std::clamp((x - drag_origin_x) / DRAG_FULL_POWER * 100.0, minimum_power, 100.0);
  if (relative_x > 0.0) drag_advanced = true;
}

void AimControl::release_drag(Game& host) {
  if (!drag_aiming) return;
  if (power >= minimum_power) host.shoot();
  set_charging(false);
}

void AimControl::tick(Game& host, double seconds) {
  if (!charging) return;
  if (drag_aiming) {
    advance_tremor(seconds);
  } else {
    advance_charge(host, seconds);
  }
}

void AimControl::advance_charge(Game& host, double seconds) {
  charge_timer += seconds;
  power = std::clamp(charge_timer * 100.0 / CHARGE_TIME, minimum_power, 100.0);
  if (charge_timer < CHARGE_TIME - CHARGE_TOLERANCE) return;
  power = 100.0;
  host.shoot();
}

// A resting pointer makes the power wander by up to the quiver each step; a step that follows a
// rightward motion is skipped.
void AimControl::advance_tremor(double seconds) {
  drag_quiver_timer += seconds;
  while (drag_quiver_timer >= QUIVER_STEP) {
    drag_quiver_timer -= QUIVER_STEP;
    if (!drag_advanced) {
      const double wander = drag_rng.randf_range(static_cast<float>(-DRAG_QUIVER), static_cast<float>(DRAG_QUIVER));
      power = std::clamp(power + wander, minimum_power, 100.0);
    }
    drag_advanced = false;
  }
}

// Up wins when both directions are held.
void AimControl::update_keys(Game& host, double seconds) {
  engine::SceneTree* tree = host.tree();
  if (tree == nullptr) return;
  const engine::Input& input = tree->input();
  int direction = 0;
  if (input.is_key_pressed(engine::scancode::W) || input.is_key_pressed(engine::scancode::UP)) {
    direction = 1;
  } else if (input.is_key_pressed(engine::scancode::S) || input.is_key_pressed(engine::scancode::DOWN)) {
    direction = -1;
  }
  update_direction(host, direction, seconds);
}

// A new direction steps at once; a held one steps each time it has been held longer than the
// interval, which shrinks with every repeat. The wait restarts from zero, so a long frame never
// steps twice.
void AimControl::update_direction(Game& host, int direction, double seconds) {
  if (direction != aim_direction) {
    aim_direction = direction;
    aim_elapsed = 0.0;
    aim_limit = FIRST_REPEAT;
    if (direction != 0) step_angle(host, direction);
    return;
  }
  if (direction == 0) return;
  aim_elapsed += seconds;
  if (aim_elapsed <= aim_limit) return;
  aim_elapsed = 0.0;
  aim_limit = std::max(aim_limit - REPEAT_SHRINK, FASTEST_REPEAT);
  step_angle(host, direction);
}

// A step lands on a whole degree: it starts from the nearest one, halves away from zero.
void AimControl::step_angle(Game& host, int direction) {
  if (host.model.actors.empty()) return;
  const engine::Vec2 limits = host.model.aim_limits(Match::PLAYER, weapon);
  angle = std::clamp(std::round(angle) + static_cast<double>(direction), static_cast<double>(limits.x),
                     static_cast<double>(limits.y));
}
