#pragma once

#include <string>

// One vehicle id's look row: the mobile kind, the sprite class that draws it and the facing
// multiplier of its figure in the training room.
struct MobileLook {
  std::string kind;    // "roza", "vevavuv", ...; "" for an id without a row
  std::string sprite;  // sprite class name
  double room_facing = 1.0;

  bool empty() const { return kind.empty() && sprite.empty(); }
};
