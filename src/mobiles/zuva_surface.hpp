#pragma once

#include <cstdint>
#include <span>

#include "rules/surface_angle.hpp"

// Scans of the one-pixel ground mask (w x h bytes, row after row, non-zero = solid) and the
// slope that Zuva's ricochets leave from. The sideways scans walk the mask as one array, so a
// scan that runs off its row carries on in the row above or below, with x counted past the
// row's ends.
namespace zuva_surface {

// The answer of a scan that finds nothing (negated for scans toward smaller coordinates).
inline constexpr int64_t FAR = 10000;
// The invisible ceiling of a ricochet's flight: a contact there reads as a ceiling.
inline constexpr int64_t CEILING = -275;

// The first solid row at or below max(y0, 0) in column x; FAR when none or x is outside.
int64_t scan_down(std::span<const uint8_t> cells, int64_t w, int64_t h, int64_t y0, int64_t x);
// The first solid row at or above min(y0, h - 1) in column x; -FAR when none or x is outside.
int64_t scan_up(std::span<const uint8_t> cells, int64_t w, int64_t h, int64_t y0, int64_t x);
// Backwards from min(x0, w - 1) on row y: the x of the first solid byte, below 0 once the walk
// has crossed into the rows above; -FAR at the mask's start or for a row or start outside.
int64_t scan_left(std::span<const uint8_t> cells, int64_t w, int64_t h, int64_t y, int64_t x0);
// Forwards from max(x0, 0) on row y: the x of the first solid byte, past w - 1 once the walk
// has crossed into the rows below; FAR at the mask's end or for a row or start outside.
int64_t scan_right(std::span<const uint8_t> cells, int64_t w, int64_t h, int64_t x0, int64_t y);
// The raw angle-table heading of (col, row), both halved together until they fit the table.
int64_t table_angle(int64_t row, int64_t col);
// The surface angle at (cx, cy) from the first usable of four probes (floor, ceiling, wall to
// the right, wall to the left); the map's edges and the ceiling row answer at once.
SurfaceAngle angle_at(std::span<const uint8_t> cells, int64_t w, int64_t h, int64_t cx, int64_t cy,
                      int64_t previous = 0);

}  // namespace zuva_surface
