#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/avatar_context.hpp"
#include "engine/core/vec2.hpp"
#include "engine/render/color.hpp"

// The draw request of one mobile figure: where it stands (its ground contact line is drawn a
// fixed distance below), how wide the hull is drawn, which way it faces (+1 right, -1 left),
// its tilt, frame, tint, battle pose and the avatar it wears. The avatar record is shared by
// the requests made from it, never copied.
struct SpritePose {
  engine::Vec2 position;
  double width = 60.0;  // px of hull
  double facing = 1.0;
  double rotation = 0.0;  // radians about `position`
  std::optional<int64_t> frame;
  engine::Color color = engine::WHITE;
  std::string pose = "idle";
  std::optional<double> age;  // s into the pose; the legacy rider's clock
  int64_t weapon = 0;
  bool low_health = false;
  double wheel_phase = 0.0;
  std::shared_ptr<const AvatarContext> avatar_context;  // null: no avatar

  // The same request facing the other way.
  SpritePose mirrored() const {
    SpritePose other = *this;
    other.facing = -facing;
    return other;
  }
};
