#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/vec2.hpp"
#include "rules/emission_entry.hpp"
#include "rules/shell_state.hpp"
#include "rules/weapon_rules.hpp"

class Match;

// The layer between the match's flight step and the per-mobile shell rules: it prepares each
// shell's mode state, turns the ballistic carrier into the point tested for contact, advances
// the mode state at the end of a tick, runs the "open" mode (opening, the pause in the air,
// flying on or bursting), makes Serpo's five children, and bridges Vovo's mines to the match
// (classic_flight_mines.cpp). Chain mode and the impact beams belong to flight texts and keys
// that no weapon carries, so they are not here.
namespace classic_flight {

inline constexpr std::string_view OPEN = "open";
inline constexpr std::string_view SPLIT = "split";
inline constexpr std::string_view SERPO_SPARKS = "serpo_sparks";
inline constexpr std::string_view SERPO_SS = "serpo_ss";
inline constexpr std::string_view SERPO_CHILD = "serpo_child";
inline constexpr int64_t SERPO_CHILDREN = 5;
inline constexpr double SERPO_CHILD_SPEED = 2560.0;  // fixed-point units per tick
inline constexpr double BURST_SPEED_FACTOR = 0.45;
inline constexpr double BURST_MIN_SPEED = 80.0;      // px/s
inline constexpr int64_t SERPO_DEFAULT_STEP = 30;
inline constexpr int64_t SERPO_DEFAULT_RADIUS = 200;
inline constexpr int64_t SERPO_DEFAULT_VEHICLE = 14;

// ---- Dispatch, in the flight step's fixed order ----
// Once per shell when its shot is built (and for burst children with an empty entry).
void prepare(ShellState& shell, const EmissionEntry& entry);
// The point tested for contact this tick; sees the velocity before the tick's acceleration.
engine::Vec2 hit_point(ShellState& shell, engine::Vec2 carrier);
// End-of-tick mode updates after a tick without contact; sees the velocity after acceleration.
void finish_tick(ShellState& shell);

// ---- The "open" mode ----
// Before the shell moves: true while it pauses in the air (its tick then ends).
bool hold(ShellState& shell, double travel);
// Every moving tick: the opening test, and the count of ticks flown opened.
void open_shell(ShellState& shell);
// After a pausing tick: true when the shell has burst into children and must be removed.
bool split_open_shell(Match& model, ShellState& shell);

// ---- Children ----
// After an explosion's damage (and from split_open_shell): the open shell's burst or Serpo's
// five children, appended to the match's shells. velocity is the shell's float velocity.
void burst(Match& model, const ShellState& shell, engine::Vec2 position, engine::Vec2 velocity);
// Serpo's five children around the whole-pixel impact, with the owner's special-shot rules.
std::vector<ShellState> serpo_children(const ShellState& shell, engine::Vec2 impact, const WeaponRules& rules);

// ---- Mine bridge (classic_flight_mines.cpp) ----
// Plants a mine where a "mine" shell landed; any other shell is ignored.
void plant_mine(Match& model, const ShellState& shell, engine::Vec2 position);
// Sets off the mine at `index` of the match's mines: blast, gold, crater, "explosion".
void detonate_mine(Match& model, size_t index);
// Turn start: the mines of the mobile whose turn begins queue their walks.
void walk_mines(Match& model);
// Turn start, after walk_mines: every mine lying under a mobile goes off, last to first.
void detonate_mines(Match& model);
// Every idle and flight tick, before the shells move.
void crawl_mines(Match& model, double delta);

}  // namespace classic_flight
