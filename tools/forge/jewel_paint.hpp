#pragma once

// The pictures of the jewel sheets, cell by cell: the four gem kinds in their poses, their
// additive lights, their break bursts, the score glyphs and the room's JEWEL plate.
#include <cairo.h>

namespace forge::jewel_paint {

// The pose of a body frame and its index within the pose.
enum class Pose { normal, drop, damage, shock };
struct BodyFrame {
  Pose pose = Pose::normal;
  int step = 0;   // frame within the pose
  int steps = 1;  // frames of the pose
};

// Cells are painted with the cell's top-left at (0, 0) and its anchor at (ox, oy).
void body(cairo_t* cr, int kind, BodyFrame frame, double ox, double oy);
void light(cairo_t* cr, int kind, BodyFrame frame, double ox, double oy);
// Frame `step` of `steps` of the break burst.
void flame(cairo_t* cr, int kind, int step, int steps, double ox, double oy);
// Glyph 0..9 a digit, 10 the hundreds mark; w x h cell.
void digit(cairo_t* cr, int glyph, double w, double h);
// Face 0 normal, 1 hovered, 2 pressed, 3 disabled, on a w x h cell.
void room_plate(cairo_t* cr, int face, double w, double h);

}  // namespace forge::jewel_paint
