#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/vec2.hpp"

class Match;
struct ShellState;

// Orvath, the satellite over every match, and its strikes. So far: completing its record and
// its level from experience; the strike itself comes with Razaz's rules (stand-in below).
namespace razaz_effect {

// Experience above which each level begins (index = level - 1).
inline constexpr std::array<int64_t, 6> XP = {0, 200, 600, 1600, 3600, 6600};
inline constexpr int64_t MAX_LEVEL = 6;
inline constexpr int64_t START_ANGLE = 270;
inline constexpr double HOME_X = 0.5;   // fraction of the world width of an unplaced Orvath
inline constexpr double HOME_Y = 0.15;  // fraction of the world height

// 1, raised to i + 1 for every threshold XP[i] that xp is strictly above.
int64_t level_for_xp(int64_t xp);
// Completes the match's Orvath record: present, level and experience in range, and the drawing
// keys once it becomes native. An unplaced record that is not active is homed first.
void ensure_orvath(Match& model);
// Stand-in until Razaz's strike: Orvath fires, but no beam walk finds anything yet, so it cuts,
// damages and gains nothing; it records the shot and emits "orvath" with `contact` false and
// the aimed point as `position`. Answers true.
bool strike(Match& model, const ShellState& shell, engine::Vec2 position, std::string_view source = "razaz",
            int64_t divisor = 1);

}  // namespace razaz_effect
