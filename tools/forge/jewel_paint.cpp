/*
 * Paints the jewel cells as cairo vector art: a gem, its light, its burst, the score glyphs and
 * the button plate. body() and light() both take their offset and glint from place() and their
 * colour from cut(), so a light stays over its stone frame by frame. gem() draws the stone at any
 * size and serves the body, the hundreds mark and the plate. There is no state between calls
 * beyond the constant cut table, and the scatter comes from fixed seeds, so cells can be painted
 * in any order.
 */
#include "jewel_paint.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "classic_skin.hpp"
#include "draw.hpp"
#include "hud_kit.hpp"

namespace forge::jewel_paint {

namespace {

using draw::Pt;
using draw::Rgb;

// The four kinds differ in cut as well as colour, so they read apart at a glance even in
// the lights alone: a round ruby, a step-cut emerald, a tall hexagonal sapphire, a topaz
// trillion.
struct Cut {
  Rgb base;
  // gem() joins neighbouring points into facets and highlights the one between the last and the
  // first, so the starting point matters as well as the order.
  std::vector<Pt> outline;  // around the gem's centre, clockwise from the top
  double table = 0.5;       // the table's size against the outline
};

std::vector<Pt> ellipse_points(int count, double rx, double ry, double start) {
  std::vector<Pt> points;
  for (int i = 0; i < count; ++i) {
    const double a = start + 2 * PI * i / count;
    points.push_back({std::cos(a) * rx, std::sin(a) * ry});
  }
  return points;
}

// The table is built on the first call and lives as long as the program, so the reference stays
// valid. A kind outside 0..3 is clamped: -1 gives the ruby, 7 the topaz.
const Cut& cut(int kind) {
  static const std::array<Cut, 4> cuts{
      Cut{draw::hex(0xe8344e), ellipse_points(8, 12.5, 12.0, -PI / 2 + PI / 8), 0.48},
      Cut{draw::hex(0x23c26c),
          {{-5, -13}, {5, -13}, {9.5, -8.5}, {9.5, 8.5}, {5, 13}, {-5, 13}, {-9.5, 8.5}, {-9.5, -8.5}},
          0.56},
      Cut{draw::hex(0x3d78ff), ellipse_points(6, 11.0, 14.0, -PI / 2), 0.46},
      Cut{draw::hex(0xffb52e),
          {{0, -14}, {3.5, -11}, {13, 7}, {11, 10.5}, {-11, 10.5}, {-13, 7}, {-3.5, -11}},
          0.42},
  };
  return cuts[static_cast<size_t>(std::clamp(kind, 0, 3))];
}

// Where the gem's centre sits above the anchor, and how it is turned, in each body frame.
struct Placement {
  // At rest the centre is 14 above the anchor. flame() and the shadow in body() repeat that 14, so
  // change them together.
  double dx = 0.0, dy = -14.0;
  double angle = 0.0;
  double flash = 0.0;  // white over the gem, 0..1
  double glint = 0.0;  // where the glint runs along the table's diagonal, 0..1
};

Placement place(BodyFrame f) {
  Placement p;
  // t stops short of 1 so that a looping pose doesn't show its first frame twice: eight steps give
  // 0, 0.125 up to 0.875.
  const double t = static_cast<double>(f.step) / std::max(1, f.steps);
  switch (f.pose) {
    case Pose::normal:
      // The gem bobs between 0 and 3 above its rest: step 2 of 8 gives dy = -17, step 6 gives -14.
      p.dy -= 1.5 + 1.5 * std::sin(2 * PI * t);
      p.glint = t;
      break;
    case Pose::drop:
      p.dy -= 3;
      p.angle = 0.22 * std::sin(2 * PI * t);
      p.glint = 0.5;
      break;
    case Pose::damage: {
      constexpr std::array<double, 4> shake{2.5, -2.0, 1.2, -0.5};
      p.dx = shake[static_cast<size_t>(f.step % 4)];
      // The flash fades 0.7, 0.48, 0.26, 0.04 over the four steps; the floor keeps a longer pose
      // from going negative.
      p.flash = std::max(0.0, 0.7 - 0.22 * f.step);
      p.glint = 0.2;
      break;
    }
    case Pose::shock:
      p.dx = f.step % 2 == 0 ? 1.0 : -1.0;
      p.flash = f.step % 2 == 0 ? 0.35 : 0.1;
      p.glint = 0.8;
      break;
  }
  return p;
}

// Scales about the origin and keeps the order, so point i of the table lies on the line from the
// centre to point i of the outline.
std::vector<Pt> scaled(const std::vector<Pt>& points, double by) {
  std::vector<Pt> out;
  for (const Pt& p : points) out.push_back({p.x * by, p.y * by});
  return out;
}

Pt centre_of(const std::vector<Pt>& points) {
  Pt c;
  for (const Pt& p : points) {
    c.x += p.x / static_cast<double>(points.size());
    c.y += p.y / static_cast<double>(points.size());
  }
  return c;
}

// Light from the upper left: a facet facing it is lit, one facing away is in shade.
Rgb facet_tone(Rgb base, Pt toward, int index) {
  // `lit` is the cosine between the facet's direction from the centre and the upper left: (-3, -3)
  // gives 1, (3, 3) gives -1. The floor on the length avoids a division by zero for a facet
  // centred on the origin.
  const double length = std::max(1e-6, std::hypot(toward.x, toward.y));
  const double lit = (-toward.x - toward.y) / (length * std::numbers::sqrt2);
  // Alternating facets are shifted a little, so neighbours that catch nearly the same light still
  // differ.
  const double wobble = index % 2 == 0 ? 0.08 : -0.05;
  const double t = lit + wobble;
  // In the dark branch t is zero or negative, so the minus sign makes the amount positive: lit -1
  // on an odd facet gives t = -1.05 and darkens by about 0.47.
  return t > 0 ? draw::lighten(base, 0.5 * t) : draw::darken(base, -0.45 * t);
}

void four_point_star(cairo_t* cr, double x, double y, double r, Rgb colour, double alpha) {
  draw::set_source(cr, colour, alpha);
  draw::path_polygon(cr, {{x, y - r}, {x + r * 0.22, y - r * 0.22}, {x + r, y}, {x + r * 0.22, y + r * 0.22},
                          {x, y + r}, {x - r * 0.22, y + r * 0.22}, {x - r, y}, {x - r * 0.22, y - r * 0.22}});
  cairo_fill(cr);
}

// All drawing happens around the gem's own centre after the translate and rotate, so the shading
// turns with the stone. Layers go from back to front: ink, facets, table, edges, highlight, flash,
// glint.
void gem(cairo_t* cr, int kind, double cx, double cy, double angle, double scale, double flash, double glint) {
  const Cut& c = cut(kind);
  const std::vector<Pt> outer = scaled(c.outline, scale);
  const std::vector<Pt> inner = scaled(c.outline, scale * c.table);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  // Outline first, one ink band around the whole stone.
  draw::path_polygon(cr, outer);
  draw::set_source(cr, draw::INK);
  // The stroke is centred on the outline, so only half its width shows outside; the facets cover
  // the inner half.
  cairo_set_line_width(cr, 3.0 * scale);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  const size_t n = outer.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const std::vector<Pt> facet{outer[i], outer[j], inner[j], inner[i]};
    draw::path_polygon(cr, facet);
    draw::set_source(cr, facet_tone(c.base, centre_of(facet), static_cast<int>(i)));
    cairo_fill(cr);
  }
  // The table: a light gradient from its upper left.
  draw::path_polygon(cr, inner);
  cairo_pattern_t* table = cairo_pattern_create_linear(-8 * scale, -8 * scale, 8 * scale, 8 * scale);
  const Rgb top = draw::lighten(c.base, 0.55);
  const Rgb bottom = draw::lighten(c.base, 0.1);
  cairo_pattern_add_color_stop_rgb(table, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(table, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, table);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this only gives up ours.
  cairo_pattern_destroy(table);
  // Facet edges in a darker tone of the stone, so the cut shows.
  draw::set_source(cr, draw::darken(c.base, 0.45), 0.7);
  cairo_set_line_width(cr, 0.8 * scale);
  for (size_t i = 0; i < n; ++i) {
    cairo_move_to(cr, outer[i].x, outer[i].y);
    cairo_line_to(cr, inner[i].x, inner[i].y);
  }
  draw::path_polygon(cr, inner);
  cairo_stroke(cr);
  // A soft highlight stripe over the upper left facets.
  draw::set_source(cr, draw::CREAM, 0.55);
  draw::path_polygon(cr, {outer[n - 1], outer[0], inner[0], inner[n - 1]});
  cairo_fill(cr);
  if (flash > 0) {
    draw::path_polygon(cr, outer);
    draw::set_source(cr, draw::hex(0xffffff), flash);
    cairo_fill(cr);
  }
  // The glint runs from -6 to 4 before scaling, and a smaller table shortens its path. light()
  // repeats this formula at scale 1, so change both.
  const double gx = (-6 + 10 * glint) * scale * c.table * 1.6;
  four_point_star(cr, gx, -gx * 0.6 - 3 * scale, 4.5 * scale, draw::hex(0xffffff), 0.95);
  cairo_restore(cr);
}

void cracks(cairo_t* cr, double cx, double cy, int step) {
  draw::set_source(cr, draw::INK, 0.85);
  cairo_set_line_width(cr, 1.2);
  // The cracks lengthen from 0.6 of their size at step 0 to 1.05 at step 3, while their starting
  // point stays fixed on the gem.
  const double grow = 0.6 + 0.15 * step;
  cairo_move_to(cr, cx - 1, cy - 2);
  cairo_line_to(cr, cx + 4 * grow, cy + 3 * grow);
  cairo_line_to(cr, cx + 6 * grow, cy + 9 * grow);
  cairo_move_to(cr, cx + 2 * grow, cy + 1.5 * grow);
  cairo_line_to(cr, cx - 5 * grow, cy + 6 * grow);
  cairo_move_to(cr, cx - 1, cy - 2);
  cairo_line_to(cr, cx - 3 * grow, cy - 8 * grow);
  cairo_stroke(cr);
}

std::vector<Pt> arc_points(double cx, double cy, double a0, int step, uint64_t seed) {
  std::vector<Pt> points;
  for (int k = 0; k <= 5; ++k) {
    const double a = a0 + k * 0.32;
    // Six points per arc stay below the factor 16, so no two steps share a hash index and each
    // frame gets its own jags.
    const double r = 15 + 4 * draw::hash01(seed, step * 16 + k);
    points.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return points;
}

// Three arcs start a third of a turn apart, and the whole set turns 0.9 radians per step. body()
// draws them thin and light() wide and fainter from the same centre and step, so the glow follows
// the same lines.
void shock_arcs(cairo_t* cr, double cx, double cy, int step, double width, double alpha) {
  for (int a = 0; a < 3; ++a) {
    const double start = a * 2 * PI / 3 + step * 0.9;
    const std::vector<Pt> points = arc_points(cx, cy, start, step, 77 + static_cast<uint64_t>(a));
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    draw::set_source(cr, draw::hex(0xbff4ff), alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
}

void drop_streaks(cairo_t* cr, double cx, double cy, Rgb base, int step) {
  for (int i = -1; i <= 1; ++i) {
    const double x = cx + i * 6;
    // Adding 4 keeps the remainder from going negative: step 0 with i = -1 gives 3, so that streak
    // starts at cy - 24. Tops range from cy - 30 to cy - 24.
    const double top = cy - 30 + ((step + i + 4) % 4) * 2;
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, top, 0, cy - 12);
    const Rgb c = draw::lighten(base, 0.5);
    cairo_pattern_add_color_stop_rgba(fade, 0, c.r, c.g, c.b, 0.0);
    cairo_pattern_add_color_stop_rgba(fade, 1, c.r, c.g, c.b, 0.75);
    cairo_set_source(cr, fade);
    cairo_rectangle(cr, x - 1, top, 2, cy - 12 - top);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
  }
}

}  // namespace

void body(cairo_t* cr, int kind, BodyFrame frame, double ox, double oy) {
  const Placement p = place(frame);
  const double cx = ox + p.dx;
  const double cy = oy + p.dy;
  if (frame.pose != Pose::drop) {
    cairo_save(cr);
    cairo_translate(cr, ox, oy - 1.5);
    cairo_scale(cr, 1.0, 0.32);
    // The shadow shrinks as the gem rises: at rest the radius is 11, at the top of the bob, 3
    // higher, it is 9.2.
    cairo_arc(cr, 0, 0, 11 - (cy - (oy - 14)) * -0.6, 0, 2 * PI);
    // Restoring before the fill undoes the squash for later drawing but keeps the path, which is
    // already flattened.
    cairo_restore(cr);
    draw::set_source(cr, draw::INK, 0.32);
    cairo_fill(cr);
  } else {
    drop_streaks(cr, cx, cy, cut(kind).base, frame.step);
  }
  gem(cr, kind, cx, cy, p.angle, 1.0, p.flash, p.glint);
  if (frame.pose == Pose::damage) cracks(cr, cx, cy, frame.step);
  if (frame.pose == Pose::shock) shock_arcs(cr, cx, cy, frame.step, 1.4, 0.95);
}

void light(cairo_t* cr, int kind, BodyFrame frame, double ox, double oy) {
  const Placement p = place(frame);
  const double cx = ox + p.dx;
  const double cy = oy + p.dy;
  const Rgb base = cut(kind).base;
  // This shares its phase with the bob in place(), so the glow is strongest, 0.52, when the gem is
  // highest.
  const double breathe = frame.pose == Pose::normal ? 0.1 * std::sin(2 * PI * frame.step / frame.steps) : 0.0;
  draw::glow(cr, cx, cy, 24, draw::lighten(base, 0.2), 0.42 + breathe);
  draw::glow(cr, cx, cy - 2, 10, draw::lighten(base, 0.7), 0.7);
  const double gx = cx + (-6 + 10 * p.glint) * cut(kind).table * 1.6;
  four_point_star(cr, gx, cy - (gx - cx) * 0.6 - 3, 9, draw::lighten(base, 0.8), 0.9);
  if (p.flash > 0) draw::glow(cr, cx, cy, 28, draw::hex(0xffffff), p.flash);
  if (frame.pose == Pose::shock) {
    draw::glow(cr, cx, cy, 28, draw::hex(0x7fe3ff), 0.45);
    shock_arcs(cr, cx, cy, frame.step, 3.0, 0.6);
  }
}

void flame(cairo_t* cr, int kind, int step, int steps, double ox, double oy) {
  // Unlike in place(), t reaches 1 on the last step, where `fade` and with it the alpha of every
  // layer is 0. A single-step burst stays at t = 0.
  const double t = static_cast<double>(step) / std::max(1, steps - 1);
  const Rgb base = cut(kind).base;
  const double cx = ox;
  const double cy = oy - 14;
  const double fade = 1.0 - t;
  // A white flash that swells and goes, in a halo of the stone's colour.
  draw::glow(cr, cx, cy, 22 + 22 * t, draw::lighten(base, 0.35), std::min(1.0, 1.3 * fade));
  // The white core's radius grows from 12 to 28 near t = 0.31 and is back at 12 from t = 0.625.
  draw::glow(cr, cx, cy, 12 + 16 * std::sin(PI * std::min(1.0, t * 1.6)), draw::hex(0xffffff), std::pow(fade, 0.8));
  // Rays.
  for (int i = 0; i < 8; ++i) {
    const double a = i * PI / 4 + 0.3;
    const double inner = 4 + 10 * t;
    const double outer = inner + 14 + 12 * fade;
    const double w = 0.16 * fade;
    draw::path_polygon(cr, {{cx + std::cos(a - w) * inner, cy + std::sin(a - w) * inner},
                            {cx + std::cos(a) * outer, cy + std::sin(a) * outer},
                            {cx + std::cos(a + w) * inner, cy + std::sin(a + w) * inner}});
    draw::set_source(cr, draw::lighten(base, 0.75), 0.95 * fade);
    cairo_fill(cr);
  }
  // The shock ring.
  cairo_arc(cr, cx, cy, 8 + 32 * t, 0, 2 * PI);
  draw::set_source(cr, draw::lighten(base, 0.6), fade);
  cairo_set_line_width(cr, 1.5 + 4 * fade);
  cairo_stroke(cr);
  // Shards of the stone, thrown out and falling.
  draw::Dice dice(1000 + static_cast<uint64_t>(kind));
  for (int i = 0; i < 12; ++i) {
    const double a = dice.range(0, 2 * PI);
    const double speed = dice.range(0.55, 1.0);
    const double spin = dice.range(-3, 3);
    const double size = dice.range(7, 11);
    const double d = (6 + 32 * t) * speed;
    const double x = cx + std::cos(a) * d;
    const double y = cy + std::sin(a) * d + 14 * t * t;
    const double shrink = 1 - 0.45 * t;
    cairo_save(cr);
    // The shard is drawn into a group and faded as one picture, so its overlapping parts don't
    // show through each other. It stays opaque until t = 0.375.
    cairo_push_group(cr);
    draw::crystal(cr, x, y, size * shrink, size * 0.55 * shrink, a + spin * t, i % 3 == 0 ? draw::lighten(base, 0.45) : base);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, std::min(1.0, 1.6 * fade));
    cairo_restore(cr);
  }
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * PI / 5 + 0.4 + t;
    const double d = 12 + 24 * t;
    four_point_star(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 7 * fade + 1.5, draw::hex(0xffffff), fade);
  }
}

void digit(cairo_t* cr, int glyph, double w, double h) {
  hud::DigitStyle style;
  style.top = draw::hex(0xfff3c0);
  style.bottom = draw::hex(0xf2a532);
  style.outline = 1.5;
  if (glyph < 10) {
    hud::digit_glyph(cr, std::to_string(glyph), 0, 0, w, h, style);
    return;
  }
  // The hundreds mark: a small gold gem, cut like the topaz.
  gem(cr, 3, w / 2, h / 2 + 1, 0.0, 0.62, 0.0, 0.5);
}

void room_plate(cairo_t* cr, int face, double w, double h) {
  // The room's plates are 81 x 24 at their native size; this one shares their shell.
  cairo_save(cr);
  // Everything below is in 81 x 24 units; a 324 x 96 cell scales them by 4.
  cairo_scale(cr, w / 81.0, h / 24.0);
  classic_skin::paint_footer_shell(cr, face, 81, 24);
  const double sink = face == 2 ? 0.5 : 0.0;
  gem(cr, 2, 15, 12 + sink, 0.0, 0.36, 0.0, face == 1 ? 0.9 : 0.4);
  if (face == 3) {
    draw::set_source(cr, draw::hex(0x4a5360), 0.6);
    // Radius 6 covers the whole small sapphire, which reaches about 5.6 with its ink.
    cairo_arc(cr, 15, 12, 6, 0, 2 * PI);
    cairo_fill(cr);
  }
  // The word in the bold free font, so its W reads as one at the plate's small size.
  cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 11.0);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, "JEWEL", &ext);
  // Centres the ink, not the pen position, between 24 and 74. With a width of 40 and a bearing of
  // 1, x is 28 and the ink runs from 29 to 69.
  const double x = 24 + (81 - 24 - 7 - ext.width) / 2 - ext.x_bearing;
  const double y = 12 + sink - ext.height / 2 - ext.y_bearing;
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, "JEWEL");
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  draw::set_source(cr, draw::INK);
  cairo_set_line_width(cr, 1.6);
  // The path is kept for the gradient fill, which then covers the inner half of the ink stroke.
  cairo_stroke_preserve(cr);
  const Rgb top = classic_skin::lettering_top(face);
  const Rgb bottom = classic_skin::lettering_bottom(face);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, y + ext.y_bearing, 0, y);
  cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
  cairo_restore(cr);
}

}  // namespace forge::jewel_paint
