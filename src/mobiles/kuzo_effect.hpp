#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"
#include "rules/battle_effect.hpp"
#include "rules/mine_record.hpp"

class Match;
class Terrain;
struct ActorState;
struct MatchEvent;
struct ShellState;

// Kuzo's crystals: after the ordinary explosion of a "crystal" shell a crystal stays at the
// impact point. Shot 2's crystal (weapon 1) pulls mobiles, mines and jewels toward itself; the
// special shot's (weapon 2) pushes them away, burns every mobile in reach each tick and sets off
// every mine in reach. A crystal ends at the first step in which nothing in reach worked, or
// after its last step.
namespace kuzo_effect {

inline constexpr int64_t PULL = 1;
inline constexpr int64_t PUSH = 2;
inline constexpr int64_t PULL_REACH = 60;
inline constexpr int64_t PUSH_REACH = 68;
// The push lives while its step counter is at most 20, the pull at most 18: 22 and 20 steps.
inline constexpr int64_t PUSH_LAST_COUNTER = 20;
inline constexpr int64_t PULL_LAST_COUNTER = 18;
inline constexpr int64_t DEBT_GAIN = 200;    // hundredths of a pixel of motion per tick
inline constexpr int64_t SLOPE_COST = 3;     // hundredths less per degree of uphill slope
inline constexpr int64_t SLOPE_LIMIT = 80;
inline constexpr int64_t CENTRE_DEAD_ZONE = 2;  // px: a pull leaves alone what is right above it
inline constexpr double WALL_PROBE = 30.0;   // px above the base where a push meets a wall
inline constexpr double STEP = 0.05;
// Burn factor in percent and body flags, by vehicle id - 1.
inline constexpr std::array<int64_t, 16> FACTORS = {92, 100, 90, 84, 92, 94, 85, 86, 94, 94, 93, 82, 92, 95, 88, 91};
inline constexpr std::array<int64_t, 16> TYPES = {5, 8, 8, 8, 2, 2, 8, 4, 4, 5, 2, 2, 2, 3, 8, 8};

// A new crystal of the shell's weapon at the impact point (truncated), keeping a copy of the
// shell for the shot's gold.
BattleEffect create(const ShellState& shell, engine::Vec2 position, int64_t owner);
// One tick of the crystal in the match: its mobiles, mines and (in jewel mode) jewels. False
// ends it.
bool step(BattleEffect& effect, Match& model);
// One tick on the given mobiles, mines and terrain; `jewels` (may be empty) steps the jewels
// after the mobiles and tells whether any worked.
bool step(BattleEffect& effect, std::vector<ActorState>& mobiles, std::vector<MineRecord>& mines,
          const Terrain& terrain, std::vector<MatchEvent>& events, const std::function<bool()>& jewels);
// The crystal's reach on the mobile: 60 px pulling or 68 pushing, widened by its body flags.
int64_t radius_for(const BattleEffect& effect, const ActorState& mobile);
// What the push burns off the mobile each tick.
int64_t ss_damage(const ActorState& mobile);

}  // namespace kuzo_effect
