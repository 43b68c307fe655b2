/*
 * Fires the computer's fixed shot during its aiming phase; when `fire` reports false the flag
 * stays clear and the next tick tries again.
 */
#include "app/plain_cpu_turn.hpp"

#include <algorithm>

#include "rules/match.hpp"

void PlainCpuTurn::tick(Match& model, double /*delta*/) {
  if (fired_ || model.phase != Match::PHASE_AIM || model.active != Match::CPU) return;
  const engine::Vec2 limits = model.aim_limits(Match::CPU, 0);
  const double angle = std::clamp(ANGLE, static_cast<double>(limits.x), static_cast<double>(limits.y));
  fired_ = model.fire(angle, POWER, 0);
}
