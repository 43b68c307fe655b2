#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/jewel_entity.hpp"

// Integer-exact jewel helpers for the mobile rules that reach jewels themselves: the Kuzo
// crystal, Rorurizuz's special shot and Vovo's mines. A jewel counts when it is not removed
// and its slot lies in 0..7; distances compare 32-bit wrapped squares.
namespace jewel_aux {

inline constexpr int64_t KUZO_PUSH_WEAPON = 2;
inline constexpr int64_t KUZO_PUSH_RADIUS = 68;
inline constexpr int64_t KUZO_PULL_RADIUS = 60;
inline constexpr int64_t KUZO_PUSH_DAMAGE = 14;
inline constexpr int64_t KUZO_STEEPEST = 80;      // degrees; a steeper jewel does not move
inline constexpr int64_t KUZO_PULL_DEAD_ZONE = 2; // px either side of the centre a pull leaves alone
inline constexpr int64_t RORURIZUZ_RADIUS = 120;
inline constexpr int64_t MINE_RADIUS = 8;

// One tick of a Kuzo crystal (keys `weapon`, `pos`, `owner`) on the jewels: the special shot's
// crystal (weapon 2) damages and pushes, any other pulls. True when it worked on any jewel.
bool kuzo_step(const engine::Dict& effect, std::vector<JewelEntity>& jewels);
// Foot points of the first live jewel of each slot, in slot order, within radius of impact.
std::vector<engine::Vec2i> rorurizuz_targets(const std::vector<JewelEntity>& jewels, engine::Vec2i impact,
                                             int64_t radius = RORURIZUZ_RADIUS);
// Some live jewel's foot lies within radius of position.
bool mine_touching(const std::vector<JewelEntity>& jewels, engine::Vec2i position, int64_t radius = MINE_RADIUS);

}  // namespace jewel_aux
