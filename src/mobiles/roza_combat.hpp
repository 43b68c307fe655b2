#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec2i.hpp"
#include "rules/native_data.hpp"
#include "rules/native_weapon_row.hpp"

struct ActorState;
struct MatchEvent;
struct ShellState;

// Roza's shells (vehicle 1) under the native damage rules, with the packaged Roza catalog (the
// blast numbers and the EMP radius of each weapon) and the EMP that strips shields before the
// blast.
namespace roza_combat {

inline constexpr const char* CATALOG_FILE = "quorvelle/roza/original/combat_native.json";
// The EMP reach is measured from this far above the body origin.
inline constexpr int64_t EMP_LIFT = 10;

// Loads and checks the catalog once; false when missing or broken (logged).
bool warmup();
std::optional<std::array<NativeWeaponRow, 3>> parse_catalog(std::string_view text, std::string& problem);
// The row of a weapon (clamped to 0..2); all zero before a catalog is loaded.
const NativeWeaponRow& row(int64_t weapon);

bool active(const ShellState& shell);
void prepare(ShellState& shell, const ActorState& actor);
NativeData parameters(const ShellState& shell, const ActorState& actor);
// The EMP (when the weapon has one) and then the blast; the shields removed plus the damage
// dealt.
int64_t apply(std::vector<ActorState>& actors, std::vector<MatchEvent>& events, engine::Vec2i impact,
              const ShellState& shell, const ActorState& actor);

}  // namespace roza_combat
