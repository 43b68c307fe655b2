#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A one-pixel ground mask drawn as rows of text: '#' solid, anything else air.
struct PixelMask {
  std::vector<uint8_t> cells;
  int64_t w = 0;
  int64_t h = 0;

  static PixelMask from_rows(const std::vector<std::string>& rows) {
    PixelMask mask;
    mask.h = static_cast<int64_t>(rows.size());
    mask.w = rows.empty() ? 0 : static_cast<int64_t>(rows[0].size());
    for (const std::string& row : rows) {
      for (char c : row) mask.cells.push_back(c == '#' ? 1 : 0);
    }
    return mask;
  }
  // w x h of air with solid rows from `floor` down to the bottom.
  static PixelMask floor_at(int64_t w, int64_t h, int64_t floor) {
    PixelMask mask;
    mask.w = w;
    mask.h = h;
    mask.cells.assign(static_cast<size_t>(w * h), 0);
    for (int64_t y = floor; y < h; ++y) mask.fill(0, y, w, y + 1);
    return mask;
  }
  // Makes the box x0 <= x < x1, y0 <= y < y1 solid.
  void fill(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    for (int64_t y = y0; y < y1; ++y) {
      for (int64_t x = x0; x < x1; ++x) cells[static_cast<size_t>(y * w + x)] = 1;
    }
  }
};
