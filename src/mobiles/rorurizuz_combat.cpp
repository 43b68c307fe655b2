#include "mobiles/rorurizuz_combat.hpp"

#include "rules/actor_state.hpp"
#include "rules/match.hpp"
#include "rules/terrain.hpp"

namespace rorurizuz_combat {

GroundRayRecord ground_ray(const Terrain& terrain, engine::Vec2i impact, int64_t direction) {
  const auto height = static_cast<int64_t>(terrain.world_size().y);
  int64_t x = impact.x - direction * impact.y;
  for (int64_t y = 0; y < height; ++y) {
    const engine::Vec2i point{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    if (terrain.native_solid(point)) return {point, true, direction};
    x += direction;
  }
  if (direction == 0) return {{impact.x, NO_GROUND_Y}, false, direction};
  return {{static_cast<int32_t>(x), static_cast<int32_t>(height)}, false, direction};
}

void queue_shock(Match&, const ShellState&, engine::Vec2i, int64_t, const ShockRow&) {}

void resolve(Match& model) {
  for (ActorState& actor : model.actors) actor.rorurizuz_alive.reset();
}

}  // namespace rorurizuz_combat
