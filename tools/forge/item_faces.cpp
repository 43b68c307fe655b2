/*
 * Draws an item's button face with cairo: a coloured tile with an inked rim, then an emblem
 * clipped to the tile's inside. paint derives one size from the box and hands it to emblem, which
 * picks the drawing by id and builds it from small shape helpers. Those helpers take a position, a
 * size and a finished colour, so draining for the disabled look is done before they are called. No
 * state is kept here between calls; the cairo context carries it, and layers go down back to
 * front, so the order of calls decides what covers what.
 */
#include "item_faces.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "classic_skin.hpp"
#include "draw.hpp"

namespace forge::item_faces {

namespace {

using draw::Rgb;
using forge::classic_skin::rounded_rect;

// The item table's colour groups (red, green, blue, purple).
constexpr Rgb RED = draw::hex(0x9c3810);
constexpr Rgb GREEN = draw::hex(0x62954a);
constexpr Rgb BLUE = draw::hex(0x5279a4);
constexpr Rgb PURPLE = draw::hex(0x836983);
constexpr Rgb SHELL = draw::hex(0x2b3540);
constexpr Rgb GOLD = draw::hex(0xffc760);
constexpr Rgb WHITE = draw::hex(0xf4f7ff);

// These ids must be spelled as in emblem, since both match by plain text. Whatever is not listed
// lands in RED, so "dual", "thunder" and "blood" need no entry, while a new item of another group
// does.
Rgb group_of(std::string_view id) {
  if (id == "energy_up_1" || id == "energy_up_2") return GREEN;
  if (id == "change_wind") return BLUE;
  if (id == "teleport" || id == "team_teleport") return PURPLE;
  return RED;
}

// Grey is a weighted sum of the channels; the weights 0.3, 0.59 and 0.11 add up to 1, so a neutral
// colour keeps its brightness until the darkening. Tile and emblem colours both pass through here,
// which dulls them alike.
Rgb drained(Rgb c, bool disabled) {
  if (!disabled) return c;
  const double grey = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
  return draw::darken({grey, grey, grey}, 0.35);
}

void tile(cairo_t* cr, Rgb group, double w, double h, bool disabled) {
  const Rgb base = drained(group, disabled);
  rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, 4);
  draw::set_source(cr, draw::INK);
  cairo_fill(cr);
  // The face sits one unit inside the ink box (1.5 against 0.5), and that unit shows as the rim.
  // The same inset and radius return as the clip in paint, so change them together.
  rounded_rect(cr, 1.5, 1.5, w - 3, h - 3, 3);
  cairo_save(cr);
  cairo_clip(cr);
  draw::vertical_gradient(cr, 0, 0, w, h, {{0.0, draw::lighten(base, 0.3)}, {0.55, base}, {1.0, draw::darken(base, 0.35)}});
  // A soft sheen across the top third.
  draw::set_source(cr, draw::hex(0xffffff), 0.12);
  cairo_rectangle(cr, 0, 0, w, h * 0.3);
  cairo_fill(cr);
  cairo_restore(cr);
}

void shell(cairo_t* cr, double x, double y, double s, double angle, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, -s, -s * 0.45);
  cairo_line_to(cr, s * 0.3, -s * 0.45);
  cairo_curve_to(cr, s * 0.9, -s * 0.45, s * 1.1, 0, s * 1.1, 0);
  cairo_curve_to(cr, s * 1.1, 0, s * 0.9, s * 0.45, s * 0.3, s * 0.45);
  cairo_line_to(cr, -s, s * 0.45);
  cairo_close_path(cr);
  draw::fill_cel(cr, draw::cel_from(c, s * 0.25, 1.2));
  cairo_restore(cr);
}

// t is half the arm's thickness: s = 10 gives arms 7 wide in a cross 20 across.
void plus(cairo_t* cr, double x, double y, double s, Rgb c) {
  const double t = s * 0.35;
  draw::path_polygon(cr, {{x - t, y - s}, {x + t, y - s}, {x + t, y - t}, {x + s, y - t}, {x + s, y + t}, {x + t, y + t},
                          {x + t, y + s}, {x - t, y + s}, {x - t, y + t}, {x - s, y + t}, {x - s, y - t}, {x - t, y - t}});
  draw::fill_outlined(cr, c, 1.2);
}

void heart(cairo_t* cr, double x, double y, double s, Rgb c) {
  cairo_move_to(cr, x, y + s);
  cairo_curve_to(cr, x - s * 1.6, y - s * 0.1, x - s * 0.9, y - s * 1.3, x, y - s * 0.45);
  cairo_curve_to(cr, x + s * 0.9, y - s * 1.3, x + s * 1.6, y - s * 0.1, x, y + s);
  cairo_close_path(cr);
  draw::fill_cel(cr, draw::cel_from(c, s * 0.3, 1.2));
}

void drop(cairo_t* cr, double x, double y, double s, Rgb c) {
  cairo_move_to(cr, x, y - s * 1.2);
  cairo_curve_to(cr, x + s * 0.2, y - s * 0.6, x + s, y, x + s * 0.8, y + s * 0.5);
  cairo_curve_to(cr, x + s * 0.6, y + s * 1.1, x - s * 0.6, y + s * 1.1, x - s * 0.8, y + s * 0.5);
  cairo_curve_to(cr, x - s, y, x - s * 0.2, y - s * 0.6, x, y - s * 1.2);
  cairo_close_path(cr);
  draw::fill_cel(cr, draw::cel_from(c, s * 0.3, 1.2));
}

void bolt(cairo_t* cr, double x, double y, double s, Rgb c) {
  draw::path_polygon(cr, {{x + s * 0.2, y - s * 1.2},
                          {x - s * 0.7, y + s * 0.15},
                          {x - s * 0.05, y + s * 0.15},
                          {x - s * 0.35, y + s * 1.2},
                          {x + s * 0.75, y - s * 0.25},
                          {x + s * 0.1, y - s * 0.25},
                          {x + s * 0.5, y - s * 1.2}});
  draw::fill_outlined(cr, c, 1.2);
}

void ring(cairo_t* cr, double x, double y, double rx, double ry, Rgb c, double width) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
  // The matrix is restored before stroking, so the pen keeps an even width instead of being
  // squashed with the ellipse. cairo_restore leaves the path alone, so the ellipse survives it.
  cairo_restore(cr);
  cairo_set_line_width(cr, width + 2);
  draw::set_source(cr, draw::INK);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width);
  draw::set_source(cr, c);
  cairo_stroke(cr);
}

void arrow_up(cairo_t* cr, double x, double y, double s, Rgb c) {
  draw::path_polygon(cr, {{x, y - s * 1.2},
                          {x + s, y - s * 0.1},
                          {x + s * 0.4, y - s * 0.1},
                          {x + s * 0.4, y + s * 1.1},
                          {x - s * 0.4, y + s * 1.1},
                          {x - s * 0.4, y - s * 0.1},
                          {x - s, y - s * 0.1}});
  draw::fill_cel(cr, draw::cel_from(c, s * 0.3, 1.2));
}

void swirl(cairo_t* cr, double x, double y, double s, Rgb c) {
  cairo_new_path(cr);
  for (int i = 0; i <= 40; ++i) {
    const double t = i / 40.0;
    const double a = PI * 0.2 + t * PI * 1.7;
    const double r = s * (0.25 + 0.85 * t);
    const double px = x + std::cos(a) * r, py = y + std::sin(a) * r * 0.8;
    i == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, s * 0.38 + 2);
  draw::set_source(cr, draw::INK);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, s * 0.38);
  draw::set_source(cr, c);
  cairo_stroke(cr);
  const double a = PI * 1.9;
  // The arrow head sits on the loop's last point, so these numbers repeat its end: angle 0.2 pi +
  // 1.7 pi = 1.9 pi, radius 1.1 s across and 1.1 x 0.8 = 0.88 s down. Changing the loop means
  // changing them too.
  const double ex = x + std::cos(a) * s * 1.1, ey = y + std::sin(a) * s * 0.88;
  draw::path_polygon(cr, {{ex + s * 0.45, ey - s * 0.05}, {ex - s * 0.2, ey - s * 0.5}, {ex - s * 0.15, ey + s * 0.45}});
  draw::fill_outlined(cr, c, 1.2);
}

// A round shell: a ball with a fuse cap, lit from the upper left.
void ball(cairo_t* cr, double x, double y, double r, Rgb c) {
  // The cap goes down first so that the ball covers its lower end.
  cairo_rectangle(cr, x + r * 0.35, y - r * 1.15, r * 0.55, r * 0.5);
  draw::fill_outlined(cr, draw::hex(0x9aa6b4), 1.0);
  cairo_arc(cr, x, y, r, 0, 2 * PI);
  draw::fill_cel(cr, draw::cel_from(c, r * 0.35, 1.2));
  cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.22, 0, 2 * PI);
  draw::set_source(cr, WHITE, 0.8);
  cairo_fill(cr);
}

// A standing pilot: head and shoulders.
void figure(cairo_t* cr, double x, double y, double s, Rgb c) {
  cairo_move_to(cr, x - s * 0.55, y + s);
  cairo_curve_to(cr, x - s * 0.55, y + s * 0.1, x + s * 0.55, y + s * 0.1, x + s * 0.55, y + s);
  cairo_close_path(cr);
  draw::fill_cel(cr, draw::cel_from(c, s * 0.2, 1.1));
  cairo_arc(cr, x, y - s * 0.25, s * 0.36, 0, 2 * PI);
  draw::fill_cel(cr, draw::cel_from(c, s * 0.15, 1.1));
}

// A thin arc from angle a0 to a1 about (x, y) with an arrow head at its end.
void arc_arrow(cairo_t* cr, double x, double y, double r, double a0, double a1, double width, Rgb c) {
  // cairo_arc draws a line from the current point if there is one, so the path is emptied first.
  // The arc sweeps towards growing angles, clockwise on screen, and the head's direction below
  // counts on that.
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, a0, a1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, width + 2);
  draw::set_source(cr, draw::INK);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width);
  draw::set_source(cr, c);
  cairo_stroke(cr);
  const double ex = x + std::cos(a1) * r, ey = y + std::sin(a1) * r;
  const double tx = -std::sin(a1), ty = std::cos(a1);  // the way the arc runs at its end
  const double nx = std::cos(a1), ny = std::sin(a1);
  const double h = width * 2.2;
  // The tip lies h beyond the arc's end along its direction of travel, the base corners 0.8 h to
  // either side along the radius. A width of 2 gives h = 4.4, so a head 4.4 long and about 7 wide.
  draw::path_polygon(cr, {{ex + tx * h, ey + ty * h}, {ex + nx * h * 0.8, ey + ny * h * 0.8},
                          {ex - nx * h * 0.8, ey - ny * h * 0.8}});
  draw::fill_outlined(cr, c, 1.0);
}

// The teleport beacon standing upright: a capsule with fins and a lit lamp sending out waves.
void beacon(cairo_t* cr, double x, double y, double s, Rgb body, Rgb lamp) {
  draw::glow(cr, x, y - s * 0.75, s * 0.9, lamp, 0.55);
  for (int i = 1; i <= 2; ++i) {
    // Two waves above the lamp, with radii 0.77 s and 1.09 s and opacities 0.6 and 0.3, so the
    // outer one is fainter.
    cairo_new_path(cr);
    cairo_arc(cr, x, y - s * 0.75, s * (0.45 + 0.32 * i), -PI * 0.85, -PI * 0.15);
    cairo_set_line_width(cr, std::max(1.0, s * 0.12));
    draw::set_source(cr, lamp, 0.9 - 0.3 * i);
    cairo_stroke(cr);
  }
  draw::path_polygon(cr, {{x - s * 0.3, y + s * 0.55}, {x - s * 0.65, y + s * 1.05}, {x - s * 0.3, y + s * 0.95}});
  draw::fill_outlined(cr, draw::darken(body, 0.25), 1.0);
  draw::path_polygon(cr, {{x + s * 0.3, y + s * 0.55}, {x + s * 0.65, y + s * 1.05}, {x + s * 0.3, y + s * 0.95}});
  draw::fill_outlined(cr, draw::darken(body, 0.25), 1.0);
  rounded_rect(cr, x - s * 0.32, y - s * 0.45, s * 0.64, s * 1.45, s * 0.3);
  draw::fill_cel(cr, draw::cel_from(body, s * 0.18, 1.2));
  cairo_arc(cr, x, y - s * 0.72, s * 0.26, 0, 2 * PI);
  draw::fill_outlined(cr, lamp, 1.0);
}

// A crater in a strip of ground, with arrows pushing its rim outward.
void crater(cairo_t* cr, double x, double y, double s, Rgb ground, Rgb arrow) {
  const double top = y + s * 0.05;
  cairo_move_to(cr, x - s * 1.9, top);
  cairo_line_to(cr, x - s * 1.0, top);
  cairo_curve_to(cr, x - s * 0.8, top + s * 0.95, x + s * 0.8, top + s * 0.95, x + s * 1.0, top);
  cairo_line_to(cr, x + s * 1.9, top);
  cairo_line_to(cr, x + s * 1.9, y + s * 1.3);
  cairo_line_to(cr, x - s * 1.9, y + s * 1.3);
  cairo_close_path(cr);
  draw::fill_cel(cr, draw::cel_from(ground, s * 0.25, 1.2));
  for (const double side : {-1.0, 1.0}) {
    // side mirrors the arrow: bx is its blunt inner end and tip its outer point, so one corner
    // list serves both directions.
    const double bx = x + side * s * 0.55, tip = x + side * s * 1.75, ay = y - s * 0.55;
    draw::path_polygon(cr, {{bx, ay - s * 0.14}, {tip - side * s * 0.45, ay - s * 0.14}, {tip - side * s * 0.45, ay - s * 0.42},
                            {tip, ay}, {tip - side * s * 0.45, ay + s * 0.42}, {tip - side * s * 0.45, ay + s * 0.14},
                            {bx, ay + s * 0.14}});
    draw::fill_outlined(cr, arrow, 1.0);
  }
}

// The emblem of `id` centred on (x, y), `s` about a third of the tile's height; `wide` tiles
// (two-slot items) have room to the sides.
void emblem(cairo_t* cr, std::string_view id, double x, double y, double s, bool wide, bool disabled) {
  // Each colour below goes through c, so the whole emblem greys with the tile; a new branch has to
  // do the same.
  const auto c = [disabled](Rgb rgb) { return drained(rgb, disabled); };
  // Narrows the side offsets on one-slot tiles. At s = 10.8 the left shell of "dual" sits 13.0
  // from the centre when wide and 7.1 when not.
  const double spread = wide ? 1.0 : 0.55;
  if (id == "dual") {
    shell(cr, x - s * 1.2 * spread, y - s * 0.3, s * 0.75, -0.35, c(GOLD));
    shell(cr, x + s * 0.5 * spread, y + s * 0.35, s * 0.75, -0.35, c(GOLD));
  } else if (id == "dual_plus") {
    shell(cr, x - s * 1.0 * spread, y + s * 0.1, s * 0.8, -0.35, c(GOLD));
    ball(cr, x + s * 1.05 * spread, y + s * 0.15, s * 0.62, c(draw::hex(0x7fb8e8)));
  } else if (id == "energy_up_1" || id == "energy_up_2") {
    const bool large = id == "energy_up_2";
    const double size = s * (large ? 1.02 : 0.72);
    const double hy = y + (large ? 0.0 : s * 0.1);
    heart(cr, x, hy, size, c(draw::hex(0xff6f7d)));
    plus(cr, x, hy - size * 0.05, size * 0.42, c(WHITE));
    if (large) {
      // These offsets ignore `wide`: 1.75 s is 18.9 at s = 10.8, which needs a two-slot tile, as
      // half of a 37-wide one is only 18.5.
      plus(cr, x - s * 1.75, y - s * 0.55, s * 0.3, c(draw::hex(0xc8ffb0)));
      plus(cr, x + s * 1.75, y - s * 0.55, s * 0.3, c(draw::hex(0xc8ffb0)));
    }
  } else if (id == "blood") {
    drop(cr, x, y, s * 0.9, c(draw::hex(0xd8263a)));
  } else if (id == "change_wind") {
    swirl(cr, x, y, s, c(draw::hex(0xbfefff)));
  } else if (id == "team_teleport") {
    figure(cr, x - s * 1.25, y + s * 0.05, s * 0.85, c(draw::hex(0x9ad0ff)));
    figure(cr, x + s * 1.25, y + s * 0.05, s * 0.85, c(draw::hex(0xffb27a)));
    // The first arrow passes over the top from left to right, the second under the bottom from
    // right to left, so together they read as an exchange.
    arc_arrow(cr, x, y + s * 0.5, s * 0.95, -PI * 0.92, -PI * 0.2, std::max(1.0, s * 0.16), c(draw::hex(0xf1d4ff)));
    arc_arrow(cr, x, y - s * 0.4, s * 0.95, PI * 0.08, PI * 0.8, std::max(1.0, s * 0.16), c(draw::hex(0xf1d4ff)));
  } else if (id == "teleport") {
    ring(cr, x, y + s * 1.0, s * 1.15, s * 0.3, c(draw::hex(0xe7b6ff)), std::max(1.0, s * 0.16));
    beacon(cr, x, y + s * 0.05, s * 0.9, c(draw::hex(0xd6dde8)), c(draw::hex(0xf08cff)));
  } else if (id == "bunge_shot") {
    crater(cr, x, y, s * 0.75, c(draw::hex(0xa77a4c)), c(WHITE));
  } else if (id == "power_up") {
    arrow_up(cr, x, y, s * 0.95, c(GOLD));
  } else if (id == "thunder") {
    bolt(cr, x, y, s, c(draw::hex(0xfff07a)));
  }
}

}  // namespace

void paint(cairo_t* cr, std::string_view id, double w, double h, bool disabled) {
  tile(cr, group_of(id), w, h, disabled);
  // The shorter side sets the size, so faces of 37 x 36 and 73 x 36 both get s = 10.8. The second
  // also counts as wide, since 73 > 54, while 37 does not.
  const double s = std::min(h, w) * 0.3;
  cairo_save(cr);
  // The tile is painted outside this clip because it owns the rim; the clip then keeps oversized
  // emblem parts off that rim.
  rounded_rect(cr, 1.5, 1.5, w - 3, h - 3, 3);
  cairo_clip(cr);
  emblem(cr, id, w / 2, h / 2, s, w > h * 1.5, disabled);
  cairo_restore(cr);
}

}  // namespace forge::item_faces
