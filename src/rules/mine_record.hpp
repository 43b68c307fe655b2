#pragma once

#include <cstdint>
#include <string>

#include "engine/core/vec2.hpp"

// One planted mine of the match's `mines` list. Positions are whole-pixel values in floats: `pos`
// is the mine's base, where it touches the ground.
struct MineRecord {
  engine::Vec2 pos;
  engine::Vec2 previous_pos;  // pos at the start of the last tick, for drawing between ticks
  int64_t owner = 0;          // the mobile that planted it (or last set it off by a blast)
  int64_t vehicle = 7;
  int64_t weapon = 1;
  int64_t damage = 0;
  double radius = 21.0;       // blast and crater radius
  bool crystal = false;
  bool crawl = false;         // a supermine: crawls from the moment it lands
  double dir = 1.0;           // walking direction, 1.0 or -1.0
  bool vovo_mine = true;
  std::string state = "normal";  // "normal", "active" or "move"
  int64_t state_tick = 0;
  double state_age = 0.0;
  int64_t mine_ticks = 0;
  double age = 0.0;
  int64_t move_ticks = 0;
  double debt = 0.0;          // seconds of simulation owed to the mine
  int64_t steps = 0;          // pixels left to walk this turn
  int64_t target = -1;        // the mobile it faces, -1 for none
  bool queued = false;        // a walk is pending for this turn
  int64_t waiting_ticks = 0;
  int64_t slope = 0;          // ground slope under the mine, degrees
  bool falling = false;
  int64_t fall_speed = 0;     // px per tick
  bool lost = false;          // left the world; removed without an event
  // Kuzo crystals' hold on the mine.
  double kuzo_motion_debt = 0.0;
  bool kuzo_detonate = false;

  bool operator==(const MineRecord&) const = default;
};
