#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/battle_effect.hpp"
#include "rules/satellite_record.hpp"
#include "rules/shell_state.hpp"

class Match;

// Davara's Ion: every weapon fires a guide shell that deals nothing itself; where it lands the
// Ion fires child shells at the mark, a fan of three (shot 1) or five (shot 2) released one
// after another from a circle around the target, or a rain of eight dropped from a row 400 px
// above the owner (special shot). The approach step and the aim angle are ZOraz's.
namespace davara_effect {

struct FanEntry {
  int64_t offset = 0;  // degrees off the aim
  int64_t delay = 0;   // ticks
};

inline constexpr int64_t VEHICLE = 15;
inline constexpr std::string_view MODE = "davara_guide";
inline constexpr std::string_view CHILD = "davara_child";
inline constexpr int64_t HEIGHT = 200;
inline constexpr int64_t SS_HEIGHT = 400;
inline constexpr double SPEED = 6144.0;        // 24 px per tick in 1/256 px
inline constexpr double ACCELERATION = 768.0;  // 3 px per tick per tick
inline constexpr int64_t SS_CHILDREN = 8;
inline constexpr int64_t FIRE_TICKS = 20;
inline constexpr int64_t RAIN_ANGLE = 276;
inline constexpr int64_t RAIN_TURN = -4;
inline constexpr std::array<FanEntry, 3> FAN_1 = {{{0, 3}, {4, 7}, {-4, 7}}};
inline constexpr std::array<FanEntry, 5> FAN_2 = {{{0, 3}, {2, 7}, {-2, 7}, {4, 11}, {-4, 11}}};

// Flight "davara_guide" and not a beacon.
bool guide(const ShellState& shell);
// The Ion's home: HEIGHT px above the owner's position rounded down.
engine::Vec2i home(const Match& model, int64_t owner);
// The owner's Ion, created at home when missing.
SatelliteRecord& ensure_ion(Match& model, int64_t owner);
// Idle tracking of every Davara's Ion that no effect controls.
void step_ions(Match& model);
// The "davara" effect of a guide landing at impact.
BattleEffect begin(Match& model, const ShellState& shell, engine::Vec2 impact);
// One flight tick of the effect; false when the Ion is home again.
bool step(BattleEffect& effect, Match& model);
// Counts a child's standing ticks; true while it must stand still this tick.
inline bool waiting(ShellState& shell) {
  if (shell.flight != CHILD) return false;
  shell.davara_wait += 1;
  return shell.davara_wait < shell.davara_delay;
}
// The fan of shots 1 and 2, fired by the Ion at ion.
std::vector<ShellState> fan(const BattleEffect& effect, engine::Vec2i ion);
// The special shot's rain from the row at the Ion's height.
std::vector<ShellState> rain(const BattleEffect& effect, engine::Vec2i ion);
// One child shell, already launched.
ShellState child(const BattleEffect& effect, engine::Vec2i position, int64_t angle, int64_t index, int64_t delay);

}  // namespace davara_effect
