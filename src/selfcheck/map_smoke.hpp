#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/match_event.hpp"
#include "rules/shot_prediction.hpp"
#include "selfcheck/combat_smoke.hpp"

struct MapDefinition;

// The self-check stage over every packaged map side: its scenery strips are there, and the
// computer's shot prediction equals the real shot, flown beside it on a snapshot, down to the
// endpoint, the terrain masks and both mobiles. Fresh matches of its own throughout.
namespace map_smoke {

inline constexpr int64_t SIDES = 22;
inline constexpr int64_t SEED_BASE = 5300;
inline constexpr double ANGLE = 45.0;
inline constexpr double POWER = 30.0;
inline constexpr int64_t MAX_TICKS = 1100;
inline constexpr int64_t CPU_VEHICLE = 2;

// The mobiles flown on a map side: all sixteen when extensive, else (stage_index mod 16) + 1.
std::vector<int64_t> mobiles_for(const MapDefinition& map, bool extensive);
// Whether a fresh scenery art object prepared for the map holds one strip per scenery row when
// its scenery is on, and none when it is off.
bool scenery_packaged(const MapDefinition& map);
// Of the events of the five prediction types, the one nearest `target` replaces `nearest` only
// when strictly nearer than it was.
void observe(std::optional<ShotPrediction>& nearest, double& best, const std::vector<MatchEvent>& events,
             engine::Vec2 target);
// Runs the stage; the number of shots compared (66 with one mobile per side).
int64_t run(const combat_smoke::Check& check, bool extensive = true);

}  // namespace map_smoke
