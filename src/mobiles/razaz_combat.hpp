#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec2i.hpp"
#include "rules/contact_record.hpp"
#include "rules/crater_span.hpp"
#include "rules/native_body_definition.hpp"
#include "rules/native_combat_catalog.hpp"
#include "rules/native_data.hpp"

class Match;
class Terrain;
struct ActorState;
struct MatchEvent;
struct ShellState;

// The integer combat core of the native shots: the packaged body catalog and each mobile's
// native body, the per-mille falloff over an aspect-stretched circle, the chain of truncating
// percent steps from power to damage, the point and segment contact walks on the one-pixel
// mask, the Orvath beam walk and the crater rows. Also Razaz's shot 1 (vehicle 16, weapon 0).
//
// The catalog is program-wide: loaded once on the main thread by warmup (the match's static
// set-up calls it) and only read afterwards, also from the computer opponent's worker.
namespace razaz_combat {

inline constexpr const char* CATALOG_FILE = "quorvelle/razaz/combat_native.json";
// The row that stands in for any vehicle id without one.
inline constexpr int64_t FALLBACK_BODY = 16;
// Pixels between the coarse samples of a contact walk when the shell sets none.
inline constexpr int64_t DEFAULT_STRIDE = 8;

// Loads and checks the catalog once; false when it is missing or broken (logged with the file
// and the first bad key). Later calls repeat the first answer.
bool warmup();
// The catalog of a file's text; nothing when a key is missing or broken, with `problem`
// naming it.
std::optional<NativeCombatCatalog> parse_catalog(std::string_view text, std::string& problem);
// The loaded catalog; empty before a successful warmup.
const NativeCombatCatalog& catalog();

// The row of the actor's vehicle, else row "16"; an all-zero body before a catalog is loaded.
const NativeBodyDefinition& body(const ActorState& actor);
// The body origin (the feet): (0, origin_y) turned by the tilt in 32-bit floats, truncated.
engine::Vec2i origin(const ActorState& actor);
// The body's shift for its tilt, from the catalog's tilt rows.
engine::Vec2i tilt_offset(const ActorState& actor);
// The damage centre.
engine::Vec2i center(const ActorState& actor);
// The point lies in the actor's native hit box (bounds included); never for a dead or
// invulnerable actor.
bool hit_actor(engine::Vec2i point, const ActorState& actor);

// Per-mille factor 0..1000 of a blast whose centre lies `delta` from the damage centre.
int64_t falloff(engine::Vec2i delta, int64_t dimension, int64_t aspect);
// The damage of one blast on one actor, every step truncating; never below 0.
int64_t amount(const ActorState& actor, engine::Vec2i impact, const NativeData& shot);
// Deals the blast to every live, vulnerable actor in index order (the shooter too); the sum
// of what deal_damage applied.
int64_t apply(std::vector<ActorState>& actors, std::vector<MatchEvent>& events, engine::Vec2i impact,
              const NativeData& shot);

// Razaz's shot 1 only: its damage, dimension, crater percent and blast radius.
void prepare(ShellState& shell, const ActorState& actor);
// The blast of Razaz's shot 1 fired by `actor`.
NativeData t1_parameters(const ShellState& shell, const ActorState& actor);

// Ground (when asked) in the one-pixel mask, then the first actor whose hit box holds the
// point, then a jewel (when bodies are asked). model may be null.
std::optional<ContactRecord> point_contact(engine::Vec2i point, const Terrain& terrain,
                                           const std::vector<ActorState>& actors, bool ground, bool bodies,
                                           const Match* model);
// The shot contact walk from start to end: every stride-th pixel of the major axis, then the
// last block refined. With a shell and a match it samples the weather columns and, for a Roza
// shell, appends one "roza_spark_samples" event. A null shell walks at stride 8 and samples
// nothing; mobiles are skipped when the shell has skip_actors.
std::optional<ContactRecord> projectile_contact(engine::Vec2i start, engine::Vec2i end, const Terrain& terrain,
                                                const std::vector<ActorState>& actors, ShellState* shell,
                                                Match* model);
// The coarse points of that walk: every stride-th pixel of the major axis (x when |dy| < |dx|),
// the minor coordinate in 16.16 running one stride ahead, the last point up to stride - 1
// pixels past the end. A stride below 1 counts 1.
std::vector<engine::Vec2i> walk_points(engine::Vec2i start, engine::Vec2i end, int64_t stride);
// The Orvath beam walk from start through target until it hits or leaves the world.
std::optional<ContactRecord> orvath_contact(engine::Vec2i start, engine::Vec2i target, const Terrain& terrain,
                                            const std::vector<ActorState>& actors, const Match* model);
// The rows (y, x from, x to exclusive) of a span crater; they repeat and overlap.
std::vector<CraterSpan> crater_spans(engine::Vec2i center, int64_t dimension, int64_t aspect);

}  // namespace razaz_combat
