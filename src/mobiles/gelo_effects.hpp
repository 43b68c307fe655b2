#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/vec2i.hpp"
#include "rules/gelo_catalog.hpp"
#include "rules/gelo_pose_definition.hpp"
#include "rules/native_data.hpp"

struct ActorState;
struct ShellState;

// Gelo (vehicle 11) and the per-type damage bonuses every mobile carries: the packaged Gelo
// catalog (every shot's attack type bits, Gelo's native weapon rows, the gelo hurt poses), the
// two raising rules of Gelo's shot 2 and special shot, and the multiplication step that every
// damage rule ends with. The match's `gelo_impact` (defined here) deals a Gelo blast.
//
// The catalog is loaded once on the main thread by warmup and only read afterwards.
namespace gelo_effects {

inline constexpr const char* CATALOG_FILE = "classic/gelo_effects.json";
inline constexpr int64_t T2_STEP = 5;
inline constexpr int64_t T2_CAP = 50;
inline constexpr int64_t SS_STEP = 5;
inline constexpr int64_t SS_CAP = 20;

// Loads and checks the catalog once; false when it is missing or broken (logged with the file
// and the first bad key). Later calls repeat the first answer.
bool warmup();
// The catalog of a file's text; nothing when a key is missing or broken, with `problem`
// naming it. It needs an attack mask row for every vehicle id 1 to 16.
std::optional<GeloCatalog> parse_catalog(std::string_view text, std::string& problem);
const GeloCatalog& catalog();

// The attack type bits of the vehicle's weapon (clamped to 0..2); 0 for a vehicle without a row.
int64_t attack_mask(int64_t vehicle, int64_t weapon);
// For i = 0..3, when flags has bit 8 >> i: amount = quot(amount x (100 + bonus i), 100); never
// below 0.
int64_t modify_damage(const ActorState& actor, int64_t amount, int64_t flags);
// Alive at the start of the Gelo blast (or now, outside one) and not invulnerable.
bool eligible(const ActorState& actor);
// Shot 2: a hit above 0 raises the bonus of type bit 2 by 5, every bonus capped at 50.
bool t2(ActorState& actor, int64_t amount);
// Special shot: within the effect radius of the impact (measured from 10 px above the body
// origin) every bonus becomes min(bonus + 5, 20).
bool ss(ActorState& actor, engine::Vec2i origin, engine::Vec2i impact);
// The gelo hurt pose of a vehicle; empty without a row.
GeloPoseDefinition pose(int64_t vehicle);

// Gelo's shot 2 and special shot, never a beacon.
bool active(const ShellState& shell);
void prepare(ShellState& shell, const ActorState& actor);
NativeData parameters(const ShellState& shell, const ActorState& actor);

}  // namespace gelo_effects
