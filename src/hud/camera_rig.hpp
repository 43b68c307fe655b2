#pragma once

#include "hud/camera_rig_service.hpp"

// The battle camera: scroll limits by the world size, a goal on the active mobile, the first
// launched shell or the last blast, and a frame-rate independent easing toward it that a hand
// pan switches off.
class CameraRig final : public CameraRigService {
 public:
  static constexpr double DAMPENING = 25.0;  // the easing takes 1/DAMPENING of the way per 1/60 s

  engine::Rect2 limits(const Terrain* terrain) const override;
  engine::Vec2 fit(const Terrain* terrain, engine::Vec2 point) const override;
  engine::Vec2 goal(const Match& match) const override;
  void update(double seconds, const Match* match) override;
};
