#pragma once

#include "hud/camera_rig_service.hpp"

// The camera rig's rules, until the battle HUD brings its own: limits by the world size, the
// goal on the active mobile, the flying shell or the last impact, and a frame-rate independent
// easing toward it.
class PlainCameraRig final : public CameraRigService {
 public:
  static constexpr float FIT_WIDTH = 1280.0f;   // px: a world this small needs no camera
  static constexpr float FIT_HEIGHT = 800.0f;
  static constexpr float ACTOR_RISE = 60.0f;    // px above the active mobile
  static constexpr double EASING = 1.0 / 25.0;  // of the way per 1/60 s

  engine::Rect2 limits(const Terrain* terrain) const override;
  engine::Vec2 fit(const Terrain* terrain, engine::Vec2 point) const override;
  engine::Vec2 goal(const Match& match) const override;
  void update(double seconds, const Match* match) override;
};
