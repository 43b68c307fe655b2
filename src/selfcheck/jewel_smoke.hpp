#pragma once

#include <cstdint>
#include <vector>

#include "rules/match_event.hpp"
#include "selfcheck/combat_smoke.hpp"

// The self-check stage of jewel mode on every packaged map side: the jewel art is there, the
// pilots take no damage, a jewel can be placed and drawn, a snapshot keeps its jewels to
// itself, two blasts score, and the end is declared exactly once. Fresh matches of its own.
namespace jewel_smoke {

inline constexpr int64_t SIDES = 22;
inline constexpr size_t SHEETS = 14;
inline constexpr int64_t SEED = 46;
inline constexpr int64_t ROLL = 40;
inline constexpr int64_t PLAYER_VEHICLE = 2;
inline constexpr int64_t CPU_VEHICLE = 1;
inline constexpr int64_t BLAST_POINTS = 5;

int64_t finished_events(const std::vector<MatchEvent>& events);
// Runs the stage; the number of map sides on which a jewel could be placed.
int64_t run(const combat_smoke::Check& check);

}  // namespace jewel_smoke
