// The match's item entry: whether the active mobile may use an item now, and its use.
#include <algorithm>
#include <cstdint>
#include <string>

#include "rules/actor_state.hpp"
#include "rules/item_effects.hpp"
#include "rules/items.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/player_attributes.hpp"

bool Match::can_use_item(int64_t index, int64_t slot) const {
  if (phase != PHASE_AIM || index != active || index < 0 || static_cast<size_t>(index) >= actors.size()) return false;
  if (items_locked()) return false;
  const ActorState& actor = actors[static_cast<size_t>(index)];
  if (slot < 0 || static_cast<size_t>(slot) >= actor.items.size()) return false;
  const ItemSlot& item = actor.items[static_cast<size_t>(slot)];
  // A slot holding an id outside the table (the bar is built from a repaired loadout, so only a
  // hand-made bar has one) has nothing to use.
  if (item.used || !items::has_id(item.id)) return false;
  return actor.turn_item.empty() && actor.hp > 0 && !actor.jewel_waiting;
}

bool Match::use_item(int64_t slot) {
  if (!can_use_item(active, slot)) return false;
  ActorState& actor = actors[static_cast<size_t>(active)];
  ItemSlot& item = actor.items[static_cast<size_t>(slot)];
  item.used = true;
  actor.turn_item = item.id;
  const int64_t reduction = player_attributes::points(actor.attributes, player_attributes::ITEM_DELAY);
  actor.ready = std::max(actor.ready, clock) + items::delay(item.id, reduction);
  MatchEvent event = match_event::make(
      "item", {{"actor", active}, {"item", item.id}, {"slot", slot}, {"position", actor.pos}});
  item_effects::apply_instant(*this, active, items::definition(item.id), event);
  events.push_back(std::move(event));
  return true;
}
