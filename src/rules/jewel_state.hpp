#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/jewel_entity.hpp"
#include "rules/match_event.hpp"

// The jewels of a jewel-mode match and what they scored. The match holds one while in jewel
// mode (none in solo mode); a flight snapshot copies it by value, which copies it deeply.
struct JewelState {
  std::vector<JewelEntity> entities;      // removed ones included
  std::array<int64_t, 2> scores{0, 0};    // team 0 (the player), team 1 (the computer); never below 0
  uint32_t rng = 0;                       // state of the spawn generator
  bool finished = false;                  // a team reached 100; every rule then stops
  int64_t winner = -1;                    // -1 until finished
  double clock = 0.0;                     // seconds not yet spent in steps
  std::vector<MatchEvent> events;         // moved to the match's events after every step
  std::array<int64_t, 2> teams{0, 1};     // team of each actor index
  int64_t terrain_owner = -1;             // owner of the last jewel blast
  int64_t wind = 0;                       // copied from the match before every step
  int64_t wind_angle = 0;

  bool operator==(const JewelState&) const = default;
};
