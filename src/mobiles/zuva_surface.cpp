/*
 * Finds the slope around a contact point by reading the mask pixel by pixel. angle_at answers for
 * the map's edges first, then tries floor, ceiling, right wall and left wall in that order; the
 * first probe whose start is clear and whose two side hits are near enough decides. The difference
 * between those hits, over their 8 px spacing, becomes a heading through table_angle, which needs
 * the angle table loaded.
 */
#include "mobiles/zuva_surface.hpp"

#include <algorithm>
#include <array>

#include "rules/classic_ballistics.hpp"

namespace zuva_surface {

namespace {

using classic_ballistics::quot;

// A mask shorter than w x h reads as air beyond its end.
bool solid_at(std::span<const uint8_t> cells, int64_t index) {
  // A negative index becomes a huge size_t, so the same size check rejects it.
  return static_cast<size_t>(index) < cells.size() && cells[static_cast<size_t>(index)] != 0;
}

bool outside_table(int64_t value) {
  return value < classic_ballistics::ANGLE_MIN || value > classic_ballistics::ANGLE_MAX;
}

// One probe: three scans from a start a few pixels into the air, the middle one only telling
// whether that start is already in the ground.
struct Probe {
  std::array<int64_t, 3> hits{};  // centre, then the two sides
  // A hit equal to the start means the scan began inside solid ground and tells nothing about the
  // surface.
  bool any_at(int64_t start) const { return std::find(hits.begin(), hits.end(), start) != hits.end(); }
};

Probe floor_probe(std::span<const uint8_t> cells, int64_t w, int64_t h, int64_t cx, int64_t cy) {
  const int64_t y0 = cy - 6;
  return {{scan_down(cells, w, h, y0, cx), scan_down(cells, w, h, y0, cx - 4), scan_down(cells, w, h, y0, cx + 4)}};
}

Probe ceiling_probe(std::span<const uint8_t> cells, int64_t w, int64_t h, int64_t cx, int64_t cy) {
  const int64_t y0 = cy + 6;
  return {{scan_up(cells, w, h, y0, cx), scan_up(cells, w, h, y0, cx - 4), scan_up(cells, w, h, y0, cx + 4)}};
}

Probe right_wall_probe(std::span<const uint8_t> cells, int64_t w, int64_t h, int64_t cx, int64_t cy) {
  const int64_t x0 = cx - 6;
  return {{scan_right(cells, w, h, x0, cy), scan_right(cells, w, h, x0, cy - 4), scan_right(cells, w, h, x0, cy + 4)}};
}

Probe left_wall_probe(std::span<const uint8_t> cells, int64_t w, int64_t h, int64_t cx, int64_t cy) {
  const int64_t x0 = cx + 6;
  return {{scan_left(cells, w, h, cy, x0), scan_left(cells, w, h, cy - 4, x0), scan_left(cells, w, h, cy + 4, x0)}};
}

}  // namespace

int64_t scan_down(std::span<const uint8_t> cells, int64_t w, int64_t h, int64_t y0, int64_t x) {
  if (x < 0 || x >= w) return FAR;
  for (int64_t y = std::max<int64_t>(y0, 0); y < h; ++y) {
    if (solid_at(cells, y * w + x)) return y;
  }
  return FAR;
}

int64_t scan_up(std::span<const uint8_t> cells, int64_t w, int64_t h, int64_t y0, int64_t x) {
  if (x < 0 || x >= w) return -FAR;
  for (int64_t y = std::min(y0, h - 1); y >= 0; --y) {
    if (solid_at(cells, y * w + x)) return y;
  }
  return -FAR;
}

int64_t scan_left(std::span<const uint8_t> cells, int64_t w, int64_t h, int64_t y, int64_t x0) {
  if (y < 0 || y >= h) return -FAR;
  const int64_t start = std::min(x0, w - 1);
  if (start < 0) return -FAR;
  const int64_t row = y * w;
  // Ends at index 0, not at the row's start: with w = 1000 and y = 5, a solid byte at index 4998
  // gives -2, which still passes the reach test in angle_at when cx is near 0.
  for (int64_t index = row + start; index >= 0; --index) {
    if (solid_at(cells, index)) return index - row;
  }
  return -FAR;
}

int64_t scan_right(std::span<const uint8_t> cells, int64_t w, int64_t h, int64_t x0, int64_t y) {
  if (y < 0 || y >= h) return FAR;
  const int64_t start = std::max<int64_t>(x0, 0);
  if (start >= w) return FAR;
  const int64_t row = y * w;
  const int64_t end = w * h;
  for (int64_t index = row + start; index < end; ++index) {
    if (solid_at(cells, index)) return index - row;
  }
  return FAR;
}

int64_t table_angle(int64_t row, int64_t col) {
  // Halving both roughly keeps the direction: (200, 8) becomes (100, 4).
  while (outside_table(row) || outside_table(col)) {
    row = quot(row, 2);
    col = quot(col, 2);
  }
  return classic_ballistics::angle_entry(col, row);
}

SurfaceAngle angle_at(std::span<const uint8_t> cells, int64_t w, int64_t h, int64_t cx, int64_t cy,
                      int64_t previous) {
  // Tested before the probes, whose floor and ceiling scans 4 px to the side would leave the mask
  // here; in a corner the column wins, giving 90.
  if (cx == 0 || cx == w - 1) return {true, 90};
  if (cy == CEILING) return {true, 180};
  if (cy == h - 1) return {true, 0};
  const Probe floor = floor_probe(cells, w, h, cx, cy);
  const int64_t a1 = floor.hits[1];
  const int64_t a2 = floor.hits[2];
  // Side hits count up to 10 px below the contact. With cy = 50, a1 = 48 and a2 = 52 the surface
  // runs 8 across and 4 down, so entry (8, 4) is read.
  if (!floor.any_at(cy - 6) && a1 <= cy + 10 && a2 <= cy + 10) {
    return {true, a1 == a2 ? 0 : table_angle(a2 - a1, 8)};
  }
  const Probe ceiling = ceiling_probe(cells, w, h, cx, cy);
  const int64_t b1 = ceiling.hits[1];
  const int64_t b2 = ceiling.hits[2];
  if (!ceiling.any_at(cy + 6) && b1 >= cy - 10 && b2 >= cy - 10) {
    return {true, b1 == b2 ? 180 : table_angle(b2 - b1, 8)};
  }
  const Probe right = right_wall_probe(cells, w, h, cx, cy);
  const int64_t c1 = right.hits[1];
  const int64_t c2 = right.hits[2];
  if (!right.any_at(cx - 6) && c1 <= cx + 10 && c2 <= cx + 10) {
    // On a wall the 8 px lie between rows, so 8 is the row and the hit difference the column.
    return {true, c1 == c2 ? 90 : table_angle(8, c1 - c2)};
  }
  const Probe left = left_wall_probe(cells, w, h, cx, cy);
  const int64_t d1 = left.hits[1];
  const int64_t d2 = left.hits[2];
  if (!left.any_at(cx + 6) && d1 >= cx - 10 && d2 >= cx - 10) {
    return {true, d1 == d2 ? 90 : table_angle(8, d1 - d2)};
  }
  return {false, previous};
}

}  // namespace zuva_surface
