#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vec2.hpp"
#include "rules/weapon_rules.hpp"

// One mobile's catalog row: everything the match, the firing code, the shell rules, the main
// node and the presentation read that is particular to a mobile.
struct MobileDefinition {
  std::string name;
  std::string kind;          // lower-case key; ids 4 to 16 only
  int64_t hp = 0;            // base health, before the health attribute points
  double move = 90.0;        // px of movement per turn
  double delay = 0.0;        // delay units added to every shot and pass
  int64_t time_delay = 10;   // delay per aiming second, times 7.5
  uint32_t color = 0xf2d48a;  // 0xRRGGBB HUD tint
  int64_t shield = 0;        // maximum shield, also the shield at match start
  int64_t shield_regen = 0;  // shield regained at every turn start
  int64_t hp_regen = 0;      // health regained at every turn start
  int64_t protection = 35;   // health healed by the protection weather
  engine::Vec2 box;          // px, body box width and height
  engine::Vec2 box_offset;   // px, box centre from the mobile's position, turned with its tilt
  double stance = 25.0;      // px, height of the position above the ground
  double beacon_delay = 0.0;  // s, launch delay of the teleport beacon
  bool smoke = false;
  bool bionic = false;       // healing items heal 3 percentage points more
  bool rear = false;         // the figure is drawn mirrored
  std::vector<WeaponRules> weapons;      // 0 T1, 1 T2, 2 SS
  std::vector<engine::Vec2> aim_limits;  // per weapon: (lowest, highest) degrees
  bool spread_after_clamp = false;
  bool salvo = false;        // the emission list is the salvo of bombs
  bool generic_trail = false;
  std::string shot_sound_on = "fire";  // kept for the record; nothing consults it
  double death = 1.15;       // s, destroyed pose
  double hurt = 1.05;        // s, hurt shake
  int64_t special = 2;       // weapon index of the special shot
  std::string summary;       // training-room line, a message id

  bool operator==(const MobileDefinition&) const = default;
};
