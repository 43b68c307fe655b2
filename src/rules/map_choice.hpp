#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/rng.hpp"
#include "engine/core/vec2.hpp"
#include "rules/map_definition.hpp"

class Terrain;

// Turns a map id, or "random", into an available map and one ground spawn point per side.
// Draws from the generator passed in: one for "random", then two for the default map (left
// point, right point) or four for any other (left group, left point, right group, right point).
namespace map_choice {

inline constexpr std::string_view RANDOM = "random";

// The spawn candidates of a map, per side: one group per spawn range that reaches that side.
struct SpawnCandidates {
  std::vector<std::vector<engine::Vec2>> left;
  std::vector<std::vector<engine::Vec2>> right;
};

// Every whole x of each range (clamped to the world) that has ground below the range's y, at
// the top of the solid run that its search meets; x below half the world width is the left.
SpawnCandidates spawn_candidates(const std::vector<SpawnRange>& ranges, const Terrain& terrain);

// Nothing when the map cannot be played (unavailable, its mask unreadable, a side without
// spawn candidates).
std::optional<loading_context> resolve(std::string_view id, engine::Rng& generator);

}  // namespace map_choice
