#pragma once

#include <array>
#include <cstdint>

#include "engine/core/vec2.hpp"

// The gold record of the shot in play, opened when the shot is fired and credited to its
// shooter when the shot settles. A credit handed straight to the formula (a mine's blast) uses
// only the four counts; the other fields keep their defaults.
struct ShotGold {
  // Damage the shot dealt to the other mobile, and to its shooter.
  int64_t enemy_damage = 0;
  int64_t ally_damage = 0;
  // The other mobile destroyed by the shot, and the shooter destroyed by its own shot.
  int64_t enemy_kills = 0;
  int64_t ally_kills = 0;
  // Heading of the launch in degrees 0..360: the launch velocity's angle (y down) plus 180, so
  // an elevation e gives 180 - e facing right and e facing left.
  double angle = 0.0;
  // Seconds: the longest flight of a shell that hit something.
  double travelled = 0.0;
  // A shell that hit had been through a tornado, or a mirror column.
  bool tornado = false;
  bool mirror = false;
  // A shell that left backward hit the enemy in front of the shooter.
  bool rurada = false;
  // The enemy was hit behind the shooter.
  bool backward = false;
  // The shooter's facing and position at the shot.
  int64_t facing = 1;
  engine::Vec2 start;
  // Per actor index: already destroyed, at the shot or by a mine credit, so not counted again.
  std::array<bool, 2> dead{};

  bool operator==(const ShotGold&) const = default;
};
