// The high-resolution rig's parts atlases and their region catalog, the legacy rider strips and
// the room's random figure.
#include "mobile_rig.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <cairo.h>

#include "draw.hpp"
#include "family.hpp"

namespace forge::mobile_rig {
namespace {

using namespace forge::draw;

constexpr double K = 4.0;  // atlas pixels per rig unit
constexpr int CELL_W = 256;
constexpr int CELL_H = 160;

constexpr Rgb VEVAVUV = hex(0x4fa88a);  // sea green
constexpr Rgb ROZA = hex(0xd8647c);     // rose
constexpr Rgb GLASS = hex(0x8fd3f0);
constexpr Rgb SUIT = hex(0xe8823a);     // the pilot's flight suit
constexpr Rgb SKIN = hex(0xf0c49a);
constexpr Rgb HELMET = hex(0xf1efe6);
constexpr Rgb POD = hex(0x7c6ad8);
constexpr Rgb POD_GLOW = hex(0xb9f0ff);

void rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -TAU / 4, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, TAU / 4);
  cairo_arc(cr, x + r, y + h - r, r, TAU / 4, TAU / 2);
  cairo_arc(cr, x + r, y + r, r, TAU / 2, 3 * TAU / 4);
  cairo_close_path(cr);
}

void disc(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, TAU);
}

// ---- Parts, drawn in rig units times K inside a part box; the sheet faces left. ----

// Vevavuv: a low armoured buggy, sloped nose on the left, a vent on the back deck.
void vevavuv_body(cairo_t* cr, Box b) {
  const double u = K;
  path_polygon(cr, {{b.x + 3 * u, b.y + 10 * u}, {b.x + 12 * u, b.y + 2 * u}, {b.x + 44 * u, b.y + 1.5 * u},
                    {b.x + 58 * u, b.y + 6 * u}, {b.x + 59 * u, b.y + 17 * u}, {b.x + 54 * u, b.y + 22.5 * u},
                    {b.x + 6 * u, b.y + 22.5 * u}, {b.x + 1 * u, b.y + 16 * u}});
  fill_cel(cr, cel_from(VEVAVUV, 3 * u, 2 * u));
  rounded(cr, b.x + 6 * u, b.y + 15 * u, 48 * u, 6 * u, 2 * u);  // skirt
  fill_outlined(cr, darken(STEEL, 0.15), 1.6 * u);
  path_polygon(cr, {{b.x + 12 * u, b.y + 5 * u}, {b.x + 24 * u, b.y + 4.5 * u}, {b.x + 22 * u, b.y + 10 * u},
                    {b.x + 9 * u, b.y + 10.5 * u}});  // windscreen
  fill_outlined(cr, GLASS, 1.2 * u);
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, b.x + (44 + 4 * i) * u, b.y + 6 * u, 2 * u, 6 * u);  // vent
    fill_outlined(cr, darken(VEVAVUV, 0.4), 0.8 * u);
  }
  disc(cr, b.x + 5 * u, b.y + 12 * u, 1.8 * u);  // head lamp
  fill_outlined(cr, CREAM, 0.8 * u);
}

// A short cannon on a brass ring; the barrel runs from the pivot up and left to the muzzle.
void gun(cairo_t* cr, Box b, double pivot_x, double pivot_y, double tip_x, double tip_y, Rgb hull) {
  const double u = K;
  const double px = b.x + pivot_x * u, py = b.y + pivot_y * u;
  const double tx = b.x + tip_x * u, ty = b.y + tip_y * u;
  const double angle = std::atan2(ty - py, tx - px);
  const double length = std::hypot(tx - px, ty - py);
  cairo_save(cr);
  cairo_translate(cr, px, py);
  cairo_rotate(cr, angle);
  rounded(cr, -2 * u, -2.6 * u, length + 2 * u, 5.2 * u, 1.5 * u);
  fill_cel(cr, cel_from(STEEL, 1.5 * u, 1.6 * u));
  rounded(cr, length - 3.5 * u, -3.4 * u, 4.5 * u, 6.8 * u, 1.2 * u);  // muzzle brake
  fill_outlined(cr, darken(STEEL, 0.3), 1.4 * u);
  cairo_restore(cr);
  disc(cr, px, py, 5.5 * u);
  fill_cel(cr, cel_from(hull, 1.5 * u, 1.6 * u));
  disc(cr, px, py, 2.4 * u);
  fill_outlined(cr, BRASS, 1.0 * u);
}

void wheel(cairo_t* cr, Box b) {
  const double u = K;
  const double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
  disc(cr, cx, cy, 11 * u);
  fill_outlined(cr, hex(0x263446), 2 * u);
  disc(cr, cx, cy, 6.5 * u);
  fill_cel(cr, cel_from(STEEL, 1.5 * u, 1.2 * u));
  for (int i = 0; i < 5; ++i) {  // spokes show the turn
    const double a = TAU * i / 5;
    disc(cr, cx + std::cos(a) * 4 * u, cy + std::sin(a) * 4 * u, 1.1 * u);
    fill_outlined(cr, darken(STEEL, 0.35), 0.5 * u);
  }
  disc(cr, cx, cy, 2 * u);
  fill_outlined(cr, BRASS, 0.8 * u);
}

// Roza: a rounded hover pod with a dome canopy and a glowing keel.
void roza_body(cairo_t* cr, Box b) {
  const double u = K;
  glow(cr, b.x + 30 * u, b.y + 33 * u, 14 * u, hex(0xffb3c8), 0.55);
  path_smooth_closed(cr, {{b.x + 2 * u, b.y + 20 * u}, {b.x + 10 * u, b.y + 8 * u}, {b.x + 30 * u, b.y + 5 * u},
                          {b.x + 52 * u, b.y + 9 * u}, {b.x + 58 * u, b.y + 21 * u}, {b.x + 48 * u, b.y + 30 * u},
                          {b.x + 12 * u, b.y + 30 * u}});
  fill_cel(cr, cel_from(ROZA, 3.5 * u, 2 * u));
  rounded(cr, b.x + 8 * u, b.y + 20 * u, 44 * u, 5 * u, 2.5 * u);  // trim band
  fill_outlined(cr, CREAM, 1.2 * u);
  rounded(cr, b.x + 18 * u, b.y + 29 * u, 24 * u, 5 * u, 2.5 * u);  // hover keel
  fill_outlined(cr, hex(0xffd9e3), 1.4 * u);
  disc(cr, b.x + 10 * u, b.y + 15 * u, 2.6 * u);  // nose light
  fill_outlined(cr, GLASS, 1.0 * u);
}

// The pilot seen from the side, facing left, seated: the seat point lies at 78 % across and
// 88 % down the picture. The figure fills about three quarters of it, so the pilot the rig
// stands 44 units tall reads as a rider, not as a passenger larger than the hull.
engine::Image pilot(int w, int h) {
  Surface s(w, h);
  cairo_t* cr = s.cr();
  const double u = w / 36.0 * 0.74;
  const double sx = w * 0.78, sy = h * 0.88;
  rounded(cr, sx - 22 * u, sy - 4 * u, 22 * u, 7 * u, 3 * u);  // thigh, forward
  fill_cel(cr, cel_from(SUIT, 1.5 * u, 1.4 * u));
  rounded(cr, sx - 8 * u, sy - 24 * u, 13 * u, 25 * u, 5 * u);  // torso
  fill_cel(cr, cel_from(SUIT, 2 * u, 1.4 * u));
  path_polygon(cr, {{sx - 5 * u, sy - 20 * u}, {sx - 18 * u, sy - 12 * u}, {sx - 16 * u, sy - 9 * u},
                    {sx - 3 * u, sy - 15 * u}});  // arm reaching to the controls
  fill_outlined(cr, darken(SUIT, 0.12), 1.4 * u);
  disc(cr, sx - 18 * u, sy - 10.5 * u, 2.4 * u);
  fill_outlined(cr, SKIN, 1.2 * u);
  disc(cr, sx - 2 * u, sy - 32 * u, 8 * u);  // helmet
  fill_cel(cr, cel_from(HELMET, 2 * u, 1.4 * u));
  path_polygon(cr, {{sx - 10 * u, sy - 34 * u}, {sx - 3 * u, sy - 34 * u}, {sx - 3 * u, sy - 28 * u},
                    {sx - 9 * u, sy - 27 * u}});  // visor
  fill_outlined(cr, GLASS, 1.2 * u);
  return s.image();
}

// ---- The catalog of every high-resolution atlas ----

nlohmann::json rect(const Box& b) {
  return {static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y)), static_cast<int>(std::lround(b.w)),
          static_cast<int>(std::lround(b.h))};
}

nlohmann::json catalog(const std::vector<AtlasRecord>& atlases) {
  nlohmann::json out = nlohmann::json::object();
  for (const AtlasRecord& a : atlases) {
    nlohmann::json regions = nlohmann::json::array();
    for (const Box& b : a.regions) regions.push_back(rect(b));
    nlohmann::json components = nlohmann::json::object();
    for (const auto& [name, b] : a.components) components[name] = rect(b);
    out[a.file] = {{"size", {a.width, a.height}}, {"grid", {a.columns, a.rows}}, {"regions", regions},
                   {"components", components}};
  }
  return out;
}

// A part box of `w` x `h` rig units centred in cell (column, row).
Box part_box(int column, int row, double w, double h) {
  return {column * CELL_W + (CELL_W - w * K) / 2, row * CELL_H + (CELL_H - h * K) / 2, w * K, h * K};
}

AtlasRecord parts_atlas(engine::Image& image) {
  Surface s(3 * CELL_W, 2 * CELL_H);
  cairo_t* cr = s.cr();
  // Vevavuv: body 60 x 24, gun box 25 x 21 about its pivot at (13, 18), muzzle at (1, 5).
  const Box v_body = part_box(0, 0, 60, 24), v_gun = part_box(1, 0, 25, 21), v_wheel = part_box(2, 0, 24, 24);
  const Box r_body = part_box(0, 1, 60, 36), r_gun = part_box(1, 1, 29, 23);
  vevavuv_body(cr, v_body);
  gun(cr, v_gun, 13, 18, 1, 5, VEVAVUV);
  wheel(cr, v_wheel);
  roza_body(cr, r_body);
  gun(cr, r_gun, 17, 23, 4, 8, ROZA);
  image = s.image();
  return {"mobile_parts.png", 3 * CELL_W, 2 * CELL_H, 3, 2, {v_body, v_gun, v_wheel, r_body, r_gun, {0, 0, 0, 0}}, {}};
}

// ---- Legacy rider strips: a pilot that sits in front of any hull ----

// The rider's body in a 44 x 28 cell: the hip at (22, 12), legs forward (left), arms on the
// controls; `t` 0..1 through the loop breathes and nudges the hands.
void rider_body(cairo_t* cr, double ox, double t) {
  const double bob = std::sin(t * TAU) * 0.6;
  const double hx = ox + 22, hy = 12 + bob * 0.3;
  rounded(cr, hx - 15, hy - 1, 16, 5, 2.2);  // thigh
  fill_cel(cr, cel_from(SUIT, 1.0, 1.2));
  rounded(cr, hx - 17, hy + 1, 5, 10, 2);  // shin
  fill_cel(cr, cel_from(darken(SUIT, 0.1), 1.0, 1.2));
  rounded(cr, hx - 5, hy - 11 + bob, 10, 13 - bob, 4);  // torso
  fill_cel(cr, cel_from(SUIT, 1.2, 1.2));
  const double reach = std::sin(t * TAU * 2) * 0.8;
  path_polygon(cr, {{hx - 3, hy - 9 + bob}, {hx - 12 + reach, hy - 4}, {hx - 11 + reach, hy - 2}, {hx - 1, hy - 6 + bob}});
  fill_outlined(cr, darken(SUIT, 0.15), 1.0);
  disc(cr, hx - 12 + reach, hy - 3, 1.7);
  fill_outlined(cr, SKIN, 0.9);
}

// The rider's head in a 38 x 24 cell, centred on (25, 12): a white helmet and a blue visor
// looking left, a glint moving over the loop.
void rider_head(cairo_t* cr, double ox, double t) {
  const double cx = ox + 25, cy = 12 + std::sin(t * TAU) * 0.4;
  disc(cr, cx, cy, 7.2);
  fill_cel(cr, cel_from(HELMET, 1.6, 1.3));
  path_polygon(cr, {{cx - 7.5, cy - 2.5}, {cx - 1, cy - 3}, {cx - 1, cy + 2.5}, {cx - 6.5, cy + 3}});
  fill_outlined(cr, GLASS, 1.0);
  set_source(cr, CREAM, 0.9);
  disc(cr, cx - 6 + 4 * t, cy - 1.5, 0.9);
  cairo_fill(cr);
  rounded(cr, cx + 2, cy + 3, 5, 3, 1.2);  // chin strap
  fill_outlined(cr, BRASS, 0.8);
}

engine::Image rider_strip(int cell_w, int cell_h, int cells, int loop, void (*paint)(cairo_t*, double, double)) {
  Surface s(cell_w * cells, cell_h);
  for (int i = 0; i < cells; ++i) paint(s.cr(), cell_w * i, static_cast<double>(i % loop) / loop);
  return s.image();
}

}  // namespace

std::vector<Box> cell_bounds(const engine::Image& image, int columns, int rows) {
  std::vector<Box> out;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const int x0 = column * image.width() / columns, x1 = (column + 1) * image.width() / columns;
      const int y0 = row * image.height() / rows, y1 = (row + 1) * image.height() / rows;
      int left = x1, top = y1, right = x0 - 1, bottom = y0 - 1;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          if (image.alpha(x, y) == 0) continue;
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
      out.push_back(right < left ? Box{0, 0, 0, 0}
                                 : Box{static_cast<double>(left), static_cast<double>(top),
                                       static_cast<double>(right - left + 1), static_cast<double>(bottom - top + 1)});
    }
  }
  return out;
}

void paint_hull(cairo_t* cr, const HullMotion& m) {
  // The rig layouts of the look table: body top and size, gun pivot and box, muzzle, wheels.
  const double body_top = m.roza ? -36 : -31, body_h = m.roza ? 36 : 24;
  const double pivot_x = m.roza ? -19 : -17, pivot_y = m.roza ? -34 : -37;
  const Box gun_box = m.roza ? Box{-17, -23, 29, 23} : Box{-13, -18, 25, 21};
  const double tip_x = m.roza ? -13 : -12, tip_y = m.roza ? -15 : -13;
  const Rgb hull = m.roza ? ROZA : VEVAVUV;
  cairo_push_group(cr);
  cairo_save(cr);
  cairo_translate(cr, m.dx, m.dy);
  cairo_rotate(cr, m.angle);
  cairo_save(cr);
  cairo_scale(cr, 1 / K, 1 / K);
  const Box body{-30 * K, body_top * K, 60 * K, body_h * K};
  m.roza ? roza_body(cr, body) : vevavuv_body(cr, body);
  cairo_restore(cr);
  cairo_translate(cr, pivot_x, pivot_y);
  cairo_rotate(cr, m.barrel);
  cairo_save(cr);
  cairo_scale(cr, 1 / K, 1 / K);
  gun(cr, Box{gun_box.x * K, gun_box.y * K, gun_box.w * K, gun_box.h * K}, -gun_box.x, -gun_box.y,
      -gun_box.x + tip_x, -gun_box.y + tip_y, hull);
  cairo_restore(cr);
  if (m.glow > 0.001) glow(cr, tip_x, tip_y, 4 + 4 * m.glow, m.roza ? hex(0x66cfff) : hex(0xffbd51), 0.9 * m.glow);
  if (m.flash > 0.001) glow(cr, tip_x - 2, tip_y - 1, 9 * m.flash, hex(0xffdb73), m.flash);
  cairo_restore(cr);
  if (!m.roza) {
    for (const double x : {-18.0, 18.0}) {  // the wheels, on the ground in front of the body
      cairo_save(cr);
      cairo_translate(cr, x, -12);
      cairo_rotate(cr, -m.wheel);
      cairo_scale(cr, 1 / K, 1 / K);
      wheel(cr, Box{-12 * K, -12 * K, 24 * K, 24 * K});
      cairo_restore(cr);
    }
  }
  if (m.shade > 0.0) {  // darkens what was drawn, inside its own outline
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    set_source(cr, hex(0x1a1416), m.shade);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, m.alpha);
}

engine::Image random_figure_strip(int scale) {
  constexpr int W = 28, H = 47, FRAMES = 12;
  Surface s(W * FRAMES * scale, H * scale);
  cairo_t* cr = s.cr();
  cairo_scale(cr, scale, scale);
  for (int i = 0; i < FRAMES; ++i) {
    const double t = static_cast<double>(i) / FRAMES;
    const double lift = std::abs(std::sin(t * TAU / 2 * 2)) * 5.0;  // two bounces per loop
    const double cx = W * i + 14, cy = 22 - lift;
    const double squash = lift < 0.8 ? 1.08 : 1.0;
    set_source(cr, INK, 0.25);  // shadow shrinks as the pod rises
    cairo_save(cr);
    cairo_translate(cr, cx, 44);
    cairo_scale(cr, 1.0, 0.3);
    disc(cr, 0, 0, 8 - lift * 0.6);
    cairo_restore(cr);
    cairo_fill(cr);
    glow(cr, cx, cy, 14, POD_GLOW, 0.35 + 0.2 * std::sin(t * TAU));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, squash, 1.0 / squash);
    path_smooth_closed(cr, {{-10, 2}, {-8, -9}, {0, -13}, {8, -9}, {10, 2}, {6, 11}, {-6, 11}});
    fill_cel(cr, cel_from(POD, 2.0, 1.5));
    cairo_restore(cr);
    cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 15);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, "?", &ext);
    const double gx = cx - ext.width / 2 - ext.x_bearing, gy = cy - ext.height / 2 - ext.y_bearing;
    cairo_move_to(cr, gx, gy);
    cairo_text_path(cr, "?");
    set_source(cr, INK);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke_preserve(cr);
    set_source(cr, mix(POD_GLOW, CREAM, 0.5 + 0.5 * std::sin(t * TAU)));
    cairo_fill(cr);
  }
  return s.image();
}

namespace {

bool write_mobile_rig(const Context& context) {
  engine::Image parts;
  const AtlasRecord parts_record = parts_atlas(parts);
  const int pw = 36 * 4, ph = 48 * 4;
  const engine::Image pilot_image = pilot(pw, ph);
  const AtlasRecord pilot_record{"pilot_side.png", pw, ph, 1, 1, {{0, 0, static_cast<double>(pw), static_cast<double>(ph)}}, {}};
  const engine::Image body = rider_strip(44, 28, 11, 11, rider_body);
  const engine::Image head = rider_strip(38, 24, 22, 11, rider_head);
  const engine::Image random = random_figure_strip(1);
  nlohmann::json pivots = nlohmann::json::array();
  for (int i = 0; i < 12; ++i) pivots.push_back({0, -14});
  std::vector<AtlasRecord> records{parts_record, pilot_record};
  const std::vector<Atlas> shells = shell_atlases();
  bool ok = true;
  for (const Atlas& a : shells) {
    records.push_back(a.record);
    ok = ok && write_png(context, "hd/" + a.record.file, a.image);
  }
  ok = ok && write_png(context, "hd/mobile_parts.png", parts) && write_png(context, "hd/pilot_side.png", pilot_image) &&
            context.write_json("hd/atlas_regions.json", catalog(records)) &&
            write_png(context, "quorvelle/vevavuv/RiderBody.png", body) &&
            write_png(context, "quorvelle/vevavuv/RiderHead.png", head) &&
            write_png(context, "quorvelle/random/CharacterSpritesheet.png", random) &&
            context.write_json("quorvelle/random/RiderPivot.json", pivots);
  if (const auto dir = contact_dir()) {
    const engine::Image random4 = random_figure_strip(4);
    ok = ok && contact_sheet({&parts, &pilot_image, &body, &head, &random4}, 1).save_png(*dir + "/mobile_rig.png");
    std::vector<const engine::Image*> atlases;
    for (const Atlas& a : shells) atlases.push_back(&a.image);
    ok = ok && contact_sheet(atlases, 2).save_png(*dir + "/hd_shells.png");
  }
  return ok;
}

}  // namespace

FORGE_FAMILY("mobile_rig", write_mobile_rig);

}  // namespace forge::mobile_rig
