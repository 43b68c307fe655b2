#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/ground_ray_record.hpp"
#include "rules/native_data.hpp"
#include "rules/native_weapon_row.hpp"
#include "rules/shock_row.hpp"

class Match;
class Terrain;
struct ActorState;
struct ShellState;

// Rorurizuz (vehicle 8): the packaged Rorurizuz catalog (blast numbers and shocks per weapon),
// the native stamp of its shells (shots 1 and 2 pass through the mobiles; shot 1 samples its
// contact walk every 3 px), and its impact: rays of lightning traced from the top of the world
// down to the ground, a native blast where each ray lands, and shocks queued on the mobiles
// near each ray's path, which spread from mobile to mobile and are dealt at the end of the
// flight tick. The weather lightning of native shells shares the rays and the shocks.
namespace rorurizuz_combat {

inline constexpr const char* CATALOG_FILE = "quorvelle/rorurizuz/combat_native.json";
inline constexpr int64_t SHOT_ONE_STRIDE = 3;
inline constexpr int64_t STRIDE = 8;
// Answer of a vertical ray that finds no ground.
inline constexpr int32_t NO_GROUND_Y = 10000;

bool warmup();
std::optional<std::array<NativeWeaponRow, 3>> parse_catalog(std::string_view text, std::string& problem);
const NativeWeaponRow& row(int64_t weapon);

bool active(const ShellState& shell);
void prepare(ShellState& shell, const ActorState& actor);
// The blast of the shell's own weapon (weapon -1 or its own), or of another weapon's row with
// the actor's attack and dig points.
NativeData parameters(const ShellState& shell, const ActorState& actor, int64_t weapon = -1);

// The line through `impact` that moves `direction` px sideways per row, traced from the top
// of the world down to the first solid pixel of the one-pixel mask (even one above impact).
GroundRayRecord ground_ray(const Terrain& terrain, engine::Vec2i impact, int64_t direction);
// The whole impact of a Rorurizuz shell at `position`: shot 1 one vertical ray, shot 2 two
// diagonal rays crossing there, the special shot a vertical ray on each enemy near it; then
// the explosion actions of the shot (strikes and gold).
void impact(Match& model, const ShellState& shell, engine::Vec2 position);
// One ray through `impact` (direction 0 vertical, +1 or -1 diagonal): its event, its shocks
// with the row of the shell's own weapon and, where it meets ground, a blast with `weapon`'s.
void ray(Match& model, const ShellState& shell, engine::Vec2i impact, int64_t direction, int64_t weapon);
// A native blast at a ray's end with the numbers of `weapon` and the shooter's points: span
// crater, "explosion", jewels and damage.
void blast(Match& model, const ShellState& shell, engine::Vec2i point, int64_t weapon);
// Marks a pending shock on every live, vulnerable actor without one whose feet lie near the
// path climbing from `point` in `direction` (the shooter too).
void queue_shock(Match& model, const ShellState& shell, engine::Vec2i point, int64_t direction,
                 const ShockRow& row);
// The path climbs from the ray's end (its y at most the world's height) in steps of the radius
// (seven tenths of it on a diagonal) while it stays in the world; a hit is a step closer to the
// feet than the radius, 1.2 times the radius for a body of defence type 8.
bool shock_hit(engine::Vec2i feet, engine::Vec2i impact, int64_t direction, int64_t radius, int64_t flags,
               engine::Vec2i world);
// At the end of every flight tick: spreads the pending shocks until nobody new is reached,
// deals them, and drops the tick's alive marks.
void resolve(Match& model);

}  // namespace rorurizuz_combat
