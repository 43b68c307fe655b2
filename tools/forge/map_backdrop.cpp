/*
 * Paints landscape pictures with Cairo by laying shapes over one another from the sky forward.
 * Each entry function makes a surface, wraps its context, size, palette and seed in a Scene, and
 * hands that Scene to the sky, the clouds and then the ridges or skyline features. They share one
 * Cairo context, so the order of calls is the order of depth: what is drawn later covers what came
 * before. Sky, clouds and skyline each start their own Dice from the scene's seed, so a change in
 * the rolls of one does not shift the others.
 */
#include "map_backdrop.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace forge::maps {

namespace {

using draw::Dice;

using draw::Pt;
using draw::Rgb;


// Owns nothing: the context belongs to a Surface and the palette is held by reference, so both
// must outlive the Scene. The two entry functions keep them as locals or in the theme for that
// reason.
struct Scene {
  cairo_t* cr;
  double w, h;
  const SkyPalette& sky;
  // Users add their own offset (1 for the sky, 2 for clouds, 3 for the skyline, 10 to 12 for
  // ridges), so a new feature needs an offset that is not yet taken.
  uint64_t seed;
};

// The crest of a ridge line from just left of the picture to just right of it.
std::vector<Pt> crest_points(const Scene& s, double y, double amplitude, double scale, uint64_t seed, bool sharp) {
  // Heights are subtracted because y grows downward. The sharp form folds the noise at zero, which
  // turns each zero crossing into a pointed peak: with y 500 and amplitude 100, noise 0 gives 400,
  // while noise 1 or -1 gives 600.
  auto crest = [&](double x) {
    double v = draw::fbm1(seed, x / scale, 4);
    if (sharp) v = 1.0 - 2.0 * std::abs(v);
    return y - amplitude * v;
  };
  const double end = s.w + 10;
  std::vector<Pt> pts;
  // Sharp crests are sampled three times as coarsely, so straight 24 px segments stay visible as
  // angular rock, while 8 px steps look like a smooth curve.
  for (double x = -10; x < end; x += sharp ? 24 : 8) pts.push_back({x, crest(x)});
  // The crest runs on past the right side, so the band never ends in a slope inside the picture.
  pts.push_back({end, crest(end)});
  return pts;
}

// A filled band under a wavy ridge line.
void ridge(const Scene& s, double y, double amplitude, double scale, uint64_t seed, Rgb colour, bool sharp = false) {
  // The band starts and ends 10 px outside the picture at the bottom corners, which keeps its side
  // and bottom edges, with their soft antialiasing, out of sight.
  cairo_move_to(s.cr, -10, s.h + 10);
  for (const Pt& p : crest_points(s, y, amplitude, scale, seed, sharp)) cairo_line_to(s.cr, p.x, p.y);
  cairo_line_to(s.cr, s.w + 10, s.h + 10);
  cairo_close_path(s.cr);
  draw::set_source(s.cr, colour);
  cairo_fill(s.cr);
}

// Covers the whole picture first, then adds either stars and a crescent moon or a single sun. The
// night branch returns early, so the two never mix.
void sky(const Scene& s) {
  // The horizon colour is reached at 78% of the height and held to the bottom, so low gaps between
  // silhouettes show one even colour.
  draw::vertical_gradient(s.cr, 0, 0, s.w, s.h, {{0.0, s.sky.top}, {0.5, s.sky.middle}, {0.78, s.sky.horizon},
                                                  {1.0, s.sky.horizon}});
  Dice dice(s.seed + 1);
  if (s.sky.night) {
    for (int i = 0; i < 160; ++i) {
      const double x = dice.range(0, s.w), y = dice.range(0, s.h * 0.6), r = dice.range(0.6, 1.8);
      draw::set_source(s.cr, draw::hex(0xf4f4ff), dice.range(0.4, 1.0));
      cairo_arc(s.cr, x, y, r, 0, TAU);
      cairo_fill(s.cr);
    }
    const double mx = s.w * 0.72, my = s.h * 0.2, mr = s.w * 0.045;
    draw::glow(s.cr, mx, my, mr * 4, s.sky.sun, 0.35);
    // The crescent is cut inside a group because the erasing operator would otherwise also eat a
    // hole in the sky. Within the group only the moon's disc exists, and popping the group
    // restores the normal operator before the result is painted.
    cairo_push_group(s.cr);
    cairo_arc(s.cr, mx, my, mr, 0, TAU);
    draw::set_source(s.cr, s.sky.sun);
    cairo_fill(s.cr);
    cairo_set_operator(s.cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_arc(s.cr, mx + mr * 0.45, my - mr * 0.2, mr * 0.85, 0, TAU);
    // With DEST_OUT only the alpha of the source counts; the black itself never shows.
    cairo_set_source_rgba(s.cr, 0, 0, 0, 1);
    cairo_fill(s.cr);
    cairo_pop_group_to_source(s.cr);
    cairo_paint(s.cr);
    return;
  }
  // The palette's top colour decides between a high sun and a low one. At 1000 by 1000 a dusk sun
  // has radius 70 at (300, 600), a day sun radius 40 at (760, 180). The window lamps in houses
  // test the same 0.45, so the two thresholds should change together.
  const bool dusk = s.sky.top.b < 0.45;
  const double sx = dusk ? s.w * 0.3 : s.w * 0.76, sy = dusk ? s.h * 0.6 : s.h * 0.18;
  const double sr = dusk ? s.w * 0.07 : s.w * 0.04;
  draw::glow(s.cr, sx, sy, sr * 5, s.sky.sun, 0.55);
  cairo_arc(s.cr, sx, sy, sr, 0, TAU);
  draw::set_source(s.cr, draw::lighten(s.sky.sun, 0.4));
  cairo_fill(s.cr);
}

// Draws each cloud as four overlapping circles on a flat bar, filled as one shape. Centres lie
// between 6% of the height and y_max, so y_max has to be the larger of the two.
void clouds(const Scene& s, int count, double y_max) {
  Dice dice(s.seed + 2);
  const Rgb base = draw::mix(s.sky.horizon, draw::hex(0xffffff), s.sky.night ? 0.1 : 0.55);
  for (int i = 0; i < count; ++i) {
    const double cx = dice.range(0, s.w), cy = dice.range(s.h * 0.06, y_max);
    const double len = dice.range(s.w * 0.05, s.w * 0.12);
    for (int k = 0; k < 4; ++k) {
      const double r = len * dice.range(0.22, 0.36);
      // The factor k - 1.5 centres the four puffs: for a length of 100 they sit at -42, -14, 14
      // and 42. The comparison counts as 0 or 1, so just the two middle puffs are raised.
      const double x = cx + (k - 1.5) * len * 0.28;
      cairo_arc(s.cr, x, cy - r * 0.4 * (k == 1 || k == 2), r, 0, TAU);
      // cairo_arc joins itself to the current point with a line. Closing every circle makes that
      // line run out and back, so it encloses no area between the puffs.
      cairo_close_path(s.cr);
    }
    cairo_rectangle(s.cr, cx - len * 0.55, cy - len * 0.05, len * 1.1, len * 0.2);
    draw::CelStyle style = draw::cel_from(base, 4.0, 0.0);
    style.shadow = draw::mix(base, s.sky.middle, 0.45);
    style.light = draw::lighten(base, 0.35);
    // The circles and the bar run the same way round, so the winding rule fills their union;
    // even-odd would leave holes where they overlap.
    cairo_set_fill_rule(s.cr, CAIRO_FILL_RULE_WINDING);
    draw::fill_cel(s.cr, style);
  }
}

// ---- Skyline features, drawn in one flat colour per layer ----

void houses(const Scene& s, double base, double scale, Rgb colour, Dice& dice, bool windows) {
  // The row starts left of the picture so that no gap shows at the edge. Walls run a full picture
  // height below the base, and a later layer is what hides their feet. Asking for windows uses
  // extra rolls, which changes the houses that follow.
  double x = -20;
  while (x < s.w) {
    const double w = dice.range(40, 90) * scale, h = dice.range(40, 110) * scale;
    cairo_rectangle(s.cr, x, base - h, w, h + s.h);
    cairo_move_to(s.cr, x - 4 * scale, base - h);
    cairo_line_to(s.cr, x + w / 2, base - h - w * 0.45);
    cairo_line_to(s.cr, x + w + 4 * scale, base - h);
    cairo_close_path(s.cr);
    // About one house in seven gets a tower. For a width of 60 it is 24 wide, rises 66 above the
    // eaves and ends in a spire at 96, well over the roof's own ridge at 27.
    if (dice.next() < 0.15) {
      cairo_rectangle(s.cr, x + w * 0.3, base - h - w * 1.1, w * 0.4, w * 1.1);
      cairo_move_to(s.cr, x + w * 0.25, base - h - w * 1.1);
      cairo_line_to(s.cr, x + w * 0.5, base - h - w * 1.6);
      cairo_line_to(s.cr, x + w * 0.75, base - h - w * 1.1);
      cairo_close_path(s.cr);
    }
    draw::set_source(s.cr, colour);
    cairo_fill(s.cr);
    if (windows) {
      const Rgb lamp = s.sky.top.b < 0.45 || s.sky.night ? draw::hex(0xffd27a) : draw::lighten(colour, 0.35);
      // Windows sit on an 18-unit grid inside the wall's margins, and 55% of the places stay dark.
      // At scale 1 a house 60 wide has columns at 8, 26 and 44, the last ending at 51.
      for (double wy = base - h + 10 * scale; wy < base - 8 * scale; wy += 18 * scale) {
        for (double wx = x + 8 * scale; wx < x + w - 12 * scale; wx += 18 * scale) {
          if (dice.next() < 0.55) continue;
          cairo_rectangle(s.cr, wx, wy, 7 * scale, 9 * scale);
        }
      }
      draw::set_source(s.cr, lamp);
      cairo_fill(s.cr);
    }
    x += w + dice.range(2, 18) * scale;
  }
}

// Crowns reach up to 48 units either side of the trunk while trunks stand 26 to 60 apart, so
// neighbouring crowns mostly merge into one canopy.
void trees(const Scene& s, double base, double scale, Rgb colour, Dice& dice) {
  for (double x = -30; x < s.w + 30; x += dice.range(26, 60) * scale) {
    const double h = dice.range(60, 150) * scale;
    cairo_rectangle(s.cr, x - 3 * scale, base - h, 6 * scale, h + s.h);
    for (int k = 0; k < 4; ++k) {
      cairo_arc(s.cr, x + dice.range(-18, 18) * scale, base - h + dice.range(-10, 16) * scale, dice.range(16, 30) * scale,
                0, TAU);
      cairo_close_path(s.cr);
    }
    draw::set_source(s.cr, colour);
    cairo_fill(s.cr);
  }
}

void headframes(const Scene& s, double base, double scale, Rgb colour, Dice& dice) {
  for (int i = 0; i < 4; ++i) {
    const double x = s.w * (0.1 + 0.25 * i) + dice.range(-40, 40);
    const double h = dice.range(120, 200) * scale;
    cairo_set_line_width(s.cr, 7 * scale);
    cairo_move_to(s.cr, x - 40 * scale, base);
    cairo_line_to(s.cr, x, base - h);
    cairo_line_to(s.cr, x + 40 * scale, base);
    cairo_move_to(s.cr, x - 22 * scale, base - h * 0.5);
    cairo_line_to(s.cr, x + 22 * scale, base - h * 0.5);
    // This source also colours the wheel and the chimney below. The smoke puffs change it, so it
    // must be set again for each frame.
    draw::set_source(s.cr, colour);
    cairo_stroke(s.cr);
    cairo_arc(s.cr, x, base - h, 16 * scale, 0, TAU);
    cairo_set_line_width(s.cr, 5 * scale);
    cairo_stroke(s.cr);
    const double cx = x + 90 * scale;
    cairo_rectangle(s.cr, cx, base - h * 1.1, 18 * scale, h * 1.1);
    cairo_fill(s.cr);
    // Each puff drifts 14 units right and 20 up from the last, grows from radius 10 to 30, and
    // fades from 45% to 85% of the horizon colour.
    for (int k = 0; k < 5; ++k) {
      cairo_arc(s.cr, cx + 9 * scale + k * 14 * scale, base - h * 1.1 - k * 20 * scale, (10 + k * 5) * scale, 0, TAU);
      draw::set_source(s.cr, draw::mix(colour, s.sky.horizon, 0.45 + 0.1 * k), 0.8);
      cairo_fill(s.cr);
    }
  }
}

void columns(const Scene& s, double base, double scale, Rgb colour, Dice& dice) {
  double x = dice.range(0, 60);
  while (x < s.w) {
    const double h = dice.range(90, 220) * scale, w = 22 * scale;
    cairo_rectangle(s.cr, x, base - h, w, h + s.h);
    cairo_rectangle(s.cr, x - 6 * scale, base - h - 10 * scale, w + 12 * scale, 10 * scale);
    if (dice.next() < 0.4) {
      const double span = dice.range(60, 110) * scale;
      cairo_rectangle(s.cr, x + w + span, base - h, w, h + s.h);
      // Angles run backwards so the arc passes over the top from the right column to the left one;
      // since y grows downward, cairo_arc from 0 to pi would hang below instead.
      cairo_arc_negative(s.cr, x + w + span / 2, base - h + 20 * scale, span / 2, 0, std::numbers::pi);
      cairo_line_to(s.cr, x + w, base - h - 18 * scale);
      cairo_line_to(s.cr, x + w + span, base - h - 18 * scale);
      cairo_close_path(s.cr);
      // Moves on to the second column, so the spacing rolled next is measured from it and no later
      // column lands inside the arch.
      x += span + w;
    }
    draw::set_source(s.cr, colour);
    cairo_fill(s.cr);
    x += dice.range(80, 200) * scale;
  }
}

// The smoke rolls its own Dice, so it leaves the sequence used by the skyline untouched. Cone,
// glow and smoke are painted in that order, which lets the smoke partly veil the glow.
void volcano(const Scene& s, double base, Rgb colour) {
  const double cx = s.w * 0.58, top = base - s.h * 0.3;
  cairo_move_to(s.cr, cx - s.w * 0.45, base + 10);
  cairo_line_to(s.cr, cx - s.w * 0.06, top);
  cairo_line_to(s.cr, cx + s.w * 0.06, top);
  cairo_line_to(s.cr, cx + s.w * 0.45, base + 10);
  cairo_close_path(s.cr);
  draw::set_source(s.cr, colour);
  cairo_fill(s.cr);
  draw::glow(s.cr, cx, top, s.w * 0.12, draw::hex(0xff7a2a), 0.7);
  Dice dice(s.seed + 9);
  for (int k = 0; k < 9; ++k) {
    cairo_arc(s.cr, cx + k * s.w * 0.02 + dice.range(-10, 10), top - k * s.h * 0.035, s.w * (0.025 + 0.008 * k), 0, TAU);
    draw::set_source(s.cr, draw::mix(colour, s.sky.middle, 0.3 + 0.05 * k), 0.75);
    cairo_fill(s.cr);
  }
}

// Snow on the peaks that rise above the snow line: it follows the crest down the slopes, deeper
// on the higher peaks, with a tongue reaching down between every two crest points.
void snow_caps(const Scene& s, const std::vector<Pt>& crest, double snow_y, Rgb colour) {
  // Snow is half as deep as the peak's rise above the snow line: a crest at 400 under a line at
  // 440 gets 20. Below the line the depth is 0, so the outline retraces the crest and encloses
  // nothing.
  auto depth = [&](double crest_y) { return std::max(0.0, (snow_y - crest_y) * 0.5); };
  cairo_move_to(s.cr, crest.front().x, crest.front().y);
  for (const Pt& p : crest) cairo_line_to(s.cr, p.x, p.y);
  // Walks back from right to left along the snow's lower edge. The test comes before the
  // decrement, so the unsigned index stops cleanly at 0, where there is no further neighbour to
  // read.
  for (size_t i = crest.size(); i-- > 0;) {
    const Pt& p = crest[i];
    cairo_line_to(s.cr, p.x, p.y + depth(p.y));
    if (i == 0) break;
    const Pt& q = crest[i - 1];
    const double t = 0.3 + 0.4 * draw::hash01(s.seed + 31, static_cast<int64_t>(i));
    const Pt mid{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
    // Tongues are 1.2 to 1.8 times the local depth, so a depth of 20 hangs 24 to 36. Hashing by
    // point index keeps them steady without using the shared Dice.
    cairo_line_to(s.cr, mid.x, mid.y + (1.2 + 0.6 * draw::hash01(s.seed + 37, static_cast<int64_t>(i))) * depth(mid.y));
  }
  cairo_close_path(s.cr);
  draw::set_source(s.cr, colour);
  cairo_fill(s.cr);
}

// Traces one curtain hanging from above the top edge. A tip lies at most 25 px right of its root
// and roots are at least 30 apart, so the outline never folds back on itself.
void stalactites(const Scene& s, Rgb colour, Dice& dice, double reach) {
  cairo_move_to(s.cr, -10, -10);
  for (double x = -10; x < s.w + 20; x += dice.range(30, 80)) {
    cairo_line_to(s.cr, x, dice.range(10, 40));
    cairo_line_to(s.cr, x + dice.range(10, 25), dice.range(reach * 0.4, reach));
  }
  cairo_line_to(s.cr, s.w + 10, -10);
  cairo_close_path(s.cr);
  draw::set_source(s.cr, colour);
  cairo_fill(s.cr);
}

void glowing_spots(const Scene& s, Rgb colour, Dice& dice, int count) {
  for (int i = 0; i < count; ++i) draw::glow(s.cr, dice.range(0, s.w), dice.range(s.h * 0.3, s.h), dice.range(8, 24), colour, 0.7);
}

void floating_isles(const Scene& s, double y, double scale, Rgb colour, Dice& dice) {
  for (int i = 0; i < 5; ++i) {
    const double cx = dice.range(0, s.w), cy = y + dice.range(-s.h * 0.15, s.h * 0.1);
    const double half = dice.range(40, 100) * scale;
    // A flat top and a rocky underside hanging in points.
    std::vector<Pt> pts{{cx - half, cy}, {cx - half * 0.4, cy - 6 * scale}, {cx + half * 0.4, cy - 6 * scale}, {cx + half, cy}};
    // The top points ran left to right, so these go right to left to keep the polygon from
    // crossing itself. Odd points hang half as far as even ones; with half 100, the middle one
    // drops 56 to 84 px.
    for (int k = 1; k < 8; ++k) {
      const double t = 1.0 - k / 4.0;
      const double depth = half * (k % 2 ? 0.35 : 0.7) * std::sqrt(std::max(0.0, 1 - t * t)) * dice.range(0.8, 1.2);
      pts.push_back({cx + t * half * 0.9, cy + 6 * scale + depth});
    }
    draw::path_polygon(s.cr, pts);
    draw::set_source(s.cr, colour);
    cairo_fill(s.cr);
    for (int k = 0; k < 2; ++k) {
      const double tx = cx + dice.range(-half * 0.6, half * 0.6), th = dice.range(18, 34) * scale;
      cairo_rectangle(s.cr, tx - 2 * scale, cy - th, 4 * scale, th);
      cairo_arc(s.cr, tx, cy - th, 11 * scale, 0, TAU);
      cairo_fill(s.cr);
    }
  }
}

void harbour(const Scene& s, double sea_y, Rgb far, Rgb near, Dice& dice) {
  draw::vertical_gradient(s.cr, 0, sea_y, s.w, s.h - sea_y,
                          {{0.0, draw::mix(s.sky.horizon, draw::hex(0x3a7aa8), 0.6)}, {1.0, draw::hex(0x1e3f66)}});
  draw::set_source(s.cr, draw::lighten(s.sky.horizon, 0.3), 0.5);
  for (int i = 0; i < 40; ++i) {
    cairo_rectangle(s.cr, dice.range(0, s.w), dice.range(sea_y + 6, s.h), dice.range(20, 70), 2);
  }
  // Filling the 40 glints as one path keeps overlapping ones at the same half opacity rather than
  // letting them add up.
  cairo_fill(s.cr);
  for (int i = 0; i < 3; ++i) {  // ships
    const double x = dice.range(s.w * 0.05, s.w * 0.8), y = sea_y + dice.range(8, 40), l = dice.range(120, 200);
    cairo_move_to(s.cr, x, y - 20);
    cairo_line_to(s.cr, x + l, y - 20);
    cairo_line_to(s.cr, x + l - 20, y);
    cairo_line_to(s.cr, x + 14, y);
    cairo_close_path(s.cr);
    cairo_rectangle(s.cr, x + l * 0.55, y - 50, l * 0.25, 30);
    cairo_rectangle(s.cr, x + l * 0.3, y - 90, 5, 70);
    draw::set_source(s.cr, far);
    cairo_fill(s.cr);
  }
  for (int i = 0; i < 2; ++i) {  // cranes
    const double x = s.w * (0.2 + 0.55 * i), top = sea_y - 200;
    cairo_set_line_width(s.cr, 8);
    cairo_move_to(s.cr, x, sea_y + 10);
    cairo_line_to(s.cr, x, top);
    cairo_line_to(s.cr, x + 170, top + 10);
    cairo_move_to(s.cr, x - 50, top + 10);
    cairo_line_to(s.cr, x, top);
    cairo_move_to(s.cr, x + 140, top + 10);
    cairo_line_to(s.cr, x + 140, top + 90);
    draw::set_source(s.cr, near);
    cairo_stroke(s.cr);
  }
}

// Each case paints from the far colour to the near one. One Dice passes through the helpers in
// turn, so an added roll in one changes whatever that case draws after it.
void layers(const Scene& s, const Theme& theme) {
  Dice dice(s.seed + 3);
  const Rgb far = s.sky.far, mid = s.sky.mid, near = s.sky.near;
  const double h = s.h;
  switch (theme.skyline) {
    case Skyline::town:
      ridge(s, h * 0.62, h * 0.07, 300, s.seed + 10, far);
      houses(s, h * 0.76, 0.8, mid, dice, false);
      ridge(s, h * 0.86, h * 0.03, 200, s.seed + 11, near);
      houses(s, h * 0.9, 1.2, near, dice, true);
      break;
    case Skyline::mine:
      ridge(s, h * 0.58, h * 0.12, 240, s.seed + 10, far, true);
      ridge(s, h * 0.74, h * 0.06, 200, s.seed + 11, mid);
      headframes(s, h * 0.76, 1.0, mid, dice);
      ridge(s, h * 0.9, h * 0.04, 160, s.seed + 12, near);
      break;
    case Skyline::jungle:
      ridge(s, h * 0.58, h * 0.1, 260, s.seed + 10, far);
      trees(s, h * 0.74, 0.8, mid, dice);
      ridge(s, h * 0.8, h * 0.03, 180, s.seed + 11, mid);
      trees(s, h * 0.92, 1.3, near, dice);
      break;
    case Skyline::cliffs:
      ridge(s, h * 0.52, h * 0.16, 220, s.seed + 10, far, true);
      ridge(s, h * 0.68, h * 0.12, 180, s.seed + 11, mid, true);
      ridge(s, h * 0.86, h * 0.06, 140, s.seed + 12, near, true);
      break;
    case Skyline::dunes:
      ridge(s, h * 0.62, h * 0.05, 400, s.seed + 10, far);
      for (int i = 0; i < 3; ++i) {  // mesas
        const double x = dice.range(0, s.w), w = dice.range(100, 220), top = h * dice.range(0.58, 0.66);
        cairo_move_to(s.cr, x - w * 0.7, h * 0.75);
        cairo_line_to(s.cr, x - w * 0.5, top);
        cairo_line_to(s.cr, x + w * 0.5, top);
        cairo_line_to(s.cr, x + w * 0.7, h * 0.75);
        cairo_close_path(s.cr);
        draw::set_source(s.cr, mid);
        cairo_fill(s.cr);
      }
      ridge(s, h * 0.76, h * 0.05, 300, s.seed + 11, mid);
      ridge(s, h * 0.9, h * 0.05, 220, s.seed + 12, near);
      break;
    case Skyline::glacier: {
      ridge(s, h * 0.5, h * 0.2, 200, s.seed + 10, far, true);
      ridge(s, h * 0.66, h * 0.14, 170, s.seed + 11, mid, true);
      // The crest arguments must match the middle ridge just above, or the snow floats off its
      // peaks. At height 1000 the snow line is 610 and the highest peak 520, giving 45 px of snow.
      snow_caps(s, crest_points(s, h * 0.66, h * 0.14, 170, s.seed + 11, true), h * 0.61,
                draw::mix(mid, draw::hex(0xffffff), 0.7));
      ridge(s, h * 0.88, h * 0.04, 200, s.seed + 12, near);
      break;
    }
    case Skyline::caves:
      ridge(s, h * 0.7, h * 0.1, 160, s.seed + 10, far, true);
      stalactites(s, far, dice, h * 0.3);
      glowing_spots(s, theme.ground.accent, dice, 26);
      ridge(s, h * 0.84, h * 0.08, 120, s.seed + 11, mid, true);
      stalactites(s, mid, dice, h * 0.18);
      ridge(s, h * 0.95, h * 0.04, 120, s.seed + 12, near);
      break;
    case Skyline::ruins:
      ridge(s, h * 0.64, h * 0.06, 320, s.seed + 10, far);
      columns(s, h * 0.76, 0.8, mid, dice);
      ridge(s, h * 0.8, h * 0.03, 220, s.seed + 11, mid);
      columns(s, h * 0.94, 1.2, near, dice);
      break;
    case Skyline::volcano:
      ridge(s, h * 0.66, h * 0.08, 260, s.seed + 10, far, true);
      volcano(s, h * 0.8, mid);
      ridge(s, h * 0.88, h * 0.05, 160, s.seed + 12, near, true);
      glowing_spots(s, theme.ground.accent, dice, 10);
      break;
    case Skyline::isles:
      floating_isles(s, h * 0.45, 0.8, far, dice);
      floating_isles(s, h * 0.62, 1.2, mid, dice);
      // A second set of clouds reaches almost to the bottom and passes in front of the islands,
      // since this scene has no ground to close it off.
      clouds(s, 10, h * 0.95);
      break;
    case Skyline::docks:
      ridge(s, h * 0.6, h * 0.06, 300, s.seed + 10, far);
      houses(s, h * 0.68, 0.6, mid, dice, true);
      // The sea is painted over the lower walls of the houses, so this call has to follow them.
      harbour(s, h * 0.7, mid, near, dice);
      break;
  }
}

}  // namespace

// Side B takes the theme's dusk palette and any other side its day palette. Caves get no clouds,
// as their upper part is filled with hanging rock. The theme pointer must be set.
engine::Image paint_backdrop(const SidePlan& side, int size) {
  draw::Surface surface(size, size);
  const SkyPalette& palette = side.side_b ? side.theme->dusk : side.theme->day;
  const Scene scene{surface.cr(), static_cast<double>(size), static_cast<double>(size), palette, side.seed + 77};
  sky(scene);
  if (side.theme->skyline != Skyline::caves) clouds(scene, 5, size * 0.36);
  layers(scene, *side.theme);
  return surface.image();
}

// Uses fixed seeds and the fourth theme's day colours, so at least four themes must exist. The
// ridges get lower and tighter towards the front.
engine::Image paint_fallback_backdrop() {
  draw::Surface surface(1280, 800);
  const SkyPalette palette = themes()[3].day;
  const Scene scene{surface.cr(), 1280, 800, palette, 4242};
  sky(scene);
  clouds(scene, 6, 340);
  ridge(scene, 520, 70, 300, 11, palette.far);
  ridge(scene, 640, 40, 220, 12, palette.mid);
  ridge(scene, 740, 24, 160, 13, palette.near);
  return surface.image();
}

}  // namespace forge::maps
