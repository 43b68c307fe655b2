// The battle HUD's sheets: the base sheets and fonts of quorvelle/hud/, the weather icons, and
// the client sheets of kvd/hud/ with their catalog. All are drawn at native screen size for
// nearest scaling, in one style: brushed steel, brass trim, ink outlines, bold outlined digits.
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "hud_catalog.hpp"
#include "hud_kit.hpp"

namespace forge::hud {

namespace {

using draw::Rgb;
// Ends in a slash because write_base_sheets appends the bare file name to it. The weather icons
// are not under it: they are written with their own full path.
constexpr const char* BASE = "quorvelle/hud/";

using Painter = std::function<void(cairo_t*)>;

using draw::paint;

// ---- Bands ----

void header_band(cairo_t* cr, double w, double h) {
  // With h = 40 the plate covers rows 0 to 36 and the brass rows 36 to 39. They share a row, so no
  // gap can open between them.
  steel_plate(cr, 0, 0, w, h - 3, 0);
  brass_strip(cr, 0, h - 4, w, 4);
  // Recesses: the weather strip at the left, the item bar's bed at the right.
  trough(cr, 78, 3, 36, 31);
  trough(cr, 172, 6, 90, 26);
  // This deepest recess ends at y = 35, one row above the brass strip. The rivets at 490 and 746
  // stand just outside its ends, at 498 and 740.
  trough(cr, 498, 1, 242, 34);
  for (double x : {4.0, 60.0, 120.0, 300.0, 490.0, 746.0, 796.0}) rivet(cr, x, 5);
}

// Draws both ActionBar.png and NativeFooter.png, so a change here alters a base sheet and a client
// sheet alike. The coordinates are fixed for 800 x 44; w and h only stretch the plate and the
// brass.
void footer_band(cairo_t* cr, double w, double h) {
  brass_strip(cr, 0, 0, w, 3);
  // Starts at row 2, on the last row of the 3-pixel brass strip, so the two meet without a gap.
  steel_plate(cr, 0, 2, w, h - 2, 0);
  trough(cr, 3, 4, 122, 38);    // shot buttons
  trough(cr, 132, 6, 30, 34);   // angle
  trough(cr, 240, 10, 408, 30); // power and movement
  for (double x : {128.0, 168.0, 656.0, 796.0}) rivet(cr, x, 8);
  // Tick marks of the power scale every 10 %.
  for (int i = 0; i <= 10; ++i) {
    draw::set_source(cr, i % 5 == 0 ? BRASS_LIGHT : STEEL_LIGHT, 0.9);
    // The scale is 400 px wide from x = 244, so a tenth is 40 px: i = 5 lands on 444. The last
    // tick would fall on 644, one past the scale, and is pulled back to 643. Marks at 0, 50 and
    // 100 % are three rows tall and end exactly at the sheet's bottom row; the others are two.
    cairo_rectangle(cr, 244 + 40 * i - (i == 10 ? 1 : 0), 41, 1, i % 5 == 0 ? 3 : 2);
    cairo_fill(cr);
  }
}

void gold_panel(cairo_t* cr, double w, double h) {
  // The plate is cut to a trapezoid by this clip. cairo_clip consumes the path, which is why a
  // similar outline is traced again below for the brass stroke.
  draw::path_polygon(cr, {{0, 0}, {w, 0}, {w - 10, h - 1}, {10, h - 1}});
  cairo_clip(cr);
  // Starting four rows above the sheet pushes the plate's own top edge out of sight, so the panel
  // seems to hang from the band above it.
  steel_plate(cr, 0, -4, w, h + 4, 0);
  // This drops every clip on the context, not just the one set here, so a caller's own clip would
  // be lost too. The edge stroke needs it, or its outer half would be cut away.
  cairo_reset_clip(cr);
  draw::path_polygon(cr, {{0.5, 0}, {w - 0.5, 0}, {w - 10.5, h - 0.5}, {10.5, h - 0.5}});
  draw::set_source(cr, BRASS_DARK);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  trough(cr, 30, 5, 102, 26);
  // A coin at the left.
  cairo_arc(cr, 20, 18, 8, 0, 2 * PI);
  draw::fill_outlined(cr, AMBER, 1.2);
  cairo_arc(cr, 20, 18, 4.5, 0, 2 * PI);
  draw::set_source(cr, BRASS_DARK);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Shows two team discs with a recess beside each. `own` colours the left disc, and the right one
// is derived from it, so the two client panels differ only in this argument.
void jewel_panel(cairo_t* cr, double w, double h, Rgb own) {
  steel_plate(cr, 0, 0, w, h, 6);
  brass_strip(cr, 4, 3, w - 8, 3);
  trough(cr, 22, 14, 44, 30);
  trough(cr, 79, 14, 44, 30);
  for (int t = 0; t < 2; ++t) {
    // The other team is found by comparing channels: when `own` has more blue than red the second
    // disc is TEAM_RED, otherwise TEAM_BLUE. A new team colour has to keep that test meaningful.
    const Rgb team = t == 0 ? own : (own.b > own.r ? TEAM_RED : TEAM_BLUE);
    // The step of 57 equals the distance between the recesses (22 and 79), so each disc, at 13 and
    // 70, sits 9 px left of its recess.
    cairo_arc(cr, 13 + t * 57, 29, 5, 0, 2 * PI);
    draw::fill_outlined(cr, team, 1.2);
  }
}

// ---- Bars and markers ----

void power_fill(cairo_t* cr, double w, double h) {
  // The gradient spans the full width, so a colour belongs to a fixed position on the scale: the
  // orange stop lies at 240 of 400 px.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.85, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 0.6, 1.0, 0.55, 0.15);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.18, 0.12);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // Releases only this function's reference. The context holds its own for as long as the pattern
  // is its source.
  cairo_pattern_destroy(g);
  draw::set_source(cr, draw::hex(0xfff4c8), 0.7);
  // At least one row tall, so the highlight survives on a very low bar; at h = 22 it is 3.96 rows.
  cairo_rectangle(cr, 0, 1, w, std::max(1.0, h * 0.18));
  cairo_fill(cr);
  draw::set_source(cr, draw::INK, 0.35);
  cairo_rectangle(cr, 0, h - 2, w, 2);
  cairo_fill(cr);
  // Divides the bar every 20 px, which is 5 % of a 400 px fill. The loop starts at 20 and stops
  // before w, so neither end gets a line.
  for (double x = 20; x < w; x += 20) {
    draw::set_source(cr, draw::INK, 0.25);
    cairo_rectangle(cr, x, 0, 1, h);
    cairo_fill(cr);
  }
}

// Drawn at 400 x 12, the exact size of the window that move_frame cuts. Changing one size means
// changing the other.
void move_fill(cairo_t* cr, double w, double h) {
  draw::vertical_gradient(cr, 0, 0, w, h, {{0, draw::hex(0xb8f6ff)}, {0.4, TEAL}, {1, draw::hex(0x2b8aa6)}});
  for (double x = 10; x < w; x += 10) {
    draw::set_source(cr, draw::INK, 0.2);
    cairo_rectangle(cr, x, 0, 1, h);
    cairo_fill(cr);
  }
}

void move_frame(cairo_t* cr, double w, double h, bool expanded) {
  // An open frame: the fill shows through at (75, h - 14), 400 x 12.
  const double fy = h - 14;
  steel_plate(cr, 0, 0, w, h, 3);
  draw::set_source(cr, TROUGH);
  // One pixel larger than the window on each side, so a dark rim remains after the hole is cut.
  cairo_rectangle(cr, 74, fy - 1, 402, 14);
  cairo_fill(cr);
  // CLEAR erases to full transparency whatever the source colour. It stays in force until changed,
  // so OVER has to come back before the foot mark, which would otherwise be punched out as well.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, 75, fy, 400, 12);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // A foot mark at the left.
  draw::path_smooth_closed(cr, {{18, fy + 1}, {30, fy + 2}, {33, fy + 10}, {15, fy + 11}});
  draw::fill_outlined(cr, TEAL, 1.0);
  // Only the tall frame has room for this strip. At h = 16 the window starts at row 2, and the
  // brass would lie across it.
  if (expanded) brass_strip(cr, 74, 2, 402, 3);
}

void pointer_down(cairo_t* cr, double w, double h, Rgb tone) {
  // A flat head that narrows to a stem 2 px wide from row 9 down. The half-pixel insets put the
  // outer edges on pixel centres and keep the outline inside the sheet.
  draw::path_polygon(cr, {{0.5, 0.5}, {w - 0.5, 0.5}, {w - 0.5, 5}, {w / 2 + 1, 9}, {w / 2 + 1, h - 0.5},
                          {w / 2 - 1, h - 0.5}, {w / 2 - 1, 9}, {0.5, 5}});
  draw::fill_outlined(cr, tone, 1.0);
}

void selector(cairo_t* cr, double w, double h) {
  // The sides run straight to h - 6 and then close to a point at the middle of the bottom edge; on
  // the 11 x 20 sheet the tip is at (5.5, 19.5).
  draw::path_polygon(cr, {{0.5, 0.5}, {w - 0.5, 0.5}, {w - 0.5, h - 6}, {w / 2, h - 0.5}, {0.5, h - 6}});
  draw::fill_outlined(cr, CREAM, 1.0);
  draw::set_source(cr, AMBER);
  cairo_rectangle(cr, 3, 3, w - 6, 3);
  cairo_fill(cr);
}

// ---- Buttons ----

// Face `state`: 0 normal, 1 hover (teal rim), 2 pressed (sunk), 3 disabled (drained),
// 4 selected (amber lit).
void button_face(cairo_t* cr, double x, double y, double w, double h, int state,
                 const std::function<void(cairo_t*, double, double, Rgb)>& mark) {
  // `state` indexes these five-entry tables directly, so it must be 0 to 4, and every table needs
  // its entries in the same order.
  const std::array<Rgb, 5> rims{STEEL_LIGHT, TEAL, STEEL_DARK, draw::hex(0x6b737c), AMBER};
  const std::array<Rgb, 5> tops{draw::hex(0x3b6790), draw::hex(0x3f79a6), draw::hex(0x15304d),
                                draw::hex(0x30363d), draw::hex(0x8a5a1c)};
  const std::array<Rgb, 5> bottoms{draw::hex(0x17324f), draw::hex(0x1b3e5e), draw::hex(0x22466b),
                                   draw::hex(0x202429), draw::hex(0x4a2a0c)};
  const std::array<Rgb, 5> inks{CREAM, draw::hex(0xffffff), AMBER, draw::hex(0x7b838b), draw::hex(0xfff0c0)};
  // The face is built from nested layers, each leaving an edge of the one beneath: ink half a
  // pixel in, the rim one pixel in, and the gradient two pixels in.
  rounded_rect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 3);
  draw::set_source(cr, draw::INK);
  cairo_fill(cr);
  rounded_rect(cr, x + 1, y + 1, w - 2, h - 2, 2.5);
  draw::set_source(cr, rims[state]);
  cairo_fill(cr);
  const double inset = 2.0;
  // In the pressed state the gradient runs from dark to light, the reverse of the other states.
  // Together with the missing top highlight this makes the face look sunk.
  draw::vertical_gradient(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset,
                          {{0, tops[state]}, {1, bottoms[state]}});
  if (state != 2) {
    draw::set_source(cr, draw::CREAM, state == 3 ? 0.1 : 0.25);
    cairo_rectangle(cr, x + inset, y + inset, w - 2 * inset, 1);
    cairo_fill(cr);
  }
  // A pressed mark moves one pixel right and down, as if it went in with the face.
  const double shift = state == 2 ? 1.0 : 0.0;
  mark(cr, x + w / 2 + shift, y + h / 2 + shift, inks[state]);
}

void label(cairo_t* cr, const char* text, double cx, double cy, double height, Rgb colour) {
  // Font, line width and join set below would otherwise carry over to whatever the caller draws
  // next.
  cairo_save(cr);
  cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  // Glyphs fill only part of the font's em square, so the size is scaled up to make the digits
  // about `height` tall: 13 asks for size 17.94.
  cairo_set_font_size(cr, height * 1.38);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text, &ext);
  // Text is placed by its origin, not by its ink box. Subtracting the bearings centres the visible
  // ink on (cx, cy), and rounding keeps each label on whole pixels.
  cairo_move_to(cr, std::round(cx - ext.width / 2 - ext.x_bearing), std::round(cy - ext.height / 2 - ext.y_bearing));
  cairo_text_path(cr, text);
  draw::set_source(cr, draw::INK);
  cairo_set_line_width(cr, 2.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The stroke comes first and keeps the path. The fill then covers the inner half of the 2 px
  // line, leaving one pixel of ink around the letters.
  cairo_stroke_preserve(cr);
  draw::set_source(cr, colour);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Builds the teeth and the disc as one path and fills them together, so they share a single
// outline call. The centre hole is painted in ink rather than cut out.
void gear(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
  for (int i = 0; i < 8; ++i) {
    const double a = i * PI / 4;
    // Save and restore undo the translation and rotation but not the path, which is no part of
    // cairo's saved state. The eight teeth therefore gather in one path.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    cairo_rectangle(cr, -r * 0.22, -r, r * 0.44, r * 0.5);
    cairo_restore(cr);
  }
  // Without this, cairo_arc would first draw a line from the last tooth to the start of the
  // circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * PI);
  draw::fill_outlined(cr, colour, 1.0);
  cairo_arc(cr, cx, cy, r * 0.28, 0, 2 * PI);
  draw::set_source(cr, draw::INK);
  cairo_fill(cr);
}

void chevrons(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
  // The offsets differ by 0.9 r, exactly the width of one triangle, so the second begins where the
  // first one's tip ends, at cx - 0.05 r.
  for (const double dx : {-r * 0.55, r * 0.35}) {
    draw::path_polygon(cr, {{cx + dx - r * 0.4, cy - r}, {cx + dx + r * 0.5, cy}, {cx + dx - r * 0.4, cy + r}});
    draw::fill_outlined(cr, colour, 1.0);
  }
}

using Mark = std::function<void(cairo_t*, double, double, Rgb)>;

// `shot` must be 0 to 2, the range of NAMES. Both arguments are captured by value because the
// returned mark is called after this function has ended.
Mark shot_mark(int shot, double height) {
  static constexpr std::array<const char*, 3> NAMES{"1", "2", "SS"};
  return [shot, height](cairo_t* cr, double cx, double cy, Rgb colour) {
    label(cr, NAMES[shot], cx, cy, height, colour);
  };
}

Mark options_mark(double r) { return [r](cairo_t* cr, double cx, double cy, Rgb c) { gear(cr, cx, cy, r, c); }; }
Mark skip_mark(double r) { return [r](cairo_t* cr, double cx, double cy, Rgb c) { chevrons(cr, cx, cy, r, c); }; }

// The cell number is also the button state, so `faces` may be at most 5. A strip of 4 simply stops
// before the selected face, as the options and skip buttons do. `mark_of_cell` is asked for a mark
// once per cell.
engine::Image face_strip(int cell_w, int cell_h, int faces, const std::function<Mark(int)>& mark_of_cell) {
  return paint(cell_w * faces, cell_h, [&](cairo_t* cr) {
    for (int i = 0; i < faces; ++i) button_face(cr, i * cell_w, 0, cell_w, cell_h, i, mark_of_cell(i));
  });
}

// The base shot selector: shot s in cells 5 s .. 5 s + 4.
engine::Image shot_selector() {
  return paint(37 * 15, 37, [](cairo_t* cr) {
    // The quotient picks the shot and the remainder the state: cell 7 starts at x = 259 and shows
    // shot \"2\" pressed.
    for (int cell = 0; cell < 15; ++cell) button_face(cr, cell * 37, 0, 37, 37, cell % 5, shot_mark(cell / 5, 13));
  });
}

// ---- Compass ----

void compass_dial(cairo_t* cr, double size) {
  const double c = size / 2, r = size / 2 - 1;
  cairo_arc(cr, c, c, r, 0, 2 * PI);
  draw::fill_outlined(cr, STEEL_DARK, 1.5);
  cairo_arc(cr, c, c, r - 4, 0, 2 * PI);
  draw::set_source(cr, TROUGH);
  cairo_fill(cr);
  // Sixteen ticks, 22.5 degrees apart. On the 64 px dial r is 31: every fourth tick runs from
  // radius 22 to 27, the others from 24.5, and all end on the rim of the dark disc.
  for (int i = 0; i < 16; ++i) {
    const double a = i * PI / 8;
    const double inner = i % 4 == 0 ? r - 9 : r - 6.5;
    cairo_move_to(cr, c + std::cos(a) * inner, c + std::sin(a) * inner);
    cairo_line_to(cr, c + std::cos(a) * (r - 4), c + std::sin(a) * (r - 4));
    draw::set_source(cr, i % 4 == 0 ? BRASS_LIGHT : STEEL_LIGHT);
    cairo_set_line_width(cr, i % 4 == 0 ? 1.6 : 1.0);
    cairo_stroke(cr);
  }
}

// The layer above the dial and arrows. It paints only the rim, the hub and a faint glint, and
// leaves the rest transparent so that they stay visible.
void compass_glass(cairo_t* cr, double size) {
  const double c = size / 2, r = size / 2 - 1;
  cairo_set_line_width(cr, 3);
  cairo_arc(cr, c, c, r - 1.5, 0, 2 * PI);
  draw::set_source(cr, draw::BRASS);
  cairo_stroke(cr);
  // Cairo angles grow clockwise on screen, so 189 to 261 degrees is the upper left, where the
  // light catches the rim. The 3 px line width set above still applies.
  cairo_arc(cr, c, c, r - 1.5, PI * 1.05, PI * 1.45);
  draw::set_source(cr, BRASS_LIGHT);
  cairo_stroke(cr);
  cairo_arc(cr, c, c, 4, 0, 2 * PI);
  draw::fill_outlined(cr, draw::BRASS, 1.0);
  cairo_arc(cr, c - 8, c - 10, 6, 0, 2 * PI);
  draw::set_source(cr, draw::CREAM, 0.18);
  cairo_fill(cr);
}

// An arrow along +x through the sheet's centre.
void compass_arrow(cairo_t* cr, double w, double h, Rgb tone) {
  const double m = h / 2;
  // The outline is symmetric about the middle row, so the arrow stays balanced when turned about
  // the sheet's centre.
  draw::path_polygon(cr, {{2, m - 1.5}, {w - 14, m - 1.5}, {w - 14, 1}, {w - 1, m}, {w - 14, h - 1},
                          {w - 14, m + 1.5}, {2, m + 1.5}});
  draw::fill_outlined(cr, tone, 1.0);
}

// ---- Crosshair frame, pointer, health frame, balloon ----

void crosshair_frame(cairo_t* cr, double size) {
  const double c = size / 2;
  // Two rings, at radius 53 and 42 on the 112 px sheet. Each path is stroked twice, wide in ink
  // and then thin in cream, which leaves a dark edge on both sides.
  for (const double r : {c - 3.0, c - 14.0}) {
    cairo_arc(cr, c, c, r, 0, 2 * PI);
    draw::set_source(cr, draw::INK, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    draw::set_source(cr, CREAM);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 24; ++i) {
    const double a = i * PI / 12;
    // Ticks stand 15 degrees apart. Every sixth, one per quarter turn, reaches c - 1 and crosses
    // the outer ring; the rest stop at c - 6, just inside it.
    const double r0 = c - 14, r1 = i % 6 == 0 ? c - 1 : c - 6;
    cairo_move_to(cr, c + std::cos(a) * r0, c + std::sin(a) * r0);
    cairo_line_to(cr, c + std::cos(a) * r1, c + std::sin(a) * r1);
    draw::set_source(cr, CREAM);
    cairo_set_line_width(cr, i % 6 == 0 ? 1.6 : 1.0);
    cairo_stroke(cr);
  }
}

void crosshair_pointer(cairo_t* cr, double w, double h) {
  draw::path_polygon(cr, {{w / 2, 0.5}, {w - 0.5, h * 0.55}, {w / 2 + 1.5, h * 0.55}, {w / 2 + 1.5, h - 0.5},
                          {w / 2 - 1.5, h - 0.5}, {w / 2 - 1.5, h * 0.55}, {0.5, h * 0.55}});
  draw::fill_outlined(cr, CREAM, 1.0);
}

void health_frame(cairo_t* cr, double w, double h) {
  // Stroked, not filled, so the middle stays transparent for the bar that belongs inside.
  rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, 2);
  draw::set_source(cr, draw::INK);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_rectangle(cr, 1, 1, w - 2, 1);
  draw::set_source(cr, STEEL_LIGHT, 0.8);
  cairo_fill(cr);
}

// `frame` counts up from 0 to 20 while the number shown counts down from 20 to 0: frame 8 shows
// 12.
void balloon(cairo_t* cr, double x, double y, int frame) {
  const int second = 20 - frame;
  // The divisor must be a double. Integer division would keep the tone pale until the very last
  // frame; this way frame 10 is an even mix.
  const Rgb tone = draw::mix(draw::hex(0xf4f8ff), draw::hex(0xff6a4a), frame / 20.0);
  rounded_rect(cr, x + 2, y + 1, 30, 22, 7);
  draw::path_polygon(cr, {{x + 13, y + 22}, {x + 17, y + 29}, {x + 21, y + 22}});
  draw::fill_outlined(cr, tone, 1.2);
  // The tail's top edge at y + 22 lies inside the body, which reaches y + 23. Drawing the body
  // again covers that edge.
  rounded_rect(cr, x + 2, y + 1, 30, 22, 7);
  draw::fill_outlined(cr, tone, 1.2);
  DigitStyle style{draw::INK, draw::INK, 0.0, draw::INK};
  style.top = draw::hex(0x17324f);
  style.bottom = draw::hex(0x0b1b2e);
  digit_glyph(cr, std::to_string(second), x + 4, y + 4, 26, 16, style);
}

// ---- Font sheets ----

struct FontSheet {
  const char* file;
  // A glyph's place in this string decides its cell, so the order is part of the sheet's format.
  // FontDamage.png starts with the minus; the other sheets end with it.
  const char* glyphs;
  int w, h, columns;
  DigitStyle style;
};

// The turn timer is the only sheet here with 5 columns, so its 11 glyphs need three rows; the
// others fit in one.
std::vector<FontSheet> font_sheets() {
  const auto style = [](Rgb top, Rgb bottom, double outline) { return DigitStyle{top, bottom, outline, draw::INK}; };
  const Rgb muted = draw::hex(0xafc8df);
  return {
      {"FontCurrentAngle.png", "0123456789-", 15, 15, 11, style(CREAM, muted, 2)},
      {"FontPreviousAngle.png", "0123456789-", 10, 8, 11, style(muted, STEEL_LIGHT, 1)},
      {"FontGold.png", "0123456789-", 15, 15, 11, style(draw::hex(0xfff0b0), AMBER, 2)},
      {"FontDelay.png", "0123456789-", 8, 9, 11, style(CREAM, muted, 1)},
      {"FontDamage.png", "-0123456789", 14, 19, 11, style(draw::hex(0xffe08a), draw::hex(0xff5a3a), 2)},
      {"FontCrosshairAngle.png", "0123456789-", 10, 12, 11, style(CREAM, muted, 1.5)},
      {"FontWindCompass.png", "0123456789-", 13, 19, 11, style(CREAM, TEAL, 2)},
      {"FontTurnTimer.png", "0123456789-", 66, 82, 5, style(CREAM, draw::hex(0x91b4d8), 5)},
      {"FontBlueTurnCounter.png", "0123456789-", 13, 17, 11, style(draw::lighten(TEAM_BLUE, 0.4), TEAM_BLUE, 2)},
      {"FontRedTurnCounter.png", "0123456789-", 13, 17, 11, style(draw::lighten(TEAM_RED, 0.4), TEAM_RED, 2)},
  };
}

struct Named {
  std::string file;
  engine::Image image;
};

std::vector<Named> base_sheets() {
  std::vector<Named> out;
  // The painter runs at once, inside paint, and only the finished image is kept, so the temporary
  // lambdas below need not live longer than the call.
  const auto add = [&](const char* file, int w, int h, const Painter& p) { out.push_back({file, paint(w, h, p)}); };
  add("ActionBar.png", 800, 44, [](cairo_t* cr) { footer_band(cr, 800, 44); });
  add("StrenghtMetter.png", 400, 22, [](cairo_t* cr) { power_fill(cr, 400, 22); });
  add("MovementMetter.png", 400, 12, [](cairo_t* cr) { move_fill(cr, 400, 12); });
  add("PreviousShootingStrenghtPointer.png", 10, 31, [](cairo_t* cr) { pointer_down(cr, 10, 31, AMBER); });
  add("ShotStrenghtSelector.png", 11, 20, [](cairo_t* cr) { selector(cr, 11, 20); });
  add("SelectedPlayerTurnBG.png", 6, 17, [](cairo_t* cr) {
    draw::vertical_gradient(cr, 0, 0, 3, 17, {{0, draw::hex(0x5f8fd8)}, {1, draw::hex(0x24497e)}});
    draw::vertical_gradient(cr, 3, 0, 3, 17, {{0, draw::hex(0x37557d)}, {1, draw::hex(0x1a2f4c)}});
  });
  add("TurnCounterBalloon.png", 34 * 7, 31 * 3, [](cairo_t* cr) {
    // Seven balloons per row in cells of 34 x 31: frame 8 lands at (34, 31).
    for (int f = 0; f < 21; ++f) balloon(cr, (f % 7) * 34, (f / 7) * 31, f);
  });
  add("WeatherFrame.png", 190, 34, [](cairo_t* cr) {
    steel_plate(cr, 0, 0, 190, 34, 4);
    trough(cr, 4, 3, 30, 28);
    trough(cr, 40, 6, 146, 24);
  });
  add("CompassBackground.png", 64, 64, [](cairo_t* cr) { compass_dial(cr, 64); });
  add("CompassForeground.png", 64, 64, [](cairo_t* cr) { compass_glass(cr, 64); });
  add("CompassWhiteArrow.png", 56, 12, [](cairo_t* cr) { compass_arrow(cr, 56, 12, CREAM); });
  add("CompassYellowArrow.png", 56, 12, [](cairo_t* cr) { compass_arrow(cr, 56, 12, AMBER); });
  add("CompassRedArrow.png", 56, 12, [](cairo_t* cr) { compass_arrow(cr, 56, 12, draw::hex(0xff5a4a)); });
  add("HealthBarFrame.png", 80, 7, [](cairo_t* cr) { health_frame(cr, 80, 7); });
  add("CrosshairFrame.png", 112, 112, [](cairo_t* cr) { crosshair_frame(cr, 112); });
  add("CrosshairPointer.png", 9, 13, [](cairo_t* cr) { crosshair_pointer(cr, 9, 13); });
  out.push_back({"ShotSelector.png", shot_selector()});
  out.push_back({"Options.png", face_strip(60, 23, 4, [](int) { return options_mark(8); })});
  out.push_back({"SkipTurn.png", face_strip(60, 23, 4, [](int) { return skip_mark(7); })});
  // Font files join the same list as the painted sheets, so write_base_sheets needs no separate
  // path for them.
  for (const FontSheet& f : font_sheets()) out.push_back({f.file, glyph_sheet(f.glyphs, f.w, f.h, f.columns, f.style)});
  return out;
}

// The cell index is also the icon index, so strips of different lengths agree on the icons they
// share.
engine::Image weather_icons(int cell_w, int cell_h, int count) {
  return paint(cell_w * count, cell_h, [&](cairo_t* cr) {
    // Icons are square and centred in the cell: 31 x 27 gives size 27 with 2 px free at each side.
    // Being a double, `size` also keeps the halving below from rounding.
    const double size = std::min(cell_w, cell_h);
    for (int i = 0; i < count; ++i) weather_icon(cr, i, i * cell_w + (cell_w - size) / 2, (cell_h - size) / 2, size);
  });
}

// ---- Client sheets ----

engine::Image wind_texture() {
  return paint(256, 256, [](cairo_t* cr) {
    // The compass reads the region at (193.28, 1.28) of 61.44 px: a disc of wind streaks
    // flowing along +x. The rest of the sheet repeats the pattern larger.
    const auto streaks = [&](double x, double y, double s) {
      const double c = s / 2;
      cairo_save(cr);
      // The clip confines the backing and the streaks to the disc. It has to be undone for each
      // disc, since clips only ever shrink and the next disc lies wholly outside this one.
      cairo_arc(cr, x + c, y + c, c - 1, 0, 2 * PI);
      cairo_clip(cr);
      draw::set_source(cr, draw::hex(0x0f2a44), 0.85);
      cairo_paint(cr);
      for (int i = 0; i < 9; ++i) {
        const double yy = y + s * (0.12 + 0.095 * i);
        // The start is varied by a hash of the streak number, not by a random source, so each run
        // gives the same picture and each disc the same pattern at its own scale.
        const double x0 = x + s * (0.05 + 0.3 * draw::hash01(77, i));
        cairo_move_to(cr, x0, yy);
        cairo_curve_to(cr, x0 + s * 0.2, yy - s * 0.04, x0 + s * 0.4, yy + s * 0.04, x0 + s * 0.62, yy);
        draw::set_source(cr, i % 3 == 1 ? TEAL : draw::hex(0x9fc6e6), 0.85);
        cairo_set_line_width(cr, s * 0.035);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
      }
      // An arrowhead along +x.
      draw::path_polygon(cr, {{x + s * 0.7, y + c - s * 0.14}, {x + s * 0.92, y + c}, {x + s * 0.7, y + c + s * 0.14}});
      draw::fill_outlined(cr, CREAM, s * 0.025);
      cairo_restore(cr);
      // The rim is drawn after the restore, because the clip would cut off the outer half of its
      // line.
      cairo_arc(cr, x + c, y + c, c - 1, 0, 2 * PI);
      draw::set_source(cr, BRASS_LIGHT);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    };
    streaks(0, 0, 192);
    // The position and size are fractions of the 256 px sheet: 0.755, 0.005 and 0.24. The disc
    // ends at x = 254.72, still inside the sheet, and the ones below start at 64 and 128, clear of
    // each other.
    streaks(193.28, 1.28, 61.44);
    streaks(193.28, 64, 61.44);
    streaks(193.28, 128, 61.44);
  });
}

// Hands its sheets to the catalog writer instead of writing files itself. Several use the same
// painters and sizes as base sheets, so those pairs stay alike.
void add_client_sheets(hud_catalog::CatalogWriter& w) {
  const auto add = [&](const char* name, int width, int height, const Painter& p) { w.add(name, paint(width, height, p)); };
  add("NativeHeader.png", 800, 40, [](cairo_t* cr) { header_band(cr, 800, 40); });
  add("NativeFooter.png", 800, 44, [](cairo_t* cr) { footer_band(cr, 800, 44); });
  add("NativeGoldPanel.png", 156, 37, [](cairo_t* cr) { gold_panel(cr, 156, 37); });
  add("NativeJewelPanel.png", 135, 49, [](cairo_t* cr) { jewel_panel(cr, 135, 49, TEAM_BLUE); });
  add("NativeJewelPanelB.png", 135, 49, [](cairo_t* cr) { jewel_panel(cr, 135, 49, TEAM_RED); });
  add("NativeStrength.png", 400, 22, [](cairo_t* cr) { power_fill(cr, 400, 22); });
  add("NativePreviousPower.png", 10, 31, [](cairo_t* cr) { pointer_down(cr, 10, 31, AMBER); });
  add("NativeSelector.png", 11, 20, [](cairo_t* cr) { selector(cr, 11, 20); });
  const auto aim_icon = [](bool drag) {
    // `drag` is captured by value because the painter is used after aim_icon has returned.
    return [drag](cairo_t* cr) {
      steel_plate(cr, 0, 0, 67, 39, 4);
      trough(cr, 4, 4, 59, 31, 3);
      if (drag) {  // a hand dragging along a dotted arc
        for (int i = 0; i < 6; ++i) {
          cairo_arc(cr, 12 + i * 8, 28 - std::sin(i * 0.6) * 14, 1.6, 0, 2 * PI);
          draw::set_source(cr, TEAL);
          cairo_fill(cr);
        }
        cairo_arc(cr, 52, 12, 5, 0, 2 * PI);
        draw::fill_outlined(cr, CREAM, 1.2);
      } else {  // a slice: a swept blade
        cairo_move_to(cr, 10, 30);
        cairo_curve_to(cr, 25, 26, 42, 16, 57, 8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        draw::set_source(cr, draw::INK);
        cairo_set_line_width(cr, 6);
        // The same curve is stroked 6 px wide in ink and then 3 px wide in amber, leaving 1.5 px
        // of ink along each side.
        cairo_stroke_preserve(cr);
        draw::set_source(cr, AMBER);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      }
    };
  };
  add("NativeDrag.png", 67, 39, aim_icon(true));
  add("NativeSlice.png", 67, 39, aim_icon(false));
  const Rgb muted = draw::hex(0xafc8df);
  w.add("NativeGoldDigits.png", glyph_sheet("0123456789", 19, 24, 10, {draw::hex(0xfff0b0), AMBER, 2, draw::INK}));
  w.add("NativeAngleDigits.png", glyph_sheet("0123456789", 8, 10, 10, {CREAM, muted, 1, draw::INK}));
  // The client digit sheets hold only 0 to 9, so the minus sign of an angle is a small sheet of
  // its own.
  add("NativeAngleMinus.png", 5, 2, [](cairo_t* cr) {
    draw::set_source(cr, CREAM);
    cairo_paint(cr);
  });
  add("NativeMoveExpanded.png", 485, 26, [](cairo_t* cr) { move_frame(cr, 485, 26, true); });
  add("NativeMoveFrame.png", 485, 16, [](cairo_t* cr) { move_frame(cr, 485, 16, false); });
  add("NativeMoveFill.png", 400, 12, [](cairo_t* cr) { move_fill(cr, 400, 12); });
  w.add("NativeWeather.png", weather_icons(31, 27, 7));
  w.add("NativeTimerDigits.png", glyph_sheet("0123456789", 28, 45, 10, {CREAM, draw::hex(0x91b4d8), 3, draw::INK}));
  w.add("NativeTimerFraction.png", glyph_sheet("0123456789", 17, 28, 10, {AMBER, draw::hex(0xd08a2a), 2, draw::INK}));
  add("NativeTimerDot.png", 6, 6, [](cairo_t* cr) {
    cairo_arc(cr, 3, 3, 2.2, 0, 2 * PI);
    draw::fill_outlined(cr, CREAM, 1.0);
  });
  w.add("NativeWindTexture.png", wind_texture());
  w.add("NativeWindDigits.png", glyph_sheet("0123456789", 10, 17, 10, {CREAM, TEAL, 1.5, draw::INK}));
  add("NativeWindLabel.png", 19, 5, [](cairo_t* cr) {
    // Four blocks, 4 px wide with 1 px between them; the last ends exactly at the sheet's width of
    // 19.
    for (int i = 0; i < 4; ++i) {
      draw::set_source(cr, i % 2 ? TEAL : CREAM);
      cairo_rectangle(cr, i * 5, 1, 4, 3);
      cairo_fill(cr);
    }
  });
  for (int shot = 0; shot < 3; ++shot) {
    // File numbers start at 1 while shots start at 0, so the \"SS\" strip is NativeShot3.png.
    w.add("NativeShot" + std::to_string(shot + 1) + ".png",
          face_strip(35, 34, 5, [shot](int) { return shot_mark(shot, 12); }));
  }
  w.add("NativeOptions.png", face_strip(40, 30, 4, [](int) { return options_mark(10); }));
  w.add("NativeSkip.png", face_strip(40, 30, 4, [](int) { return skip_mark(8); }));
}

// add_client_sheets is not called by name here; this line hands it over under the part name
// \"hud\".
HUD_CATALOG_PART("hud", add_client_sheets);

}  // namespace

// Draws every base sheet before writing the first one. A failed write ends the function at once
// and leaves the files already written in place.
bool write_base_sheets(const Context& context) {
  std::vector<Named> sheets = base_sheets();
  for (const Named& s : sheets) {
    if (!draw::write_png(context, std::string(BASE) + s.file, s.image)) return false;
  }
  const engine::Image icons = weather_icons(22, 22, 10);
  if (!draw::write_png(context, "quorvelle/weather/WeatherIcons.png", icons)) return false;
  // Preview only: it is made when a contact directory is set, and its outcome does not affect the
  // result. The pointers stay valid because `sheets` no longer changes.
  if (const auto dir = draw::contact_dir()) {
    std::vector<const engine::Image*> all;
    for (const Named& s : sheets) all.push_back(&s.image);
    all.push_back(&icons);
    draw::contact_sheet(all, 4).save_png(*dir + "/hud_base.png");
  }
  return true;
}

}  // namespace forge::hud
