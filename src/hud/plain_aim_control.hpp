#pragma once

#include "hud/aim_control_service.hpp"

// Until the aim control exists: holds the aim fields; no key, charge or drag moves them.
class PlainAimControl final : public AimControlService {
 public:
  void begin_charge(Game&) override {}
  void release_charge(Game&) override {}
  void begin_drag(Game&, double) override {}
  void update_drag(double, double) override {}
  void release_drag(Game&) override {}
  void tick(Game&, double) override {}
  void update_keys(Game&, double) override {}
  void update_direction(Game&, int, double) override {}
  void step_angle(Game&, int) override {}
};
