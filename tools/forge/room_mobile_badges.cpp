/*
 * Paints each mobile badge from simple shapes placed relative to a ground line, with nearly every
 * measure a fraction of the width so the picture scales as a whole. A table row gives an id its
 * hue, running gear, top and body height. paint_mobile lays down a shadow, then either hands over
 * to mobile_figure or stacks top, body, window, stripe and gear from back to front, so the order
 * of those calls decides what hides what. paint_random stands apart and uses no table. Cairo's y
 * axis points down, so subtracting from y moves up.
 */
#include "room_mobile_badges.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "classic_skin.hpp"
#include "mobile_figure.hpp"

namespace forge::room_badges {

namespace {

using draw::Rgb;

enum class Gear { wheels, tracks, legs, hover };
enum class Top { cannon, dish, dome, twin, tank, spikes, wand, crest };

// One row of the table. Height is a ratio: 0.42 at a width of 100 gives a body 42 high, before the
// gear lifts it.
struct Look {
  Rgb hue;
  Gear gear;
  Top top;
  double height;  // body height against its width
};

// By mobile id 1..16.
const std::array<Look, 16> LOOKS{{
    {draw::hex(0xa9b7ff), Gear::hover, Top::dish, 0.42},     // 1 Roza
    {draw::hex(0x71c0ff), Gear::tracks, Top::cannon, 0.45},  // 2 Vevavuv
    {draw::hex(0xf2a65a), Gear::legs, Top::dome, 0.5},       // 3 Zar
    {draw::hex(0x8fd16a), Gear::wheels, Top::cannon, 0.4},   // 4 Vadir
    {draw::hex(0xe3c35a), Gear::hover, Top::twin, 0.38},     // 5 Dodav
    {draw::hex(0xd9775f), Gear::tracks, Top::tank, 0.5},     // 6 Rurada
    {draw::hex(0x6fdbef), Gear::wheels, Top::dome, 0.46},    // 7 Vovo
    {draw::hex(0xb08cff), Gear::legs, Top::spikes, 0.42},    // 8 Rorurizuz
    {draw::hex(0xc7a47a), Gear::tracks, Top::spikes, 0.48},  // 9 Kuzo
    {draw::hex(0x5fd1a4), Gear::hover, Top::cannon, 0.4},    // 10 ZOraz
    {draw::hex(0xbfe6ff), Gear::wheels, Top::tank, 0.44},    // 11 Gelo
    {draw::hex(0xff8fb8), Gear::legs, Top::twin, 0.44},      // 12 Rorero
    {draw::hex(0xffd36e), Gear::wheels, Top::wand, 0.42},    // 13 Zuva
    {draw::hex(0x86e07f), Gear::hover, Top::crest, 0.46},    // 14 Serpo
    {draw::hex(0xe07070), Gear::tracks, Top::dish, 0.46},    // 15 Davara
    {draw::hex(0x9aa6ff), Gear::legs, Top::cannon, 0.5},     // 16 Razaz
}};

constexpr Rgb METAL = draw::hex(0x91b4d8);
constexpr Rgb DARK_METAL = draw::hex(0x3a536c);
constexpr Rgb BRASS = draw::hex(0xc9a04a);

// Ids 1 to 16 map to indexes 0 to 15. Any other id, such as 0 or 17, falls back to index 1, the
// row of id 2, so the index stays within the array and the reference is valid for the whole run.
const Look& look(int64_t id) { return LOOKS[static_cast<size_t>(id >= 1 && id <= 16 ? id - 1 : 1)]; }

// Only adds to the path; the caller fills it. The new sub-path keeps cairo_arc from drawing a line
// from the current point to the start of the circle.
void circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
}

// Draws the part between body and ground, centred on x. Each gear rises a little higher than the
// body's lower edge set in paint_mobile, so the two overlap without a gap; change the heights in
// both places together.
void gear(cairo_t* cr, Gear g, double x, double ground, double w) {
  // Keeps the outline at least one unit wide: below a width of 25 the 4 percent share would be
  // thinner than that.
  const double outline = std::max(1.0, w * 0.04);
  switch (g) {
    case Gear::wheels:
      for (const double dx : {-0.3, 0.0, 0.3}) {
        // At a width of 100 the centre sits 11 above the ground with a radius of 12, so the tyre
        // dips 1 below the ground line.
        circle(cr, x + dx * w, ground - w * 0.11, w * 0.12);
        draw::fill_cel(cr, draw::cel_from(DARK_METAL, w * 0.04, outline));
        circle(cr, x + dx * w, ground - w * 0.11, w * 0.045);
        draw::fill_outlined(cr, METAL, outline * 0.6);
      }
      break;
    case Gear::tracks:
      forge::classic_skin::rounded_rect(cr, x - w * 0.48, ground - w * 0.22, w * 0.96, w * 0.22, w * 0.1);
      draw::fill_cel(cr, draw::cel_from(DARK_METAL, w * 0.05, outline));
      for (int i = 0; i < 5; ++i) {
        // Five rollers run from -0.36 to +0.36 of the width in steps of 0.18, which centres the
        // row inside the track.
        circle(cr, x - w * 0.36 + i * w * 0.18, ground - w * 0.11, w * 0.055);
        draw::fill_outlined(cr, METAL, outline * 0.6);
      }
      break;
    case Gear::legs:
      for (const double dx : {-0.28, 0.28}) {
        // A leg widens from a tenth of the width at the top to 0.24 at the foot, and the foot
        // plate is drawn over its lower end.
        draw::path_polygon(cr, {{x + dx * w - w * 0.05, ground - w * 0.3},
                                {x + dx * w + w * 0.05, ground - w * 0.3},
                                {x + dx * w + w * 0.12, ground - w * 0.03},
                                {x + dx * w - w * 0.12, ground - w * 0.03}});
        draw::fill_cel(cr, draw::cel_from(DARK_METAL, w * 0.04, outline));
        cairo_rectangle(cr, x + dx * w - w * 0.15, ground - w * 0.05, w * 0.3, w * 0.05);
        draw::fill_outlined(cr, METAL, outline * 0.6);
      }
      break;
    case Gear::hover:
      draw::glow(cr, x, ground - w * 0.06, w * 0.45, draw::hex(0x9dffe2), 0.55);
      forge::classic_skin::rounded_rect(cr, x - w * 0.34, ground - w * 0.2, w * 0.68, w * 0.1, w * 0.05);
      draw::fill_cel(cr, draw::cel_from(METAL, w * 0.03, outline));
      break;
  }
}

// (x, y) is the mounting point, not the centre, and shapes grow up and to the right from there.
// paint_mobile paints the body afterwards, which hides the lower ends.
void top(cairo_t* cr, Top t, Rgb hue, double x, double y, double w) {
  const double outline = std::max(1.0, w * 0.04);
  switch (t) {
    case Top::cannon:
      // The muzzle reaches 0.66 of the width past the mount, and the mount is already 0.05 right
      // of centre. The picture therefore extends 0.71 to the right, well past the body's half
      // width, and the caller must leave room for it.
      draw::path_polygon(cr, {{x, y - w * 0.08}, {x + w * 0.62, y - w * 0.3}, {x + w * 0.66, y - w * 0.2}, {x + w * 0.04, y + w * 0.04}});
      draw::fill_cel(cr, draw::cel_from(METAL, w * 0.03, outline));
      break;
    case Top::twin:
      // The upper barrel comes first, so the lower one overlaps it where they meet.
      for (const double dy : {-0.12, 0.02}) {
        draw::path_polygon(cr, {{x, y + dy * w - w * 0.04}, {x + w * 0.58, y + dy * w - w * 0.2},
                                {x + w * 0.6, y + dy * w - w * 0.13}, {x, y + dy * w + w * 0.03}});
        draw::fill_cel(cr, draw::cel_from(METAL, w * 0.03, outline));
      }
      break;
    case Top::dish:
      cairo_save(cr);
      cairo_translate(cr, x + w * 0.1, y - w * 0.2);
      cairo_rotate(cr, -0.5);
      cairo_scale(cr, w * 0.3, w * 0.13);
      // A half circle of radius 1 becomes a tilted half ellipse through the scale above. Cairo
      // keeps path points as already transformed, so restoring before the fill retains the shape
      // while the outline is no longer stretched.
      cairo_arc(cr, 0, 0, 1, 0, std::numbers::pi);
      cairo_close_path(cr);
      cairo_restore(cr);
      draw::fill_cel(cr, draw::cel_from(METAL, w * 0.04, outline));
      circle(cr, x + w * 0.02, y - w * 0.32, w * 0.05);
      draw::fill_outlined(cr, draw::hex(0xffc760), outline * 0.6);
      break;
    case Top::dome:
      cairo_new_sub_path(cr);
      // From pi to two pi the arc passes over the top, as y points down, and closing it gives the
      // flat base.
      cairo_arc(cr, x, y, w * 0.24, std::numbers::pi, 2 * std::numbers::pi);
      cairo_close_path(cr);
      draw::fill_cel(cr, draw::cel_from(draw::lighten(hue, 0.35), w * 0.06, outline));
      draw::path_polygon(cr, {{x + w * 0.16, y - w * 0.12}, {x + w * 0.55, y - w * 0.22}, {x + w * 0.56, y - w * 0.15}, {x + w * 0.18, y - w * 0.05}});
      draw::fill_cel(cr, draw::cel_from(METAL, w * 0.03, outline));
      break;
    case Top::tank:
      forge::classic_skin::rounded_rect(cr, x - w * 0.3, y - w * 0.3, w * 0.5, w * 0.26, w * 0.12);
      draw::fill_cel(cr, draw::cel_from(draw::lighten(hue, 0.2), w * 0.05, outline));
      // The nozzle starts at 0.2, exactly where the right side of the tank ends.
      cairo_rectangle(cr, x + w * 0.2, y - w * 0.22, w * 0.34, w * 0.08);
      draw::fill_outlined(cr, METAL, outline);
      break;
    case Top::spikes:
      for (int i = 0; i < 3; ++i) {
        const double sx = x - w * 0.24 + i * w * 0.22;
        draw::path_polygon(cr, {{sx - w * 0.07, y}, {sx + w * 0.02, y - w * 0.3}, {sx + w * 0.08, y}});
        draw::fill_cel(cr, draw::cel_from(BRASS, w * 0.03, outline));
      }
      break;
    case Top::wand:
      cairo_rectangle(cr, x, y - w * 0.45, w * 0.06, w * 0.45);
      draw::fill_outlined(cr, BRASS, outline);
      // The glow goes under the crystal, and both centre on the middle of the rod, which is 0.06
      // wide.
      draw::glow(cr, x + w * 0.03, y - w * 0.5, w * 0.22, draw::hex(0xfff07a), 0.7);
      draw::crystal(cr, x + w * 0.03, y - w * 0.5, w * 0.22, w * 0.12, -std::numbers::pi / 2, draw::hex(0xffe08a));
      break;
    case Top::crest:
      draw::path_smooth_closed(cr, {{x - w * 0.2, y}, {x - w * 0.05, y - w * 0.38}, {x + w * 0.25, y - w * 0.42}, {x + w * 0.12, y - w * 0.1}});
      draw::fill_cel(cr, draw::cel_from(draw::darken(hue, 0.2), w * 0.05, outline));
      break;
  }
}

}  // namespace

// A figure's own hue wins over the table. The range test has to come before look, which would
// otherwise give an unknown id the colour of id 2 instead of METAL.
Rgb hue(int64_t id) {
  if (mobile_figure::has_figure(id)) return mobile_figure::hue(id);
  return id >= 1 && id <= 16 ? look(id).hue : METAL;
}

void paint_mobile(cairo_t* cr, int64_t id, double x, double ground, double size) {
  const Look& l = look(id);
  const double w = size;
  const double h = w * l.height;
  // Lifts the body by its gear. With wheels, a width of 100 and a height of 0.4, the bottom lies
  // 16 above the ground and the top 56 above it.
  const double body_bottom = ground - (l.gear == Gear::legs ? w * 0.26 : l.gear == Gear::hover ? w * 0.18 : w * 0.16);
  const double body_top = body_bottom - h;
  // Shadow on the ground.
  cairo_save(cr);
  // Turns the unit circle into a flat ellipse 1.1 widths wide and 0.16 high, centred on the ground
  // line.
  cairo_translate(cr, x, ground);
  cairo_scale(cr, w * 0.55, w * 0.08);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
  draw::set_source(cr, draw::INK, 0.45);
  cairo_fill(cr);
  // Mobiles the figure builder draws look in the room as they do in battle.
  if (mobile_figure::has_figure(id)) {
    // The shadow is shared by both ways of drawing; returning here keeps the table's silhouette
    // from being painted over the figure.
    mobile_figure::paint_standing(cr, id, x, ground, w);
    return;
  }
  // Mounted a quarter of the way down the body, so the body painted next covers the root of the
  // top.
  top(cr, l.top, l.hue, x + w * 0.05, body_top + h * 0.25, w);
  draw::path_smooth_closed(cr, {{x - w * 0.46, body_bottom}, {x - w * 0.42, body_top + h * 0.35}, {x - w * 0.1, body_top},
                                {x + w * 0.3, body_top + h * 0.1}, {x + w * 0.46, body_top + h * 0.55}, {x + w * 0.4, body_bottom}});
  draw::fill_cel(cr, draw::cel_from(l.hue, std::max(1.0, w * 0.07), std::max(1.0, w * 0.045)));
  // A window and a stripe make the body read at small size.
  forge::classic_skin::rounded_rect(cr, x + w * 0.05, body_top + h * 0.28, w * 0.2, h * 0.26, h * 0.08);
  draw::fill_outlined(cr, draw::hex(0x1b2f45), std::max(0.8, w * 0.025));
  draw::set_source(cr, draw::hex(0xedf5ff), 0.7);
  cairo_rectangle(cr, x + w * 0.08, body_top + h * 0.32, w * 0.06, h * 0.06);
  cairo_fill(cr);
  draw::set_source(cr, draw::darken(l.hue, 0.35), 0.9);
  // The stripe begins at 0.68 of the body height, clear of the window, which ends at 0.54.
  cairo_rectangle(cr, x - w * 0.38, body_top + h * 0.68, w * 0.72, h * 0.1);
  cairo_fill(cr);
  // Comes last so that the gear covers the lower edge of the body.
  gear(cr, l.gear, x, ground, w);
}

// Here (x, y) is the centre of the square die, unlike paint_mobile, which takes a ground line.
void paint_random(cairo_t* cr, double x, double y, double size) {
  const double s = size;
  forge::classic_skin::rounded_rect(cr, x - s / 2, y - s / 2, s, s, s * 0.18);
  draw::fill_cel(cr, draw::cel_from(draw::hex(0x315880), s * 0.1, std::max(1.0, s * 0.06)));
  forge::classic_skin::BlockFont font;
  const double cell = s / 9.0;
  font.columns = {cell, cell, cell};
  font.rows = {cell, cell, cell, cell, cell};
  // A question mark from block cells: top bar, right side, middle, stem and dot.
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // The glyph is three cells wide and six high, so half of each is taken off to centre it. A die
  // of 90 has cells of 10, and the mark starts 15 left of and 30 above the centre.
  const double ox = x - cell * 1.5, oy = y - cell * 3;
  for (const auto& [cx, cy] : std::array<std::pair<int, int>, 7>{{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {1, 3}}}) {
    cairo_rectangle(cr, ox + cx * cell, oy + cy * cell, cell, cell);
  }
  // The dot sits in row 5; row 4 stays empty as the gap below the stem.
  cairo_rectangle(cr, ox + cell, oy + cell * 5, cell, cell);
  draw::set_source(cr, draw::hex(0xffc760));
  // Keeps the path for the stroke below, since a plain fill would clear it and leave nothing to
  // outline.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, std::max(0.6, cell * 0.35));
  draw::set_source(cr, draw::INK);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace forge::room_badges
