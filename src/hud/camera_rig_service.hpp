/*
 * Keeps the camera's position, pan flag and last blast as public state, which CameraRig's goal and
 * update read between calls.
 */
#pragma once

#include <limits>

#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"

class Match;
class Terrain;

// The battle camera: the world point shown at the battlefield window's top-left.
class CameraRigService {
 public:
  static constexpr engine::Vec2 VIEW_SIZE{1280.0f, 665.6f};

  virtual ~CameraRigService() = default;

  virtual engine::Rect2 limits(const Terrain* terrain) const = 0;
  virtual engine::Vec2 fit(const Terrain* terrain, engine::Vec2 point) const = 0;
  virtual engine::Vec2 goal(const Match& match) const = 0;
  virtual void update(double seconds, const Match* match) = 0;

  engine::Vec2 position;
  bool manual = false;
  // Infinity means no blast yet: CameraRig::goal ignores a point that is not finite.
  engine::Vec2 last_impact{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
};
