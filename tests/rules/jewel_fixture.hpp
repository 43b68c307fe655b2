#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/jewel_entity.hpp"
#include "rules/jewel_rules.hpp"
#include "rules/terrain.hpp"
#include "terrain_fixture.hpp"

// Ground from cell row `top` down to (not including) cell row `bottom`, across the whole
// width but for the cell columns in `gaps`; both masks ready. Cells are 2 px.
inline Terrain slab_ground(int64_t width_cells, int64_t height_cells, int64_t top, int64_t bottom,
                           const std::vector<int64_t>& gaps = {}) {
  std::vector<std::string> rows(static_cast<size_t>(height_cells), std::string(static_cast<size_t>(width_cells), '.'));
  for (int64_t y = top; y < bottom && y < height_cells; ++y) {
    for (int64_t x = 0; x < width_cells; ++x) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
  }
  for (const int64_t gap : gaps) {
    for (auto& row : rows) row[static_cast<size_t>(gap)] = '.';
  }
  Terrain terrain = terrain_from_rows(rows);
  terrain.enable_native();
  jewel_rules::warmup();
  return terrain;
}

// A 1280 by 800 px world whose ground starts at y 600 px and reaches the bottom.
inline Terrain deep_ground() { return slab_ground(640, 400, 300, 400); }

inline JewelEntity resting(int64_t slot, int64_t type, int32_t x, int32_t y) {
  JewelEntity jewel;
  jewel.slot = slot;
  jewel.type = type;
  jewel.pos = {x, y};
  jewel.resistance = jewel_rules::RESISTANCE[static_cast<size_t>(type)];
  return jewel;
}
