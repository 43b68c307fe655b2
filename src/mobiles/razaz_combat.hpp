#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/vec2i.hpp"
#include "rules/crater_span.hpp"
#include "rules/native_body_definition.hpp"
#include "rules/native_data.hpp"

struct ActorState;
struct MatchEvent;

// The integer combat core of the native shots. So far: the packaged body catalog with each
// mobile's native body. The crater rows and the native damage come with the native damage
// model; until then they are plain stand-ins (see each).
//
// The catalog is program-wide: loaded once on the main thread by warmup (the match's static
// set-up and the weather's setup call it) and only read afterwards.
namespace razaz_combat {

inline constexpr const char* CATALOG_FILE = "quorvelle/razaz/combat_native.json";
// The row that stands in for any vehicle id without one.
inline constexpr int64_t FALLBACK_BODY = 16;

// Loads the catalog once; false when it is missing or has no body row "16" (logged).
bool warmup();
// The bodies of catalog text, keyed by vehicle id; nothing when the text is not a JSON object
// with a "bodies" object holding the row "16".
std::optional<std::map<int64_t, NativeBodyDefinition>> parse_bodies(std::string_view text);
// The row of the actor's vehicle, else row "16"; an all-zero body before a catalog is loaded.
const NativeBodyDefinition& body(const ActorState& actor);

// The coarse points of the native shot contact walk from start to end: every stride-th pixel
// of the major axis (x when |dy| < |dx|), the minor coordinate in 16.16 running one stride
// ahead, the last point up to stride - 1 pixels past the end. A stride below 1 counts 1.
std::vector<engine::Vec2i> walk_points(engine::Vec2i start, engine::Vec2i end, int64_t stride);

// Stand-in until the native damage model: the crater rows (row y, x from, x to exclusive) of
// a native crater. It gives no rows, so no native crater is cut yet.
std::vector<CraterSpan> crater_spans(engine::Vec2i center, int64_t dimension, int64_t aspect);
// Stand-in until the native damage model: native damage of one blast to every live mobile,
// answering the total dealt. It deals nothing and answers 0.
int64_t apply(std::vector<ActorState>& actors, std::vector<MatchEvent>& events, engine::Vec2i impact,
              const NativeData& shot);

}  // namespace razaz_combat
