#pragma once

#include <optional>
#include <string_view>

#include "engine/rng.hpp"
#include "rules/map_definition.hpp"

// Turns a map id, or "random", into an available map and one ground spawn point per side.
// Draws from the generator passed in: one for "random", then two for the default map (left
// point, right point) or four for any other (left group, left point, right group, right point).
namespace map_choice {

inline constexpr std::string_view RANDOM = "random";

// Nothing when the map cannot be played (unavailable, its mask unreadable, a side without
// spawn candidates).
std::optional<loading_context> resolve(std::string_view id, engine::Rng& generator);

}  // namespace map_choice
