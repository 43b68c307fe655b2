#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/contact_record.hpp"
#include "rules/jewel_catalog_reader.hpp"
#include "rules/jewel_shot.hpp"
#include "rules/jewel_state.hpp"
#include "rules/native_data.hpp"

class Match;
struct ShellState;

// The bridge from the match's combat to the jewels: shells stop on jewels, every impact and
// blast damages nearby jewels through the integer blast, lightning shocks them, and shot
// prediction asks whether they have come to rest. Each operation does nothing (or gives its
// neutral answer) outside jewel mode.
namespace jewel_combat {

inline constexpr std::string_view TABLE_PATH = "kvd/jewel/combat.json";
inline constexpr int64_t VEHICLES = jewel_catalog_reader::VEHICLES;
inline constexpr int64_t WEAPONS = jewel_catalog_reader::WEAPONS;

using jewel_catalog_reader::parse_table;
using jewel_catalog_reader::Table;
using jewel_catalog_reader::TableRead;

// Loads the packaged table once per program run (a fault is logged as a warning naming the
// file). Call on the main thread before any worker task starts.
void warmup();
// The table's record for a vehicle and weapon (neutral for any other pair).
JewelShot record(int64_t vehicle, int64_t weapon);

std::array<int64_t, 3> triple(int64_t value);

bool enabled(const Match& match);
// A jewel contact at the position when a live jewel's hit box holds it.
std::optional<ContactRecord> point(const Match& match, engine::Vec2i position);
// The nearer of previous and the first jewel met walking from start to end.
std::optional<ContactRecord> contact(const Match& match, engine::Vec2 start, engine::Vec2 end,
                                     std::optional<ContactRecord> previous);
// The jewel blast of a shell's impact; shell null for an impact without a shell, native the
// native blast parameters (none for a classic shell).
void impact(Match& match, engine::Vec2 position, const ShellState* shell, const std::optional<NativeData>& native);
// The jewel blast of a generic circular blast of the given radius and damage.
void bridge(Match& match, engine::Vec2 position, double radius, double damage, int64_t owner, double attack = 0.0);
// The jewel blast of a native blast.
void native_blast(Match& match, engine::Vec2i position, const NativeData& data, int64_t owner);
// Live jewels whose foot lies within the radius take the pose "shock" from its start.
void shock(Match& match, engine::Vec2i point, int64_t radius);
// The owner's weighted damage on the established jewels; damage owned by others counts against.
double progress(const JewelState& state, int64_t owner);
// Some jewel still drops, falls or lies without ground under it.
bool pending(const Match& match);

}  // namespace jewel_combat
