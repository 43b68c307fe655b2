#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/turn_order_entry.hpp"

// What the HUD painter draws from, built by the main node each time it is asked.
struct HudState {
  double power = 0.0;      // the aim's power, 0..100
  int64_t angle = 0;       // the angle as the HUD shows it
  double movement = 0.0;   // movement left over the budget, 0..1
  int64_t gold = 0;        // the player's gold of this match, not below 0
  std::vector<TurnOrderEntry> queue;  // next to act first
  bool drag = false;       // drag aiming chosen in the options
  bool moving = false;     // the player walks on its own aim turn
  std::string player_name;
  std::array<int64_t, 2> actor_ranks{};  // the player's rank, then the computer's
  int64_t weapon = 0;      // the selected weapon
  double aim = 0.0;        // the aim angle as held, degrees
  bool paused_cpu = false;

  // The movement bar's fill: what is left over the budget, a budget below 1 counting as 1.
  static double movement_ratio(double left, double budget) { return left / std::max(1.0, budget); }
};
