/*
 * Builds a mobile for the start of a match: one health and one shield argument each fill both the
 * current value and the maximum, and fields not set here keep the struct's defaults.
 */
#include "rules/actor_state.hpp"

namespace actor_state {

ActorState create(int64_t vehicle, engine::Vec2 position, int64_t facing, int64_t max_health, int64_t shield,
                  const std::vector<std::string>& items, const AttributePoints& attributes) {
  ActorState actor;
  actor.vehicle = vehicle;
  actor.pos = position;
  actor.facing = facing;
  actor.hp = max_health;
  actor.max_hp = max_health;
  actor.shield = shield;
  actor.max_shield = shield;
  actor.items.reserve(items.size());
  for (const auto& id : items) actor.items.push_back(ItemSlot{id, false});
  actor.attributes = attributes;
  return actor;
}

}  // namespace actor_state
