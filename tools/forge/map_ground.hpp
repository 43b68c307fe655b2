#pragma once

// The ground of one map side: its solid shape (which becomes the mask's alpha) and the picture
// painted over it.
#include <cstdint>
#include <vector>

#include "engine/core/image.hpp"
#include "map_themes.hpp"

namespace forge::maps {

struct GroundLayers {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> solid;     // width x height, 1 = ground
  std::vector<uint8_t> material;  // Material of each solid pixel
  std::vector<double> surface;    // the main ground's surface per column (px), for decoration

  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && solid[static_cast<size_t>(y) * width + x] != 0;
  }
};

// The default map's surface passes through these points (x, top of ground).
struct Anchor {
  double x, y;
};

// The shape of a side. A non-empty crop (x0, y0, x1, y1) keeps ground only inside it.
GroundLayers build_ground(const SidePlan& side, const std::vector<Anchor>& anchors, const int crop[4]);
// The picture: textured ground with a lit top edge and a dark outline; alpha is the shape.
engine::Image paint_ground(const SidePlan& side, const GroundLayers& layers);

}  // namespace forge::maps
