#pragma once

#include "hud/camera_rig_service.hpp"

// Until the camera rig exists: the camera stands where it is put; no limits, no goal.
class PlainCameraRig final : public CameraRigService {
 public:
  engine::Rect2 limits(const Terrain*) const override { return {}; }
  engine::Vec2 fit(const Terrain*, engine::Vec2 point) const override { return point; }
  engine::Vec2 goal(const Match&) const override { return position; }
  void update(double, const Match*) override {}
};
