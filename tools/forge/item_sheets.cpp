// The items' pictures and sounds in quorvelle/items/: the four-face button sheet of every item
// (drawn by the item-face routine the training room uses), the eclipse lock over the item bar,
// the teleport beacon, the teleport flames, the item-use auras of the two mobiles that have
// one, the item picker's background and tabs, its accept button (quorvelle/hud/), and the two
// teleport sounds as MP3.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "audio_file.hpp"
#include "draw.hpp"
#include "hud_kit.hpp"
#include "item_faces.hpp"
#include "synth.hpp"

namespace forge::items {

namespace {

using draw::Rgb;
constexpr const char* FOLDER = "quorvelle/items/";

constexpr Rgb VIOLET = draw::hex(0xb46cff);
constexpr Rgb LILAC = draw::hex(0xe7c8ff);
constexpr Rgb WHITE = draw::hex(0xffffff);
constexpr Rgb AMBER = hud::AMBER;
constexpr Rgb AURA = draw::hex(0xffe08a);
constexpr Rgb AURA_TEAL = draw::hex(0x8ff3ff);

// One button sheet per row: id picks the drawing in item_faces, file the picture's name, and slots
// the cell width chosen in sheets(). {"dual", "Dual", 2} becomes ItemDual.png with four cells of
// 73 x 36, 292 x 36 in all.
struct ItemRow {
  const char* id;
  const char* file;
  int slots;
};
// The item table's display order.
constexpr std::array<ItemRow, 11> ITEMS{{{"dual", "Dual", 2},
                                         {"dual_plus", "DualPlus", 2},
                                         {"thunder", "Thunder", 2},
                                         {"energy_up_2", "EnergyUp2", 2},
                                         {"team_teleport", "TeamTeleport", 2},
                                         {"teleport", "Teleport", 2},
                                         {"blood", "Blood", 1},
                                         {"bunge_shot", "BungeShot", 1},
                                         {"power_up", "PowerUp", 1},
                                         {"change_wind", "ChangeWind", 1},
                                         {"energy_up_1", "EnergyUp1", 1}}};
constexpr int FACE_HEIGHT = 36;

using Painter = std::function<void(cairo_t*)>;

using draw::paint;

// A sheet of `count` cells of w x h, `columns` to a row, each painted by `cell` (cell index,
// the cell's space at its top-left).
engine::Image cells(int w, int h, int count, int columns, const std::function<void(cairo_t*, int)>& cell) {
  // Rounds up so that a part-filled last row still gets its space: 19 cells at 10 to a row need
  // (19 + 9) / 10 = 2 rows, and the twentieth place stays unpainted.
  const int rows = (count + columns - 1) / columns;
  return paint(w * columns, h * rows, [&](cairo_t* cr) {
    for (int i = 0; i < count; ++i) {
      cairo_save(cr);
      cairo_translate(cr, (i % columns) * w, (i / columns) * h);
      cairo_rectangle(cr, 0, 0, w, h);
      // The clip stops glows and strokes from bleeding into the neighbouring cell. cairo_restore
      // undoes the clip and the shift but not the path, so a painter has to fill or stroke what it
      // starts; leftovers would join the next cell's clip.
      cairo_clip(cr);
      cell(cr, i);
      cairo_restore(cr);
    }
  });
}

// Eases from 0 to 1 with no slope at either end; 0.25 gives 0.0625 x 2.5 = 0.156. Callers rely on
// the clamp: they pass values such as (b - 0.3) / 0.7, which starts below 0, and need exactly 0
// until the ramp begins.
double smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// ---- Item buttons ----

void face_wash(cairo_t* cr, double w, double h, Rgb colour, double alpha) {
  // The same inset and radius as the face inside item_faces' tile, so a wash tints the face and
  // leaves the ink rim untouched.
  hud::rounded_rect(cr, 1.5, 1.5, w - 3, h - 3, 3);
  draw::set_source(cr, colour, alpha);
  cairo_fill(cr);
}

// Normal, hover (lighter), clicked (amber rim, also the queued look) and disabled (grey).
engine::Image button_sheet(std::string_view id, int w) {
  return cells(w, FACE_HEIGHT, 4, 4, [id, w](cairo_t* cr, int frame) {
    const double fw = w;
    item_faces::paint(cr, id, fw, FACE_HEIGHT, frame == 3);
    if (frame == 1) face_wash(cr, fw, FACE_HEIGHT, WHITE, 0.2);
    if (frame == 3) face_wash(cr, fw, FACE_HEIGHT, draw::hex(0x26282c), 0.3);
    if (frame == 2) {
      face_wash(cr, fw, FACE_HEIGHT, AMBER, 0.12);
      // The amber stroke is centred 2 in and is 2.5 wide, so it covers 0.75 to 3.25 from the edge;
      // the pale line below, centred 3.75 in and 1 wide, begins where it ends.
      hud::rounded_rect(cr, 2, 2, fw - 4, FACE_HEIGHT - 4, 3);
      cairo_set_line_width(cr, 2.5);
      draw::set_source(cr, AMBER);
      cairo_stroke(cr);
      hud::rounded_rect(cr, 3.75, 3.75, fw - 7.5, FACE_HEIGHT - 7.5, 2);
      cairo_set_line_width(cr, 1);
      draw::set_source(cr, draw::hex(0xfff3c4), 0.8);
      cairo_stroke(cr);
    }
  });
}

// ---- The eclipse lock over the item bar ----

void eclipse(cairo_t* cr, double x, double y, double r) {
  draw::glow(cr, x, y, r * 2.1, draw::hex(0xffd98a), 0.55);
  cairo_arc(cr, x, y, r * 1.12, 0, 2 * PI);
  draw::set_source(cr, draw::hex(0xfff0c8));
  cairo_fill(cr);
  // The dark disc is shifted right and up over the slightly larger bright one, which leaves a
  // crescent at the lower left. With r = 10 the bright radius is 11.2 and the shift about 2, so
  // the crescent is about 3.2 at its widest and vanishes on the far side.
  cairo_arc(cr, x + r * 0.18, y - r * 0.08, r, 0, 2 * PI);
  draw::set_source(cr, draw::hex(0x14081f));
  cairo_fill(cr);
}

void padlock(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  // The arc runs over the top from left to right and continues into the right leg, so the left leg
  // needs a path of its own. Both legs end at y + 1, and the body, drawn later from y - 1 down,
  // covers their feet.
  cairo_arc(cr, x, y - 5, 7, PI, 2 * PI);
  cairo_line_to(cr, x + 7, y + 1);
  cairo_set_line_width(cr, 5);
  draw::set_source(cr, draw::INK);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 3);
  draw::set_source(cr, draw::hex(0xc9d4e2));
  cairo_stroke(cr);
  cairo_move_to(cr, x - 7, y - 5);
  cairo_line_to(cr, x - 7, y + 1);
  cairo_set_line_width(cr, 5);
  draw::set_source(cr, draw::INK);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 3);
  draw::set_source(cr, draw::hex(0xc9d4e2));
  cairo_stroke(cr);
  hud::rounded_rect(cr, x - 11, y - 1, 22, 17, 3);
  draw::fill_cel(cr, draw::cel_from(draw::hex(0xe0a93a), 3, 1.5));
  cairo_arc(cr, x, y + 5, 2.6, 0, 2 * PI);
  cairo_move_to(cr, x - 1.2, y + 6);
  cairo_line_to(cr, x - 2, y + 11);
  cairo_line_to(cr, x + 2, y + 11);
  cairo_line_to(cr, x + 1.2, y + 6);
  draw::set_source(cr, draw::hex(0x3a2208));
  cairo_fill(cr);
}

void match_status(cairo_t* cr, double w, double h) {
  hud::rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, 4);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  draw::vertical_gradient(cr, 0, 0, w, h, {{0, draw::hex(0x2a1640)}, {0.5, draw::hex(0x160a26)}, {1, draw::hex(0x2a1640)}});
  // The band: diagonal hatching, so the greyed buttons below still read through the gaps.
  for (double x = -h; x < w + h; x += 12) {
    // Each stripe leans right by h from bottom to top, so the loop starts at -h: that first stripe
    // meets the top edge at x = 0 and fills the left corner.
    draw::path_polygon(cr, {{x, h}, {x + 5, h}, {x + 5 + h, 0}, {x + h, 0}});
    draw::set_source(cr, draw::hex(0x5b3a86), 0.35);
    cairo_fill(cr);
  }
  draw::set_source(cr, draw::hex(0xffd98a), 0.8);
  cairo_rectangle(cr, 0, 3, w, 1);
  cairo_rectangle(cr, 0, h - 4, w, 1);
  cairo_fill(cr);
  cairo_restore(cr);
  draw::set_source(cr, draw::INK);
  cairo_set_line_width(cr, 1.5);
  hud::rounded_rect(cr, 0.75, 0.75, w - 1.5, h - 1.5, 4);
  cairo_stroke(cr);
  // A chain from each eclipse to the lock.
  for (double x = 38; x < w - 38; x += 9) {
    // Leaves room for the padlock. At w = 217 the middle is 108.5, so the links centred at 95,
    // 104, 113 and 122 are left out; 86 and 131 are the nearest ones drawn.
    if (std::abs(x + 3 - w / 2) < 14) continue;
    cairo_save(cr);
    cairo_translate(cr, x + 3, h / 2);
    cairo_scale(cr, 4, 2.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    cairo_set_line_width(cr, 1.6);
    draw::set_source(cr, draw::hex(0xa7b3c4));
    cairo_stroke(cr);
  }
  eclipse(cr, 20, h / 2, 10);
  eclipse(cr, w - 20, h / 2, 10);
  padlock(cr, w / 2, h / 2 - 3);
}

// ---- Teleport beacon: 12 frames pointing right, pivot (30, 18), its lamp blinking ----

void beacon_frame(cairo_t* cr, int frame) {
  const double cy = 18;
  // Frames 0 to 2 and 6 to 8 are lit, so the 12 frames hold two equal blinks and the loop closes
  // evenly.
  const bool lit = frame % 6 < 3;
  const double pulse = lit ? 1.0 : 0.35;
  // A shimmer left behind.
  draw::Dice dice(0xbeac0 + frame);
  // The seed takes in the frame number, so the shimmer is scattered anew from frame to frame,
  // unlike the flame and the aura, which reuse one seed throughout a sheet.
  for (int i = 0; i < 5; ++i) {
    const double x = 2 + dice.next() * 12, y = cy + dice.range(-5, 5);
    draw::glow(cr, x, y, 2.5 + dice.next() * 2, LILAC, 0.7);
  }
  // Fins.
  draw::path_polygon(cr, {{19, cy - 4}, {12, cy - 10}, {10, cy - 9}, {14, cy - 3}});
  draw::fill_outlined(cr, draw::hex(0x7a5aa8), 1.2);
  draw::path_polygon(cr, {{19, cy + 4}, {12, cy + 10}, {10, cy + 9}, {14, cy + 3}});
  draw::fill_outlined(cr, draw::hex(0x7a5aa8), 1.2);
  // Body: a capsule from x 14 to the nose at 41.
  cairo_move_to(cr, 15, cy - 6);
  cairo_line_to(cr, 33, cy - 6);
  cairo_curve_to(cr, 39, cy - 6, 41.5, cy - 2, 41.5, cy);
  cairo_curve_to(cr, 41.5, cy + 2, 39, cy + 6, 33, cy + 6);
  cairo_line_to(cr, 15, cy + 6);
  cairo_curve_to(cr, 13, cy + 6, 13, cy - 6, 15, cy - 6);
  cairo_close_path(cr);
  draw::fill_cel(cr, draw::cel_from(draw::hex(0xd3dbe6), 2.5, 1.5));
  // A violet band and the lamp at the pivot.
  cairo_rectangle(cr, 21, cy - 5.2, 3, 10.4);
  draw::set_source(cr, VIOLET);
  cairo_fill(cr);
  if (lit) draw::glow(cr, 30, cy, 9, draw::hex(0xf08cff), 0.85);
  cairo_arc(cr, 30, cy, 3.4, 0, 2 * PI);
  draw::fill_outlined(cr, draw::mix(draw::hex(0x5a2a78), draw::hex(0xffb8ff), pulse), 1.2);
  if (lit) {
    cairo_arc(cr, 29, cy - 1, 1.2, 0, 2 * PI);
    draw::set_source(cr, WHITE);
    cairo_fill(cr);
  }
}

// ---- Teleport flame: 19 frames of 190 x 192 around (95, 100), drawn turned at random, so
// the picture is round: a ring of light gathers into a bright point, then bursts into rays and
// a widening ring ----

void flat_ring(cairo_t* cr, double x, double y, double rx, double ry, Rgb c, double width, double alpha) {
  // A scale of zero would put the cairo context in an error state and stop all later drawing, so
  // tiny rings are dropped before the matrix is touched. The test looks at rx, so a caller has to
  // keep ry above zero itself.
  if (rx <= 0.5 || alpha <= 0.0) return;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
  cairo_restore(cr);
  // One path stroked three times: a faint halo 2.2 times as wide, the coloured band, then a white
  // core at least 1 wide.
  cairo_set_line_width(cr, width * 2.2);
  draw::set_source(cr, c, alpha * 0.35);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width);
  draw::set_source(cr, c, alpha);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, std::max(1.0, width * 0.4));
  draw::set_source(cr, WHITE, alpha);
  cairo_stroke(cr);
}

void spark(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
  if (alpha <= 0.0) return;
  draw::glow(cr, x, y, r * 2.4, c, alpha * 0.7);
  draw::path_polygon(cr, {{x, y - r * 1.6}, {x + r * 0.45, y}, {x, y + r * 1.6}, {x - r * 0.45, y}});
  draw::set_source(cr, WHITE, alpha);
  cairo_fill(cr);
  draw::path_polygon(cr, {{x - r * 1.2, y}, {x, y + r * 0.35}, {x + r * 1.2, y}, {x, y - r * 0.35}});
  cairo_fill(cr);
}

// A tapered ray from radius r0 to r1 at angle a.
void ray(cairo_t* cr, double x, double y, double a, double r0, double r1, double width, double alpha) {
  if (r1 <= r0 || alpha <= 0.0) return;
  const double ca = std::cos(a), sa = std::sin(a);
  // Half the width at right angles to the ray: the base gets two corners at r0, while the tip is a
  // single point at r1.
  const double nx = -sa * width / 2, ny = ca * width / 2;
  cairo_pattern_t* g = cairo_pattern_create_linear(x + ca * r0, y + sa * r0, x + ca * r1, y + sa * r1);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.5, LILAC.r, LILAC.g, LILAC.b, alpha * 0.8);
  cairo_pattern_add_color_stop_rgba(g, 1.0, VIOLET.r, VIOLET.g, VIOLET.b, 0.0);
  cairo_move_to(cr, x + ca * r0 + nx, y + sa * r0 + ny);
  cairo_line_to(cr, x + ca * r1, y + sa * r1);
  cairo_line_to(cr, x + ca * r0 - nx, y + sa * r0 - ny);
  cairo_close_path(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to the gradient, so the one created here still has to be
  // dropped.
  cairo_pattern_destroy(g);
}

void flame_frame(cairo_t* cr, int frame) {
  constexpr double CX = 95, CY = 100;
  // The same seed in each frame gives a spark the same start throughout its phase, so it moves
  // instead of flickering. That holds while the number and order of draws do not depend on the
  // frame; an extra draw in some frames would shift those after it.
  draw::Dice dice(0xf1a3e);
  if (frame <= 9) {
    const double g = frame / 9.0;  // gathering
    const double r = 86 - 72 * smooth(g);
    draw::glow(cr, CX, CY, r + 12, VIOLET, 0.18 + 0.2 * g);
    flat_ring(cr, CX, CY, r, r, VIOLET, 3 + 3 * g, 0.35 + 0.65 * g);
    flat_ring(cr, CX, CY, r * 0.62, r * 0.62, LILAC, 1.5, 0.15 + 0.35 * g);
    for (int i = 0; i < 16; ++i) {
      const double a0 = dice.next() * 2 * PI;
      const double r0 = dice.range(55, 92);
      const double a = a0 + smooth(g) * 1.2;  // spiralling in
      // Sparks end with 12% of their starting distance: one from 92 finishes at about 11, close to
      // the ring's final 86 - 72 = 14.
      const double rr = r0 * (1 - smooth(g) * 0.88);
      spark(cr, CX + std::cos(a) * rr, CY + std::sin(a) * rr, 1.8 + 1.6 * g, LILAC, 0.35 + 0.65 * g);
    }
    draw::glow(cr, CX, CY, 8 + 26 * g, WHITE, 0.3 + 0.6 * g);
  } else {
    const double b = (frame - 9) / 9.0;  // bursting, 1/9 .. 1
    // Stays 1 until b = 0.3, then eases to 0 at b = 1. In frame 18 all the alphas below are
    // therefore 0, so the animation ends on an empty picture.
    const double fade = 1 - smooth((b - 0.3) / 0.7);
    draw::glow(cr, CX, CY, 40 + 50 * b, VIOLET, 0.45 * fade);
    for (int i = 0; i < 12; ++i) {
      const double a = i * PI / 6 + dice.range(-0.12, 0.12);
      // The 2.2 sends the rays out ahead of the ring: they reach full length once b passes 0.455,
      // from frame 14 on, while the ring grows until frame 18.
      const double length = dice.range(55, 92) * smooth(std::min(1.0, b * 2.2));
      ray(cr, CX, CY, a, 6 + 30 * b, 6 + 30 * b + length * (i % 2 == 0 ? 1.0 : 0.7), 9 * (1 - 0.5 * b), fade);
    }
    const double r = 20 + 72 * smooth(b);
    flat_ring(cr, CX, CY, r, r, VIOLET, 6 * (1 - b) + 1.5, fade);
    flat_ring(cr, CX, CY, r * 0.7, r * 0.7, LILAC, 2, fade * 0.6);
    draw::glow(cr, CX, CY, 38 * (1 - b) + 8, WHITE, fade);
    for (int i = 0; i < 18; ++i) {
      const double a = dice.next() * 2 * PI;
      const double rr = dice.range(30, 88) * smooth(b) + 10;
      spark(cr, CX + std::cos(a) * rr, CY + std::sin(a) * rr, 2.8 * (1 - 0.5 * b), LILAC, fade);
    }
  }
}

// ---- Item-use aura: 20 frames, rings and sparkles rising around the hull from the contact ----

struct AuraSheet {
  const char* file;
  int w;
  int h;
  double pivot_x;
  // The row of the ground ring, counted from the cell's top; the light rises from here towards
  // smaller y.
  double contact;
};
constexpr std::array<AuraSheet, 2> AURAS{{{"UsingItemRoza.png", 109, 150, 52, 116},
                                          {"UsingItemVevavuv.png", 129, 130, 75, 118}}};
// aura_frame divides by this less one, so the last frame lands on t = 1. At 5 to a row the sheet
// has 4 full rows.
constexpr int USING_FRAMES = 20;
constexpr int USING_COLUMNS = 5;

void aura_frame(cairo_t* cr, const AuraSheet& sheet, int frame) {
  const double t = frame / static_cast<double>(USING_FRAMES - 1);
  // Rises over the first 15% and falls over the last 30%: 0 in frame 0, 1 from frame 3 to frame
  // 13, and back to 0 in frame 19. With both ends invisible the aura starts and stops without a
  // pop.
  const double strength = smooth(t / 0.15) * (1 - smooth((t - 0.7) / 0.3));
  const double x = sheet.pivot_x, ground = sheet.contact;
  // Keeps the top of the light at least 6 below the cell's upper edge. With contacts of 116 and
  // 118 the 104 decides; a contact of 90 would give 84.
  const double reach = std::min(ground - 6, 104.0);
  // The curtain of light behind the hull.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, ground, 0, ground - reach);
  cairo_pattern_add_color_stop_rgba(g, 0.0, AURA.r, AURA.g, AURA.b, 0.35 * strength);
  cairo_pattern_add_color_stop_rgba(g, 1.0, AURA.r, AURA.g, AURA.b, 0.0);
  cairo_save(cr);
  cairo_translate(cr, x, ground);
  cairo_move_to(cr, -40, 0);
  cairo_curve_to(cr, -40, -reach * 0.6, -26, -reach, 0, -reach);
  cairo_curve_to(cr, 26, -reach, 40, -reach * 0.6, 40, 0);
  cairo_close_path(cr);
  cairo_restore(cr);
  // Set after the restore because cairo ties a gradient to the coordinates in force at this call,
  // and its end points are given in cell coordinates, not in the shifted ones the outline used.
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  flat_ring(cr, x, ground, 40, 9, AURA, 3, strength);
  // Three rings rising one after the other.
  for (int i = 0; i < 3; ++i) {
    // The rings are a third of a cycle apart and make one and a half climbs over the animation. At
    // t = 0.5 ring 1 has 0.75 + 0.333 = 1.083, which wraps to 0.083: it has just left the ground
    // again. The factor 1 - p fades a ring out before it wraps, which hides the jump.
    const double p = std::fmod(t * 1.5 + i / 3.0, 1.0);
    const double y = ground - p * reach * 0.9;
    flat_ring(cr, x, y, 40 - 14 * p, 9 - 3 * p, i == 1 ? AURA_TEAL : AURA, 2.2, strength * (1 - p));
  }
  draw::Dice dice(0xa0a + static_cast<uint64_t>(sheet.w));
  for (int i = 0; i < 12; ++i) {
    // Column, phase and size come from the same seed in each frame, so a sparkle keeps its own
    // values and only t moves it. The draws have to stay in this order.
    const double px = x + dice.range(-36, 36);
    const double phase = dice.next();
    const double p = std::fmod(t * 1.2 + phase, 1.0);
    // The sine in the alpha is 0 at both ends of the climb, which hides the jump back to the
    // ground when p wraps.
    spark(cr, px, ground - 4 - p * reach, 1.8 + dice.next() * 1.4, i % 3 == 0 ? AURA_TEAL : AURA,
          strength * std::sin(p * PI));
  }
}

// ---- Item picker ----

constexpr double PICKER_W = 401, PICKER_H = 404;

void well(cairo_t* cr, double x, double y, double w, double h) {
  hud::trough(cr, x, y, w, h, 3);
}

void grip(cairo_t* cr, double x, double y) {
  for (int i = 0; i < 3; ++i) {
    draw::set_source(cr, draw::INK, 0.6);
    cairo_rectangle(cr, x + i * 5, y, 2, 14);
    cairo_fill(cr);
    draw::set_source(cr, hud::STEEL_LIGHT, 0.8);
    cairo_rectangle(cr, x + i * 5 + 2, y, 1, 14);
    cairo_fill(cr);
  }
}

void picker_background(cairo_t* cr) {
  hud::steel_plate(cr, 0, 0, PICKER_W, PICKER_H, 8);
  // Title bar.
  cairo_save(cr);
  hud::rounded_rect(cr, 3, 3, PICKER_W - 6, 27, 6);
  cairo_clip(cr);
  draw::vertical_gradient(cr, 0, 3, PICKER_W, 27, {{0, draw::hex(0x2c5a86)}, {1, draw::hex(0x173552)}});
  cairo_restore(cr);
  hud::brass_strip(cr, 3, 30, PICKER_W - 6, 3);
  grip(cr, 14, 9);
  grip(cr, PICKER_W - 30, 9);
  // A crate of items in the title.
  hud::rounded_rect(cr, PICKER_W / 2 - 9, 8, 18, 16, 2);
  draw::fill_cel(cr, draw::cel_from(draw::hex(0xc98a44), 2, 1.2));
  draw::set_source(cr, draw::hex(0x6e4318));
  cairo_rectangle(cr, PICKER_W / 2 - 9, 14, 18, 2);
  cairo_rectangle(cr, PICKER_W / 2 - 1, 8, 2, 16);
  cairo_fill(cr);
  // Tab strip: the tabs sit on a ledge at y 39..69.
  well(cr, 10, 38, PICKER_W - 20, 32);
  // The catalog well behind both grids.
  well(cr, 12, 76, PICKER_W - 24, 180);
  draw::set_source(cr, hud::STEEL_DARK, 0.25);
  // Adds rules at y 122, 162, 202 and 242 to one path, which the single fill after the loop
  // paints.
  for (double y = 122; y < 252; y += 40) {
    cairo_rectangle(cr, 16, y, PICKER_W - 32, 1);
  }
  cairo_fill(cr);
  // Details pane.
  well(cr, 12, 262, PICKER_W - 24, 86);
  draw::set_source(cr, draw::hex(0x1f3954));
  cairo_rectangle(cr, 18, 290, PICKER_W - 36, 1);
  cairo_fill(cr);
  // Equipped row with its six slot marks, and the accept button's seat.
  hud::brass_strip(cr, 12, 352, PICKER_W - 24, 2);
  well(cr, 14, 356, 6 * 36 + 10, 42);
  for (int i = 0; i < 6; ++i) {
    hud::rounded_rect(cr, 18.5 + i * 36, 359, 35, 36, 3);
    cairo_set_line_width(cr, 1);
    draw::set_source(cr, hud::STEEL_MID, 0.35);
    cairo_stroke(cr);
  }
  well(cr, 361, 364, 29, 33);
  for (double x : {8.0, PICKER_W - 8}) {
    hud::rivet(cr, x, 50);
    hud::rivet(cr, x, 300);
    hud::rivet(cr, x, 390);
  }
}

void tab_face(cairo_t* cr, bool current) {
  constexpr double W = 82, H = 30;
  cairo_move_to(cr, 1, H);
  cairo_line_to(cr, 1, 7);
  cairo_curve_to(cr, 1, 2, 3, 1, 8, 1);
  cairo_line_to(cr, W - 8, 1);
  cairo_curve_to(cr, W - 3, 1, W - 1, 2, W - 1, 7);
  cairo_line_to(cr, W - 1, H);
  cairo_close_path(cr);
  if (current) {
    draw::fill_path_vertical(cr, 1, H, {{0, draw::hex(0x3f7fb8)}, {1, draw::hex(0x1e4a74)}});
  } else {
    draw::fill_path_vertical(cr, 1, H, {{0, hud::STEEL_MID}, {1, hud::STEEL_DARK}});
  }
  // The rim is a second, open path that leaves out the bottom edge, so no line separates the tab
  // from the ledge it stands on.
  cairo_move_to(cr, 1.5, H);
  cairo_line_to(cr, 1.5, 7);
  cairo_curve_to(cr, 1.5, 2.5, 3.5, 1.5, 8, 1.5);
  cairo_line_to(cr, W - 8, 1.5);
  cairo_curve_to(cr, W - 3.5, 1.5, W - 1.5, 2.5, W - 1.5, 7);
  cairo_line_to(cr, W - 1.5, H);
  cairo_set_line_width(cr, 1.5);
  draw::set_source(cr, current ? AMBER : draw::INK);
  cairo_stroke(cr);
  draw::set_source(cr, WHITE, current ? 0.35 : 0.15);
  cairo_rectangle(cr, 8, 3, W - 16, 1);
  cairo_fill(cr);
}

// Four faces of 20 x 25: a round green button with a check mark.
void accept_face(cairo_t* cr, int frame) {
  const bool disabled = frame == 3;
  // The pressed face sinks by 1; the button and its check mark both add drop so that they move
  // together.
  const double drop = frame == 2 ? 1 : 0;
  Rgb base = draw::hex(0x3fa34d);
  if (frame == 1) base = draw::lighten(base, 0.2);
  if (frame == 2) base = draw::darken(base, 0.2);
  if (disabled) base = draw::hex(0x5d6770);
  hud::rounded_rect(cr, 1, 2 + drop, 18, 21, 5);
  draw::fill_cel(cr, draw::cel_from(base, 3, 1.5));
  cairo_move_to(cr, 5, 12.5 + drop);
  cairo_line_to(cr, 8.5, 16.5 + drop);
  cairo_line_to(cr, 15, 8 + drop);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 4.2);
  draw::set_source(cr, draw::INK);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2.4);
  draw::set_source(cr, disabled ? draw::hex(0xaab4bd) : WHITE);
  cairo_stroke(cr);
}

// ---- Sounds ----

// The beacon leaving the barrel: a bright rising sweep with a shimmering fifth over an airy
// whoosh.
std::vector<double> shoot_sound() {
  constexpr double LENGTH = 0.65;
  std::vector<double> out(synth::frames(LENGTH));
  synth::Noise noise(0x5400);
  synth::OnePole air(2400);
  double phase = 0, fifth = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = synth::seconds(i);
    // Sweeps from 320 to 1420 Hz, wobbling by 18 Hz nine times a second. The power 0.7 makes the
    // climb quick at first: halfway through it is near 997 Hz, not 870.
    const double f = 320 + 1100 * std::pow(t / LENGTH, 0.7) + 18 * synth::sine(t * 9);
    // The phase counts cycles and is summed step by step because the pitch keeps changing; sine(f
    // * t) would give wrong pitches as f moves.
    phase += f / synth::RATE;
    fifth += f * 1.5 / synth::RATE;
    const double tone = synth::sine(phase) * 0.55 + synth::sine(fifth) * 0.22 * (0.5 + 0.5 * synth::sine(t * 23));
    const double whoosh = air.low(noise.next()) * 0.9 * std::exp(-t * 4);
    out[i] = (tone + whoosh) * synth::gate(t, LENGTH, 0.012, 0.3);
  }
  synth::master(out, -3.0);
  return out;
}

// The teleport itself: a soft thump, a falling sparkle and bell partials that ring out.
std::vector<double> blast_sound() {
  constexpr double LENGTH = 1.0;
  std::vector<double> out(synth::frames(LENGTH));
  synth::Noise noise(0xb1a5);
  synth::OnePole body(900);
  constexpr std::array<double, 4> BELLS{660, 990, 1485, 2227};
  double sweep = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = synth::seconds(i);
    const double thump = body.low(noise.next()) * 2.2 * std::exp(-t * 16);
    // The pitch falls from 2080 Hz towards 180, so it too is summed as a phase; the bells hold
    // their pitch and can use BELLS[k] * t directly.
    sweep += (1900 * std::exp(-t * 5) + 180) / synth::RATE;
    const double fall = synth::sine(sweep) * 0.35 * std::exp(-t * 3.5);
    double bells = 0;
    for (size_t k = 0; k < BELLS.size(); ++k) {
      // Higher partials are quieter and die sooner: k = 0 has level 1 and decay rate 3.0, k = 3
      // has level 1/4 and rate 7.5.
      bells += synth::sine(BELLS[k] * t) * std::exp(-t * (3.0 + k * 1.5)) / (1.0 + k);
    }
    const double shimmer = 0.75 + 0.25 * synth::sine(t * 17);
    out[i] = (thump + fall + bells * 0.45 * shimmer) * synth::gate(t, LENGTH, 0.004, 0.35);
  }
  synth::master(out, -3.0);
  return out;
}

bool write_sound(const Context& context, const char* name, const std::vector<double>& mono) {
  audio_file::Pcm pcm;
  pcm.samples = synth::to_pcm(mono);
  const auto mp3 = audio_file::mp3(pcm, 64);
  // A failed encoding gives false and writes nothing; otherwise the result is that of the write.
  return mp3 && context.write_bytes(std::string(FOLDER) + name, *mp3);
}

// ---- The family ----

struct Output {
  std::string path;
  engine::Image image;
};

std::vector<Output> sheets() {
  std::vector<Output> out;
  for (const ItemRow& item : ITEMS) {
    out.push_back({std::string(FOLDER) + "Item" + item.file + ".png", button_sheet(item.id, item.slots == 2 ? 73 : 37)});
  }
  out.push_back({std::string(FOLDER) + "MatchStatus.png", paint(217, 38, [](cairo_t* cr) { match_status(cr, 217, 38); })});
  out.push_back({std::string(FOLDER) + "TeleportBullet.png", cells(43, 39, 12, 12, beacon_frame)});
  out.push_back({std::string(FOLDER) + "Teleport1.png", cells(190, 192, 19, 10, flame_frame)});
  for (const AuraSheet& sheet : AURAS) {
    // Capturing sheet by reference works because cells paints before it returns and AURAS outlives
    // the call.
    out.push_back({std::string(FOLDER) + sheet.file,
                   cells(sheet.w, sheet.h, USING_FRAMES, USING_COLUMNS,
                         [&sheet](cairo_t* cr, int frame) { aura_frame(cr, sheet, frame); })});
  }
  // The size repeats PICKER_W and PICKER_H, as the tab cells below repeat tab_face's W and H; each
  // pair has to agree.
  out.push_back({std::string(FOLDER) + "SelectItemBackground.png", paint(401, 404, picker_background)});
  out.push_back({std::string(FOLDER) + "TabIndex.png", cells(82, 30, 2, 2, [](cairo_t* cr, int i) { tab_face(cr, i == 0); })});
  out.push_back({"quorvelle/hud/PopupAccept.png", cells(20, 25, 4, 4, accept_face)});
  return out;
}

void write_contact_sheets(const std::vector<Output>& outputs) {
  const auto dir = draw::contact_dir();
  if (!dir) return;
  std::vector<engine::Image> small;
  std::vector<engine::Image> large;
  for (const Output& o : outputs) {
    // Small strips are enlarged three times. The beacon strip is the widest of them, 12 x 43 =
    // 516, just under the limit; the flame sheet at 1900 x 384 keeps its own size.
    if (o.image.width() <= 520 && o.image.height() <= 60) {
      small.push_back(draw::scaled(o.image, o.image.width() * 3, o.image.height() * 3));
    } else {
      large.push_back(o.image);
    }
  }
  std::vector<const engine::Image*> a, b;
  // The pointers are taken only now because push_back may move a vector's elements while it grows.
  for (const auto& i : small) a.push_back(&i);
  for (const auto& i : large) b.push_back(&i);
  draw::contact_sheet(a, 2).save_png(*dir + "/items_faces.png");
  draw::contact_sheet(b, 2).save_png(*dir + "/items_effects.png");
}

bool write_items(const Context& context) {
  const std::vector<Output> outputs = sheets();
  bool ok = true;
  // The write stands before && so that it runs even after an earlier failure; with ok first, one
  // failed picture would skip all the rest.
  for (const Output& o : outputs) ok = draw::write_png(context, o.path, o.image) && ok;
  ok = write_sound(context, "ShootTeleport.mp3", shoot_sound()) && ok;
  ok = write_sound(context, "BlastTeleport.mp3", blast_sound()) && ok;
  write_contact_sheets(outputs);
  return ok;
}

}  // namespace

// Hands write_items over under the name "items"; nothing else here calls it.
FORGE_FAMILY("items", write_items);

}  // namespace forge::items
