#pragma once

#include "hud/aim_control_service.hpp"

// The player's aim and its three inputs: the angle keys with a shrinking auto-repeat, a held
// charge that fills the power over 3 s and fires on release or at full power by itself, and a
// drag whose distance from its origin sets the power, with a small tremor while the pointer
// rests. Firing always goes through the host's `shoot`.
class AimControl final : public AimControlService {
 public:
  static constexpr double DRAG_FULL_POWER = 640.0;  // canvas px of drag for 100 % power
  static constexpr double DRAG_QUIVER = 2.0;        // percent, the tremor's largest step

  AimControl();

  void begin_charge(Game& host) override;
  void release_charge(Game& host) override;
  void begin_drag(Game& host, double x) override;
  void update_drag(double x, double relative_x) override;
  void release_drag(Game& host) override;
  void tick(Game& host, double seconds) override;
  void update_keys(Game& host, double seconds) override;
  void update_direction(Game& host, int direction, double seconds) override;
  void step_angle(Game& host, int direction) override;

  double drag_origin_x = 0.0;      // canvas x where the drag began
  bool drag_advanced = false;      // the pointer moved right since the last tremor step
  double drag_quiver_timer = 0.0;  // s not yet spent on tremor steps
  double charge_timer = 0.0;       // s since the held charge began
  double minimum_power = 0.0;      // the player's mobile's, taken at each begin
  int aim_direction = 0;           // -1, 0 or 1: the angle key held at the last update
  double aim_elapsed = 0.0;        // s since the last angle step
  double aim_limit = 0.15;         // s: the current repeat interval

 private:
  void advance_charge(Game& host, double seconds);
  void advance_tremor(double seconds);
};
