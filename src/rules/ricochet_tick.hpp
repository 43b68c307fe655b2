#pragma once

#include <string>

#include "engine/core/vec2i.hpp"

// What one tick of a ricochet shell came to: event "" (flies on), "explode" or "oob"; the
// integer position it ended at; whether it met a body; whether it bounced in this tick.
struct RicochetTick {
  std::string event;
  engine::Vec2i position;
  bool mobile = false;
  bool ricochet = false;
  bool operator==(const RicochetTick&) const = default;
};
