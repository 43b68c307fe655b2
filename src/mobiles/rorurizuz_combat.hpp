#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
// contact walk every 3 px), and the rays of lightning, which the weather lightning of native
// shells shares; the shocks come with Rorurizuz's own rules (stand-ins below).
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
// Stand-in until Rorurizuz's shocks: marks nobody with a pending shock.
void queue_shock(Match& model, const ShellState& shell, engine::Vec2i point, int64_t direction,
                 const ShockRow& row);
// Stand-in until Rorurizuz's shocks, at the end of every flight tick: no shock can be pending
// yet, so it only drops the alive marks of this tick's lightning.
void resolve(Match& model);

}  // namespace rorurizuz_combat
