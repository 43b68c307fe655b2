#pragma once

// The figure builder of the mobiles: every mobile is a short list of parts (hull, turret,
// barrel, wheels, tracks, legs, hover pads, dish, tank, dome) that answer one motion record per
// frame, so all eleven body sheets share their poses, their effects and their pilot seats.
#include <cstdint>
#include <vector>

#include "draw.hpp"
#include "engine/core/image.hpp"
#include "mobile_figures.hpp"

namespace forge::mobile_figure {

// How the whole figure and its parts stand in one frame. Offsets and the seat are in sheet
// pixels about the pivot; tilt turns the figure about its ground contact point.
struct Motion {
  double dx = 0.0, dy = 0.0, tilt = 0.0;
  double gear = 0.0;    // running gear phase, 0..1 per wheel turn or stride
  bool striding = false;
  double aim = 0.0;     // barrel elevation change in radians (below 0 droops)
  double kick = 0.0;    // barrel pulled back, px
  double charge = 0.0;  // barrel glow while charging, 0..1
  int weapon = 0;
  double muzzle = 0.0;  // muzzle flash, 0..1
  double flash = 0.0;   // whole-figure flash, 0..1, in flash_colour
  draw::Rgb flash_colour{1, 1, 1};
  double dark = 0.0;    // destroyed: burnt tone
  bool broken = false;  // destroyed: snapped barrel and cracked hull
  double blast = 0.0;   // destroyed: the burst
  double smoke = 0.0;   // smoke puffs, 0..1 of strength
  double wisp = 0.0;    // recoil: smoke curling from the muzzle
  double sag = 0.0;     // low health: scorch marks and drooping
  double sparks = 0.0;
  double shock = 0.0;
  double ice = 0.0;
  double aura = 0.0;    // using an item
  bool refuse = false;
  double rush = 0.0;    // falling: air streaks
  double chips = 0.0;   // the second hurt: flying chips
  double bubble = 0.0;  // Zar's idle bubble, 0..1 of its swell and rise
  uint64_t seed = 0;
};

// The motion of frame `index` of a run of `count` frames of a pose key ("gelo" for iced).
Motion motion_of(const std::string& key, int index, int count, int64_t vehicle);

// One frame of the vehicle's figure, `scale` times the native cell.
engine::Image frame(int64_t vehicle, const Motion& motion, int scale);
// The vehicle's body sheet: every frame of its plan, 20 to a row, at `scale`.
engine::Image sheet(int64_t vehicle, const mobile_figures::FramePlan& plan, int scale);
// The additive light over one frame (lamps, the charging and firing muzzle, the blast), drawn
// on the frame's own cell so it lies exactly over the body; and the light of a whole plan.
engine::Image light_frame(int64_t vehicle, const Motion& motion, int scale);
engine::Image light_sheet(int64_t vehicle, const mobile_figures::FramePlan& plan);
// Whether the builder has a figure for the vehicle, and its main hue.
bool has_figure(int64_t vehicle);
draw::Rgb hue(int64_t vehicle);
// The vehicle's idle figure facing right, its ground line centred on (x, ground) and its hull
// `width` wide, into a picture being drawn elsewhere (the room's badges and portraits).
void paint_standing(cairo_t* cr, int64_t vehicle, double x, double ground, double width);
// The pilot's seat in one frame, about the pivot, in sheet pixels (rounded).
draw::Pt seat(int64_t vehicle, const Motion& motion);
// The pilot's seat in every frame of the plan, about the pivot, in sheet pixels.
std::vector<draw::Pt> seats(int64_t vehicle, const mobile_figures::FramePlan& plan);

}  // namespace forge::mobile_figure
