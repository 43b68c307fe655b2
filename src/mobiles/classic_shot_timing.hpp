#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/emission_entry.hpp"
#include "rules/shot_timing_row.hpp"

// How each mobile weapon's shot unfolds in time: the firing pose, the ticks at which its shell
// groups leave the muzzle, and its fire and blast sounds; plus the frame-by-age lookup of every
// frame table. The table is read once from the package and only read afterwards.
namespace classic_shot_timing {

inline constexpr double STEP = 0.05;  // seconds per tick of the table and of frame tables
inline constexpr int64_t DEFAULT_POSE_TICKS = 20;
// The most shells one shot launches; the packaged rows launch at most eight.
inline constexpr int64_t MAX_SHELLS = 1000;
inline constexpr std::string_view TABLE_PATH = "quorvelle/classic/shot_timing.json";

// vehicle id -> weapon index -> row.
using Records = std::map<int64_t, std::map<int64_t, ShotTimingRow>>;

// The rows of a timing file's text, in file order; a later row for the same pair replaces the
// earlier. Bad text gives no rows. A row without a numeric vehicle and weapon, with a value of
// the wrong type or beyond its limit (ticks, counts over MAX_SHELLS in all) is refused as a
// whole, with a warning naming `source`, the row and the key.
Records parse(std::string_view text, std::string_view source = TABLE_PATH);

// Loads the packaged table on first call; later calls do nothing, whatever the first found.
// Every lookup below calls it, so the table is never filled twice nor read half-filled; call
// it on the main thread before any worker starts, so no worker pays for the file read.
void prewarm();

// The row for the pair, or null when the table has none.
const ShotTimingRow* shot(int64_t vehicle, int64_t weapon);
// Seconds of the firing pose: the row's pose ticks (20 without a row) x 0.05.
double pose_duration(int64_t vehicle, int64_t weapon);

// The geometry reshaped by the pair's row (see `reshape`), or unchanged without a row.
std::vector<EmissionEntry> emission(int64_t vehicle, int64_t weapon,
                                    const std::vector<EmissionEntry>& geometry);
// One entry per shell of every group in order, copied from the geometry in turn (cycling),
// with the group's spawn time, group index, a sound on the group's first shell only, and a
// pose starting at 0. A group without a count has none; an empty geometry gives no shells.
std::vector<EmissionEntry> reshape(const ShotTimingRow& row, const std::vector<EmissionEntry>& geometry);

// The package path of the row's sound for role "fire" or "blast"; "" (silence) when the row,
// the role or the file is missing, or the path leaves the package. The audio layer loads it.
std::string stream(int64_t vehicle, int64_t weapon, std::string_view role);

// The frame value shown `age` seconds in by a frame table with per-frame durations in ticks
// (each at least 1; frames past the durations last 1 tick). Without durations each frame lasts
// one tick. Looping wraps over the durations' total, otherwise the last tick holds.
int64_t frame(std::span<const int64_t> frames, std::span<const int64_t> durations, double age,
              bool looping = true);

}  // namespace classic_shot_timing
