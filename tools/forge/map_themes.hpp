#pragma once

// The eleven map themes and the layout of each of their two sides. Both sides of a map share
// the theme's ground and skyline; they differ in shape and time of day.
#include <array>
#include <cstdint>
#include <vector>

#include "draw.hpp"

namespace forge::maps {

using draw::Rgb;

// What lies under the lit top edge.
enum class Pattern { soil, rock, jungle, sand, ice, crystal_cave, ruin_stone, basalt, metal_rock };
// What the backdrop shows behind the battle.
enum class Skyline { town, mine, jungle, cliffs, dunes, glacier, caves, ruins, volcano, isles, docks };
// Surfaces that are not the theme's ground.
enum class Material : uint8_t { ground = 0, wood = 1, brick = 2, metal = 3 };

struct GroundPalette {
  Rgb top;        // the layer on upward faces (grass, sand, snow, moss, ash)
  Rgb top_dark;   // its lower fringe
  Rgb highlight;  // the lit line along upper-left edges
  Rgb material;   // ground just under the surface
  Rgb deep;       // ground far below
  Rgb strata;     // bands
  Rgb accent;     // crystals, lava, roots
  double top_thickness = 9.0;  // px
};

struct SkyPalette {
  Rgb top, middle, horizon;
  Rgb sun;
  Rgb far, mid, near;  // silhouette layers
  bool night = false;
};

struct Theme {
  const char* key;     // id stem: "<key>_a", "<key>_b"
  const char* name;
  Pattern pattern;
  Skyline skyline;
  GroundPalette ground;
  SkyPalette day;      // side A
  SkyPalette dusk;     // side B
  std::array<int, 7> weather;  // force, tornado, electricity, wind, orvath, protection, ignorance
};

// The shape of one side, for the ground builder.
struct Layout {
  int width = 1800, height = 1200;  // world px
  double base = 0.62;               // mean surface height, fraction of the height
  double amplitude = 90.0;          // px of rolling
  double scale = 420.0;             // px per noise unit: larger is broader hills
  double valley_depth = 0.0;        // px of a central valley
  double valley_width = 420.0;
  double edge = 40.0;               // px of void at each world side
  double floating = 0.0;            // > 0: the main ground floats, this thick (px) under its surface
  int islands = 0;                  // floating islands in the sky
  bool bridge = false;              // planks across the valley
  int caves = 0;                    // tunnels inside the ground
  int arches = 0;                   // holes just under the surface that leave overhangs
  int pillars = 0;                  // brick columns (with lintels when paired)
  int chasms = 0;                   // vertical gaps through the ground
  double terrace = 0.0;             // > 0: the surface steps in terraces of this height
  bool piers = false;               // wooden piers over open water in the middle
  int platforms = 0;                // metal or wood platforms in the air
};

struct SidePlan {
  const Theme* theme;
  int theme_index;   // 0..10
  bool side_b;
  Layout layout;
  uint64_t seed;
};

const std::vector<Theme>& themes();
// The 22 sides in stage order: every side A, then every side B.
std::vector<SidePlan> sides();

}  // namespace forge::maps
