#pragma once

#include <cstdint>
#include <optional>

#include "app/avatar_context.hpp"
#include "engine/core/vec2.hpp"

// The draw request of one mobile figure: where it stands (the ground point), how wide it is
// drawn and which way it faces (1 as drawn in the sheet, -1 mirrored), with the optional pose
// frame, pose age and worn avatar.
struct SpritePose {
  engine::Vec2 position;
  double width = 0.0;  // px
  double facing = 1.0;
  std::optional<int64_t> frame;
  std::optional<double> age;  // s
  std::optional<AvatarContext> avatar_context;
};
