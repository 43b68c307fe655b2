#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "mobiles/dodav_ss_action.hpp"
#include "rules/shell_state.hpp"

struct EmissionEntry;

// Dodav (vehicle 5): the shot-2 shells spiral around their ballistic carrier, and the special
// shot turns at its contact into eight timed sub-impacts, placed by a generator of its own
// seeded from the contact point, so one point always gives the same eight positions.
namespace dodav_flight {

inline constexpr std::string_view T2 = "dodav_t2";
inline constexpr std::string_view SS = "dodav_ss";
inline constexpr int64_t START_RADIUS = 2;
inline constexpr int64_t RADIUS_STEP = 2;
inline constexpr int64_t MAX_RADIUS = 30;
inline constexpr int64_t TURN_STEP = 8;        // degrees per tick
inline constexpr int64_t TURN_SPLIT = 91;      // headings below turn clockwise
inline constexpr int64_t SS_WIDTH = 50;        // side of the sub-impact square, px
inline constexpr int64_t SS_FIRST_TICK = 2;
inline constexpr int64_t SS_LAST_TICK = 16;
inline constexpr int64_t SS_END_TICK = 21;

// One roll of the sub-impact generator: q places a coordinate, next is the new state.
struct Roll {
  uint32_t q = 0;
  uint32_t next = 0;
};

inline bool active(const ShellState& shell) { return (shell.flight == T2 || shell.flight == SS) && !shell.beacon; }
// theta: the launch heading in whole degrees (aim, mirrored when facing left, less the tilt).
void prepare(ShellState& shell, const EmissionEntry& entry, int64_t theta);
engine::Vec2 hit_point(ShellState& shell, engine::Vec2 carrier);
void finish_tick(ShellState& shell);
// At the special shot's contact: the shell stops there and starts counting.
void begin_ss(ShellState& shell, engine::Vec2 point);
// Every later tick of that shell.
DodavSsAction tick_ss(ShellState& shell);
Roll roll(uint32_t x);

}  // namespace dodav_flight
