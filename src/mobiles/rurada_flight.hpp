#pragma once

#include <cstdint>

#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"

class Terrain;

// Rurada (vehicle 6): its body tilt comes from the native angle table, and a falling Rurada
// drifts with the wind in whole pixels with a carried remainder.
namespace rurada_flight {

// Rurada's body tilt in radians (positive clockwise on screen), from the cell mask under the
// body position; not clamped.
double support_rotation(const Terrain& terrain, engine::Vec2 position);

// One fall step's wind drift: x = whole pixels to move, y = the remainder (hundredths) to carry.
// force: the wind strength rounded to an integer; angle: the heading in whole degrees,
// counter-clockwise from +x on screen.
engine::Vec2i fall_wind_step(int64_t remainder, int64_t force, int64_t angle);

}  // namespace rurada_flight
