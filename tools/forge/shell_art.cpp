/*
 * Draws shells in flight and blasts, one still picture per call, with the caller stepping a time
 * or phase to make an animation. explosion picks a palette by Blast kind and layers flash, shock
 * ring, fire, smoke and sparks, each fading on its own schedule, while the emp kind goes to a
 * separate routine. flame_tail, flame_head, ribbon_head and orb draw projectiles, the pointed ones
 * facing right. Random variation comes from dice started from the caller's seed on each call, so
 * all frames of one blast must share a seed or their parts would jump about.
 */
#include "shell_art.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

namespace forge::shell_art {
namespace {

using namespace forge::draw;


// The first four run from the hot centre outwards to the rim; smoke_alpha scales how dense the
// smoke can get.
struct BlastColours {
  Rgb core, mid, flame, edge, smoke;
  double smoke_alpha;
};

// The two plain fire kinds leave the switch for the shared return at the end, and a kind without a
// case of its own would get the same palette.
BlastColours colours(Blast kind) {
  switch (kind) {
    case Blast::rose:
      return {hex(0xfff4fb), ROZA_ROSE, ROZA_RED, ROZA_VIOLET, hex(0x3a2748), 0.45};
    case Blast::violet:
      return {hex(0xf6f2ff), ROZA_VIOLET, ROZA_RING, hex(0x6a4cc9), hex(0x2c2450), 0.45};
    case Blast::emp:
      return {hex(0xf2feff), ROZA_CYAN, ROZA_RING, hex(0x3f7fd9), hex(0x1f2f4a), 0.35};
    case Blast::heavy_fire:
      return {FIRE_CORE, FIRE_YELLOW, FIRE_ORANGE, hex(0xb8321a), hex(0x2e2829), 0.9};
    case Blast::big_fire:
    case Blast::fire:
      break;
  }
  return {FIRE_CORE, FIRE_YELLOW, FIRE_ORANGE, FIRE_RED, SMOKE, 0.85};
}

double ease_out(double x) {
  const double c = std::clamp(x, 0.0, 1.0);
  return 1.0 - (1.0 - c) * (1.0 - c);
}

// Fills the path the caller has already built, and the fill clears it. One alpha applies to every
// stop, so the colours change towards the rim but the opacity does not.
void radial_fill(cairo_t* cr, double cx, double cy, double r, const std::vector<std::pair<double, Rgb>>& stops,
                 double alpha) {
  // The floor keeps the outer radius above zero when a shape has shrunk to nothing.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(r, 0.01));
  for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgba(g, at, c.r, c.g, c.b, alpha);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // cairo_set_source holds its own reference, so this only drops ours; without it each call would
  // leak a pattern.
  cairo_pattern_destroy(g);
}

void smoke(cairo_t* cr, double cx, double cy, double radius, double t, const BlastColours& c, uint64_t seed) {
  if (t <= 0.18) return;
  // Rescales the time since the smoke began to 0..1, so t = 0.59 gives 0.5.
  const double s = (t - 0.18) / 0.82;
  Dice dice(seed ^ 0x5e0e);
  for (int i = 0; i < 9; ++i) {
    const double a = TAU * i / 9 + dice.range(-0.3, 0.3);
    // Puffs drift from about a quarter of the radius to between 0.67 and 0.75 of it, while they
    // swell and rise.
    const double d = radius * (0.25 + 0.42 * ease_out(s) + dice.range(0.0, 0.08));
    const double r = radius * (0.2 + 0.2 * s) * dice.range(0.8, 1.2);
    const double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d - radius * 0.18 * s;
    path_smooth_closed(cr, blob_points(x, y, r, r * 0.85, seed + static_cast<uint64_t>(i), 0.25, 10));
    // Two ramps multiply: a fade in over t from 0.18 to 0.38 and a fade out to zero at t = 1. With
    // a smoke_alpha of 0.85, t = 0.28 gives about 0.31.
    const double alpha = 0.8 * c.smoke_alpha * std::pow(1.0 - s, 0.8) * std::min(1.0, (t - 0.18) / 0.2);
    // Soft puffs: dense at the middle, clear at the rim, lit a little from above.
    const Rgb puff = lighten(c.smoke, 0.12 + 0.2 * s);
    // The inner point lies up and to the left of the puff's centre, which puts the light side
    // there. The outer radius exceeds r, so the blob's edge cuts the gradient just before it is
    // fully clear.
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.25, y - r * 0.3, 0, x, y, r * 1.15);
    cairo_pattern_add_color_stop_rgba(g, 0.0, lighten(puff, 0.25).r, lighten(puff, 0.25).g, lighten(puff, 0.25).b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.6, puff.r, puff.g, puff.b, alpha * 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1.0, puff.r, puff.g, puff.b, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

void sparks(cairo_t* cr, double cx, double cy, double radius, double t, const BlastColours& c, uint64_t seed) {
  if (t >= 0.75) return;
  Dice dice(seed ^ 0x5a4c);
  const double s = t / 0.75;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 12; ++i) {
    // Angle and reach are drawn in the same order on every call and do not depend on t, so a spark
    // keeps its direction from frame to frame.
    const double a = dice.range(0.0, TAU);
    const double reach = radius * dice.range(0.75, 1.0);
    // The outer end flies from 0.15 of its reach to all of it, while the streak behind it shortens
    // to nothing.
    const double d0 = reach * (0.15 + 0.85 * ease_out(s));
    const double len = radius * 0.16 * (1.0 - s);
    set_source(cr, mix(c.core, c.mid, s), 1.0 - s);
    cairo_set_line_width(cr, std::max(0.6, radius * 0.035 * (1.0 - s)));
    cairo_move_to(cr, cx + std::cos(a) * d0, cy + std::sin(a) * d0);
    cairo_line_to(cr, cx + std::cos(a) * (d0 - len), cy + std::sin(a) * (d0 - len));
    cairo_stroke(cr);
  }
}

}  // namespace

// t runs from 0 at the burst to 1 when everything has faded. The layers are painted in order, so
// later ones cover the fire.
void explosion(cairo_t* cr, double cx, double cy, double radius, double t, Blast kind, uint64_t seed) {
  if (kind == Blast::emp) {
    emp(cr, cx, cy, radius, t, seed);
    return;
  }
  const BlastColours c = colours(kind);
  if (t < 0.3) glow(cr, cx, cy, radius * (0.7 + t), c.core, 0.85 * (1.0 - t / 0.3));
  if (t < 0.5) {  // the shock ring
    set_source(cr, c.core, 0.8 * (1.0 - t / 0.5));
    cairo_set_line_width(cr, std::max(0.8, radius * 0.07 * (1.0 - t / 0.5)));
    // The ring widens from 0.3 of the radius to 0.95 at t = 0.5, where its opacity reaches zero.
    cairo_arc(cr, cx, cy, radius * (0.3 + 1.3 * t), 0, TAU);
    cairo_stroke(cr);
  }
  // The ball swells from 0.25 to 0.8 of the radius by t = 0.35, then shrinks from t = 0.45 on. At
  // t = 1 the factors are 0.8 and 0.45, leaving 0.36 of the radius.
  const double grow = 0.25 + 0.55 * ease_out(t / 0.35);
  const double shrink = 1.0 - 0.55 * std::max(0.0, t - 0.45) / 0.55;
  const double fire = radius * grow * shrink;
  // Full strength until t = 0.55, then a straight fall to zero at t = 1; t = 0.775 gives one half.
  const double alpha = t < 0.55 ? 1.0 : std::max(0.0, 1.0 - (t - 0.55) / 0.45);
  if (alpha > 0.0) {
    Dice dice(seed ^ 0xf1a3);
    for (int i = 0; i < 7; ++i) {  // tongues around the ball
      // Adding t turns the ring of tongues by one radian over the whole blast.
      const double a = TAU * i / 7 + dice.range(-0.4, 0.4) + t;
      const double d = fire * dice.range(0.55, 0.85);
      const double r = fire * dice.range(0.28, 0.42);
      const double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d - fire * 0.12 * t;
      path_smooth_closed(cr, blob_points(x, y, r, r, seed * 31 + static_cast<uint64_t>(i), 0.3, 9));
      radial_fill(cr, x, y, r, {{0.0, c.mid}, {0.6, c.flame}, {1.0, c.edge}}, alpha * 0.9);
    }
    path_smooth_closed(cr, blob_points(cx, cy, fire, fire * 0.94, seed, 0.22 + 0.1 * t, 14));
    const double cooling = std::clamp((t - 0.4) / 0.5, 0.0, 1.0);  // the ball reddens as it burns out
    radial_fill(cr, cx, cy, fire * 1.05,
                {{0.0, mix(c.core, c.mid, cooling)}, {0.3 * (1.0 - t) + 0.05, mix(c.mid, c.flame, cooling)},
                 {0.75, mix(c.flame, c.edge, cooling)}, {1.0, c.edge}},
                alpha);
    glow(cr, cx, cy, fire * 0.7 * (1.0 - t), c.core, 0.9 * alpha);
  }
  smoke(cr, cx, cy, radius, t, c, seed);  // rolls over the fire as it cools
  sparks(cr, cx, cy, radius, t, c, seed);
}

// Draws two rings with jagged bolts across them. Its brightness holds until t = 0.6, then falls to
// zero at t = 1.
void emp(cairo_t* cr, double cx, double cy, double radius, double t, uint64_t seed) {
  const BlastColours c = colours(Blast::emp);
  const double fade = 1.0 - std::max(0.0, t - 0.6) / 0.4;
  // Changes the local copy, so every measure below follows the growing burst: 0.55 of the given
  // radius at the start, all of it from t = 0.4.
  radius *= 0.55 + 0.45 * ease_out(t / 0.4);  // the burst spreads, then hangs
  glow(cr, cx, cy, radius * 0.95, ROZA_CYAN, 0.35 * fade);
  glow(cr, cx, cy, radius * 0.45, c.core, 0.8 * fade);
  for (const auto& [r, col, w] : {std::tuple{0.86, ROZA_CYAN, 0.05}, std::tuple{0.56, ROZA_RING, 0.035}}) {
    set_source(cr, col, 0.85 * fade);
    cairo_set_line_width(cr, radius * w);
    cairo_arc(cr, cx, cy, radius * r, 0, TAU);
    cairo_stroke(cr);
  }
  Dice dice(seed);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int i = 0; i < 9; ++i) {  // bolts between the rings, uneven so the turn shows
    const double a0 = TAU * i / 9 + dice.range(-0.25, 0.25) + t * 0.8;
    std::vector<Pt> bolt;
    for (int k = 0; k <= 5; ++k) {
      const double d = radius * (0.2 + 0.7 * k / 5.0);
      // Even points lean one way and odd ones the other, which makes the zigzag. The six points
      // run from 0.2 to 0.9 of the radius.
      const double a = a0 + (k % 2 == 0 ? 1 : -1) * dice.range(0.04, 0.14);
      bolt.push_back({cx + std::cos(a) * d, cy + std::sin(a) * d});
    }
    // The wide cyan stroke goes first and the thin core lies over it, so each bolt looks lit from
    // within.
    for (const auto& [col, w] : {std::pair{ROZA_CYAN, 0.045}, std::pair{c.core, 0.016}}) {
      cairo_new_path(cr);
      cairo_move_to(cr, bolt[0].x, bolt[0].y);
      for (const Pt& p : bolt) cairo_line_to(cr, p.x, p.y);
      // Bolts 0, 3 and 6 are brighter than the rest.
      set_source(cr, col, fade * (i % 3 == 0 ? 1.0 : 0.7));
      cairo_set_line_width(cr, radius * w);
      cairo_stroke(cr);
    }
  }
}

// The flame starts at x, the rear of the shell, and streams to the left. t is a phase: the sine
// terms repeat after each whole step.
void flame_tail(cairo_t* cr, double x, double cy, double length, double height, double t, uint64_t seed) {
  struct Layer {
    double reach, thick;
    Rgb colour;
    double alpha;
  };
  // Ordered from largest to smallest, because each layer is painted over the one before and a
  // bigger one later would hide the core.
  const Layer layers[] = {{1.0, 1.0, FIRE_RED, 0.85}, {0.86, 0.8, FIRE_ORANGE, 0.95}, {0.6, 0.55, FIRE_YELLOW, 1.0},
                          {0.32, 0.32, FIRE_CORE, 1.0}};
  for (int puff = 0; puff < 3; ++puff) {  // dark smoke where the flame ends
    const double px = x - length * (0.82 + 0.07 * puff) + std::sin(t * TAU + puff) * length * 0.02;
    const double r = height * (0.16 + 0.05 * puff);
    path_smooth_closed(cr, blob_points(px, cy + std::sin(t * TAU * 2 + puff) * height * 0.08, r, r, seed + puff, 0.3, 8));
    set_source(cr, SMOKE, 0.55 - 0.12 * puff);
    cairo_fill(cr);
  }
  int index = 0;
  for (const Layer& l : layers) {
    const double len = length * l.reach * (0.92 + 0.08 * noise1(seed + index, t * 4.0));
    const double h = height * 0.5 * l.thick;
    const double wob = std::sin(t * TAU + index) * h * 0.25;
    // The two points at x carry no sway, so the flame stays attached to the shell while its middle
    // and tip wave.
    path_smooth_closed(cr, {{x, cy - h},
                            {x - len * 0.35, cy - h * 0.9 + wob * 0.3},
                            {x - len * 0.7, cy - h * 0.45 + wob},
                            {x - len, cy + wob * 0.6},
                            {x - len * 0.7, cy + h * 0.45 + wob},
                            {x - len * 0.35, cy + h * 0.9 + wob * 0.3},
                            {x, cy + h}});
    set_source(cr, l.colour, l.alpha);
    cairo_fill(cr);
    ++index;
  }
}

// Weapon 1 is a small pellet and returns early, weapon 2 a heavier shell with fins, and any other
// value the plain shell.
void flame_head(cairo_t* cr, double cx, double cy, double length, double height, int weapon, double t) {
  const double l = length / 2, h = height / 2;
  const double line = std::max(0.6, height * 0.07);
  if (weapon == 1) {  // a hot pellet
    glow(cr, cx, cy, std::max(l, h) * 1.0, FIRE_ORANGE, 0.7);
    // Drops any leftover path, as cairo_arc would otherwise join its current point to the ellipse.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, l * 0.72, h * 0.72);
    cairo_arc(cr, 0, 0, 1, 0, TAU);
    cairo_restore(cr);
    radial_fill(cr, cx + l * 0.15, cy - h * 0.1, std::max(l, h) * 0.75,
                {{0.0, FIRE_CORE}, {0.45 + 0.1 * std::sin(t * TAU), FIRE_YELLOW}, {1.0, FIRE_ORANGE}}, 1.0);
    return;
  }
  glow(cr, cx + l * 0.55, cy, h * 1.3, FIRE_YELLOW, 0.55);
  // The heavy shell has a slimmer body, which leaves its fins room to stand out to the full
  // height.
  const double rear = weapon == 2 ? 0.68 : 0.8;
  path_polygon(cr, {{cx + l, cy},
                    {cx + l * 0.45, cy - h * rear},
                    {cx - l * 0.75, cy - h * rear},
                    {cx - l, cy - h * 0.5},
                    {cx - l, cy + h * 0.5},
                    {cx - l * 0.75, cy + h * rear},
                    {cx + l * 0.45, cy + h * rear}});
  fill_cel(cr, cel_from(weapon == 2 ? hex(0x6b5a58) : STEEL, height * 0.14, line));
  // Slightly lower than the body at its base, so the dark outline still shows along the nose.
  path_polygon(cr, {{cx + l, cy}, {cx + l * 0.45, cy - h * rear * 0.9}, {cx + l * 0.45, cy + h * rear * 0.9}});
  set_source(cr, mix(FIRE_YELLOW, FIRE_CORE, 0.5 + 0.5 * std::sin(t * TAU)));  // the nose glows hot
  cairo_fill(cr);
  cairo_rectangle(cr, cx - l * 0.2, cy - h * rear, l * 0.22, h * rear * 2);  // driving band
  fill_outlined(cr, weapon == 2 ? FIRE_RED : BRASS, line * 0.8);
  if (weapon == 2) {  // fins
    // The sign mirrors one fin above and below the axis.
    for (const double s : {-1.0, 1.0}) {
      path_polygon(cr, {{cx - l * 0.45, cy + s * h * rear}, {cx - l, cy + s * h}, {cx - l * 0.95, cy + s * h * 0.45}});
      fill_outlined(cr, darken(hex(0x6b5a58), 0.25), line * 0.8);
    }
  }
}

void ribbon_head(cairo_t* cr, double cx, double cy, double length, double height, double strength) {
  const double l = length / 2, h = height / 2;
  glow(cr, cx, cy, std::max(l, h) * 1.1, hex(0xffffff), 0.55 * strength);
  // The rear points lie at -0.8 and the middle one at -0.2, which cuts a notch into the back and
  // gives a swept, arrow-like shape.
  path_smooth_closed(cr, {{cx + l * 0.95, cy}, {cx - l * 0.1, cy - h * 0.95}, {cx - l * 0.8, cy - h * 0.7},
                          {cx - l * 0.2, cy}, {cx - l * 0.8, cy + h * 0.7}, {cx - l * 0.1, cy + h * 0.95}});
  radial_fill(cr, cx + l * 0.3, cy, std::max(l, h), {{0.0, hex(0xffffff)}, {0.6, hex(0xf1ecff)}, {1.0, hex(0xc9c2e6)}},
              strength);
}

// turn is an angle in radians. The three petals look the same after every third of a full turn.
void orb(cairo_t* cr, double cx, double cy, double radius, double turn) {
  glow(cr, cx, cy, radius, ROZA_CYAN, 0.6);
  for (int i = 0; i < 3; ++i) {  // the turning petals of the ring
    const double a = turn + TAU * i / 3;
    cairo_new_path(cr);
    // Each petal covers 72 of its 120 degrees, and the round caps take a little of the gap that
    // remains.
    cairo_arc(cr, cx, cy, radius * 0.74, a, a + TAU / 5);
    set_source(cr, ROZA_RING, 0.95);
    cairo_set_line_width(cr, radius * 0.13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius * 0.46, 0, TAU);
  radial_fill(cr, cx - radius * 0.12, cy - radius * 0.12, radius * 0.5,
              {{0.0, hex(0xffffff)}, {0.5, hex(0xb8f6ff)}, {1.0, ROZA_CYAN}}, 1.0);
  set_source(cr, hex(0xffffff), 0.9);
  // The highlight circles at twice the ring's angle, so it slides across the ball instead of
  // turning with the petals.
  cairo_arc(cr, cx + std::cos(turn * 2) * radius * 0.2, cy + std::sin(turn * 2) * radius * 0.2, radius * 0.08, 0, TAU);
  cairo_fill(cr);
}

}  // namespace forge::shell_art
