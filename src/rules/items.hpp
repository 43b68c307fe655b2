#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"
#include "rules/item_definition.hpp"

// The eleven items a player may take into a match and the loadout rules: at most six slots,
// repaired by `sanitize` when a stored loadout does not fit. Only the player's mobile carries
// items; what they do in a match is item_effects'.
namespace items {

using Rgb8 = std::array<uint8_t, 3>;

inline constexpr std::array<std::string_view, 11> ORDER = {
    "dual",     "dual_plus", "thunder",    "energy_up_2", "team_teleport", "teleport",
    "blood",    "bunge_shot", "power_up",  "change_wind", "energy_up_1"};
inline constexpr int64_t MAX_SLOTS = 6;
inline constexpr std::array<std::string_view, 4> DEFAULT_LOADOUT = {"dual", "teleport", "power_up", "energy_up_1"};
inline constexpr Rgb8 RED = {156, 56, 16};
inline constexpr Rgb8 GREEN = {98, 149, 74};
inline constexpr Rgb8 BLUE = {82, 121, 164};
inline constexpr Rgb8 PURPLE = {131, 105, 131};
// Percentage points more that the healing items give a bionic mobile.
inline constexpr double ENERGY_UP_EXTRA = 3.0;
// The beacon flies at the shot's launch velocity times this, and ignores the wind.
inline constexpr double BEACON_SPEED = 14.0 / 10.0;
inline constexpr double BEACON_WIND = 0.0;
// Seconds between the end of the first volley and the start of the second.
inline constexpr double DUAL_WAIT = 1.0;

// The table, keyed by id.
const std::map<std::string, ItemDefinition, std::less<>>& DEFINITIONS();
const std::map<std::string_view, Rgb8, std::less<>>& CATEGORY_COLORS();

bool has_id(std::string_view id);
// The row of a known id; an empty row (no effect, no shot change, 1 slot) for any other.
const ItemDefinition& definition(std::string_view id);
int64_t slots(std::string_view id);
// Delay units: the cost less `reduction` percent (the user's item-delay points), / 7.5.
double delay(std::string_view id, int64_t reduction = 0);
Rgb8 color(std::string_view id);
// Percent bonuses of the coming shot; 0 for "", for ids outside the table and for items
// without one, so a turn without an item adds nothing.
double attack(std::string_view id);
double dig(std::string_view id);
int64_t used_slots(const std::vector<std::string>& loadout);
// The loadout in order without non-strings, unknown ids and every id whose slots would bring
// the total above MAX_SLOTS (a later, smaller item may still fit). Repeats are kept.
std::vector<std::string> sanitize(const engine::List& loadout);
std::vector<std::string> sanitize(const std::vector<std::string>& loadout);

}  // namespace items
