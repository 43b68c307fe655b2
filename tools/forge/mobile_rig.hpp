#pragma once

#include <string>
#include <utility>
#include <vector>

#include <cairo.h>

#include "engine/core/image.hpp"

namespace forge::mobile_rig {

// The room's random choice: 12 frames of 28 x 47 in one row (a glowing question-mark pod that
// bounces), drawn `scale` times larger (1 for the native strip, 4 for its 4x copy).
engine::Image random_figure_strip(int scale);

// A rectangle in atlas pixels.
struct Box {
  double x, y, w, h;
};

// One atlas's record of hd/atlas_regions.json, which this family alone writes.
struct AtlasRecord {
  std::string file;
  int width, height, columns, rows;
  std::vector<Box> regions;  // row-major
  std::vector<std::pair<std::string, Box>> components;
};

// An atlas with its picture.
struct Atlas {
  AtlasRecord record;
  engine::Image image;
};

// The opaque bounds of every cell of a grid, row-major (a wholly clear cell gives 0 x 0).
std::vector<Box> cell_bounds(const engine::Image& image, int columns, int rows);

// The shell heads, flame tails, explosions and EMP burst of the sequence sprites.
std::vector<Atlas> shell_atlases();

// Where the rig's parts are in one pose: rig units (a hull is 60 wide) and radians.
struct HullMotion {
  double dx = 0.0, dy = 0.0, angle = 0.0;  // body offset and tilt
  double barrel = 0.0;                     // gun turn
  double wheel = 0.0;                      // wheel turn
  double glow = 0.0, flash = 0.0;          // charge glow and muzzle flash, 0..1
  double alpha = 1.0;
  double shade = 0.0;  // 0..1 toward black: low health, a burnt wreck
  bool roza = false;
};

// The hull of Vevavuv (or Roza) drawn from the very shapes of its rig parts, facing left, in
// rig units with the ground contact under the hull's centre at the origin.
void paint_hull(cairo_t* cr, const HullMotion& motion);

}  // namespace forge::mobile_rig
