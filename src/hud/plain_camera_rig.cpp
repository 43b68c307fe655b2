/*
 * Moves the view's top-left corner toward what matters in the match and keeps it within the world.
 * Each update takes goal, clamps it with fit, eases position part of the way there and clamps the
 * result again.
 */
#include "hud/plain_camera_rig.hpp"

#include <algorithm>
#include <cmath>

#include "rules/match.hpp"
#include "rules/terrain.hpp"

engine::Rect2 PlainCameraRig::limits(const Terrain* terrain) const {
  if (terrain == nullptr) return {};
  const engine::Vec2 world = terrain->world_size();
  if (world.x <= FIT_WIDTH && world.y <= FIT_HEIGHT) return {};
  // A world narrower than the view gets the same low and high x, half the negative difference,
  // which centres it and stops sideways movement. A wider one runs from 0 to world minus view.
  const float low_x = world.x < VIEW_SIZE.x ? (world.x - VIEW_SIZE.x) / 2.0f : std::min(0.0f, (world.x - VIEW_SIZE.x) / 2.0f);
  const float high_x = world.x < VIEW_SIZE.x ? low_x : std::max(0.0f, world.x - VIEW_SIZE.x);
  const float high_y = std::max(0.0f, world.y - VIEW_SIZE.y);
  return {low_x, 0.0f, high_x - low_x, high_y};
}

engine::Vec2 PlainCameraRig::fit(const Terrain* terrain, engine::Vec2 point) const {
  const engine::Rect2 box = limits(terrain);
  return {std::clamp(point.x, box.position.x, box.end().x), std::clamp(point.y, box.position.y, box.end().y)};
}

engine::Vec2 PlainCameraRig::goal(const Match& match) const {
  engine::Vec2 target;
  if (static_cast<size_t>(match.active) < match.actors.size() && match.active >= 0) {
    target = match.actors[static_cast<size_t>(match.active)].pos - engine::Vec2{0.0f, ACTOR_RISE};
  }
  // Until a shell is launched, or when the last impact is not finite, the active mobile stays the
  // target.
  if (match.phase == Match::PHASE_FLIGHT) {
    const auto first = std::find_if(match.projectiles.begin(), match.projectiles.end(),
                                    [](const ShellState& shell) { return shell.launched; });
    if (first != match.projectiles.end()) target = first->pos;
  } else if ((match.phase == Match::PHASE_SETTLE || match.phase == Match::PHASE_FINISHED) &&
             std::isfinite(last_impact.x) && std::isfinite(last_impact.y)) {
    target = last_impact;
  }
  return target - VIEW_SIZE / 2.0f;
}

void PlainCameraRig::update(double seconds, const Match* match) {
  const Terrain* terrain = match != nullptr ? match->terrain.get() : nullptr;
  if (!manual && match != nullptr) {
    const engine::Vec2 wanted = fit(terrain, goal(*match));
    // A frame of 1/30 s covers 1 - 0.96² = 7.84 % of the way, the same as two of 1/60 s.
    const double fraction = 1.0 - std::pow(1.0 - EASING, seconds * 60.0);
    position = position + (wanted - position) * static_cast<float>(fraction);
  }
  // Runs in manual mode too, so a view moved by hand also stays within the limits.
  position = fit(terrain, position);
}
