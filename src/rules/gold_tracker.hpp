#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/vec2.hpp"
#include "rules/shot_gold.hpp"

class Match;
struct ShellState;

// The books of gold per shot: a shot opens its record, every impact credits the damage events
// it appended, and the settled shot is credited to its shooter in one step.
namespace gold_tracker {

// The record for a shot of the active mobile with the clamped angle and power.
ShotGold begin(const Match& match, double angle, double power, int64_t weapon);
// Credits to the open record the "damage" and "shield_damage" events appended since
// event_start by one impact at `impact`, and the trick-shot flags of the shell that made it
// (null: no shell, so no flight time and no columns). Nothing while no shot is open.
void collect(Match& match, size_t event_start, engine::Vec2 impact, const ShellState* shell);
// Credits a mine's blast (the events since event_start, each marked with `shooter` = owner)
// and the mobiles it destroyed that were not destroyed before: into the open shot when the
// owner fired it, else at once to the owner's gold.
void collect_mine(Match& match, size_t event_start, int64_t owner, const std::array<bool, 2>& dead_before);
// Counts the mobiles the shot destroyed, credits the record to the shooter and closes it.
void finish(Match& match);
// That mobile's match gold plus the result bonus (nothing while the match runs or for a draw).
int64_t player_reward(const Match& match, int64_t index);

}  // namespace gold_tracker
