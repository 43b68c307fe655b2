#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/vec2.hpp"
#include "rules/gold_state.hpp"
#include "rules/item_slot.hpp"
#include "rules/native_resistance.hpp"
#include "rules/rorurizuz_pending.hpp"

// The eight attribute points in their fixed order (attack, health, defence, regeneration,
// shot delay, item delay, dig, popularity), equipment included, each -50..50.
using AttributePoints = std::array<int64_t, 8>;

// One mobile in a match. The match holds two (index 0 the player, 1 the computer); rules write
// into them in place. A plain value: a flight snapshot copies both whole.
struct ActorState {
  int64_t vehicle = 2;
  // Reference point in world pixels; the feet are `stance` px below it.
  engine::Vec2 pos;
  // +1 faces right, -1 left.
  int64_t facing = 1;
  int64_t hp = 0;
  int64_t max_hp = 0;
  int64_t shield = 0;
  int64_t max_shield = 0;
  // Delay units at which the mobile may act again.
  double ready = 0.0;
  int64_t turns = 0;
  // Own turn starts still to pass before the special shot is allowed again.
  int64_t ss_lock = 0;
  // Body rotation in radians, clockwise on screen, within +-pi/6.
  double tilt = 0.0;
  std::vector<ItemSlot> items;
  // Id of the item used this turn, "" when none.
  std::string turn_item;
  AttributePoints attributes{};
  GoldState gold_state;
  NativeResistance native_resistance{};

  // Jewel mode.
  bool jewel_mode = false;
  bool jewel_waiting = false;
  int64_t jewel_respawn_turn = -1;
  double jewel_respawn_x = 0.0;
  // While knocked out: the native damage, gelo and lightning rules skip the mobile.
  bool invulnerable = false;

  // Rorurizuz rays and shocks: alive-at-start is present only during one lightning resolution.
  std::optional<RorurizuzPending> rorurizuz_pending;
  std::optional<bool> rorurizuz_alive;

  // Gelo effects: alive-at-start is present only during one Gelo impact.
  std::optional<bool> gelo_alive;

  // Kuzo crystals: motion owed in hundredths of a pixel, and the crystal's owner.
  int64_t kuzo_motion_debt = 0;
  int64_t last_attacker = -1;
  bool kuzo_immune = false;
  // Replaces the table factor less the defence points when set.
  std::optional<int64_t> native_damage_factor;

  // Native damage model.
  bool native_protection = false;

  // Weather moon heal.
  bool active = true;
  bool dead = false;

  bool operator==(const ActorState&) const = default;
};

namespace actor_state {

// A mobile at the start of a match: full health and shield, one unused slot per item id in
// the given order (repeats give separate slots), its own gold record and resistances.
ActorState create(int64_t vehicle, engine::Vec2 position, int64_t facing, int64_t max_health, int64_t shield,
                  const std::vector<std::string>& items, const AttributePoints& attributes);

}  // namespace actor_state
