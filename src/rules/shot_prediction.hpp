#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/vec2.hpp"

// What a shot flown on a flight snapshot leads to, as the computer opponent scores it.
struct ShotPrediction {
  // The chosen event's position; the muzzle point when no event was chosen.
  engine::Vec2 position;
  // The mobile the chosen event hit, else -1.
  int64_t actor = -1;
  // False for a "miss" and when nothing was chosen.
  bool hit = false;

  // Jewel mode only: the simulation's scores (player first), the shooter's jewel damage
  // progress and the winner (-1 for none) once the jewels came to rest.
  struct JewelOutcome {
    std::array<int64_t, 2> scores{};
    double damage = 0.0;
    int64_t winner = -1;
    bool operator==(const JewelOutcome&) const = default;
  };
  std::optional<JewelOutcome> jewel;

  bool operator==(const ShotPrediction&) const = default;
};
