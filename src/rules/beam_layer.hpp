#pragma once

#include <cstdint>

// One layer of an Orvath beam at one tick: half its width in px, its alpha 1..255, its colour
// (0xRRGGBB) and the frame of the beam texture (0..7).
struct BeamLayer {
  int64_t half_width = 0;
  int64_t alpha = 255;
  int64_t rgb = 0;
  int64_t frame = 0;
  bool operator==(const BeamLayer&) const = default;
};
