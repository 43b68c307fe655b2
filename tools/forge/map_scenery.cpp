/*
 * Adds moving scenery to a map side's backdrop: it paints the still parts, such as a mill tower or
 * a lamp post, into the picture and returns the moving parts as strips of frames with their timing
 * and places. add_scenery builds a Stage and pieces_of picks the pieces by theme key and side. A
 * piece function finds its spot by searching the backdrop for a layer's palette colour, paints its
 * fixed part, draws its cells through make_piece, fills in the play order and, in most cases, lets
 * occlude cut away what nearer ground hides. The searches and the cutting read the untouched
 * backdrop while the fixed parts go to a separate surface, so the finished picture may replace it
 * only after the last piece is built.
 */
#include "map_scenery.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>

namespace forge::maps {

namespace {

using draw::Pt;
using draw::Rgb;
constexpr int GUTTER = 2;  // transparent px round every frame, so smooth sampling never bleeds

// Draws frame `f` into a cell whose top-left corner is the origin.
using FramePainter = std::function<void(cairo_t*, int f)>;

// Holds references only, so it must not outlive the side and backdrop given to add_scenery. Size
// is the backdrop's width, and the piece functions use fractions of it for heights as well.
struct Stage {
  const SidePlan& side;
  const SkyPalette& sky;
  const engine::Image& backdrop;  // as painted, before any fixed part
  cairo_t* fixed;                 // the backdrop being finished
  double size;
};

// Compares each channel within 0.05, about 12 steps of 255, so a slightly shifted layer colour
// still counts. Alpha is ignored.
bool matches(engine::Rgba8 p, Rgb c) {
  const double tolerance = 0.05;
  return std::abs(p.r / 255.0 - c.r) < tolerance && std::abs(p.g / 255.0 - c.g) < tolerance &&
         std::abs(p.b / 255.0 - c.b) < tolerance;
}

// The first row at or below `from` where column x shows the colour; `fallback` if none does.
int surface_y(const engine::Image& image, int x, int from, Rgb colour, int fallback) {
  // Callers that can do without the layer pass -1 as the fallback and test for it; those that must
  // place something pass a plausible row instead.
  for (int y = std::max(0, from); y < image.height(); ++y) {
    if (matches(image.pixel(x, y), colour)) return y;
  }
  return fallback;
}

// Samples a square, not a circle, at every fourth pixel, and one hit is enough. With a radius of
// 80 that is up to 41 x 41 samples; something narrower than 4 px can slip between them.
bool covered(const engine::Image& image, double cx, double cy, double radius, Rgb nearer) {
  for (double y = cy - radius; y <= cy + radius; y += 4) {
    for (double x = cx - radius; x <= cx + radius; x += 4) {
      if (matches(image.pixel(static_cast<int>(x), static_cast<int>(y)), nearer)) return true;
    }
  }
  return false;
}

// Calls the painter once per cell before it returns, so painters may capture the caller's locals
// by reference. Frames, durations and positions stay empty here; the caller has to fill them.
SceneryPiece make_piece(std::string name, int cell_w, int cell_h, int count, const FramePainter& paint) {
  SceneryPiece piece;
  piece.name = std::move(name);
  piece.cell_w = cell_w;
  piece.cell_h = cell_h;
  draw::Surface strip(cell_w * count, cell_h);
  for (int f = 0; f < count; ++f) {
    // Save and restore wrap each cell because a Cairo clip can only shrink: without the restore
    // the second cell would be cut by the first one's clip and stay blank. The shift would add up
    // as well.
    cairo_save(strip.cr());
    cairo_translate(strip.cr(), f * cell_w, 0);
    cairo_rectangle(strip.cr(), GUTTER, GUTTER, cell_w - 2 * GUTTER, cell_h - 2 * GUTTER);
    cairo_clip(strip.cr());
    paint(strip.cr(), f);
    cairo_restore(strip.cr());
  }
  piece.strip = strip.image();
  return piece;
}

// Every frame in play order, each lasting `ticks`, all at one place.
void play_in_place(SceneryPiece& piece, int count, int ticks, Pt corner) {
  for (int f = 0; f < count; ++f) {
    piece.frames.push_back(f);
    piece.durations.push_back(ticks);
    // Whole pixels keep the place the piece is shown at equal to the place occlude reads, since
    // that casts to int.
    piece.positions.push_back({std::round(corner.x), std::round(corner.y)});
  }
}

// Clears the frame pixels that a nearer layer of the backdrop covers, so a piece stays behind
// what stands in front of it.
void occlude(SceneryPiece& piece, const engine::Image& backdrop, const std::vector<Rgb>& nearer) {
  // Runs over positions, and entry n is taken as the place of strip cell n, not of play step n. So
  // positions needs one entry per cell and must be filled before this call; while it is empty,
  // nothing is cut.
  for (size_t n = 0; n < piece.positions.size(); ++n) {
    const int ox = static_cast<int>(piece.positions[n].x), oy = static_cast<int>(piece.positions[n].y);
    for (int y = 0; y < piece.cell_h; ++y) {
      for (int x = 0; x < piece.cell_w; ++x) {
        const engine::Rgba8 under = backdrop.pixel(ox + x, oy + y);
        const bool hidden = std::any_of(nearer.begin(), nearer.end(), [&](Rgb c) { return matches(under, c); });
        if (!hidden) continue;
        const int sx = static_cast<int>(n) * piece.cell_w + x;
        engine::Rgba8 p = piece.strip.pixel(sx, y);
        // Only alpha is cleared, in the strip itself. Each cell has its own cut, which is why a
        // piece that moves needs a separate cell for every place.
        p.a = 0;
        piece.strip.set_pixel(sx, y, p);
      }
    }
  }
}

// ---- Fixed parts, painted into the backdrop ----

void tower(const Stage& s, double x, double hub, double base, Rgb layer) {
  // The body narrows from 40 px at the base to 22 px just below the hub, and the cap's peak is 14
  // px above it. The cap is filled with the source still set from the body.
  cairo_t* cr = s.fixed;
  draw::path_polygon(cr, {{x - 20, base}, {x + 20, base}, {x + 11, hub + 4}, {x - 11, hub + 4}});
  draw::set_source(cr, layer);
  cairo_fill(cr);
  draw::path_polygon(cr, {{x - 15, hub + 8}, {x, hub - 14}, {x + 15, hub + 8}});
  cairo_fill(cr);
  // The lit side faces the light, upper left.
  draw::path_polygon(cr, {{x - 20, base}, {x - 15, base}, {x - 7, hub + 6}, {x - 11, hub + 4}});
  draw::set_source(cr, draw::mix(layer, s.sky.horizon, 0.18));
  cairo_fill(cr);
}

// The stack reaches 6 px below the given roof line, so no gap shows on a sloping ridge, and its
// cap ends 27 px above that line.
void chimney(const Stage& s, double x, double roof, Rgb layer) {
  cairo_rectangle(s.fixed, x - 7, roof - 24, 14, 30);
  cairo_rectangle(s.fixed, x - 9, roof - 27, 18, 5);
  draw::set_source(s.fixed, layer);
  cairo_fill(s.fixed);
}

void pole(const Stage& s, double x, double foot, double height, Rgb layer) {
  cairo_rectangle(s.fixed, x - 1.5, foot - height, 3, height + 4);
  cairo_arc(s.fixed, x, foot - height - 1, 3, 0, TAU);
  draw::set_source(s.fixed, layer);
  cairo_fill(s.fixed);
}

// The lantern box spans foot - 64 to foot - 53, and quay_lamp centres its light at foot - 58 to
// fall inside it. Changing one means changing the other.
void lamp_post(const Stage& s, double x, double foot, Rgb layer) {
  cairo_rectangle(s.fixed, x - 2, foot - 54, 4, 56);
  cairo_rectangle(s.fixed, x - 7, foot - 64, 14, 11);
  draw::path_polygon(s.fixed, {{x - 9, foot - 64}, {x, foot - 71}, {x + 9, foot - 64}});
  draw::set_source(s.fixed, layer);
  cairo_fill(s.fixed);
}

// ---- Frames ----

void sails(cairo_t* cr, int f, int count, double r, Rgb layer, Rgb sky) {
  // The hub is the middle of the cell, with 8 px beyond the blade length for the cloth's outer
  // corners and the gutter.
  const double c = r + 8;
  const Rgb cloth = draw::mix(layer, sky, 0.32);
  const Rgb lit = draw::mix(layer, sky, 0.5);
  for (int blade = 0; blade < 4; ++blade) {
    // The loop covers only a quarter turn, because four equal blades then look the same again.
    // With 6 frames each step is 15 degrees, and a seventh would repeat the first.
    const double a = blade * TAU / 4 + f * (TAU / 4) / count;
    const Pt along{std::cos(a), std::sin(a)}, side{-std::sin(a), std::cos(a)};
    auto at = [&](double u, double v) { return Pt{c + along.x * u + side.x * v, c + along.y * u + side.y * v}; };
    draw::path_polygon(cr, {at(r * 0.22, 2), at(r, 2), at(r, r * 0.24), at(r * 0.22, r * 0.2)});
    draw::set_source(cr, cloth);
    cairo_fill(cr);
    // Lattice bars read the turn even where the cloth and the sky are close.
    cairo_set_line_width(cr, 1.2);
    // The three bars divide the cloth, which runs from 0.22 to 1 of the radius, into quarters:
    // 0.415, 0.61 and 0.805.
    for (int k = 1; k < 4; ++k) {
      const Pt a0 = at(r * (0.22 + 0.195 * k), 2), a1 = at(r * (0.22 + 0.195 * k), r * 0.22);
      cairo_move_to(cr, a0.x, a0.y);
      cairo_line_to(cr, a1.x, a1.y);
    }
    draw::set_source(cr, layer);
    cairo_stroke(cr);
    const Pt tip = at(r, 0);
    cairo_set_line_width(cr, 3.5);
    cairo_move_to(cr, c, c);
    cairo_line_to(cr, tip.x, tip.y);
    draw::set_source(cr, layer);
    cairo_stroke(cr);
    const Pt e0 = at(r * 0.22, r * 0.22), e1 = at(r, r * 0.25);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, e0.x, e0.y);
    cairo_line_to(cr, e1.x, e1.y);
    draw::set_source(cr, lit);
    cairo_stroke(cr);
  }
  cairo_arc(cr, c, c, 7, 0, TAU);
  draw::set_source(cr, layer);
  cairo_fill(cr);
  cairo_arc(cr, c - 2, c - 2, 2.2, 0, TAU);
  draw::set_source(cr, lit);
  cairo_fill(cr);
}

// Puffs rising from the bottom middle of the cell, growing and thinning out.
void smoke(cairo_t* cr, int f, int count, double w, double h, double scale, Rgb from, Rgb to) {
  const int puffs = 6;
  // Goes from the highest puff to the lowest, so the younger, denser ones are painted over the
  // older ones.
  for (int k = puffs - 1; k >= 0; --k) {
    // Progress p runs from 0 at the bottom to just under 1 at the top, and each puff covers one
    // sixth of the way per loop. Frame 4 of 8 puts puff 2 at 2.5 / 6, about 0.42.
    const double p = std::fmod((k + static_cast<double>(f) / count) / puffs, 1.0);
    const double x = w / 2 + (std::sin(p * 5.0 + k * 1.7) * 5 + p * 16) * scale;
    const double y = h - GUTTER - (6 + p * (h - 40 * scale)) * 1.0;
    const double radius = (5 + p * 17) * scale;
    // Opacity rises quickly from 0.27 at the start and falls to nothing toward p = 1, so the last
    // puff is almost invisible when it drops out at the end of the loop.
    draw::set_source(cr, draw::mix(from, to, 0.2 + 0.6 * p), 0.9 * (1.0 - p) * std::min(1.0, p * 6 + 0.3));
    cairo_arc(cr, x, y, radius, 0, TAU);
    cairo_fill(cr);
  }
}

void flag(cairo_t* cr, int f, int count, Rgb cloth, Rgb sky) {
  const double length = 52, height = 26, left = 3, top = 5;
  std::vector<Pt> edge_top, edge_bottom;
  for (int i = 0; i <= 12; ++i) {
    const double t = i / 12.0;
    // The factor t keeps the edge at the pole still and gives the free end the full 5 px. The
    // phase makes one full turn in count frames, so the wave closes on itself.
    const double wave = std::sin(t * TAU * 1.1 - f * TAU / count) * t * 5;
    edge_top.push_back({left + t * length, top + wave + t * 3});
    edge_bottom.push_back({left + t * length * 0.96, top + height + wave + t * 1.5});
  }
  std::vector<Pt> shape = edge_top;
  // The lower edge is appended backwards so that the outline runs round the cloth; in forward
  // order the polygon would cross itself.
  shape.insert(shape.end(), edge_bottom.rbegin(), edge_bottom.rend());
  draw::path_polygon(cr, shape);
  draw::set_source(cr, cloth);
  cairo_fill(cr);
  // The folds facing away from the light.
  for (int i = 0; i < 12; ++i) {
    const double t = (i + 0.5) / 12.0;
    const double slope = std::cos(t * TAU * 1.1 - f * TAU / count);
    if (slope < 0.2) continue;
    cairo_rectangle(cr, left + t * length - 2, top + 1, 4.5, height);
  }
  cairo_save(cr);
  draw::path_polygon(cr, shape);
  cairo_clip(cr);
  draw::set_source(cr, draw::darken(cloth, 0.25), 0.8);
  cairo_fill(cr);
  draw::path_smooth_open(cr, edge_top);
  cairo_set_line_width(cr, 2.0);
  draw::set_source(cr, draw::mix(cloth, sky, 0.45));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void lamp(cairo_t* cr, int f, double c, Rgb warm) {
  static constexpr double LEVELS[4] = {1.0, 0.78, 0.92, 0.62};
  const double level = LEVELS[f % 4];
  draw::glow(cr, c, c, 14 + 16 * level, warm, 0.55 * level);
  cairo_rectangle(cr, c - 4, c - 4, 8, 8);
  draw::set_source(cr, draw::lighten(warm, 0.2 + 0.3 * level));
  cairo_fill(cr);
}

void water(cairo_t* cr, int f, int count, double w, double length, Rgb fall, Rgb foam) {
  const double mid = w / 2;
  draw::path_polygon(cr, {{mid - 9, 0}, {mid + 9, 0}, {mid + 13, length}, {mid - 13, length}});
  draw::set_source(cr, fall, 0.8);
  cairo_fill(cr);
  // Streaks falling one period per loop.
  const double period = 26;
  cairo_set_line_width(cr, 2.0);
  for (int lane = -2; lane <= 2; ++lane) {
    // Adding 40 keeps the value positive even for lane -2 (-18 + 40 = 22), as fmod would otherwise
    // return a negative shift. Over one loop the shift grows by exactly one period, so the streaks
    // join up.
    const double shift = std::fmod(f * period / count + lane * 9.0 + 40, period);
    for (double y = shift - period; y < length; y += period) {
      // The lanes spread by up to 40 percent on the way down, close to the fall's own widening
      // from 9 to 13 px either side.
      const double x = mid + lane * 4.0 * (1 + y / length * 0.4);
      cairo_move_to(cr, x, std::max(0.0, y));
      cairo_line_to(cr, x, std::max(0.0, y + 12));
    }
  }
  draw::set_source(cr, foam, 0.6);
  cairo_stroke(cr);
  for (int k = 0; k < 5; ++k) {
    // In one loop each blob moves a fifth of a turn, to where the next one started. Its place and
    // size depend on this angle alone, so the foam repeats without a jump.
    const double a = (k + static_cast<double>(f) / count) * TAU / 5;
    cairo_arc(cr, mid + std::cos(a) * 10, length - 4 + std::sin(a * 2) * 2, 5 + 2 * std::sin(a), 0, TAU);
    cairo_fill(cr);
  }
}

void lava(cairo_t* cr, int f, int count, double w, double h, double rim, Rgb accent) {
  const double pulse = 0.75 + 0.25 * std::sin(f * TAU / count);
  const double cx = w / 2, cy = h * 0.62;
  // The flattened scale turns the round glow into an ellipse lying in the crater. It has to be
  // undone before the rim and sparks are drawn, or they would be squashed and shifted too.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 0.55);
  draw::glow(cr, 0, 0, w * 0.46 * (0.85 + 0.15 * pulse), accent, 0.55 * pulse);
  cairo_restore(cr);
  cairo_rectangle(cr, cx - rim, cy - 2, rim * 2, 4);
  draw::set_source(cr, draw::lighten(accent, 0.35 + 0.3 * pulse));
  cairo_fill(cr);
  for (int k = 0; k < 5; ++k) {
    // Every spark makes one whole leap per loop, rising and falling with the sine of its progress.
    // The 0.37 offsets keep the five from jumping together.
    const double p = std::fmod(k * 0.37 + static_cast<double>(f) / count, 1.0);
    const double x = cx + (k - 2) * rim * 0.35 + (k % 2 ? 1 : -1) * p * 14;
    const double y = cy - 4 - std::sin(p * std::numbers::pi) * h * 0.4;
    cairo_arc(cr, x, y, 2.6 * (1 - p * 0.5), 0, TAU);
    draw::set_source(cr, draw::lighten(accent, 0.3), 1.0 - p * 0.6);
    cairo_fill(cr);
  }
}

void gull(cairo_t* cr, int phase, double w, double h, Rgb body, Rgb edge) {
  static constexpr double LIFT[4] = {-7, -2, 4, -2};
  const double lift = LIFT[phase % 4], cx = w / 2, cy = h / 2 + 2;
  std::vector<Pt> wing{{cx - 14, cy + lift}, {cx - 7, cy - 3 + lift * 0.4}, {cx, cy}, {cx + 7, cy - 3 + lift * 0.4},
                       {cx + 14, cy + lift}};
  draw::path_smooth_open(cr, wing);
  cairo_set_line_width(cr, 3.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  draw::set_source(cr, edge);
  // Keeps the path, so the thinner body stroke follows the same curve and leaves the wider one
  // showing as an outline.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 1.8);
  draw::set_source(cr, body);
  cairo_stroke(cr);
}

// ---- Pieces ----

// Candidate x positions (fractions of the width) in order of preference.
constexpr double SPOTS[] = {0.22, 0.78, 0.34, 0.66, 0.14, 0.86, 0.46};

// Takes the first spot where the layer is found and the square centred lift above its top holds
// none of the nearer colour. If no spot passes, the first one is used anyway, so callers always
// get an x.
double free_spot(const Stage& s, double from, double radius, double lift, Rgb layer, Rgb nearer) {
  for (const double spot : SPOTS) {
    const double x = s.size * spot;
    const int top = surface_y(s.backdrop, static_cast<int>(x), static_cast<int>(s.size * from), layer, -1);
    if (top > 0 && !covered(s.backdrop, x, top - lift, radius, nearer)) return x;
  }
  return s.size * SPOTS[0];
}

SceneryPiece windmill(const Stage& s, double x) {
  const Rgb layer = s.sky.mid;
  const int roof = surface_y(s.backdrop, static_cast<int>(x), static_cast<int>(s.size * 0.45), layer,
                             static_cast<int>(s.size * 0.72));
  // The hub height and sail length match the 104 and 80 that pieces_of gives to free_spot; if the
  // mill grows, those must grow too. The tower's foot goes 30 px below the roof line to sit firmly
  // in the ridge.
  const double hub = roof - 104, r = 78;
  tower(s, x, hub, roof + 30, layer);
  const int count = 6;
  const int cell = static_cast<int>(2 * (r + 8));
  SceneryPiece piece = make_piece("scenery_mill", cell, cell, count,
                                  [&](cairo_t* cr, int f) { sails(cr, f, count, r, layer, s.sky.horizon); });
  play_in_place(piece, count, 3, {x - cell / 2.0, hub - cell / 2.0});
  occlude(piece, s.backdrop, {s.sky.near});
  return piece;
}

SceneryPiece mill_window(const Stage& s, double x) {
  const int roof = surface_y(s.backdrop, static_cast<int>(x), static_cast<int>(s.size * 0.45), s.sky.mid,
                             static_cast<int>(s.size * 0.72));
  const double c = 24, window_y = roof - 58;
  SceneryPiece piece = make_piece("scenery_mill_window", 48, 48, 4, [&](cairo_t* cr, int f) {
    lamp(cr, f, c, s.sky.sun);
  });
  const std::vector<int> order{0, 1, 2, 1, 3, 2, 0, 2};
  const std::vector<int> ticks{3, 1, 2, 1, 1, 2, 4, 1};
  // Four places for four cells, while the play order below has eight steps that reuse cells for an
  // uneven flicker. The steps last 15 ticks in all.
  for (int n = 0; n < 4; ++n) piece.positions.push_back({std::round(x - c), std::round(window_y - c)});
  piece.frames = order;
  piece.durations = ticks;
  occlude(piece, s.backdrop, {s.sky.near});
  return piece;
}

SceneryPiece chimney_smoke(const Stage& s, double x, Rgb layer) {
  const int roof = surface_y(s.backdrop, static_cast<int>(x), static_cast<int>(s.size * 0.45), layer,
                             static_cast<int>(s.size * 0.72));
  chimney(s, x, roof + 2, layer);
  const int count = 8, w = 96, h = 190;
  SceneryPiece piece = make_piece("scenery_smoke", w, h, count, [&](cairo_t* cr, int f) {
    smoke(cr, f, count, w, h, 1.0, draw::mix(layer, draw::hex(0xffffff), 0.45), draw::lighten(s.sky.horizon, 0.4));
  });
  // Lines the smoke up with the chimney: a new puff is centred 8 px above the cell's bottom, which
  // lands at roof - 25, just where the cap painted at roof + 2 has its top.
  play_in_place(piece, count, 2, {x - w / 2.0, roof - 25.0 - h + 8});
  occlude(piece, s.backdrop, {s.sky.near});
  return piece;
}

SceneryPiece flag_on_roof(const Stage& s, double x, Rgb layer, Rgb cloth) {
  const int roof = surface_y(s.backdrop, static_cast<int>(x), static_cast<int>(s.size * 0.45), layer,
                             static_cast<int>(s.size * 0.72));
  const double height = 62;
  pole(s, x, roof + 2, height, layer);
  const int count = 6;
  SceneryPiece piece = make_piece("scenery_flag", 64, 44, count, [&](cairo_t* cr, int f) {
    flag(cr, f, count, draw::mix(cloth, layer, 0.3), s.sky.horizon);
  });
  // The cloth starts 3 px into its cell, so this corner puts its edge at x + 2, right beside the 3
  // px pole, and 2 px below the pole's top.
  play_in_place(piece, count, 2, {x - 1, roof + 2 - height - 3});
  occlude(piece, s.backdrop, {s.sky.near});
  return piece;
}

SceneryPiece quay_lamp(const Stage& s, double x, double foot) {
  lamp_post(s, x, foot, s.sky.near);
  const double c = 36;
  SceneryPiece piece = make_piece("scenery_lamp", 72, 72, 4, [&](cairo_t* cr, int f) { lamp(cr, f, c, s.sky.sun); });
  // There is no occlude call here: the lamp stands on the near layer, and cutting by that colour
  // would remove its light wherever it falls on that layer.
  for (int n = 0; n < 4; ++n) piece.positions.push_back({std::round(x - c), std::round(foot - 58 - c)});
  piece.frames = {0, 1, 2, 1, 3, 2, 0, 1};
  piece.durations = {3, 1, 2, 1, 1, 2, 4, 1};
  return piece;
}

// Where the mid ridge dips between two peaks, low enough to be seen above the near ridge.
SceneryPiece waterfall(const Stage& s) {
  const Rgb layer = s.sky.mid, nearer = s.sky.near;
  int best_x = static_cast<int>(s.size * 0.4), best_top = 0, best_fall = 0;
  for (int x = static_cast<int>(s.size * 0.15); x < static_cast<int>(s.size * 0.85); x += 6) {
    const int top = surface_y(s.backdrop, x, static_cast<int>(s.size * 0.3), layer, -1);
    if (top < s.size * 0.42 || top > s.size * 0.66) continue;
    const int left = surface_y(s.backdrop, x - 30, static_cast<int>(s.size * 0.3), layer, -1);
    const int right = surface_y(s.backdrop, x + 30, static_cast<int>(s.size * 0.3), layer, -1);
    const int fall = surface_y(s.backdrop, x, top, nearer, s.backdrop.height()) - top;
    // Both sides, 30 px away, must be at least 12 px higher. With top = 500, neighbours at 486 and
    // 490 fail because 490 is lower than 488; 486 and 480 pass. Among the notches the longest
    // visible drop wins.
    if (left < 0 || right < 0 || left > top - 12 || right > top - 12) continue;  // not a notch
    if (fall > best_fall) best_x = x, best_top = top, best_fall = fall;
  }
  // Without a notch the fall goes to a fixed place, 0.4 across and 0.55 down, with a drop of 160
  // px.
  if (best_fall == 0) best_top = static_cast<int>(s.size * 0.55), best_fall = 160;
  // The water runs 14 px past the edge of the nearer ridge, and occlude then trims it along the
  // ridge's true outline, so no gap opens at the foot. The limit of 420 bounds the strip's height.
  const double length = std::min(best_fall + 14, 420);
  // The wet rock behind the water, ending where the nearer ridge begins.
  cairo_rectangle(s.fixed, best_x - 14, best_top + 2, 28, std::max(0, best_fall - 3));
  draw::set_source(s.fixed, draw::darken(layer, 0.1));
  cairo_fill(s.fixed);
  const int count = 4, w = 44;
  const Rgb fall = draw::mix(s.sky.horizon, draw::hex(0xffffff), 0.25);
  const Rgb foam = draw::lighten(fall, 0.6);
  SceneryPiece piece = make_piece("scenery_waterfall", w, static_cast<int>(length) + 8, count, [&](cairo_t* cr, int f) {
    water(cr, f, count, w, length, draw::mix(fall, layer, 0.55), foam);
  });
  play_in_place(piece, count, 1, {best_x - w / 2.0, static_cast<double>(best_top)});
  occlude(piece, s.backdrop, {nearer});
  return piece;
}

SceneryPiece crater_glow(const Stage& s) {
  const double rim = s.size * 0.06, w = std::round(s.size * 0.2), h = std::round(s.size * 0.1);
  const double cx = s.size * 0.58, top = s.size * 0.5;
  const int count = 6;
  SceneryPiece piece = make_piece("scenery_lava", static_cast<int>(w), static_cast<int>(h), count,
                                  [&](cairo_t* cr, int f) { lava(cr, f, count, w, h, rim, s.side.theme->ground.accent); });
  // The lava's rim is drawn at 0.62 of the cell's height, so taking off the same share puts it
  // exactly at half the backdrop's size. Both numbers must change together.
  play_in_place(piece, count, 2, {cx - w / 2, top - h * 0.62});
  occlude(piece, s.backdrop, {s.sky.near});
  return piece;
}

SceneryPiece crater_plume(const Stage& s) {
  const int count = 8, w = 200, h = 320;
  const double cx = s.size * 0.6, top = s.size * 0.5;
  SceneryPiece piece = make_piece("scenery_plume", w, h, count, [&](cairo_t* cr, int f) {
    smoke(cr, f, count, w, h, 2.4, draw::mix(s.sky.mid, s.side.theme->ground.accent, 0.15), s.sky.middle);
  });
  play_in_place(piece, count, 3, {cx - w / 2.0, top - h + 10});
  return piece;
}

// A gull circling `centre`: one frame number per place on the circle, the wing beat repeating
// every four of them.
SceneryPiece gulls(const Stage& s, std::string name, Pt centre, Pt radius, int turn) {
  // Every place on the circle has its own cell, although there are just four wing poses, because
  // occlude cuts each place differently. As 48 is a multiple of 4, the wing beat also runs on
  // across the end of the loop.
  const int count = 48, w = 36, h = 24;
  const Rgb body = s.sky.night ? draw::mix(s.sky.far, draw::hex(0xffffff), 0.3)
                               : draw::mix(draw::hex(0xffffff), s.sky.horizon, 0.2);
  const Rgb edge = draw::mix(s.sky.near, s.sky.horizon, 0.35);
  SceneryPiece piece = make_piece(std::move(name), w, h, count, [&](cairo_t* cr, int f) { gull(cr, f, w, h, body, edge); });
  for (int n = 0; n < count; ++n) {
    // Rows grow downward, so a turn of 1 circles clockwise on screen and -1 the other way. At 3
    // ticks a place, one round takes 144 ticks.
    const double a = turn * n * TAU / count;
    piece.frames.push_back(n);
    piece.durations.push_back(3);
    piece.positions.push_back({std::round(centre.x + std::cos(a) * radius.x - w / 2.0),
                               std::round(centre.y + std::sin(a) * radius.y - h / 2.0)});
  }
  occlude(piece, s.backdrop, {s.sky.near});
  return piece;
}

std::vector<SceneryPiece> pieces_of(const Stage& s) {
  const std::string_view key = s.side.theme->key;
  const double z = s.size;
  const Rgb banner = draw::hex(0xd0503c);
  if (key == "davidi_town") {
    const double mill = free_spot(s, 0.45, 80, 104, s.sky.mid, s.sky.near);
    // The chimney goes to the half the mill did not take. On a 1000 px backdrop a mill at 220 puts
    // it at 620 and the flag at 740; a mill at 780 gives 360 and 480.
    const double other = mill < z / 2 ? z * 0.62 : z * 0.36;
    // The lit window of the mill at dusk lies under its sails.
    if (s.side.side_b) return {mill_window(s, mill), windmill(s, mill), chimney_smoke(s, other, s.sky.mid)};
    return {windmill(s, mill), chimney_smoke(s, other, s.sky.mid), flag_on_roof(s, other + z * 0.12, s.sky.mid, banner)};
  }
  if (key == "harro_docks") {
    std::vector<SceneryPiece> out{gulls(s, "scenery_gull", {z * 0.38, z * 0.42}, {z * 0.16, z * 0.05}, 1),
                                  flag_on_roof(s, z * 0.7, s.sky.mid, banner)};
    if (s.side.side_b) {
      out.push_back(quay_lamp(s, z * 0.56, z * 0.7 + 2));
    } else {
      out.push_back(gulls(s, "scenery_gull_far", {z * 0.62, z * 0.34}, {z * 0.1, z * 0.035}, -1));
    }
    return out;
  }
  if (key == "vorla_cliffs") {
    return {waterfall(s), gulls(s, "scenery_gull", {z * 0.7, z * 0.4}, {z * 0.12, z * 0.04}, 1)};
  }
  if (key == "pyra_caldera") return {crater_glow(s), crater_plume(s)};
  // Themes without scenery end here, and the empty list tells add_scenery to leave the backdrop
  // alone.
  return {};
}

}  // namespace

std::vector<SceneryPiece> add_scenery(const SidePlan& side, engine::Image& backdrop) {
  draw::Surface finished(backdrop);
  const Stage stage{side, side.side_b ? side.theme->dusk : side.theme->day, backdrop, finished.cr(),
                    static_cast<double>(backdrop.width())};
  std::vector<SceneryPiece> pieces = pieces_of(stage);
  // The stage refers to this same image, so assigning it any earlier would let later pieces find
  // the painted towers and posts in place of the ridges.
  if (!pieces.empty()) backdrop = finished.image();
  return pieces;
}

}  // namespace forge::maps
