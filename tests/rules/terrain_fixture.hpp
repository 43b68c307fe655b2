/*
 * Builds small terrains from text drawings and turns a cell mask back into text, so a test can
 * state the ground before and after a crater as pictures.
 */
#pragma once

#include <string>
#include <vector>

#include "rules/terrain.hpp"

// A terrain whose cell mask is drawn as rows of text: '#' solid, anything else empty.
inline Terrain terrain_from_rows(const std::vector<std::string>& rows) {
  Terrain terrain;
  terrain.HEIGHT = static_cast<int64_t>(rows.size());
  // The first row sets the width, so all rows must have its length: cells are addressed with this
  // stride.
  terrain.WIDTH = rows.empty() ? 0 : static_cast<int64_t>(rows[0].size());
  terrain.cells.assign(static_cast<size_t>(terrain.WIDTH * terrain.HEIGHT), 0);
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      terrain.cells[y * static_cast<size_t>(terrain.WIDTH) + x] = rows[y][x] == '#' ? 1 : 0;
    }
  }
  terrain.ground_cells = {0, 0, terrain.WIDTH, terrain.HEIGHT};
  // The cells were written directly, so answers kept from the masks must be renewed before the
  // first query.
  terrain.masks_changed();
  return terrain;
}

inline std::vector<std::string> cell_rows(const Terrain& terrain) {
  std::vector<std::string> rows;
  for (int64_t y = 0; y < terrain.HEIGHT; ++y) {
    std::string row;
    for (int64_t x = 0; x < terrain.WIDTH; ++x) row += terrain.cell_solid(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}
