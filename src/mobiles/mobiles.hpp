#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/vec2.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "rules/emission_entry.hpp"
#include "rules/mobile_body.hpp"
#include "rules/mobile_definition.hpp"
#include "rules/weapon_rules.hpp"

struct ActorState;

// The catalog of the sixteen playable mobiles: their definitions and weapons, how one shot
// splits into shells, and the native launch numbers of each. Filled once, on first use, after
// the shot timing table; read-only afterwards, also from the computer's worker.
namespace mobiles {

namespace ShotTiming = ::classic_shot_timing;

using Catalog = std::map<int64_t, MobileDefinition>;

inline constexpr std::array<int64_t, 16> PLAYABLE{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
inline constexpr int64_t DEFAULT_ID = 2;  // Vevavuv
inline constexpr int64_t SPECIAL = 2;     // weapon index of the special shot
inline constexpr int64_t SS_LOCK = 4;     // lock turns added when the special shot is fired
inline constexpr double LOW_HEALTH = 0.3;  // fraction of maximum health

// Each mobile's maximum native force and the native gravity of its shells.
struct NativeLaunch {
  int64_t id;
  int64_t force_max;
  int64_t gravity_native;
};

inline constexpr std::array<NativeLaunch, 16> NATIVE_LAUNCH{{
    {1, 45, 90}, {2, 42, 98}, {3, 41, 98}, {4, 46, 98}, {5, 43, 98}, {6, 35, 98},
    {7, 44, 98}, {8, 47, 90}, {9, 50, 98}, {10, 45, 98}, {11, 50, 98}, {12, 46, 98},
    {13, 50, 98}, {14, 50, 90}, {15, 48, 98}, {16, 48, 94},
}};

// Ids 1 to 16 in order. The first call loads the shot timing table, then builds the catalog:
// make it on the main thread before any worker task starts.
const Catalog& ALL();

bool has_id(int64_t id);
// The id when the catalog holds it, else DEFAULT_ID.
int64_t normalize(int64_t id);
// The first playable id other than `id`: the computer's mobile when none is chosen.
int64_t opponent(int64_t id);

// The shared definition; an unknown id reads as DEFAULT_ID's.
const MobileDefinition& definition(int64_t id);
// A copy of the weapon row with `delay` = its cost less `delay_points` percent, in delay units.
// An index outside 0..weapon_count - 1 gives an empty row.
WeaponRules weapon(int64_t id, int64_t weapon_index, int64_t delay_points = 0);
int64_t weapon_count(int64_t id);
// (lowest, highest) aim angle in degrees; (0, 0) for an index outside the weapons.
engine::Vec2 aim_limits(int64_t id, int64_t weapon_index);
bool is_special(int64_t id, int64_t weapon_index);
bool spread_after_clamp(int64_t id);
bool generic_trail(int64_t id);
// Every mobile's fire sound plays on its shells' launch events.
std::string shot_sound_on(int64_t id);

// One entry per shell of the shot, in launch order; the entry's index is the shell's component.
// Empty for an index outside the weapons.
std::vector<EmissionEntry> emission(int64_t id, int64_t weapon_index);

// Turn-start healing of one mobile, boosted by its regeneration points. The shield may grow
// above the definition's by up to the health still missing, and is lowered to that cap.
void regenerate(ActorState& actor);
// Rurada: below a third of its maximum health (whole numbers); every other mobile: at or below
// 30 percent of it.
bool low_health(const ActorState& actor);
// The mobile's box, offset and stance; a zero box and stance 24 for an id the catalog lacks.
MobileBody body(const ActorState& actor);

int64_t force_max(int64_t id);
int64_t gravity_native(int64_t id);
// The power percent that gives native power 1: 10 / force_max.
double minimum_power(int64_t id);

}  // namespace mobiles

namespace Mobiles = mobiles;
