// Shapes every classic sheet shares: the block lettering and the footer shell.
#include <array>
#include <cctype>
#include <numeric>

#include "classic_skin.hpp"

namespace forge::classic_skin {

namespace {

using draw::Rgb;

// Draws the lettering and button shells of the classic sheets as cairo paths and fills. Text runs
// from glyph lookup through path_block_text, which only adds rectangles to the current path, to
// block_text, which fills them once as shadow and once as face. A state number picks the colours
// for shell and lettering alike, and a number outside 1 to 3 gets the normal look. The only state
// carried between calls is the cairo context, so path, clip and source must be set and used in
// order.
struct Glyph {
  char c;
  std::array<const char*, 5> rows;
};

// Three cells wide, five high; '#' is a filled cell.
constexpr std::array<Glyph, 36> GLYPHS{{
    {'A', {"###", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "###", "#.#", "##."}},
    {'C', {"###", "#..", "#..", "#..", "###"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "###", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {"###", "#..", "#.#", "#.#", "###"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", "###"}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {"###", "#.#", "#.#", "#.#", "###"}}, {'P', {"###", "#.#", "###", "#..", "#.."}},
    {'Q', {"###", "#.#", "#.#", "###", "..#"}}, {'R', {"###", "#.#", "##.", "#.#", "#.#"}},
    {'S', {"###", "#..", "###", "..#", "###"}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {"##.", ".#.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", "###", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", "..#", "..#", "..#"}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "###"}},
}};

// Linear search after folding to upper case, so "start" and "START" draw alike. Characters outside
// A-Z and 0-9, such as the space in "1 VS 1", give nullptr, which path_block_text turns into a
// blank cell.
const Glyph* glyph(char c) {
  // std::toupper is undefined for negative values other than EOF, so a char that may be signed
  // goes through unsigned char first.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : GLYPHS) {
    if (g.c == upper) return &g;
  }
  return nullptr;
}

// The 0.0 seed makes accumulate add in double; an int seed would cut off fractions at each step.
double sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

struct ShellTones {
  Rgb rim_top, rim_bottom, face_top, face_bottom, edge;
};

// Normal, hover, pressed, disabled: hover lights the rim toward teal, pressed sinks the face,
// disabled drains the colour.
ShellTones shell_tones(int state) {
  switch (state) {
    case 1:
      return {draw::lighten(UI_TEAL, 0.35), draw::darken(UI_TEAL, 0.35), draw::hex(0x2d5777), draw::hex(0x173452),
              UI_TEAL};
    case 2:
      return {draw::darken(UI_STEEL, 0.45), draw::darken(UI_STEEL, 0.15), draw::hex(0x0f2640), draw::hex(0x1c3b5c),
              UI_AMBER};
    case 3:
      return {draw::hex(0x8a929b), draw::hex(0x4f565e), draw::hex(0x2c3138), draw::hex(0x23272d), draw::hex(0x5d646c)};
    // State 0 lands here, and so does any number without a case.
    default:
      return {draw::lighten(UI_STEEL, 0.45), draw::darken(UI_STEEL, 0.35), draw::hex(0x24476a), draw::hex(0x132d4a),
              UI_STEEL};
  }
}

}  // namespace

// Only appends a path; the caller fills, strokes or clips it. The radius must not exceed half the
// shorter side, or the corner arcs overlap.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Without a new sub-path, cairo_arc would draw a line from the current point to the first
  // corner.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -1.5708, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, 1.5708);
  cairo_arc(cr, x + r, y + h - r, r, 1.5708, 3.14159);
  cairo_arc(cr, x + r, y + r, r, 3.14159, 4.71239);
  cairo_close_path(cr);
}

double BlockFont::glyph_width() const { return sum(columns); }
double BlockFont::height() const { return sum(rows); }

// n letters have n - 1 gaps: "EXIT" in 8 px letters with a gap of 2 is 4 * 8 + 3 * 2 = 38. The
// empty case returns early because size() - 1 is unsigned and would wrap.
double BlockFont::width(std::string_view text) const {
  if (text.empty()) return 0.0;
  return static_cast<double>(text.size()) * glyph_width() + static_cast<double>(text.size() - 1) * gap;
}

// The font needs at least three columns and five rows, since both are indexed without a check.
// Cells may differ in size: rows of 2, 1, 2, 1, 2 start at offsets 0, 2, 3, 5 and 6.
void path_block_text(cairo_t* cr, const BlockFont& font, std::string_view text, double x, double y) {
  for (const char c : text) {
    if (const Glyph* g = glyph(c)) {
      double cy = y;
      for (size_t r = 0; r < 5; ++r) {
        double cx = x;
        for (size_t col = 0; col < 3; ++col) {
          if (g->rows[r][col] == '#') cairo_rectangle(cr, cx, cy, font.columns[col], font.rows[r]);
          cx += font.columns[col];
        }
        cy += font.rows[r];
      }
    }
    // The advance sits outside the glyph test, so unknown characters keep their width and the
    // result agrees with BlockFont::width.
    x += font.glyph_width() + font.gap;
  }
}

void block_text(cairo_t* cr, const BlockFont& font, std::string_view text, double x, double y, Rgb top,
                Rgb bottom) {
  // Keeps the antialias setting and the source colour from leaking into the caller's later
  // drawing.
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // The shadow goes first so that the face covers all but its right and lower fringe. cairo_fill
  // then clears the path, leaving the face to start from an empty one.
  path_block_text(cr, font, text, x + 1, y + 1);
  draw::set_source(cr, UI_INK);
  cairo_fill(cr);
  path_block_text(cr, font, text, x, y);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, y, 0, y + font.height());
  cairo_pattern_add_color_stop_rgb(face, 0.0, top.r, top.g, top.b);
  // The colours stay flat up to 0.45 and from 0.55 on, so the blend is a narrow band: on 13 px
  // letters it runs from 5.85 to 7.15 px below the top.
  cairo_pattern_add_color_stop_rgb(face, 0.45, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(face, 0.55, bottom.r, bottom.g, bottom.b);
  cairo_pattern_add_color_stop_rgb(face, 1.0, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, face);
  cairo_fill(cr);
  // cairo_set_source took its own reference; this drops the one from creation.
  cairo_pattern_destroy(face);
  cairo_restore(cr);
}

Rgb lettering_top(int state) {
  switch (state) {
    case 1: return draw::hex(0xffffff);
    case 2: return UI_AMBER;
    case 3: return draw::hex(0x8d949c);
    default: return UI_CREAM;
  }
}

Rgb lettering_bottom(int state) {
  switch (state) {
    case 1: return UI_TEAL;
    case 2: return draw::darken(UI_AMBER, 0.2);
    case 3: return draw::hex(0x6c737b);
    default: return UI_MUTED;
  }
}

// Paints from the outside in, each layer covering the middle of the last. The insets are fixed, so
// only the face grows with the size: 107 x 45 leaves a face of 97 x 35, a 22 x 22 tab one of 12 x
// 12.
void paint_footer_shell(cairo_t* cr, int state, double width, double height) {
  const ShellTones t = shell_tones(state);
  // Outer ink edge, then a metallic rim three pixels wide, then the flat face.
  rounded_rect(cr, 0.5, 0.5, width - 1, height - 1, 5);
  draw::set_source(cr, UI_INK);
  cairo_fill(cr);
  cairo_save(cr);
  rounded_rect(cr, 1, 1, width - 2, height - 2, 4.5);
  cairo_clip(cr);
  draw::vertical_gradient(cr, 1, 1, width - 2, height - 2, {{0.0, t.rim_top}, {1.0, t.rim_bottom}});
  cairo_restore(cr);
  // Ink over the rim's inner part leaves a one pixel dark seam between rim and face, as the face
  // starts at 5.
  rounded_rect(cr, 4, 4, width - 8, height - 8, 2.5);
  draw::set_source(cr, UI_INK);
  cairo_fill(cr);
  rounded_rect(cr, 5, 5, width - 10, height - 10, 2);
  cairo_save(cr);
  // The clip lasts until the final restore, so the highlight and the state line are also cut to
  // the face's rounded corners.
  cairo_clip(cr);
  draw::vertical_gradient(cr, 5, 5, width - 10, height - 10, {{0.0, t.face_top}, {1.0, t.face_bottom}});
  // A thin highlight under the top edge and a coloured line along the bottom: the state cue.
  draw::set_source(cr, draw::lighten(t.face_top, 0.25), 0.8);
  cairo_rectangle(cr, 5, 5, width - 10, 1);
  cairo_fill(cr);
  draw::set_source(cr, t.edge, 0.9);
  // At a height of 45 this is row 38, inside the face that ends at 40.
  cairo_rectangle(cr, 8, height - 7, width - 16, 1);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace forge::classic_skin
