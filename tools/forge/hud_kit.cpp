/*
 * Paints the shared shapes with cairo straight into the caller's context and keeps nothing between
 * calls, so the same arguments give the same drawing. rounded_rect only adds a path, which the
 * plate, the trough and one weather mark then clip to, fill or outline. glyph_sheet makes its own
 * surface and has digit_glyph paint one cell at a time, while weather_icon lays a badge and then
 * one mark on top. Callers should arrive with an empty path, because cairo would paint leftovers
 * along with the new shape. The simpler shapes leave their colour and line width set in the
 * context.
 */
#include "hud_kit.hpp"

#include <cmath>
#include <array>
#include <numbers>

namespace forge::hud {

using draw::Rgb;

// Adds the outline to the current path and paints nothing. The radius is cut to half the shorter
// side, so a 10 x 4 box asked for radius 3 gets 2 and ends in half circles. The new sub-path keeps
// cairo from drawing a line from an earlier point to the first arc.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
  cairo_arc(cr, x + r, y + r, r, PI, 1.5 * PI);
  cairo_close_path(cr);
}

void steel_plate(cairo_t* cr, double x, double y, double w, double h, double radius) {
  cairo_save(cr);
  rounded_rect(cr, x, y, w, h, radius);
  cairo_clip_preserve(cr);
  draw::vertical_gradient(cr, x, y, w, h, {{0.0, STEEL_LIGHT}, {0.45, STEEL_MID}, {1.0, STEEL_DARK}});
  // Brushing: faint horizontal streaks of deterministic lengths.
  for (int row = 0; row < static_cast<int>(h); row += 2) {
    // The hash varies a streak's opacity, and each streak spans the full width. It depends on the
    // row alone, so plates of equal height carry the same brushing and a rebuilt sheet gets the
    // same pixels.
    const double shade = draw::hash01(0x5ee1, row) * 0.10;
    draw::set_source(cr, row % 4 == 0 ? draw::CREAM : draw::INK, shade);
    cairo_rectangle(cr, x, y + row, w, 1);
    cairo_fill(cr);
  }
  // One row down, because the ink outline drawn last covers the top row.
  draw::set_source(cr, draw::CREAM, 0.55);
  cairo_rectangle(cr, x + 1, y + 1, w - 2, 1);
  cairo_fill(cr);
  cairo_restore(cr);
  draw::set_source(cr, draw::INK);
  cairo_set_line_width(cr, 1.0);
  // Drawn after the restore, so the clip does not thin the outline's corners. The half-pixel inset
  // puts the one-pixel line on whole pixels instead of across two.
  rounded_rect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
  cairo_stroke(cr);
  cairo_new_path(cr);
}

void brass_strip(cairo_t* cr, double x, double y, double w, double h) {
  draw::vertical_gradient(cr, x, y, w, h, {{0.0, BRASS_LIGHT}, {0.5, draw::BRASS}, {1.0, BRASS_DARK}});
  draw::set_source(cr, draw::INK, 0.8);
  cairo_rectangle(cr, x, y + h - 1, w, 1);
  cairo_fill(cr);
}

// The lip is the same shape one pixel lower, painted first; the dark body then hides all but its
// bottom edge. The trough therefore reaches one pixel below y + h.
void trough(cairo_t* cr, double x, double y, double w, double h, double radius) {
  draw::set_source(cr, draw::lighten(STEEL_LIGHT, 0.3), 0.9);
  rounded_rect(cr, x, y + 1, w, h, radius);
  cairo_fill(cr);
  draw::set_source(cr, TROUGH);
  rounded_rect(cr, x, y, w, h, radius);
  cairo_fill(cr);
  draw::set_source(cr, draw::hex(0x050b14));
  // The shadow skips the rounded corners: at width 40 and radius 2 it runs 36 px from x + 2.
  cairo_rectangle(cr, x + radius, y, w - 2 * radius, 1);
  cairo_fill(cr);
}

void rivet(cairo_t* cr, double x, double y, double r) {
  draw::set_source(cr, draw::INK);
  cairo_arc(cr, x, y, r + 0.5, 0, 2 * PI);
  cairo_fill(cr);
  draw::set_source(cr, BRASS_LIGHT);
  // Smaller than the ink disc and shifted up and left, so more ink shows at the lower right, like
  // a shadow.
  cairo_arc(cr, x - 0.3, y - 0.3, r * 0.7, 0, 2 * PI);
  cairo_fill(cr);
}

// Size, baseline and gradient all come from the digit 8, not from the text, so every glyph of a
// row matches. Longer text is not shrunk and can run past its cell.
void digit_glyph(cairo_t* cr, std::string_view text, double x, double y, double cell_w, double cell_h,
                 const DigitStyle& style) {
  // cairo needs a terminated string, which a view into a longer one does not give.
  const std::string s(text);
  cairo_save(cr);
  cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  // Fit the digit "8" to the cell's height less the outline.
  const double room_h = cell_h - 2 * style.outline;
  const double room_w = cell_w - 2 * style.outline;
  cairo_set_font_size(cr, 100.0);
  cairo_text_extents_t ref;
  cairo_text_extents(cr, "8", &ref);
  // Measures at size 100 and scales by the tighter fit; the width may overrun its room by 15
  // percent before it limits the size. With room 12 x 16 and an 8 measuring 55 x 75, height gives
  // 0.213 and width 0.251, so the size is about 21.3.
  const double size = 100.0 * std::min(room_h / ref.height, room_w / std::max(ref.width, 1.0) * 1.15);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, s.c_str(), &ext);
  cairo_text_extents_t eight;
  cairo_text_extents(cr, "8", &eight);
  // Centres the text's own ink: 9 px of ink with bearing 1 in a 16 px cell at x 0 gives 2.5,
  // rounded to 3.
  const double px = std::round(x + (cell_w - ext.width) / 2 - ext.x_bearing);
  const double py = std::round(y + (cell_h - eight.height) / 2 - eight.y_bearing);
  cairo_move_to(cr, px, py);
  cairo_text_path(cr, s.c_str());
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  draw::set_source(cr, style.ink);
  // Double width, since the fill painted afterwards covers the inner half of the stroke.
  cairo_set_line_width(cr, style.outline * 2);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, py + eight.y_bearing, 0, py);
  cairo_pattern_add_color_stop_rgb(fill, 0, style.top.r, style.top.g, style.top.b);
  cairo_pattern_add_color_stop_rgb(fill, 1, style.bottom.r, style.bottom.g, style.bottom.b);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  // The context holds its own reference to the pattern; this drops only ours.
  cairo_pattern_destroy(fill);
  cairo_restore(cr);
}

// Takes one byte per cell, so the glyphs must be ASCII, and columns must be above zero.
engine::Image glyph_sheet(std::string_view glyphs, int cell_w, int cell_h, int columns, const DigitStyle& style) {
  const int count = static_cast<int>(glyphs.size());
  // Rounds up: 12 glyphs in 5 columns make 3 rows.
  const int rows = (count + columns - 1) / columns;
  draw::Surface surface(cell_w * std::min(count, columns), cell_h * rows);
  cairo_t* cr = surface.cr();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
  for (int i = 0; i < count; ++i) {
    const double x = (i % columns) * cell_w;
    const double y = (i / columns) * cell_h;
    cairo_save(cr);
    // The clip keeps a wide glyph or its outline out of the neighbouring cells.
    cairo_rectangle(cr, x, y, cell_w, cell_h);
    cairo_clip(cr);
    digit_glyph(cr, glyphs.substr(i, 1), x, y, cell_w, cell_h, style);
    cairo_restore(cr);
  }
  return surface.image();
}

namespace {

void badge(cairo_t* cr, double cx, double cy, double r, Rgb tone) {
  cairo_arc(cr, cx, cy, r, 0, 2 * PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, r * 0.1, cx, cy, r);
  const Rgb light = draw::lighten(tone, 0.35), dark = draw::darken(tone, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  draw::set_source(cr, draw::INK);
  cairo_set_line_width(cr, r * 0.14);
  cairo_stroke(cr);
}

void flame(cairo_t* cr, double cx, double cy, double s) {
  draw::path_smooth_closed(cr, {{cx, cy - 0.8 * s}, {cx + 0.45 * s, cy + 0.1 * s}, {cx + 0.3 * s, cy + 0.6 * s},
                                {cx - 0.3 * s, cy + 0.6 * s}, {cx - 0.45 * s, cy + 0.05 * s}, {cx - 0.1 * s, cy - 0.3 * s}});
  draw::fill_outlined(cr, draw::hex(0xff8a2a), s * 0.1);
  draw::path_smooth_closed(cr, {{cx, cy - 0.2 * s}, {cx + 0.22 * s, cy + 0.3 * s}, {cx, cy + 0.55 * s},
                                {cx - 0.22 * s, cy + 0.3 * s}});
  draw::set_source(cr, draw::hex(0xfff1a0));
  cairo_fill(cr);
}

// Strokes the whole path in ink before the colour, so lines gathered in one path cross without ink
// between them. The ink shows at least 0.8 px on each side: a 1.5 px line gets a 3.1 px ink
// stroke.
void stroke_ink_then(cairo_t* cr, Rgb colour, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  draw::set_source(cr, draw::INK);
  cairo_set_line_width(cr, width + 2 * std::max(0.8, width * 0.35));
  cairo_stroke_preserve(cr);
  draw::set_source(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Centres the mark on its own ink in both directions, unlike digit_glyph, which keeps a common
// baseline.
void glyph_mark(cairo_t* cr, const char* text, double cx, double cy, double s, Rgb colour) {
  cairo_save(cr);
  cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, s * 1.25);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text, &ext);
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, text);
  draw::fill_outlined(cr, colour, s * 0.1);
  cairo_restore(cr);
}

}  // namespace

// The index must not be negative, as it picks from the tone table. From 9 up the mark is the die,
// while the tone wraps round: 12 gives the die on the tone of 2.
void weather_icon(cairo_t* cr, int index, double x, double y, double size) {
  static constexpr std::array<uint32_t, 10> TONES{0xc2452d, 0x6c8c9e, 0x3f6fc9, 0x4f9c8a, 0x6a5aa8,
                                                  0x3c8f4e, 0x6d6d7a, 0x8e3f5f, 0x5aa6c4, 0xb08a2e};
  // The one-pixel margin leaves room for the badge's ring: at size 24 the radius is 11 and the
  // ring reaches 11.77 of the 12 px.
  const double cx = x + size / 2, cy = y + size / 2, r = size / 2 - 1;
  const double s = size * 0.36;
  cairo_save(cr);
  badge(cr, cx, cy, r, draw::hex(TONES[index % 10]));
  switch (index) {
    case 0: flame(cr, cx, cy, s); break;
    case 1:
      for (int i = 0; i < 4; ++i) {
        // Each bar is shorter, lower and a little further right, which makes a leaning funnel; the
        // half widths run s, 0.8 s, 0.6 s and 0.4 s.
        const double w = s * (1.0 - 0.2 * i);
        cairo_move_to(cr, cx - w + i * s * 0.08, cy - 0.6 * s + i * 0.38 * s);
        cairo_line_to(cr, cx + w + i * s * 0.08, cy - 0.6 * s + i * 0.38 * s);
      }
      stroke_ink_then(cr, CREAM, s * 0.18);
      break;
    case 2:
      draw::path_polygon(cr, {{cx + 0.15 * s, cy - 0.85 * s}, {cx - 0.45 * s, cy + 0.1 * s}, {cx - 0.02 * s, cy + 0.1 * s},
                              {cx - 0.2 * s, cy + 0.85 * s}, {cx + 0.45 * s, cy - 0.15 * s}, {cx + 0.02 * s, cy - 0.15 * s}});
      draw::fill_outlined(cr, draw::hex(0xfff08a), s * 0.1);
      break;
    case 3:
      for (int i = 0; i < 3; ++i) {
        const double yy = cy - 0.45 * s + i * 0.45 * s;
        const double len = (i == 1 ? 0.85 : 0.6) * s;
        cairo_move_to(cr, cx - 0.7 * s, yy);
        // The end point works out to cx + len, so the middle line reaches furthest.
        cairo_curve_to(cr, cx, yy - 0.12 * s, cx + len * 0.3, yy, cx + len - 0.7 * s + 0.7 * s, yy - 0.2 * s);
      }
      stroke_ink_then(cr, CREAM, s * 0.16);
      break;
    case 4:
      cairo_rectangle(cr, cx - 0.9 * s, cy - 0.2 * s, 0.55 * s, 0.4 * s);
      cairo_rectangle(cr, cx + 0.35 * s, cy - 0.2 * s, 0.55 * s, 0.4 * s);
      draw::fill_outlined(cr, draw::hex(0x8fd0ff), s * 0.08);
      cairo_arc(cr, cx, cy, 0.32 * s, 0, 2 * PI);
      draw::fill_outlined(cr, draw::hex(0xd8d8e8), s * 0.08);
      cairo_arc(cr, cx, cy + 0.05 * s, 0.12 * s, 0, 2 * PI);
      draw::set_source(cr, draw::hex(0xff5060));
      cairo_fill(cr);
      break;
    case 5:
      draw::path_smooth_closed(cr, {{cx, cy - 0.75 * s}, {cx + 0.6 * s, cy - 0.5 * s}, {cx + 0.5 * s, cy + 0.2 * s},
                                    {cx, cy + 0.8 * s}, {cx - 0.5 * s, cy + 0.2 * s}, {cx - 0.6 * s, cy - 0.5 * s}});
      draw::fill_outlined(cr, draw::hex(0x9ef0a8), s * 0.1);
      break;
    case 6: glyph_mark(cr, "?", cx, cy, s * 1.1, CREAM); break;
    case 7:
      cairo_move_to(cr, cx, cy - 0.7 * s);
      // The shaft stops short of the tip at 0.6 s, so its round end stays hidden under the arrow
      // head.
      cairo_line_to(cr, cx, cy + 0.5 * s);
      cairo_move_to(cr, cx - 0.45 * s, cy + 0.05 * s);
      cairo_line_to(cr, cx, cy + 0.6 * s);
      cairo_line_to(cr, cx + 0.45 * s, cy + 0.05 * s);
      stroke_ink_then(cr, draw::hex(0xffb0c8), s * 0.22);
      break;
    case 8:
      draw::path_polygon(cr, {{cx, cy - 0.8 * s}, {cx + 0.55 * s, cy}, {cx, cy + 0.8 * s}, {cx - 0.55 * s, cy}});
      draw::fill_outlined(cr, draw::hex(0xdff6ff), s * 0.1);
      cairo_move_to(cr, cx - 0.15 * s, cy - 0.35 * s);
      cairo_line_to(cr, cx + 0.2 * s, cy + 0.05 * s);
      // The same tone as this icon's badge, so the line looks cut through the crystal.
      draw::set_source(cr, draw::hex(0x5aa6c4));
      cairo_set_line_width(cr, s * 0.12);
      cairo_stroke(cr);
      break;
    default:
      rounded_rect(cr, cx - 0.6 * s, cy - 0.6 * s, 1.2 * s, 1.2 * s, 0.25 * s);
      draw::fill_outlined(cr, CREAM, s * 0.1);
      for (const auto& [dx, dy] : {std::pair{-0.3, -0.3}, {0.3, 0.3}, {0.0, 0.0}}) {
        cairo_arc(cr, cx + dx * s, cy + dy * s, 0.12 * s, 0, 2 * PI);
        draw::set_source(cr, draw::INK);
        cairo_fill(cr);
      }
      break;
  }
  cairo_restore(cr);
}

}  // namespace forge::hud
