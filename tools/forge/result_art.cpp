/*
 * Paints the parts of a result window with Cairo: the panel, the player rows, digits, suffixes,
 * the OK button and a small bitmap font. Each public function opens its own surface at the size
 * the header fixes, paints from back to front and returns the image, so calls share nothing but
 * the constant colours and may come in any order. Inside a call the Cairo context is the shared
 * state: one helper lays a path, the next fills or strokes whatever path is current, and clips,
 * fonts and line joins stay set until changed or restored.
 */
#include "result_art.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "draw.hpp"

namespace forge::result_art {
namespace {

using draw::hex;
using draw::Rgb;
using Stops = std::vector<std::pair<double, Rgb>>;

constexpr Rgb NAVY_TOP = hex(0x183450);
constexpr Rgb NAVY_BOTTOM = hex(0x0b1a2b);
constexpr Rgb STEEL_LIGHT = hex(0xb9cbdb);
constexpr Rgb STEEL_DARK = hex(0x3d566f);
constexpr Rgb GOLD_LIGHT = hex(0xffe69a);
constexpr Rgb GOLD = hex(0xf0b43c);
constexpr Rgb GOLD_DARK = hex(0x9a5f12);
constexpr Rgb TEAM_A = hex(0x2f7fd8);
constexpr Rgb TEAM_B = hex(0xd8432f);
constexpr Rgb PLATE_TOP = hex(0xf3f6f4);
constexpr Rgb PLATE_BOTTOM = hex(0xc9d5dc);
constexpr const char* DIGIT_FACE = "DejaVu Sans";
constexpr const char* FONT_FACE = "DejaVu Sans Mono";

// Only lays the path; nothing shows until a fill, stroke or clip follows.
void rounded(cairo_t* cr, double x, double y, double w, double h, double r) { draw::path_rounded(cr, x, y, w, h, r); }

// The stops are fractions of the span from y to y + h, which is given apart from the path, so a
// gradient can run past the shape or cover just part of it.
void fill_vertical(cairo_t* cr, double y, double h, const Stops& stops) { draw::fill_path_vertical(cr, y, h, stops); }

// cairo_stroke uses up the current path, so a caller that wants to fill the same shape afterwards
// must copy the path first or lay it again. The line is centred on the path, with half its width
// on either side.
void stroke(cairo_t* cr, Rgb colour, double width, double alpha = 1.0) {
  draw::set_source(cr, colour, alpha);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// The gradient spans exactly the circle's height, from y - 2.6 to y + 2.6. The circle is laid a
// second time so the outline doesn't depend on what the fill leaves of the path.
void rivet(cairo_t* cr, double x, double y) {
  cairo_arc(cr, x, y, 2.6, 0, 2 * std::numbers::pi);
  fill_vertical(cr, y - 2.6, 5.2, {{0.0, STEEL_LIGHT}, {1.0, STEEL_DARK}});
  cairo_arc(cr, x, y, 2.6, 0, 2 * std::numbers::pi);
  stroke(cr, draw::INK, 1.0);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner) {
  for (int i = 0; i < 10; ++i) {
    // Ten corners, 36 degrees apart, alternate between the two radii. Cairo's y axis points down,
    // so starting at -90 degrees puts the first tip straight up, at (cx, cy - outer); corner 1
    // then lies at -54 degrees on the inner radius.
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double r = i % 2 == 0 ? outer : inner;
    const double x = cx + r * std::cos(a);
    const double y = cy + r * std::sin(a);
    if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// The winner's emblem: rays, a gold star and two laurel branches.
void winner_emblem(cairo_t* cr, double cx, double cy) {
  draw::glow(cr, cx, cy, 70, GOLD_LIGHT, 0.55);
  for (int i = 0; i < 16; ++i) {
    // Sixteen thin wedges, 22.5 degrees apart and about 8 degrees wide. They reach 90 px, farther
    // than the header band is high, so they count on the clip that panel sets to cut them at its
    // edges.
    const double a = i * std::numbers::pi / 8;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 90 * std::cos(a - 0.07), cy + 90 * std::sin(a - 0.07));
    cairo_line_to(cr, cx + 90 * std::cos(a + 0.07), cy + 90 * std::sin(a + 0.07));
    cairo_close_path(cr);
    draw::set_source(cr, GOLD_LIGHT, 0.18);
    cairo_fill(cr);
  }
  for (int side : {-1, 1}) {
    for (int leaf = 0; leaf < 6; ++leaf) {
      // Angle pi/2 points straight down. Each branch starts 0.5 rad to its side of that and climbs
      // in steps of 0.32, so the last leaf sits at 0.5 + 5 * 0.32 = 2.1 rad, well above the
      // middle. Side -1 gives the right-hand branch, side 1 the left-hand one.
      const double a = std::numbers::pi / 2 + side * (0.5 + leaf * 0.32);
      const double x = cx + 40 * std::cos(a);
      const double y = cy + 30 * std::sin(a) - 2;
      // The unit circle becomes a turned 7 by 3.2 ellipse because its points pass through the
      // transform as they are added. Restoring before the fill keeps the path, which isn't part of
      // Cairo's saved state, but drops the scale, so the outline isn't squashed along with the
      // leaf.
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, a + side * std::numbers::pi / 2.6);
      cairo_scale(cr, 7.0, 3.2);
      cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
      cairo_restore(cr);
      draw::fill_cel(cr, draw::cel_from(hex(0x7fb83c), 1.5, 1.5));
    }
  }
  star(cr, cx, cy, 27, 11.5);
  draw::fill_cel(cr, {GOLD, GOLD_LIGHT, GOLD_DARK, 3.0, 2.0, draw::INK});
}

// The plain emblem: a steel shield with a chevron.
void plain_emblem(cairo_t* cr, double cx, double cy) {
  // The shield runs from cy - 24 to its tip at cy + 26. With the centre at 53 that is 29 to 79,
  // inside the header band's 12 to 94, so unlike the rays it isn't cut by the clip.
  const std::vector<draw::Pt> shield{{cx - 22, cy - 24}, {cx + 22, cy - 24}, {cx + 22, cy + 2},
                                     {cx, cy + 26},      {cx - 22, cy + 2}};
  draw::path_polygon(cr, shield);
  draw::fill_cel(cr, {hex(0x56738f), hex(0x8aa6bf), hex(0x34495e), 3.0, 2.0, draw::INK});
  const std::vector<draw::Pt> chevron{{cx - 13, cy - 6}, {cx, cy + 6}, {cx + 13, cy - 6},
                                      {cx + 13, cy + 3}, {cx, cy + 15}, {cx - 13, cy + 3}};
  draw::path_polygon(cr, chevron);
  draw::fill_outlined(cr, hex(0xc7d6e3), 1.5);
}

// Text as an outlined path: the stroke first, so the fill keeps the glyph's own weight.
void outlined_text(cairo_t* cr, const char* face, double size, double x, double y, const std::string& text,
                   const Stops& fill, double fill_top, double fill_h, double outline) {
  // x is the pen's start and y the baseline, not a top left corner. The gradient span is given
  // separately, so all glyphs of one size can be shaded alike whatever their own height.
  cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  // The stroke empties the path, so a copy is kept for the fill. The fill then hides the inner
  // half of the line: an outline of 2.6 leaves about 1.3 px showing outside the glyph.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  stroke(cr, draw::INK, outline);
  cairo_append_path(cr, path);
  fill_vertical(cr, fill_top, fill_h, fill);
  cairo_path_destroy(path);
}

// The text's ink width at the current font, for centring.
double text_width(cairo_t* cr, const char* face, double size, const std::string& text) {
  cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // This is the pen's advance, which includes the blank space beside the glyph, rather than the
  // width of its ink. The call also leaves the face and size set on the context.
  return extents.x_advance;
}

Stops tone_stops(Tone tone) {
  switch (tone) {
    case Tone::points: return {{0.0, hex(0xffd36b)}, {1.0, hex(0xe07b12)}};
    case Tone::negative_points: return {{0.0, hex(0xa9d8f0)}, {1.0, hex(0x3f7fb0)}};
    case Tone::team_a: return {{0.0, hex(0x9fd0ff)}, {1.0, hex(0x1f63c4)}};
    case Tone::team_b: return {{0.0, hex(0xffb09a)}, {1.0, hex(0xc42f1f)}};
  }
  // Reached only by a value outside the four named tones; a tone added without a case of its own
  // would end up here with no stops.
  return {};
}

}  // namespace

// The lit and plain panels share one geometry and differ in rim colours, band gradient, emblem and
// one extra line, so either can replace the other in place.
engine::Image panel(bool lit) {
  draw::Surface s(PANEL_W, PANEL_H);
  cairo_t* cr = s.cr();
  const Rgb rim_light = lit ? GOLD_LIGHT : STEEL_LIGHT;
  const Rgb rim = lit ? GOLD : hex(0x6f8aa5);
  const Rgb rim_dark = lit ? GOLD_DARK : STEEL_DARK;
  rounded(cr, 1, 1, PANEL_W - 2, PANEL_H - 2, 11);
  fill_vertical(cr, 0, PANEL_H, {{0.0, rim_light}, {0.12, rim}, {1.0, rim_dark}});
  rounded(cr, 1, 1, PANEL_W - 2, PANEL_H - 2, 11);
  stroke(cr, draw::INK, 2.0);
  // The rim is what remains of the first fill once this smaller shape covers its middle: 7 px on
  // each side, from 1 to 8.
  rounded(cr, 8, 8, PANEL_W - 16, PANEL_H - 16, 6);
  fill_vertical(cr, 8, PANEL_H - 16, {{0.0, NAVY_TOP}, {1.0, NAVY_BOTTOM}});
  // The header band behind the emblem.
  rounded(cr, 12, 12, PANEL_W - 24, 82, 5);
  if (lit) {
    fill_vertical(cr, 12, 82, {{0.0, hex(0xf7c85a)}, {0.55, hex(0xd98c22)}, {1.0, hex(0x8e4f10)}});
  } else {
    fill_vertical(cr, 12, 82, {{0.0, hex(0x3f6584)}, {0.55, hex(0x2a4863)}, {1.0, hex(0x1a3048)}});
  }
  // A clip can only be narrowed, so the saved state is the way to lift it again. Without the
  // restore, the slots and rivets below the band would be cut away.
  cairo_save(cr);
  rounded(cr, 12, 12, PANEL_W - 24, 82, 5);
  cairo_clip(cr);
  if (lit) winner_emblem(cr, PANEL_W / 2.0, 53); else plain_emblem(cr, PANEL_W / 2.0, 53);
  cairo_restore(cr);
  // cairo_clip used up the band's path, so it is laid again. Stroking after the restore lets both
  // halves of the line show and covers the cut ends of the rays.
  rounded(cr, 12, 12, PANEL_W - 24, 82, 5);
  stroke(cr, draw::INK, 1.5);
  // A lit line under the header.
  cairo_move_to(cr, 14, 97.5);
  cairo_line_to(cr, PANEL_W - 14, 97.5);
  stroke(cr, rim_light, 1.0, 0.7);
  // Engraved slots where the rows of a full team lie.
  for (int i = 0; i < 4; ++i) {
    // The pitch of 66 is ROW_H plus a gap of 6. The half-pixel inset and the 1 px line together
    // cover exactly a row's footprint: the first slot spans x 28 to 358 and y 103 to 163, the last
    // starts at y 301.
    rounded(cr, 28.5, 103.5 + i * 66, ROW_W - 1, ROW_H - 1, 6);
    draw::set_source(cr, hex(0x07111d), 0.45);
    // Keeps the path, so the stroke below can edge the same slot.
    cairo_fill_preserve(cr);
    stroke(cr, hex(0x2c4a66), 1.0, 0.8);
  }
  // Rivets down the left margin.
  for (int i = 0; i < 9; ++i) rivet(cr, 17.5, 112 + i * 30);
  rounded(cr, 8, 8, PANEL_W - 16, PANEL_H - 16, 6);
  stroke(cr, draw::INK, 1.5);
  if (lit) {
    // Lies within the rim, between its outer edge at 1 and the inner frame at 8.
    rounded(cr, 4.5, 4.5, PANEL_W - 9, PANEL_H - 9, 9);
    stroke(cr, GOLD_LIGHT, 1.0, 0.8);
  }
  return s.image();
}

engine::Image row(bool team_b) {
  draw::Surface s(ROW_W, ROW_H);
  cairo_t* cr = s.cr();
  const Rgb team = team_b ? TEAM_B : TEAM_A;
  rounded(cr, 1, 1, ROW_W - 2, ROW_H - 2, 6);
  fill_vertical(cr, 1, ROW_H - 2, {{0.0, PLATE_TOP}, {1.0, PLATE_BOTTOM}});
  // The team stripe at the left end.
  cairo_save(cr);
  // The stripe is a plain rectangle, and this clip gives it the plate's rounded left corners.
  rounded(cr, 1, 1, ROW_W - 2, ROW_H - 2, 6);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, 32, ROW_H);
  fill_vertical(cr, 0, ROW_H, {{0.0, draw::lighten(team, 0.35)}, {0.5, team}, {1.0, draw::darken(team, 0.35)}});
  for (int i = 0; i < 3; ++i) {
    // Three arrowheads pointing right, each 12 high and 12 apart, so they join into one zigzag
    // from y 14 to 50.
    const double y = 14 + i * 12;
    cairo_move_to(cr, 9, y);
    cairo_line_to(cr, 17, y + 6);
    cairo_line_to(cr, 9, y + 12);
    stroke(cr, draw::lighten(team, 0.6), 2.0, 0.75);
  }
  cairo_move_to(cr, 32.5, 0);
  cairo_line_to(cr, 32.5, ROW_H);
  stroke(cr, draw::INK, 1.0);
  cairo_restore(cr);
  // The well behind the numbers.
  rounded(cr, 190, 5, 134, 50, 4);
  fill_vertical(cr, 5, 50, {{0.0, hex(0xd9e3e8)}, {1.0, hex(0xeef3f1)}});
  rounded(cr, 190.5, 5.5, 133, 49, 4);
  stroke(cr, hex(0x8ea3b2), 1.0);
  // The line the name sits on.
  cairo_move_to(cr, 56, 45.5);
  cairo_line_to(cr, 182, 45.5);
  stroke(cr, draw::mix(team, PLATE_BOTTOM, 0.45), 1.0);
  // The outline comes after the clip is lifted, so it covers the stripe's trimmed edge at full
  // width.
  rounded(cr, 1, 1, ROW_W - 2, ROW_H - 2, 6);
  stroke(cr, draw::INK, 2.0);
  cairo_move_to(cr, 8, 3.5);
  cairo_line_to(cr, ROW_W - 8, 3.5);
  stroke(cr, hex(0xffffff), 1.0, 0.6);
  return s.image();
}

engine::Image digit(int value, Tone tone) {
  // The team tones take the larger gold cell, 16 by 22; the two point tones take the 9 by 14 one.
  const bool gold = tone == Tone::team_a || tone == Tone::team_b;
  const int w = gold ? GOLD_W : POINT_W;
  const int h = gold ? GOLD_H : POINT_H;
  draw::Surface s(w, h);
  cairo_t* cr = s.cr();
  // Any negative value gives the minus bar, drawn as a shape and centred on the cell's height: for
  // gold it spans y 9 to 13, for points 5.5 to 8.5.
  if (value < 0) {
    const double bar = gold ? 4.0 : 3.0;
    rounded(cr, 1.5, h / 2.0 - bar / 2, w - 3, bar, 1.0);
    cairo_path_t* path = cairo_copy_path(cr);
    stroke(cr, draw::INK, 2.0);
    cairo_append_path(cr, path);
    fill_vertical(cr, h / 2.0 - bar / 2, bar, tone_stops(tone));
    cairo_path_destroy(path);
    return s.image();
  }
  const std::string text = std::to_string(value);
  const double size = gold ? 21.0 : 13.5;
  // Centred by advance: a glyph that advances 7 in the 9 px cell starts at x 1.
  const double x = (w - text_width(cr, DIGIT_FACE, size, text)) / 2.0;
  const double baseline = gold ? 19.0 : 12.5;
  outlined_text(cr, DIGIT_FACE, size, x, baseline, text, tone_stops(tone), 1, h - 2, gold ? 2.6 : 2.0);
  return s.image();
}

engine::Image point_suffix(bool negative) {
  // Shares the height of the point digits, so the two line up when set side by side.
  draw::Surface s(POINT_SUFFIX_W, POINT_H);
  cairo_t* cr = s.cr();
  outlined_text(cr, DIGIT_FACE, 9.5, 2.0, 11.5, "PT", tone_stops(negative ? Tone::negative_points : Tone::points),
                3, 9, 2.0);
  return s.image();
}

engine::Image gold_suffix(bool team_b) {
  draw::Surface s(GOLD_SUFFIX_W, GOLD_H);
  cairo_t* cr = s.cr();
  const Rgb team = team_b ? TEAM_B : TEAM_A;
  const double cx = 12.0, cy = 11.0, r = 8.5;
  // The coin spans x 3.5 to 20.5 and y 2.5 to 19.5. The letter is placed by fixed offsets from its
  // centre, not measured, so a change of font or size means adjusting them.
  cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
  draw::fill_cel(cr, {GOLD, GOLD_LIGHT, GOLD_DARK, 2.0, 1.6, draw::INK});
  cairo_arc(cr, cx, cy, r - 3.0, 0, 2 * std::numbers::pi);
  stroke(cr, draw::mix(GOLD_DARK, team, 0.5), 1.2);
  outlined_text(cr, DIGIT_FACE, 9.0, cx - 3.3, cy + 3.3, "G", {{0.0, hex(0xfff4c8)}, {1.0, GOLD_LIGHT}}, cy - 4, 8,
                1.2);
  return s.image();
}

engine::Image ok_button(int state) {
  struct Face {
    Rgb top, bottom, ink;
    double drop;
  };
  const Face faces[4] = {
      {hex(0x5fd0ef), hex(0x137ea6), hex(0xffffff), 0.0},
      {hex(0x9ae6fb), hex(0x2aa4cc), hex(0xffffff), 0.0},
      {hex(0xffd98a), hex(0xc77f1d), hex(0xfff7e0), 1.0},
      {hex(0xa7b0b1), hex(0x687273), hex(0xd3d8d8), 0.0},
  };
  // The state is used directly as an index, so it must be 0 to 3.
  const Face& face = faces[state];
  draw::Surface s(BUTTON_W, BUTTON_H);
  cairo_t* cr = s.cr();
  rounded(cr, 1, 1, BUTTON_W - 2, BUTTON_H - 2, 8);
  fill_vertical(cr, 1, BUTTON_H - 2, {{0.0, STEEL_LIGHT}, {1.0, STEEL_DARK}});
  // The drop lowers the top edge and shortens the face by the same amount, so the bottom stays at
  // 32: a pressed face spans 5 to 32, the others 4 to 32. The gloss and the text shift by the same
  // drop.
  rounded(cr, 4, 4 + face.drop, BUTTON_W - 8, BUTTON_H - 8 - face.drop, 5);
  fill_vertical(cr, 4, BUTTON_H - 8, {{0.0, face.top}, {1.0, face.bottom}});
  // The gloss on the upper half.
  rounded(cr, 7, 6 + face.drop, BUTTON_W - 14, 10, 4);
  draw::set_source(cr, hex(0xffffff), state == 3 ? 0.12 : 0.3);
  cairo_fill(cr);
  const double size = 17.0;
  const double x = (BUTTON_W - text_width(cr, DIGIT_FACE, size, "OK")) / 2.0;
  // Both stops hold the same ink, so this gradient is a flat colour.
  outlined_text(cr, DIGIT_FACE, size, x, 24.5 + face.drop, "OK", {{0.0, face.ink}, {1.0, face.ink}}, 8, 20,
                state == 3 ? 1.5 : 2.5);
  rounded(cr, 1, 1, BUTTON_W - 2, BUTTON_H - 2, 8);
  stroke(cr, draw::INK, 2.0);
  return s.image();
}

engine::Image font_sheet() {
  draw::Surface s(FONT_W, FONT_H);
  cairo_t* cr = s.cr();
  cairo_font_options_t* options = cairo_font_options_create();
  // Smoothing is off and hinting full, so strokes snap to the pixel grid before the cleanup below.
  // Cairo copies the options, so they can be destroyed once set.
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_select_font_face(cr, FONT_FACE, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10.0);
  draw::set_source(cr, hex(0xffffff));
  for (int code = 32; code <= 126; ++code) {
    const char text[2] = {static_cast<char>(code), 0};
    // The integer division picks the row. Code 65 has column 1 and row 4, so its pen starts at x 8
    // with the baseline at 4 * 12 + 9 = 57. The first two rows, codes 0 to 31, stay empty.
    cairo_move_to(cr, (code % 16) * 8, (code / 16) * 12 + 9);
    cairo_show_text(cr, text);
  }
  engine::Image sheet = s.image();
  // Whole pixels only, whatever the font library's rasterizer leaves at the edges: the sheet is
  // drawn scaled up with nearest sampling.
  for (int y = 0; y < sheet.height(); ++y) {
    for (int x = 0; x < sheet.width(); ++x) {
      const uint8_t a = sheet.alpha(x, y);
      // An alpha of 96 or more becomes solid white, while 95 is cleared.
      sheet.set_pixel(x, y, a >= 96 ? engine::Rgba8{255, 255, 255, 255} : engine::Rgba8{});
    }
  }
  return sheet;
}

}  // namespace forge::result_art
