/*
 * Paints the avatar shop's images in code with cairo: buttons, icons, digits, cards, panels and
 * the 800 by 600 backdrop. Each public function opens its own draw::Surface, paints from back to
 * front on its context and returns the finished image, so a later call covers an earlier one and
 * the order of calls is the layering. The helpers build on one another: rounded makes a path, box
 * fills two of them, and well and steel_panel add highlights to boxes. Coordinates are pixels from
 * the top left with y growing downwards. The helpers leave source, line width and font changed on
 * the context, so painters set these again before relying on them.
 */
#include "shop_art.hpp"

#include <cmath>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include "draw.hpp"

namespace forge::shop_art {
namespace {

using draw::hex;
using draw::Rgb;

// Width in pixels of the badge that icon() paints for frames 8 and up; the rest of that image
// stays transparent.
constexpr double STAT_W = 11;
constexpr const char* FACE = "DejaVu Sans";

// The front screens' blue steel.
constexpr Rgb RIM_DARK = hex(0x001723);
constexpr Rgb RIM_OUTER = hex(0x193e52);
constexpr Rgb RIM_LIGHT = hex(0xaad3df);
constexpr Rgb STEEL_EDGE = hex(0x5a889f);
constexpr Rgb PANEL_BLUE = hex(0x067fac);
constexpr Rgb PANEL_EDGE = hex(0x00364e);
constexpr Rgb BAY = hex(0x0a4764);
constexpr Rgb BAY_DEEP = hex(0x073349);
constexpr Rgb WELL = hex(0x063343);
constexpr Rgb WELL_EDGE = hex(0x001820);
constexpr Rgb CYAN_LINE = hex(0x25c6e8);
constexpr Rgb NIGHT_TOP = hex(0x123049);
constexpr Rgb NIGHT_BOTTOM = hex(0x081522);
// Digits, commas and card marks share these gold and cash tones, so a change here keeps price
// figures and their signs matched.
constexpr Rgb GOLD = hex(0xffcf4a);
constexpr Rgb GOLD_DARK = hex(0x9a6412);
constexpr Rgb CASH = hex(0x9fd97a);
constexpr Rgb CASH_DARK = hex(0x3c7a2a);
constexpr Rgb MALE = hex(0x2f86e0);
constexpr Rgb FEMALE = hex(0xe05a9e);
constexpr Rgb NEUTRAL = hex(0x22a59a);
constexpr Rgb LOWERED = hex(0xc9473a);
constexpr Rgb RAISED = hex(0x1f9ccc);

// Adds the path and leaves filling, stroking or clipping to the caller. The new sub-path stops
// cairo from joining an earlier current point to the first arc, and cairo itself draws the
// straight sides between the arcs. The radius should stay within half the shorter side, or the
// corners overlap.
void rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
  cairo_arc(cr, x + r, y + r, r, PI, 1.5 * PI);
  cairo_close_path(cr);
}

// A filled rounded box with a border drawn inside its edge.
void box(cairo_t* cr, double x, double y, double w, double h, Rgb fill, Rgb border, double width, double r) {
  rounded(cr, x, y, w, h, r);
  draw::set_source(cr, border);
  cairo_fill(cr);
  // The border is what remains visible of the first fill. Taking the border width off the radius
  // keeps the ring even round the corners: width 2 and radius 7 give an inner radius of 5. The
  // clamp keeps a wide border from producing a negative radius.
  rounded(cr, x + width, y + width, w - 2 * width, h - 2 * width, std::max(0.0, r - width));
  draw::set_source(cr, fill);
  cairo_fill(cr);
}

// A stroke is centred on its coordinates, so a one-pixel line fills a single pixel row only at a
// half coordinate: y = 4.5 covers 4 to 5, while y = 4 would smear over two rows.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb colour, double alpha = 1.0, double w = 1.0) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  draw::set_source(cr, colour, alpha);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

// The gradient is tied to y and y + h, so the end colours fall on the rectangle's own edges. The
// corners are square; a caller that needs them round has to clip first, as card() does.
void vertical(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
  cairo_rectangle(cr, x, y, w, h);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this releases the one from the create
  // call.
  cairo_pattern_destroy(g);
}

// The steel frame of the front panels: dark rim, light rim, blue face.
void steel_panel(cairo_t* cr, double x, double y, double w, double h, Rgb face = PANEL_BLUE) {
  box(cr, x, y, w, h, RIM_LIGHT, RIM_OUTER, 2, 7);
  box(cr, x + 3, y + 3, w - 6, h - 6, face, PANEL_EDGE, 1, 4);
  // The borders take 2 pixels of outer rim, 1 of light rim and 1 of panel edge, so the face begins
  // 4 pixels in and this highlight lies on its top row.
  line(cr, x + 6, y + 4.5, x + w - 6, y + 4.5, hex(0xffffff), 0.25);
}

// A recessed well: dark fill, dark edge, a light lip under it.
void well(cairo_t* cr, double x, double y, double w, double h, Rgb fill = WELL) {
  box(cr, x, y, w, h, fill, WELL_EDGE, 1, 2);
  // The lip lies below the box, so a well of height h takes up h + 1 pixel rows; leave room for it
  // when stacking wells.
  line(cr, x + 2, y + h + 0.5, x + w - 2, y + h + 0.5, hex(0x8fd6ee), 0.35);
  line(cr, x + 2, y + 1.5, x + w - 2, y + 1.5, hex(0x000000), 0.35);
}

// Full hinting and whole-pixel metrics keep the small lettering sharp. The context copies the
// options, so they can be destroyed at once.
void crisp_text(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// Returns the advance, which includes the space around the letters, and not the width of the ink.
// It also selects the face and size on the context. The weight has to match the one later drawn,
// or centring is off.
double text_width(cairo_t* cr, double size, const std::string& text, bool bold = true) {
  cairo_select_font_face(cr, FACE, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

// The baseline is the y of the letters' feet, not their top. The start is rounded to a whole pixel
// for sharp stems, while the baseline is used exactly as given.
void text(cairo_t* cr, const std::string& s, double x, double baseline, double size, Rgb colour, bool bold = true,
          double alpha = 1.0) {
  crisp_text(cr);
  cairo_select_font_face(cr, FACE, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, std::round(x), baseline);
  draw::set_source(cr, colour, alpha);
  cairo_show_text(cr, s.c_str());
}

// Measures and draws in bold, so the measured width belongs to the weight that appears.
void centred_text(cairo_t* cr, const std::string& s, double cx, double baseline, double size, Rgb colour,
                  double alpha = 1.0) {
  text(cr, s, cx - text_width(cr, size, s) / 2.0, baseline, size, colour, true, alpha);
}

// ---- Glyphs, drawn into a box of about 12 x 10 centred on (cx, cy) ----

enum class Glyph { cap, body, glasses, flag, clock, coin, attack, shield, heart, hourglass, crater, plus, check,
                   up, down };

// Offsets are in glyph units multiplied by s, so s = 1 gives the nominal box. Round caps reach
// half a line width beyond the end points of strokes. Width, cap and join stay set on the context
// afterwards.
void glyph(cairo_t* cr, Glyph g, double cx, double cy, double s, Rgb ink) {
  draw::set_source(cr, ink);
  cairo_set_line_width(cr, 1.4 * s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (g) {
    case Glyph::cap:
      // With y pointing down, the angles from PI to 2 PI pass over the top, which gives the dome.
      // The brim below it runs from 1 unit left to 7 right of the centre and so sticks out past
      // the dome's radius of 5.
      cairo_arc(cr, cx, cy + 2 * s, 5 * s, PI, 2 * PI);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_rectangle(cr, cx - 1 * s, cy + 1.5 * s, 8 * s, 1.8 * s);
      cairo_fill(cr);
      break;
    case Glyph::body: {
      const std::vector<draw::Pt> shirt{{cx - 2.5 * s, cy - 4.5 * s}, {cx + 2.5 * s, cy - 4.5 * s},
                                        {cx + 6 * s, cy - 2 * s},     {cx + 4.5 * s, cy + 0.5 * s},
                                        {cx + 3 * s, cy - 0.5 * s},   {cx + 3 * s, cy + 4.5 * s},
                                        {cx - 3 * s, cy + 4.5 * s},   {cx - 3 * s, cy - 0.5 * s},
                                        {cx - 4.5 * s, cy + 0.5 * s}, {cx - 6 * s, cy - 2 * s}};
      draw::path_polygon(cr, shirt);
      cairo_fill(cr);
      break;
    }
    case Glyph::glasses:
      cairo_arc(cr, cx - 3.2 * s, cy + 0.5 * s, 2.4 * s, 0, 2 * PI);
      // Each lens is stroked before the next arc begins; otherwise cairo would draw a line joining
      // the two circles. The lenses end 0.8 units either side of the centre, which is just the
      // span of the bridge.
      cairo_stroke(cr);
      cairo_arc(cr, cx + 3.2 * s, cy + 0.5 * s, 2.4 * s, 0, 2 * PI);
      cairo_stroke(cr);
      cairo_move_to(cr, cx - 0.8 * s, cy);
      cairo_line_to(cr, cx + 0.8 * s, cy);
      cairo_stroke(cr);
      break;
    case Glyph::flag:
      cairo_move_to(cr, cx - 4 * s, cy + 5 * s);
      cairo_line_to(cr, cx - 4 * s, cy - 5 * s);
      cairo_stroke(cr);
      cairo_move_to(cr, cx - 3.5 * s, cy - 5 * s);
      cairo_curve_to(cr, cx, cy - 6.5 * s, cx + 1 * s, cy - 3 * s, cx + 5 * s, cy - 4 * s);
      cairo_line_to(cr, cx + 5 * s, cy + 0.5 * s);
      cairo_curve_to(cr, cx + 1 * s, cy + 1.5 * s, cx, cy - 2 * s, cx - 3.5 * s, cy - 0.5 * s);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case Glyph::clock:
      cairo_arc(cr, cx, cy, 4.2 * s, 0, 2 * PI);
      cairo_stroke(cr);
      cairo_move_to(cr, cx, cy - 2.6 * s);
      cairo_line_to(cr, cx, cy);
      cairo_line_to(cr, cx + 2 * s, cy + 1 * s);
      cairo_stroke(cr);
      break;
    case Glyph::coin:
      cairo_arc(cr, cx, cy, 4.4 * s, 0, 2 * PI);
      cairo_fill(cr);
      // The arc leaves a gap of 0.4 PI, or 72 degrees, on the right. It is drawn in translucent
      // black, so it darkens whatever ink fills the disc.
      cairo_arc(cr, cx, cy, 2.2 * s, 0.3 * PI, 1.9 * PI);
      draw::set_source(cr, hex(0x000000), 0.45);
      cairo_set_line_width(cr, 1.2 * s);
      cairo_stroke(cr);
      break;
    case Glyph::attack:
      cairo_move_to(cr, cx - 4 * s, cy + 4 * s);
      cairo_line_to(cr, cx + 3 * s, cy - 3 * s);
      cairo_stroke(cr);
      cairo_move_to(cr, cx + 4.8 * s, cy - 4.8 * s);
      cairo_line_to(cr, cx + 0.5 * s, cy - 3.8 * s);
      cairo_line_to(cr, cx + 3.8 * s, cy - 0.5 * s);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_move_to(cr, cx - 4.5 * s, cy + 1 * s);
      cairo_line_to(cr, cx - 1 * s, cy + 4.5 * s);
      cairo_stroke(cr);
      break;
    case Glyph::shield: {
      const std::vector<draw::Pt> shape{{cx - 4 * s, cy - 4.5 * s}, {cx + 4 * s, cy - 4.5 * s},
                                        {cx + 4 * s, cy + 0.5 * s}, {cx, cy + 5 * s}, {cx - 4 * s, cy + 0.5 * s}};
      draw::path_polygon(cr, shape);
      cairo_fill(cr);
      break;
    }
    case Glyph::heart:
      // Both circles go into one path and overlap slightly in the middle. They turn the same way,
      // so cairo's default winding rule fills the overlap instead of cutting a hole.
      cairo_arc(cr, cx - 2.2 * s, cy - 1.5 * s, 2.4 * s, 0, 2 * PI);
      cairo_arc(cr, cx + 2.2 * s, cy - 1.5 * s, 2.4 * s, 0, 2 * PI);
      cairo_fill(cr);
      cairo_move_to(cr, cx - 4.5 * s, cy - 0.8 * s);
      cairo_line_to(cr, cx + 4.5 * s, cy - 0.8 * s);
      cairo_line_to(cr, cx, cy + 4.6 * s);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case Glyph::hourglass:
      // The corners are listed crosswise, so the two long edges meet at the centre and a single
      // polygon makes both triangles.
      cairo_move_to(cr, cx - 3.5 * s, cy - 4.5 * s);
      cairo_line_to(cr, cx + 3.5 * s, cy - 4.5 * s);
      cairo_line_to(cr, cx - 3.5 * s, cy + 4.5 * s);
      cairo_line_to(cr, cx + 3.5 * s, cy + 4.5 * s);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case Glyph::crater:
      // The negative direction runs from PI down to 0 through the bottom, giving a bowl open at
      // the top; cairo_arc with the same angles would draw the dome instead.
      cairo_arc_negative(cr, cx, cy - 1 * s, 4.5 * s, PI, 0);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_rectangle(cr, cx - 6 * s, cy - 1.8 * s, 1.6 * s, 1.6 * s);
      cairo_rectangle(cr, cx + 4.4 * s, cy - 1.8 * s, 1.6 * s, 1.6 * s);
      cairo_fill(cr);
      break;
    case Glyph::plus:
      cairo_rectangle(cr, cx - 1.3 * s, cy - 4.5 * s, 2.6 * s, 9 * s);
      cairo_rectangle(cr, cx - 4.5 * s, cy - 1.3 * s, 9 * s, 2.6 * s);
      cairo_fill(cr);
      break;
    case Glyph::check:
      cairo_set_line_width(cr, 2.0 * s);
      cairo_move_to(cr, cx - 3.5 * s, cy);
      cairo_line_to(cr, cx - 1 * s, cy + 2.8 * s);
      cairo_line_to(cr, cx + 4 * s, cy - 3 * s);
      cairo_stroke(cr);
      break;
    case Glyph::up:
    case Glyph::down: {
      // The sign flips one triangle for both directions. For up at s = 1 the base lies at cy + 2.5
      // and the tip at cy - 3.
      const double dir = g == Glyph::up ? -1.0 : 1.0;
      cairo_move_to(cr, cx - 5 * s, cy - dir * 2.5 * s);
      cairo_line_to(cr, cx + 5 * s, cy - dir * 2.5 * s);
      cairo_line_to(cr, cx, cy + dir * 3 * s);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    }
  }
}

// ---- Buttons ----

struct ButtonLook {
  // Size in pixels of the finished image. A label takes precedence: button() reads the glyph only
  // when the label is empty, so text entries leave it at its default.
  int w, h;
  std::string label;  // empty: the glyph
  Glyph glyph = Glyph::up;
};

// Built on the first call and kept for the rest of the program, so references to its entries stay
// valid.
const std::map<std::string, ButtonLook>& button_looks() {
  static const std::map<std::string, ButtonLook> looks{
      {"b_store_cap", {50, 38, "", Glyph::cap}},
      {"b_store_cloth", {50, 38, "", Glyph::body}},
      {"b_store_glasse", {50, 38, "", Glyph::glasses}},
      {"b_store_flag", {50, 38, "", Glyph::flag}},
      {"b_store_up", {24, 56, "", Glyph::up}},
      {"b_store_down", {24, 56, "", Glyph::down}},
      {"b_store_puton", {86, 38, "PROVAR"}},
      {"b_store_buy", {86, 38, "COMPRAR"}},
      {"b_store_exit", {114, 44, "SAIR"}},
      {"b_store_buddygame", {114, 44, "AMIGOS"}},
      {"b_store_cashcharge", {62, 24, "RECARGA"}},
      {"b_myavatar_sell", {70, 28, "VENDER"}},
      {"b_myavatar_dry", {70, 28, "RESTAURAR"}},
      {"b_myavatar_gift", {70, 28, "PRESENTE"}},
      {"b_scroll_up", {18, 20, "", Glyph::up}},
      {"b_scroll_down", {18, 20, "", Glyph::down}},
      {"b_storewindow_gold", {80, 28, "GOLD"}},
      {"b_storewindow_cash", {80, 28, "CASH"}},
      {"b_storewindow_cancel", {80, 28, "CANCELAR"}},
  };
  return looks;
}

// The fill is the button's plate, light the gloss over its upper part, ink the label or glyph, and
// base_line the stroke near the bottom edge.
struct FaceTone {
  Rgb fill, light, ink, base_line;
};

// Values outside 1 to 4 get the default look. Faces 2, 3 and 4 also have special cases in
// button(), so renumbering has to cover both places.
FaceTone face_tone(int face) {
  switch (face) {
    case 1: return {hex(0x4cc9ee), hex(0xc2f1ff), hex(0x003d57), hex(0x00557b)};
    case 2: return {hex(0xeba73e), hex(0xfff3b6), hex(0x5a3700), hex(0x8a5200)};
    case 3: return {hex(0x858c8b), hex(0xc2c8c4), hex(0x535d5f), hex(0x5d6463)};
    case 4: return {hex(0xf7c14d), hex(0xfff7cf), hex(0x5a3700), hex(0x9a6412)};
    default: return {hex(0x20a8d4), hex(0xc2f1ff), hex(0x003d57), hex(0x00557b)};
  }
}

}  // namespace

// An entry that is not in the table makes at() throw std::out_of_range, so no image comes back for
// a misspelt name.
engine::Image button(const std::string& entry, int face) {
  const ButtonLook& look = button_looks().at(entry);
  const FaceTone tone = face_tone(face);
  draw::Surface s(look.w, look.h);
  cairo_t* cr = s.cr();
  const double w = look.w, h = look.h;
  // A quarter of the height, at most 6: a button 20 high gets 5, one 38 high gets 6.
  const double r = std::min(6.0, h / 4.0);
  // Face 2 lowers the plate's top, the gloss and the label by one pixel while the plate's bottom
  // stays put. At height 38 the plate spans 3 to 36 instead of 2 to 36, which reads as pressed in.
  const double drop = face == 2 ? 1.0 : 0.0;
  box(cr, 0, 0, w, h, STEEL_EDGE, RIM_DARK, 1, r);
  box(cr, 2, 2 + drop, w - 4, h - 4 - drop, tone.fill, hex(0x376a80), 1, std::max(1.0, r - 2));
  rounded(cr, 4, 3 + drop, w - 8, std::max(3.0, 0.4 * h), std::max(1.0, r - 3));
  draw::set_source(cr, tone.light, face == 3 ? 0.35 : 0.55);
  cairo_fill(cr);
  line(cr, 5, h - 3.5, w - 5, h - 3.5, tone.base_line);
  if (face == 4) {
    // The half-pixel inset places the one-pixel stroke wholly inside the image, on its outermost
    // pixels.
    rounded(cr, 0.5, 0.5, w - 1, h - 1, r);
    draw::set_source(cr, hex(0xfff0a0));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  if (look.label.empty()) {
    // The tighter side sets the scale and a quarter is left as margin. A 24 by 56 button gives 24
    // / 14 * 0.75, about 1.29; a 50 by 38 one gives about 2.38, which the cap of 1.5 cuts down.
    const double scale = std::min(w / 14.0, h / 12.0) * 0.75;
    glyph(cr, look.glyph, w / 2.0, h / 2.0 + drop, std::min(scale, 1.5), tone.ink);
  } else {
    // The size then drops by half a unit until the label leaves 5 pixels free on each side, but it
    // never goes below 7.
    double size = h >= 36 ? 13.0 : 10.0;
    while (size > 7.0 && text_width(cr, size, look.label) > w - 10) size -= 0.5;
    // Capitals are roughly 0.72 of the font size high, so 0.36 below the middle centres them.
    // Height 38 and size 13 give 19 + 4.68, rounded to 24.
    centred_text(cr, look.label, w / 2.0, std::round(h / 2.0 + size * 0.36) + drop, size, tone.ink);
  }
  return s.image();
}

// Frames 0 to 5 are category pairs, 6 is the flag, 7 the worn mark and 8 to 23 attribute pairs.
// The frame indexes the tables unchecked, so it has to stay within 0 to 23.
engine::Image icon(int frame) {
  draw::Surface s(ICON_W, ICON_H);
  cairo_t* cr = s.cr();
  Rgb back = NEUTRAL;
  Glyph g = Glyph::flag;
  if (frame <= 6) {
    static constexpr Glyph CATEGORY[] = {Glyph::body, Glyph::body, Glyph::cap, Glyph::cap,
                                         Glyph::glasses, Glyph::glasses, Glyph::flag};
    g = CATEGORY[frame];
    back = frame == 6 ? NEUTRAL : frame % 2 == 0 ? MALE : FEMALE;
  } else if (frame == 7) {
    back = hex(0x3aa845);
    g = Glyph::check;
  } else {
    static constexpr Glyph STATS[] = {Glyph::clock, Glyph::coin, Glyph::attack, Glyph::shield,
                                      Glyph::heart, Glyph::hourglass, Glyph::crater, Glyph::plus};
    // Two frames share each glyph and parity picks the colour: frame 13 gives (13 - 8) / 2 = 2,
    // the attack glyph, and being odd it takes the raised colour.
    g = STATS[(frame - 8) / 2];
    back = frame % 2 == 0 ? LOWERED : RAISED;
  }
  if (frame == 7) {
    // The worn mark is a tab left of the row's category icon, which is drawn 6 pixels in.
    box(cr, 0, 0, 5, ICON_H - 4, back, RIM_DARK, 1, 2);
    line(cr, 2.5, 2, 2.5, ICON_H - 6, hex(0xd8ffb8), 0.9);
    return s.image();
  }
  // Attribute icons keep to their left 11 pixels: rows put the magnitude 9 pixels to the right,
  // over the badge's transparent edge.
  const double w = frame >= 8 ? STAT_W : ICON_W;
  box(cr, 0, frame >= 8 ? 1 : 0, w, frame >= 8 ? ICON_H - 2 : ICON_H, back, RIM_DARK, 1, frame >= 8 ? 2 : 3);
  rounded(cr, 2, 1.5 + (frame >= 8 ? 1 : 0), w - 4, 4, 1.5);
  draw::set_source(cr, hex(0xffffff), 0.25);
  cairo_fill(cr);
  // Centring on w and not on the image width keeps the glyph inside the narrower attribute badge,
  // and the smaller scale makes it fit there.
  glyph(cr, g, w / 2.0, ICON_H / 2.0, frame >= 8 ? 0.72 : 0.85, hex(0xffffff));
  return s.image();
}

// The family picks cell size, font size and colour; a family other than 0, 40 or 50 gets the gold
// look. The cell is one digit wide, so value is meant to be 0 to 9.
engine::Image digit(int family, int value) {
  struct Look {
    int w, h;
    double size;
    Rgb colour;
  };
  const Look look = family == 0    ? Look{8, 12, 12.0, hex(0xffe999)}
                    : family == 40 ? Look{6, 9, 8.5, hex(0xe6fbff)}
                    : family == 50 ? Look{9, 12, 11.5, CASH}
                                   : Look{9, 12, 11.5, GOLD};
  draw::Surface s(look.w, look.h);
  cairo_t* cr = s.cr();
  const std::string t = std::to_string(value);
  const double x = (look.w - text_width(cr, look.size, t)) / 2.0;
  text(cr, t, x, look.h - (family == 40 ? 1.0 : 1.5), look.size, look.colour);
  return s.image();
}

// The height of 12 and the two colours match the digits of family 50 and of the default family, so
// both can be placed at the same y. The tail hangs below the digits' baseline at 10.5.
engine::Image comma(bool gold) {
  draw::Surface s(4, 12);
  cairo_t* cr = s.cr();
  draw::set_source(cr, gold ? GOLD : CASH);
  cairo_rectangle(cr, 1, 8, 2, 2);
  cairo_fill(cr);
  cairo_rectangle(cr, 1, 10, 1, 2);
  cairo_fill(cr);
  return s.image();
}

// The image size depends on the frame: 14 by 14 for 2 and 3, 16 by 12 for 4 and 5, and 30 by 12
// for the rest, which show a dimmed dash, gold for 6 and cash otherwise.
engine::Image card_mark(int frame) {
  if (frame == 2 || frame == 3) {
    draw::Surface s(14, 14);
    cairo_t* cr = s.cr();
    const bool male = frame == 2;
    cairo_arc(cr, 7, 7, 6.5, 0, 2 * PI);
    draw::set_source(cr, male ? MALE : FEMALE);
    // Preserving the path lets the same circle be stroked as the outline.
    cairo_fill_preserve(cr);
    draw::set_source(cr, RIM_DARK);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    draw::set_source(cr, hex(0xffffff));
    cairo_set_line_width(cr, 1.4);
    if (male) {
      cairo_arc(cr, 6, 8, 2.6, 0, 2 * PI);
      cairo_stroke(cr);
      // The helper sets its own line width, so 1.4 is passed again to match the circle.
      line(cr, 8, 6, 10.5, 3.5, hex(0xffffff), 1.0, 1.4);
      line(cr, 8.2, 3.5, 10.5, 3.5, hex(0xffffff), 1.0, 1.4);
      line(cr, 10.5, 3.5, 10.5, 5.8, hex(0xffffff), 1.0, 1.4);
    } else {
      cairo_arc(cr, 7, 5.6, 2.6, 0, 2 * PI);
      cairo_stroke(cr);
      line(cr, 7, 8.2, 7, 12, hex(0xffffff), 1.0, 1.4);
      line(cr, 5.2, 10.3, 8.8, 10.3, hex(0xffffff), 1.0, 1.4);
    }
    return s.image();
  }
  if (frame == 4 || frame == 5) {
    draw::Surface s(16, 12);
    cairo_t* cr = s.cr();
    const bool gold = frame == 5;
    cairo_arc(cr, 8, 6, 5.5, 0, 2 * PI);
    draw::set_source(cr, gold ? GOLD : CASH);
    cairo_fill_preserve(cr);
    draw::set_source(cr, gold ? GOLD_DARK : CASH_DARK);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    centred_text(cr, gold ? "G" : "C", 8, 9.5, 8.5, gold ? GOLD_DARK : CASH_DARK);
    return s.image();
  }
  draw::Surface s(30, 12);
  cairo_t* cr = s.cr();
  const Rgb dim = frame == 6 ? draw::mix(GOLD, WELL, 0.55) : draw::mix(CASH, WELL, 0.55);
  cairo_rectangle(cr, 3, 5, 24, 2);
  draw::set_source(cr, dim);
  cairo_fill(cr);
  return s.image();
}

engine::Image card(bool selected) {
  draw::Surface s(CARD_W, CARD_H);
  cairo_t* cr = s.cr();
  const Rgb rim = selected ? hex(0xffd56a) : hex(0xb2e3ee);
  box(cr, 0, 0, CARD_W, CARD_H, rim, RIM_DARK, 1, 5);
  box(cr, 2, 2, CARD_W - 4, CARD_H - 4, hex(0x0b3a50), hex(0x002433), 1, 4);
  // The name band.
  rounded(cr, 3, 3, CARD_W - 6, 17, 3);
  // The band's rounded path becomes the clip, since the gradient helper paints square corners. The
  // restore afterwards lifts the clip for everything that follows.
  cairo_save(cr);
  cairo_clip(cr);
  vertical(cr, 3, 3, CARD_W - 6, 17, selected ? hex(0xd99b2a) : hex(0x1583ad),
           selected ? hex(0x8e5a10) : hex(0x0b5878));
  cairo_restore(cr);
  line(cr, 4, 3.5, CARD_W - 4, 3.5, hex(0xffffff), 0.35);
  line(cr, 3, 20.5, CARD_W - 3, 20.5, RIM_DARK);
  // The portrait well: a light stage with a soft floor.
  box(cr, 7, 23, 90, 80, hex(0xc9dde2), hex(0x002433), 1, 3);
  // The gradient covers the upper 50 rows and ends close to the well's flat fill, which shows on
  // below it as the floor.
  vertical(cr, 8, 24, 88, 50, hex(0xe9f3f4), hex(0xc7dbe0));
  cairo_save(cr);
  // Scaling a unit circle gives an ellipse 68 wide and 12 high, centred under the well. The path
  // keeps its shape after the restore, so it can be filled with the normal scale back.
  cairo_translate(cr, 52, 92);
  cairo_scale(cr, 34, 6);
  cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
  cairo_restore(cr);
  draw::set_source(cr, hex(0x8fb2bd), 0.6);
  cairo_fill(cr);
  // The stat column.
  well(cr, 100, 30, 54, 60, hex(0x062a38));
  // Two rules split the well into three rows of 18, at y = 49.5 and 67.5.
  for (int n = 1; n < 3; ++n) line(cr, 103, 30 + 18 * n + 1.5, 151, 30 + 18 * n + 1.5, hex(0x0f4b63));
  // The two price wells: cash above gold.
  well(cr, 7, 107, 146, 15, hex(0x082a22));
  // The well above ends at 122 and its lip fills one more row, so starting at 124 leaves a single
  // pixel between them.
  well(cr, 7, 124, 146, 15, hex(0x2a2208));
  line(cr, 6, CARD_H - 6.5, CARD_W - 6, CARD_H - 6.5, selected ? hex(0xffd56a) : CYAN_LINE, 0.6);
  if (selected) {
    // An inset of 1.5 puts the stroke on pixel 1 to 2, exactly the rim between the dark border and
    // the inner plate.
    rounded(cr, 1.5, 1.5, CARD_W - 3, CARD_H - 3, 5);
    draw::set_source(cr, hex(0xfff2b0), 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  return s.image();
}

// The size equals one row of the owned list in side_panel(), 176 by 17, so the two should change
// together.
engine::Image selection_bar() {
  draw::Surface s(176, 17);
  cairo_t* cr = s.cr();
  box(cr, 0, 0, 176, 17, hex(0x7a5410), hex(0xffd56a), 1, 2);
  vertical(cr, 1, 1, 174, 15, hex(0xc98b1e), hex(0x7a5410));
  return s.image();
}

// Frame 1 is the smaller purchase window with title, picture box and well; other frames give a
// larger empty panel.
engine::Image window_back(int frame) {
  const int w = frame == 1 ? 290 : 300, h = frame == 1 ? 186 : 220;
  draw::Surface s(w, h);
  cairo_t* cr = s.cr();
  steel_panel(cr, 0, 0, w, h, hex(0x0a5a7e));
  if (frame == 1) {
    vertical(cr, 4, 4, w - 8, 26, hex(0x1591bd), hex(0x0b5f84));
    line(cr, 4, 30.5, w - 4, 30.5, RIM_DARK);
    centred_text(cr, "COMPRAR AVATAR", w / 2.0, 22, 12, hex(0xe8fbff));
    box(cr, 24, 44, 90, 90, hex(0xc9dde2), hex(0x002433), 1, 3);
    well(cr, 118, 44, 156, 80);
  }
  return s.image();
}

engine::Image side_panel() {
  const int w = 243, h = 540;
  draw::Surface s(w, h);
  cairo_t* cr = s.cr();
  steel_panel(cr, 0, 0, w, h, hex(0x0a5a7e));
  // The preview stage: a lit backdrop, a spotlight and a round floor under the pilot.
  box(cr, 7, 7, 104, 92, hex(0x0c2c44), RIM_DARK, 1, 3);
  vertical(cr, 8, 8, 102, 90, hex(0x2c6f96), hex(0x0d2c42));
  draw::glow(cr, 60, 55, 44, hex(0x9fe6ff), 0.35);
  cairo_save(cr);
  cairo_translate(cr, 60, 89);
  cairo_scale(cr, 36, 7);
  cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
  cairo_restore(cr);
  draw::set_source(cr, hex(0x5fb8dd), 0.55);
  // The scale is already restored here, so the outline stroked on the kept path has an even width
  // instead of being flattened with the ellipse.
  cairo_fill_preserve(cr);
  draw::set_source(cr, hex(0xbff0ff), 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The owned count and the attribute grid.
  text(cr, "ITENS", 133, 21, 9, hex(0xbfefff));
  well(cr, 186, 8, 34, 18);
  well(cr, 116, 29, 120, 71);
  // Three rules 17 apart and the upright one at the well's middle, 176, make a grid of four rows
  // by two columns.
  for (int row = 1; row < 4; ++row) line(cr, 119, 30 + 17 * row + 0.5, 233, 30 + 17 * row + 0.5, hex(0x0f4b63));
  line(cr, 176.5, 32, 176.5, 97, hex(0x0f4b63));
  // The owned list: a title band and the well with its scroll track.
  well(cr, 16, 102, 182, 244, hex(0x05293a));
  // Fourteen rows of 17 fill 238 of the well's 244 pixels, starting 2 below its top. The odd rows
  // are tinted, the first at y = 121.
  for (int i = 0; i < 14; ++i) {
    if (i % 2 == 1) {
      cairo_rectangle(cr, 19, 104 + 17 * i, 176, 17);
      draw::set_source(cr, hex(0x0a3a50), 0.8);
      cairo_fill(cr);
    }
  }
  well(cr, 205, 134, 22, 186, hex(0x05293a));
  // At width 2 a whole coordinate is the sharp one: the track covers 215 to 217, the middle of its
  // well.
  line(cr, 216, 140, 216, 314, hex(0x1b6d8f), 1.0, 2.0);
  // The fitting-room emblem in the free space.
  well(cr, 16, 356, 211, 140, hex(0x08405a));
  const double cx = 121, cy = 414;
  // One open path draws a clothes hanger: the hook curls down to the neck, then the line goes
  // round both shoulders and back to the neck. It is stroked once, so the round joins apply
  // throughout.
  cairo_move_to(cr, cx, cy - 28);
  cairo_curve_to(cr, cx + 8, cy - 30, cx + 8, cy - 20, cx, cy - 17);
  cairo_line_to(cr, cx, cy - 12);
  cairo_line_to(cr, cx + 42, cy + 12);
  cairo_line_to(cr, cx - 42, cy + 12);
  cairo_line_to(cr, cx, cy - 12);
  draw::set_source(cr, hex(0x6fd3f3), 0.85);
  cairo_set_line_width(cr, 3.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  centred_text(cr, "PROVADOR", cx, cy + 40, 12, hex(0x9fe6ff));
  centred_text(cr, "experimente antes de comprar", cx, cy + 56, 8.5, hex(0x7cc4dd));
  return s.image();
}

engine::Image background() {
  draw::Surface s(800, 600);
  cairo_t* cr = s.cr();
  // This opaque gradient has to come first because it covers the whole image. The plating lines
  // cross the full height, and the header, bay and category bar then hide them where they lie.
  vertical(cr, 0, 0, 800, 600, NIGHT_TOP, NIGHT_BOTTOM);
  // Faint diagonal plating.
  for (int i = -600; i < 800; i += 24) line(cr, i, 600, i + 600, 0, hex(0x1f4a66), 0.12, 1.0);
  // The header.
  vertical(cr, 0, 0, 800, 60, hex(0x1a4a68), hex(0x0d2a40));
  line(cr, 0, 59.5, 800, 59.5, CYAN_LINE, 0.8);
  line(cr, 0, 60.5, 800, 60.5, RIM_DARK);
  text(cr, "LOJA", 16, 30, 22, hex(0xe8fbff));
  text(cr, "DE AVATARES", 17, 47, 11, hex(0x8fdcf5));
  // The pilot card: rank badge, nickname, rank, experience, balances.
  steel_panel(cr, 164, 3, 260, 54, hex(0x0a5a7e));
  well(cr, 169, 7, 21, 29);
  // It starts at 189 while the badge well ends at 190, so their dark edges share one column
  // instead of doubling.
  well(cr, 189, 20, 106, 16);
  well(cr, 298, 7, 121, 29);
  well(cr, 169, 37, 104, 15, hex(0x062d3a));
  well(cr, 316, 37, 103, 15, hex(0x14301f));
  // The card bay with its page track.
  steel_panel(cr, 10, 62, 538, 490, BAY);
  box(cr, 16, 66, 496, 482, BAY_DEEP, hex(0x022233), 1, 3);
  well(cr, 516, 140, 26, 344, hex(0x05293a));
  line(cr, 529, 146, 529, 478, hex(0x1b6d8f), 1.0, 2.0);
  // The category bar.
  vertical(cr, 0, 552, 548, 48, hex(0x103750), hex(0x081a29));
  line(cr, 0, 552.5, 548, 552.5, CYAN_LINE, 0.5);
  well(cr, 30, 553, 218, 44, hex(0x072638));
  well(cr, 354, 553, 185, 44, hex(0x072638));
  text(cr, "CATEGORIA", 258, 580, 10, hex(0x7cc4dd));
  return s.image();
}

}  // namespace forge::shop_art
