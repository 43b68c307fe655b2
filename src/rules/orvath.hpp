#pragma once

#include <cstdint>
#include <string>

#include "engine/core/vec2.hpp"

// The Orvath satellite that hovers over every match: where it is, its strike level and
// experience, and the drawing state of its sprite.
struct Orvath {
  bool active = false;         // Orvath weather is in force (decided at period starts)
  engine::Vec2 pos;            // x fixed at match start, y descending by steps
  int64_t level = 1;           // 1..6
  int64_t xp = 0;              // total damage dealt by its strikes
  bool present = false;
  bool native = false;
  std::string state = "normal";  // "normal", "active" or "fire"
  int64_t state_tick = 0;
  int64_t idle_tick = 0;       // 0..21
  int64_t native_angle = 270;  // heading of the last shot, degrees
  engine::Vec2 display_pos;
  engine::Vec2 previous_display_pos;
  int64_t display_xp = 0;
  int64_t transition_turn = -1;  // total turns of the last turn-start update
  bool operator==(const Orvath&) const = default;
};
