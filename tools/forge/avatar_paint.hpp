#pragma once

// The avatar pieces' drawings, in avatar pixels: the origin is the pilot's seat (the rider
// point of every mobile), y grows downward and the pilot faces left. The head sits above the
// seat, the flag pole rises behind the back shoulder; all of it fits the box below.
#include <cairo.h>

#include "avatar_looks.hpp"

namespace forge::avatars {

// The avatar pixels every frame of every piece is drawn in.
inline constexpr int BOX_X = -18;
inline constexpr int BOX_Y = -52;
inline constexpr int BOX_W = 50;
inline constexpr int BOX_H = 60;

// One moment of the idle loop.
struct Pose {
  double breath = 0.0;  // 0..0.8 px the shoulders rise
  double wave = 0.0;    // phase of the cloth waves, radians
  double sweep = 0.0;   // 0..1 across a lens for its glint
  bool blink = false;
  double pulse = 1.0;   // 0..1 strength of a light
};

// Frame j (0..10) of a half: played back and forth (converted layers) or looped (legacy grids).
Pose pose_of(int j, bool looped);
// Frame i of a short light loop of `count` frames, played back and forth.
Pose pulse_pose(int i, int count);

void paint_piece(cairo_t* cr, const Look& look, const Pose& pose);
// The glowing part alone, bright on transparent (nothing for a piece without a light).
void paint_light(cairo_t* cr, const Look& look, const Pose& pose);

}  // namespace forge::avatars
