#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/match_event.hpp"
#include "selfcheck/shot_tally.hpp"

// The self-check stage that fires every weapon of every mobile once on the packaged Davidi Town
// map with fixed spawns, steps each flight to its end without drawing and checks the contact
// rules of each mobile; then the Gelo resistance fixture. Fresh matches of its own throughout.
namespace combat_smoke {

// The runner's check: a false condition counts a failure and reports the message.
using Check = std::function<void(bool condition, std::string_view message)>;

inline constexpr const char* MAP = "davidi_town_a";
inline constexpr int64_t SEED = 42;
inline constexpr double ANGLE = 45.0;
inline constexpr double POWER = 30.0;
inline constexpr int64_t MAX_TICKS = 1000;
inline constexpr int64_t NATIVE_SIDE = 1800;
inline constexpr float BOUNCE_ROW = 1700.0f;  // ricochets lower than this are off the ground
inline constexpr int64_t CPU_VEHICLE = 2;

// Adds one tick's events to the tally. dodav_ss: the shot is Dodav's special shot.
void count_events(ShotTally& tally, const std::vector<MatchEvent>& events, int64_t tick, bool dodav_ss);
// The messages of the per-mobile checks that the shot fails (without the label).
// vadir_identity: for Vadir's shot 2, the first shell survived its first crater.
std::vector<std::string> shot_failures(int64_t vehicle, int64_t weapon, const ShotTally& tally, bool flight_completes,
                                       bool vadir_identity);
// Runs the stage; the number of shots fired (48 when every case could fire).
int64_t run(const Check& check);

}  // namespace combat_smoke
