#pragma once

#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"

// One sample of the high-resolution figure: where its parts sit and how they move, in rig units
// (a hull 60 units wide, y down), angles in radians.
struct RigState {
  engine::Vec2 body_size;
  engine::Rect2 body_rect;
  engine::Vec2 gun_pivot;
  engine::Rect2 gun_rect;
  double wheel_radius = 12.0;
  engine::Vec2 pilot_size;
  engine::Rect2 pilot_rect;
  engine::Vec2 pilot_sway;
  double pilot_angle = 0.0;
  engine::Vec2 body_offset;
  double body_angle = 0.0;
  double barrel_angle = 0.0;
  double wheel_angle = 0.0;
  double flash = 0.0;  // muzzle flash 0..1
  double glow = 0.0;   // charge glow 0..1
  double alpha = 1.0;
  engine::Vec2 pilot_anchor;

  bool operator==(const RigState&) const = default;
};
