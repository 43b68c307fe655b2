#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "art/rig_state.hpp"
#include "engine/core/vec2.hpp"

// The high-resolution figure's blend between two poses: the pose it blends to, when it began
// and the state it began from.
struct VisualBlend {
  std::string pose;
  double age = 0.0;
  int64_t weapon = 0;
  double started = 0.0;  // presentation clock, s
  RigState from;
  RigState current;
};

// The battle motion of one mobile: pose timers started by match events (seconds left), the
// pose chosen each frame, a smoothed draw position and tilt, the wheel turn and the time since
// its death.
struct MotionRecord {
  int64_t vehicle = 0;
  bool native_animation = false;
  engine::Vec2 pos;       // smoothed draw position
  engine::Vec2 previous;  // match position at the last tick
  double moving = 0.0;
  double recoil = 0.0;
  double hurt = 0.0;
  double shock = 0.0;
  double falling = 0.0;
  double unable = 0.0;
  double using_item = 0.0;
  std::string hurt_pose = "hurt";  // "hurt", "hurt_2" or "gelo"
  bool hurt_flip = false;
  double dead = 0.0;  // s of frame time at no health
  double rotation = 0.0;
  std::string pose = "idle";  // the charging pose carries its weapon
  double pose_age = 0.0;
  double wheel_phase = 0.0;
  double hurt_time = 0.0;
  double death_time = 0.0;
  std::optional<int64_t> recoil_weapon;
  std::optional<VisualBlend> visual;
};
