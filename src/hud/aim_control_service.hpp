#pragma once

#include <cstdint>

#include "engine/core/rng.hpp"

class Game;

// The player's aim: angle, power, weapon and the charge or drag in progress.
class AimControlService {
 public:
  virtual ~AimControlService() = default;

  virtual void begin_charge(Game& host) = 0;
  virtual void release_charge(Game& host) = 0;
  virtual void begin_drag(Game& host, double x) = 0;
  virtual void update_drag(double x, double relative_x) = 0;
  virtual void release_drag(Game& host) = 0;
  virtual void tick(Game& host, double seconds) = 0;
  virtual void update_keys(Game& host, double seconds) = 0;
  virtual void update_direction(Game& host, int direction, double seconds) = 0;
  virtual void step_angle(Game& host, int direction) = 0;

  // Stopping a charge also ends a drag aim.
  void set_charging(bool on) {
    charging = on;
    if (!on) drag_aiming = false;
  }

  double angle = 45.0;  // degrees
  double power = 0.0;   // 0..100
  int64_t weapon = 0;   // 0, 1 or 2
  bool charging = false;
  bool drag_aiming = false;
  engine::Rng drag_rng;  // the drag tremor
};
