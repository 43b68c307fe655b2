#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/battle_effect.hpp"
#include "rules/satellite_record.hpp"

class Match;
struct ShellState;

// ZOraz's satellite: every weapon fires a guide shell that deals nothing itself; where it lands
// the satellite flies to a firing point and shoots straight, accelerating laser shells at the
// mark (one for shot 1, three in a narrow fan for shot 2, six from a sweep of points for the
// special shot). Between shots it follows its owner and turns toward the owner's guide.
namespace zoraz_effect {

inline constexpr std::array<int64_t, 3> OFFSETS = {200, 550, 400};  // hover height by weapon
inline constexpr std::string_view MODE = "zoraz_guide";
inline constexpr std::string_view CHILD = "zoraz_child";
inline constexpr std::array<int64_t, 3> CHILD_DAMAGE = {190, 160, 140};
inline constexpr std::array<double, 3> CHILD_RADIUS = {27.0, 23.0, 22.0};
// The special shot's sweep step: int(tan(4 degrees, pi taken as 3.14) x 400).
inline constexpr double SWEEP_TANGENT_ANGLE = 0.06977777928113937;
inline constexpr double SWEEP_HEIGHT = 400.0;
inline constexpr int64_t IDLE_DIVISOR = 8;
inline constexpr int64_t MOVE_DIVISOR = 2;
inline constexpr int64_t STATE_CYCLE = 20;
inline constexpr int64_t IDLE_CYCLE = 22;
inline constexpr int64_t FIRE_TICKS = 20;
inline constexpr int64_t SS_CHILDREN = 6;
inline constexpr double SPEED = 7680.0;         // 30 px per tick in 1/256 px
inline constexpr double ACCELERATION = 1024.0;  // 4 px per tick per tick
inline constexpr double SIDE = 6.0;             // half width of a laser ribbon, px
inline constexpr size_t MAX_SIDES = 16;

// Flight "zoraz_guide" and not a beacon.
bool guide(const ShellState& shell);
// The helpers below run for every satellite and Ion on every flight tick, so they are inline.

// One step from current toward target: the distance divided by divisor, rounded up.
inline int64_t approach(int64_t current, int64_t target, int64_t divisor) {
  const int64_t gap = target - current;
  const int64_t sign = gap > 0 ? 1 : (gap < 0 ? -1 : 0);
  return current + sign * classic_ballistics::quot(std::abs(gap) + divisor - 1, divisor);
}
// A world point rounded down to whole pixels.
inline engine::Vec2i floored(engine::Vec2 point) {
  return {static_cast<int32_t>(std::floor(point.x)), static_cast<int32_t>(std::floor(point.y))};
}
// `approach` on both axes.
inline engine::Vec2i approach_point(engine::Vec2i current, engine::Vec2i target, int64_t divisor) {
  return {static_cast<int32_t>(approach(current.x, target.x, divisor)),
          static_cast<int32_t>(approach(current.y, target.y, divisor))};
}
// The next frame of the satellite's drawn state cycle.
inline int64_t next_state_tick(int64_t tick) { return (tick + 1) % STATE_CYCLE; }
// The heading of a whole-pixel vector, degrees, from the angle table after halving into range.
inline int64_t aim_angle(engine::Vec2i delta) { return classic_ballistics::scaled_angle_entry(delta.x, delta.y); }
// The owner's position, rounded down.
engine::Vec2i owner_position(const Match& model, int64_t owner);
// The satellite's hover height over the owner for a weapon.
int64_t height(const Match& model, int64_t owner, int64_t weapon);
// The owner's satellite, created above it when missing.
SatelliteRecord& ensure_satellite(Match& model, int64_t owner);
// Idle tracking of every ZOraz's satellite that no effect controls.
void step_satellites(Match& model);
// The "zoraz" effect of a guide landing at impact.
BattleEffect begin(Match& model, const ShellState& shell, engine::Vec2 impact);
// One flight tick of the effect; false when the satellite is home again.
bool step(BattleEffect& effect, Match& model);
// A laser shell at position flying at angle degrees, the index-th of its effect.
ShellState child(const BattleEffect& effect, engine::Vec2i position, int64_t angle, int64_t index);
// Half the laser ribbon's width across a fixed-point velocity.
engine::Vec2 child_side(engine::Vec2i velocity);
// After every tick a laser shell flies on: its ribbon gains a side, keeping at most 16.
void finish_child_tick(ShellState& shell);

}  // namespace zoraz_effect
