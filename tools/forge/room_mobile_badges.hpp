#pragma once

// Small standing pictures of the sixteen mobiles for the training room's grid and portraits:
// one silhouette per mobile (running gear, body, and what it carries on top) in its own hue.
#include <cstdint>

#include <cairo.h>

#include "draw.hpp"

namespace forge::room_badges {

// The mobile's hue; ids outside 1..16 get a neutral steel.
draw::Rgb hue(int64_t id);
// Mobile `id` facing right, its ground line centred on (x, ground), `size` its body width.
void paint_mobile(cairo_t* cr, int64_t id, double x, double ground, double size);
// The Random figure: a question mark on a die.
void paint_random(cairo_t* cr, double x, double y, double size);

}  // namespace forge::room_badges
