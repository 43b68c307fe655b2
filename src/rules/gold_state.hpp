#pragma once

#include <cstdint>

// An actor's gold record for the current match. Every credited shot replaces it with a new
// record; each actor owns its own.
struct GoldState {
  // Gold earned in this match; may become negative.
  int64_t gold = 0;
  // Total damage this mobile's credited shots dealt to the enemy, for the milestones.
  int64_t enemy_damage = 0;

  bool operator==(const GoldState&) const = default;
};
