#pragma once

#include "hud/aim_control_service.hpp"

// The aim until the classic aim control exists: W/Up and S/Down step the angle within the
// player's aim limits with a shrinking repeat, a held charge rises from the minimum power to
// 100 in 3 s and fires at full by itself, and a drag sets the power by the distance from its
// origin (640 px for full power). No tremor.
class PlainAimControl final : public AimControlService {
 public:
  static constexpr double CHARGE_TIME = 3.0;        // s from the minimum power to 100
  static constexpr double DRAG_FULL = 640.0;        // px of drag for full power
  static constexpr double FIRST_REPEAT = 0.15;      // s before the first repeat
  static constexpr double REPEAT_SHRINK = 0.008;    // s less per repeat
  static constexpr double FASTEST_REPEAT = 0.03;    // s

  void begin_charge(Game& host) override;
  void release_charge(Game& host) override;
  void begin_drag(Game& host, double x) override;
  void update_drag(double x, double relative_x) override;
  void release_drag(Game& host) override;
  void tick(Game& host, double seconds) override;
  void update_keys(Game& host, double seconds) override;
  void update_direction(Game& host, int direction, double seconds) override;
  void step_angle(Game& host, int direction) override;

 private:
  double minimum_ = 0.0;  // the power a charge or drag starts from
  double origin_ = 0.0;   // canvas x of the drag's start
  int held_ = 0;          // the direction held at the last update, 0 for none
  double held_for_ = 0.0;
  double interval_ = FIRST_REPEAT;
};
