#pragma once

#include <cstdint>

#include "engine/core/vec2i.hpp"
#include "rules/ground_ray_record.hpp"
#include "rules/shock_row.hpp"

class Match;
class Terrain;
struct ShellState;

// Rays of lightning and their shocks. So far the ground ray, which the weather lightning of
// native shells shares; the shocks come with Rorurizuz's own rules (stand-ins below).
namespace rorurizuz_combat {

// Answer of a vertical ray that finds no ground.
inline constexpr int32_t NO_GROUND_Y = 10000;

// The line through `impact` that moves `direction` px sideways per row, traced from the top
// of the world down to the first solid pixel of the one-pixel mask (even one above impact).
GroundRayRecord ground_ray(const Terrain& terrain, engine::Vec2i impact, int64_t direction);
// Stand-in until Rorurizuz's shocks: marks nobody with a pending shock.
void queue_shock(Match& model, const ShellState& shell, engine::Vec2i point, int64_t direction,
                 const ShockRow& row);
// Stand-in until Rorurizuz's shocks, at the end of every flight tick: no shock can be pending
// yet, so it only drops the alive marks of this tick's lightning.
void resolve(Match& model);

}  // namespace rorurizuz_combat
