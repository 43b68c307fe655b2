#include "hud/camera_rig.hpp"

#include <algorithm>
#include <cmath>

#include "rules/match.hpp"
#include "rules/terrain.hpp"

namespace {

// A world no larger than the canvas never scrolls, though the view is shorter than the canvas
// and the world's lowest rows stay hidden.
constexpr float FIT_WIDTH = 1280.0f;  // px
constexpr float FIT_HEIGHT = 800.0f;  // px
constexpr float ACTOR_RISE = 60.0f;   // px: the view centres this far above the active mobile
constexpr double FRAME_RATE = 60.0;   // frames per second the dampening is given for

bool is_set(engine::Vec2 point) { return std::isfinite(point.x) && std::isfinite(point.y); }

}  // namespace

// A world narrower than the view is shown centred and scrolls only vertically.
engine::Rect2 CameraRig::limits(const Terrain* terrain) const {
  if (terrain == nullptr) return {};
  const engine::Vec2 world = terrain->world_size();
  if (world.x <= FIT_WIDTH && world.y <= FIT_HEIGHT) return {};
  const float low_x = std::min(0.0f, (world.x - VIEW_SIZE.x) / 2.0f);
  const float high_x = world.x < VIEW_SIZE.x ? low_x : world.x - VIEW_SIZE.x;
  const float high_y = std::max(0.0f, world.y - VIEW_SIZE.y);
  return {low_x, 0.0f, high_x - low_x, high_y};
}

engine::Vec2 CameraRig::fit(const Terrain* terrain, engine::Vec2 point) const {
  const engine::Rect2 box = limits(terrain);
  return {std::clamp(point.x, box.position.x, box.end().x), std::clamp(point.y, box.position.y, box.end().y)};
}

// Shells are followed at their last whole step, not where they are drawn between steps.
engine::Vec2 CameraRig::goal(const Match& match) const {
  engine::Vec2 target;
  if (match.active >= 0 && static_cast<size_t>(match.active) < match.actors.size()) {
    target = match.actors[static_cast<size_t>(match.active)].pos - engine::Vec2{0.0f, ACTOR_RISE};
  }
  if (match.phase == Match::PHASE_FLIGHT) {
    const auto first = std::find_if(match.projectiles.begin(), match.projectiles.end(),
                                    [](const ShellState& shell) { return shell.launched; });
    if (first != match.projectiles.end()) target = first->pos;
  } else if ((match.phase == Match::PHASE_SETTLE || match.phase == Match::PHASE_FINISHED) && is_set(last_impact)) {
    target = last_impact;
  }
  return target - VIEW_SIZE / 2.0f;
}

void CameraRig::update(double seconds, const Match* match) {
  const Terrain* terrain = match != nullptr ? match->terrain.get() : nullptr;
  if (!manual && match != nullptr) {
    const engine::Vec2 wanted = fit(terrain, goal(*match));
    const double fraction = 1.0 - std::pow(1.0 - 1.0 / DAMPENING, seconds * FRAME_RATE);
    position = position + (wanted - position) * static_cast<float>(fraction);
  }
  position = fit(terrain, position);
}
