#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/vec2.hpp"

struct ActorState;
struct MatchEvent;

// Damage to one mobile (shield first, one event per change, jewel-mode pilots untouched) and
// the generic radial blast over all mobiles.
namespace damage {

// Applies the damage to mobile `index`: the shield absorbs first ("shield_damage"), the rest
// goes to hit points ("damage", the full rest even past 0). A jewel-mode mobile only reports a
// "pilot_hit" unless it waits to return. Returns the damage when it was applied, else 0.
int64_t deal_damage(std::vector<ActorState>& actors, std::vector<MatchEvent>& events, int index,
                    int64_t amount, std::string_view kind = "");

// The generic blast: every living mobile whose body box lies closer than the radius takes the
// falloff damage scaled by attack and defence points and its per-type resistances; within the
// EMP reach it also loses its whole shield. Returns the sum of what `deal_damage` applied.
int64_t blast(std::vector<ActorState>& actors, std::vector<MatchEvent>& events, engine::Vec2 position,
              double radius, double base_damage, double emp = 0.0, double attack = 0.0, int shooter = -1,
              int64_t attack_flags = 0);

}  // namespace damage
