#pragma once

// The moving pieces of some backdrops: windmill sails, flags, chimney smoke, lamps, a waterfall,
// lava glow and gulls. Each piece is one strip of frames side by side; its fixed parts (tower,
// pole, chimney, post) are painted into the backdrop itself, in the colour of the layer it stands
// on, and every frame is cut away where a nearer layer of the backdrop covers it.
#include <string>
#include <vector>

#include "draw.hpp"
#include "engine/core/image.hpp"
#include "map_themes.hpp"

namespace forge::maps {

struct SceneryPiece {
  std::string name;               // file stem of the strip
  engine::Image strip;
  int cell_w = 0, cell_h = 0;
  std::vector<int> frames;        // play order
  std::vector<int> durations;     // 0.05 s ticks per played frame
  bool loop = true;
  std::vector<draw::Pt> positions;  // top-left corner of frame n on the backdrop, by frame number
};

// The pieces of a side (none for most sides); paints their fixed parts into `backdrop`.
std::vector<SceneryPiece> add_scenery(const SidePlan& side, engine::Image& backdrop);

}  // namespace forge::maps
