#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec2i.hpp"
#include "rules/crater_span.hpp"
#include "rules/native_data.hpp"
#include "rules/native_weapon_row.hpp"

struct ActorState;
struct MatchEvent;
struct ShellState;

// Zuva's shells (vehicle 13, never its children) under the native damage rules, with the
// packaged Zuva catalog, their crater and their damage (which the special shot also deals on
// every tick of its flight).
namespace zuva_combat {

inline constexpr const char* CATALOG_FILE = "quorvelle/zuva/combat_native.json";

bool warmup();
std::optional<std::array<NativeWeaponRow, 3>> parse_catalog(std::string_view text, std::string& problem);
const NativeWeaponRow& row(int64_t weapon);

bool active(const ShellState& shell);
void prepare(ShellState& shell, const ActorState& actor);
// Prepares the shell first when it has no dimension yet.
NativeData parameters(ShellState& shell, const ActorState& actor);
// The crater rows at the centre: dimension quot(zuva_dimension x crater percent, 100), the
// weapon's aspect.
std::vector<CraterSpan> crater_spans(const ShellState& shell, engine::Vec2i centre);
int64_t apply(std::vector<ActorState>& actors, std::vector<MatchEvent>& events, engine::Vec2i impact,
              ShellState& shell, const ActorState& actor);

}  // namespace zuva_combat
