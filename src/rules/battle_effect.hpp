#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "rules/shell_state.hpp"
#include "rules/weapon_rules.hpp"

// One effect that the match steps every flight tick while it lives, and that keeps the shot's
// flight open meanwhile. Every kind has `kind`, `owner` and `weapon`; the other keys belong to
// the kinds named beside them.
struct BattleEffect {
  std::string kind{};  // "zoraz", "davara", "kuzo_crystal" or "razaz"
  int64_t owner = -1;
  int64_t weapon = 0;

  // "zoraz" and "davara": the satellite's or the ion's run to its firing point and back.
  engine::Vec2i target{};
  int64_t destination_x = 0;
  engine::Vec2i destination{};
  std::string stage{};          // "move", "fire" or "return"
  bool activated = false;
  int64_t tick = 0;           // also "razaz", from -1
  int64_t index = 0;          // children fired
  int64_t x_step = 0;
  std::optional<WeaponRules> rules{};
  int64_t volley = 0;
  bool electric = false;
  bool orvath = false;

  // "kuzo_crystal".
  bool crystal = false;
  engine::Vec2 pos{};
  std::optional<ShellState> projectile{};  // the shell, for the shot's gold
  int64_t ticks = 0;
  std::string state{};
  double state_age = 0.0;
  bool active = false;
  // Ticks for "zoraz" and "davara", seconds (ticks x 0.05) for "kuzo_crystal".
  double age = 0.0;

  // "razaz": the Orvath beam being drawn.
  int64_t vehicle = 0;
  engine::Vec2 from{};          // beam origin
  engine::Vec2 position{};      // strike point
  engine::Vec2 aim{};           // the point aimed at
  int64_t level = 1;
  int64_t period = 0;
  int64_t rgb = 0;
  int64_t native_angle = 0;

  bool operator==(const BattleEffect&) const = default;
};
