// Paints a side's ground: depth-shaded material, strata and the theme's pattern, a lit top
// layer, cel bands on the edges and a dark outline where the shape ends.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "map_ground.hpp"

namespace forge::maps {

namespace {

using draw::Dice;

using draw::Pt;
using draw::Rgb;


// ---- The pattern layer (Cairo, over the whole world; the shape masks it later) ----

void strata(cairo_t* cr, const SidePlan& side, int w, int h, double spacing, double alpha) {
  const GroundPalette& p = side.theme->ground;
  int band = 0;
  for (double y = spacing * 0.5; y < h + spacing; y += spacing, ++band) {
    const double width = spacing * (0.18 + 0.22 * draw::hash01(side.seed + 7, band));
    std::vector<Pt> pts;
    for (double x = -20; x <= w + 20; x += 40) {
      pts.push_back({x, y + spacing * 0.35 * draw::fbm1(side.seed + 11 + band, x / 260.0, 3)});
    }
    draw::path_smooth_open(cr, pts);
    draw::set_source(cr, band % 2 ? p.strata : draw::mix(p.strata, p.material, 0.5), alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
}

// Each pattern routine rolls its own Dice with its own offset from the side's seed, so a given
// side repeats the same picture and a change in the number of stones does not move the roots,
// crystals or cracks. The offsets must stay distinct for that.
void stones(cairo_t* cr, const SidePlan& side, const GroundLayers& g, int count, double size, Rgb colour) {
  Dice dice(side.seed + 301);
  for (int i = 0; i < count; ++i) {
    const double x = dice.range(0, g.width);
    // The surface array has one entry per column, so x is clamped to 0 .. width - 1 before the
    // cast; a roll at the very right end then still reads the last column. The same clamp guards
    // the lookups in the routines below.
    const double top = g.surface[static_cast<size_t>(std::clamp(x, 0.0, g.width - 1.0))];
    const double y = dice.range(top + 24, g.height + 40.0);
    const double r = size * dice.range(0.5, 1.2);
    draw::path_smooth_closed(cr, draw::blob_points(x, y, r * 1.3, r, side.seed + 400 + i, 0.25, 7));
    draw::fill_cel(cr, draw::cel_from(draw::mix(colour, side.theme->ground.deep, dice.range(0.0, 0.4)), 2.0, 1.5));
  }
}

void roots(cairo_t* cr, const SidePlan& side, const GroundLayers& g, int count) {
  Dice dice(side.seed + 501);
  draw::set_source(cr, draw::mix(side.theme->ground.accent, side.theme->ground.material, 0.35), 0.7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    double x = dice.range(0, g.width);
    double y = g.surface[static_cast<size_t>(std::clamp(x, 0.0, g.width - 1.0))] + 8;
    cairo_move_to(cr, x, y);
    // The stroke width is rolled before the six segments although it is used after them. Moving
    // this line into the stroke step would change the order of the rolls, and with it every root
    // drawn from here on.
    double width = dice.range(2.0, 4.0);
    for (int k = 0; k < 6; ++k) {
      x += dice.range(-14, 14);
      y += dice.range(8, 18);
      cairo_line_to(cr, x, y);
    }
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
}

void crystals(cairo_t* cr, const SidePlan& side, const GroundLayers& g, int clusters, double size) {
  Dice dice(side.seed + 601);
  const Rgb colour = side.theme->ground.accent;
  for (int i = 0; i < clusters; ++i) {
    const double x = dice.range(0, g.width);
    const double top = g.surface[static_cast<size_t>(std::clamp(x, 0.0, g.width - 1.0))];
    const double y = dice.range(top + 40, g.height - 10.0);
    // The glow is painted before the cluster's crystals so that it stays behind them.
    draw::glow(cr, x, y - size * 0.5, size * 1.6, colour, 0.35);
    const int n = 3 + static_cast<int>(dice.next() * 3);
    for (int k = 0; k < n; ++k) {
      draw::crystal(cr, x + dice.range(-size * 0.4, size * 0.4), y, size * dice.range(0.6, 1.2), size * 0.38,
                    dice.range(-0.7, 0.7), draw::mix(colour, draw::hex(0xffffff), dice.range(0.0, 0.3)));
    }
  }
}

// Each vein starts 40 to 260 px below the surface and takes five steps sideways, to the right for
// odd i and to the left for even i, so neighbours in the sequence spread in opposite directions.
void lava_veins(cairo_t* cr, const SidePlan& side, const GroundLayers& g, int count) {
  Dice dice(side.seed + 701);
  const Rgb hot = side.theme->ground.accent;
  for (int i = 0; i < count; ++i) {
    double x = dice.range(0, g.width);
    double y = g.surface[static_cast<size_t>(std::clamp(x, 0.0, g.width - 1.0))] + dice.range(40, 260);
    std::vector<Pt> pts{{x, y}};
    for (int k = 0; k < 5; ++k) {
      x += dice.range(18, 40) * (i % 2 ? 1 : -1);
      y += dice.range(-14, 22);
      pts.push_back({x, y});
    }
    // The same curve is stroked three times from wide and faint to narrow and opaque: 9 px as a
    // halo, 4 px as the body, 1.5 px as the pale core. In the reverse order the wide strokes would
    // cover the core.
    for (const auto& [width, colour, alpha] : {std::tuple{9.0, hot, 0.25}, std::tuple{4.0, hot, 0.9},
                                                std::tuple{1.5, draw::hex(0xffe08a), 1.0}}) {
      draw::path_smooth_open(cr, pts);
      draw::set_source(cr, colour, alpha);
      cairo_set_line_width(cr, width);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  }
}

void cracks(cairo_t* cr, const SidePlan& side, const GroundLayers& g, int count, Rgb colour, double alpha) {
  Dice dice(side.seed + 801);
  draw::set_source(cr, colour, alpha);
  for (int i = 0; i < count; ++i) {
    double x = dice.range(0, g.width);
    double y = dice.range(g.surface[static_cast<size_t>(std::clamp(x, 0.0, g.width - 1.0))], g.height);
    cairo_move_to(cr, x, y);
    for (int k = 0; k < 4; ++k) {
      x += dice.range(-16, 16);
      y += dice.range(6, 20);
      cairo_line_to(cr, x, y);
    }
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

// Paints the pattern over the full rectangle without looking at the shape; paint_ground reads it
// back pixel by pixel and uses it only where the pixel is solid and its material is ground. Within
// a case the calls run from back to front, so later items lie over the strata.
engine::Image pattern_layer(const SidePlan& side, const GroundLayers& g) {
  draw::Surface s(g.width, g.height);
  cairo_t* cr = s.cr();
  const GroundPalette& p = side.theme->ground;
  // Counts below are per million pixels, so density stays the same on maps of other sizes. A side
  // of 1600 x 800 has an area of 1.28, which gives int(9 * 1.28) = 11 lava veins. The cast rounds
  // down, so a small map may get none.
  const double area = static_cast<double>(g.width) * g.height / 1e6;
  switch (side.theme->pattern) {
    case Pattern::soil:
      strata(cr, side, g.width, g.height, 56, 0.45);
      stones(cr, side, g, static_cast<int>(70 * area), 9, draw::mix(p.material, draw::hex(0xb8a898), 0.5));
      roots(cr, side, g, static_cast<int>(40 * area));
      break;
    case Pattern::rock:
      strata(cr, side, g.width, g.height, 44, 0.55);
      cracks(cr, side, g, static_cast<int>(120 * area), p.deep, 0.6);
      stones(cr, side, g, static_cast<int>(40 * area), 14, p.accent);
      break;
    case Pattern::jungle:
      strata(cr, side, g.width, g.height, 64, 0.4);
      roots(cr, side, g, static_cast<int>(120 * area));
      stones(cr, side, g, static_cast<int>(30 * area), 10, draw::hex(0x8a7a70));
      break;
    case Pattern::sand:
      strata(cr, side, g.width, g.height, 34, 0.5);
      stones(cr, side, g, static_cast<int>(20 * area), 7, p.accent);
      break;
    case Pattern::ice:
      strata(cr, side, g.width, g.height, 70, 0.3);
      cracks(cr, side, g, static_cast<int>(60 * area), draw::hex(0xffffff), 0.55);
      crystals(cr, side, g, static_cast<int>(14 * area), 18);
      break;
    case Pattern::crystal_cave:
      strata(cr, side, g.width, g.height, 50, 0.45);
      crystals(cr, side, g, static_cast<int>(34 * area), 22);
      break;
    case Pattern::ruin_stone:
      strata(cr, side, g.width, g.height, 80, 0.25);
      stones(cr, side, g, static_cast<int>(30 * area), 12, draw::hex(0xa89a86));
      break;
    case Pattern::basalt:
      strata(cr, side, g.width, g.height, 40, 0.5);
      lava_veins(cr, side, g, static_cast<int>(9 * area));
      break;
    case Pattern::metal_rock:
      strata(cr, side, g.width, g.height, 46, 0.5);
      crystals(cr, side, g, static_cast<int>(16 * area), 16);
      cracks(cr, side, g, static_cast<int>(60 * area), p.deep, 0.6);
      break;
  }
  return s.image();
}

// ---- Distances ----

// Chamfer distance (3-4 weights, thirds of a pixel) from each solid pixel to the nearest empty
// one; the world's border counts as solid, so ground running off the picture gets no outline.
std::vector<int> edge_distance(const GroundLayers& g) {
  const int w = g.width, h = g.height;
  // A quarter of the int range leaves room for the + 3 and + 4 steps below, which would overflow
  // from the maximum itself.
  constexpr int FAR = std::numeric_limits<int>::max() / 4;
  std::vector<int> d(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < d.size(); ++i) d[i] = g.solid[i] ? FAR : 0;
  auto at = [&](int x, int y) -> int { return (x < 0 || y < 0 || x >= w || y >= h) ? FAR : d[static_cast<size_t>(y) * w + x]; };
  // The first pass carries distances from the left and from the row above, the second from the
  // right and from the row below; both are needed to reach the nearest empty pixel in any
  // direction. A pixel touching air sideways gets 3, one touching it only at a corner 4, and the
  // next pixel straight inward 6.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int& v = d[static_cast<size_t>(y) * w + x];
      if (v == 0) continue;
      v = std::min({v, at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4, at(x + 1, y - 1) + 4});
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    for (int x = w - 1; x >= 0; --x) {
      int& v = d[static_cast<size_t>(y) * w + x];
      if (v == 0) continue;
      v = std::min({v, at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4, at(x - 1, y + 1) + 4});
    }
  }
  return d;
}

// Solid pixels since the last empty one, walking in one direction (1 = the edge pixel itself).
struct Runs {
  std::vector<uint16_t> down, up, right, left;  // from above, from below, from the left, from the right
  std::vector<uint8_t> roofed;                  // the run from above starts under a low roof (a cave floor)
};

constexpr int CAVE_HEIGHT = 160;  // px: air under ground lower than this is a cave, not sky

// Measures every solid pixel's place in its vertical and horizontal runs; paint_ground uses these
// numbers to tell upward faces, undersides and sides apart. Empty pixels hold 0 in all arrays.
Runs runs(const GroundLayers& g) {
  const int w = g.width, h = g.height;
  const size_t n = static_cast<size_t>(w) * h;
  auto idx = [w](int x, int y) { return static_cast<size_t>(y) * w + x; };
  Runs r{std::vector<uint16_t>(n), std::vector<uint16_t>(n), std::vector<uint16_t>(n), std::vector<uint16_t>(n),
         std::vector<uint8_t>(n)};
  for (int x = 0; x < w; ++x) {
    // Starting far above the picture makes the first ground of a column count as open to the sky:
    // even at y = 0 the gap is 320, which is not below CAVE_HEIGHT.
    int last_solid = -CAVE_HEIGHT * 2;
    uint8_t roofed = 0;
    for (int y = 0; y < h; ++y) {
      if (!g.solid[idx(x, y)]) continue;
      // The verdict is taken once, where a run begins under air, and then holds for the whole run.
      // With the last solid pixel at y = 300, ground starting at 420 has a gap of 120 and is a
      // cave floor; starting at 480 the gap is 180 and it is open ground.
      if (y > 0 && !g.solid[idx(x, y - 1)]) roofed = y - last_solid < CAVE_HEIGHT ? 1 : 0;
      r.roofed[idx(x, y)] = roofed;
      last_solid = y;
    }
  }
  // Runs stop growing here, so run + 1 still fits into 16 bits and a very tall column cannot wrap
  // round to a small value that would look like an edge.
  constexpr uint16_t CAP = 60000;
  for (int x = 0; x < w; ++x) {
    uint16_t run = 0;
    for (int y = 0; y < h; ++y) r.down[idx(x, y)] = run = g.solid[idx(x, y)] ? std::min<uint16_t>(CAP, run + 1) : 0;
    run = CAP;  // the world's bottom counts as more ground
    for (int y = h - 1; y >= 0; --y) r.up[idx(x, y)] = run = g.solid[idx(x, y)] ? std::min<uint16_t>(CAP, run + 1) : 0;
  }
  for (int y = 0; y < h; ++y) {
    // Both horizontal walks start at the cap, so ground that runs off the left or right border
    // shows no lit or shaded side there. Only the walk from above starts at 0, which makes ground
    // at the top border count as a fresh upper face.
    uint16_t run = CAP;
    for (int x = 0; x < w; ++x) r.right[idx(x, y)] = run = g.solid[idx(x, y)] ? std::min<uint16_t>(CAP, run + 1) : 0;
    run = CAP;
    for (int x = w - 1; x >= 0; --x) r.left[idx(x, y)] = run = g.solid[idx(x, y)] ? std::min<uint16_t>(CAP, run + 1) : 0;
  }
  return r;
}

// ---- Materials ----

Rgb brick_colour(const SidePlan& side, int x, int y) {
  const Rgb base = side.theme->pattern == Pattern::ruin_stone ? draw::hex(0xd2bf98) : draw::hex(0xb0644a);
  constexpr int BH = 14, BW = 32;
  const int row = y / BH;
  // Odd rows shift by half a brick, 16 px, so the joints do not line up. At y = 20 the row is 1,
  // and x = 16 gives bx = 32, which starts a new brick and is therefore a joint.
  const int bx = x + (row % 2) * (BW / 2);
  if (y % BH < 2 || bx % BW < 2) return draw::darken(base, 0.45);
  // The hash takes the brick's column and row, not the pixel, so a whole brick shares one tint.
  const double v = draw::hash2(side.seed, bx / BW, row);
  Rgb c = draw::mix(base, draw::darken(base, 0.25), v * 0.6);
  if (y % BH < 4) c = draw::lighten(c, 0.12);
  return c;
}

Rgb wood_colour(int x, int y) {
  const Rgb light = draw::hex(0xb07a44), dark = draw::hex(0x7a4e2e);
  const int board = y / 8;
  if (y % 8 == 0) return draw::darken(dark, 0.3);
  // Boards are 8 px high and 46 px long, and each row shifts its end joints by 37 px. In board 1
  // the joint falls at x = 9, since 9 + 37 = 46, and the nail at x = 13, y = 12.
  if ((x + board * 37) % 46 == 0) return draw::darken(dark, 0.35);
  if ((x + board * 37) % 46 == 4 && y % 8 == 4) return draw::hex(0xd8d0c0);  // nail heads
  const double grain = 0.5 + 0.5 * std::sin(x * 0.21 + board * 1.7 + std::sin(x * 0.05) * 2.0);
  return draw::mix(light, dark, 0.25 + 0.35 * grain);
}

Rgb metal_colour(int x, int y) {
  const Rgb base = draw::hex(0x7d93a8);
  constexpr int P = 36;
  const int px = x % P, py = y % P;
  if (px < 2 || py < 2) return draw::darken(base, 0.45);
  // Four single-pixel rivets per 36 px plate, at 5 and 32 on both axes. The joints are tested
  // first, so they win over everything else.
  if ((px == 5 || px == P - 4) && (py == 5 || py == P - 4)) return draw::hex(0xe6eef4);
  const double sheen = 0.5 + 0.5 * std::sin((x + y) * 0.08);
  return draw::mix(base, draw::lighten(base, 0.25), sheen * 0.4);
}

// Large carved blocks for the ruins' own ground.
Rgb block_tint(const SidePlan& side, int x, int y, Rgb c) {
  // Works on the colour already mixed from depth and pattern, so the strata and stones still show
  // through the blocks. Rows are 34 px high, and odd ones shift by 35 px.
  constexpr int BH = 34, BW = 70;
  const int row = y / BH;
  const int bx = x + (row % 2) * (BW / 2);
  if (y % BH < 2 || bx % BW < 2) return draw::darken(c, 0.35);
  return draw::mix(c, draw::lighten(c, 0.15), draw::hash2(side.seed + 9, bx / BW, row) * 0.7);
}

// Plain interpolation by the pattern's alpha, which takes the four bytes as red, green, blue and
// alpha with colour not multiplied by alpha. Alpha 0 returns the colour below unchanged.
Rgb blend(Rgb under, const uint8_t* over) {
  const double a = over[3] / 255.0;
  return {under.r + (over[0] / 255.0 - under.r) * a, under.g + (over[1] / 255.0 - under.g) * a,
          under.b + (over[2] / 255.0 - under.b) * a};
}

// The jagged lower edge of the top layer: blades hang down by a few pixels.
double top_depth(const SidePlan& side, int x) {
  const double base = side.theme->ground.top_thickness;
  // The integer division x / 3 gives three neighbouring columns the same hash, so a blade is 3 px
  // wide and hangs 3 px lower than the columns beside it.
  return base + 2.5 * draw::fbm1(side.seed + 901, x / 40.0, 2) + (draw::hash01(side.seed + 903, x / 3) < 0.3 ? 3.0 : 0.0);
}

// The surface averaged over a few hundred pixels: depth shading follows the lie of the land,
// not every dip, so valleys do not show light shafts below them.
std::vector<double> smooth_surface(const GroundLayers& g) {
  constexpr int HALF = 480;
  std::vector<double> prefix(static_cast<size_t>(g.width) + 1, 0.0);
  for (int x = 0; x < g.width; ++x) prefix[static_cast<size_t>(x) + 1] = prefix[static_cast<size_t>(x)] + g.surface[static_cast<size_t>(x)];
  std::vector<double> out(static_cast<size_t>(g.width));
  for (int x = 0; x < g.width; ++x) {
    // The prefix sums make each average one subtraction, whatever the window's size. The window is
    // 961 columns wide but is cut at the borders, so the sum is divided by its real width: on a
    // wide map column 0 averages columns 0 to 480.
    const int a = std::max(0, x - HALF), b = std::min(g.width, x + HALF + 1);
    out[static_cast<size_t>(x)] = (prefix[static_cast<size_t>(b)] - prefix[static_cast<size_t>(a)]) / (b - a);
  }
  return out;
}

// A cave floor: moss, or rails on sleepers in the mine.
bool cave_floor(const SidePlan& side, int x, int down, Rgb& c) {
  // Counting from the floor's top pixel as 1, rows 1 to 3 are the bright rail, 4 and 5 its dark
  // underside, and 6 to 9 the sleepers, 9 px wide in every 16. Deeper rows return false and leave
  // c as it was.
  if (side.theme->pattern == Pattern::metal_rock) {
    if (down <= 5) c = down <= 3 ? draw::hex(0xc4d0dc) : draw::hex(0x6a7888);
    else if (down <= 9) c = (x % 16) < 9 ? draw::hex(0x7a5234) : draw::darken(side.theme->ground.material, 0.3);
    else return false;
    return true;
  }
  if (down > side.theme->ground.top_thickness * 0.6) return false;
  c = side.theme->ground.top_dark;
  return true;
}

}  // namespace

// Prepares everything that depends on neighbours or columns first, then colours each solid pixel
// on its own. The steps overwrite one another in a fixed order: material, top layer, light bands,
// outline. Empty pixels are skipped and keep what the fresh image holds.
engine::Image paint_ground(const SidePlan& side, const GroundLayers& g) {
  const engine::Image pattern = pattern_layer(side, g);
  const std::vector<double> smooth = smooth_surface(g);
  std::vector<double> layer_depth(static_cast<size_t>(g.width));
  for (int x = 0; x < g.width; ++x) layer_depth[static_cast<size_t>(x)] = top_depth(side, x);
  const std::vector<int> edge = edge_distance(g);
  const Runs r = runs(g);
  const GroundPalette& p = side.theme->ground;
  engine::Image out(g.width, g.height);
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      const size_t i = static_cast<size_t>(y) * g.width + x;
      if (!g.solid[i]) continue;
      const auto material = static_cast<Material>(g.material[i]);
      const double surface = smooth[static_cast<size_t>(x)];
      Rgb c;
      switch (material) {
        case Material::wood: c = wood_colour(x, y); break;
        case Material::brick: c = brick_colour(side, x, y); break;
        case Material::metal: c = metal_colour(x, y); break;
        case Material::ground: {
          // Hilltops can rise above the averaged surface, which would make the depth negative, so
          // it stops at 0. The colour reaches the deep tone 420 px down; at 210 px it is halfway.
          const double depth = std::max(0.0, y - surface);
          c = draw::mix(p.material, p.deep, std::min(1.0, depth / 420.0));
          c = blend(c, pattern.data() + i * 4);
          if (side.theme->pattern == Pattern::ruin_stone) c = block_tint(side, x, y, c);
          break;
        }
      }
      // The top layer on upward faces.
      const int down = r.down[i];
      // Cave floors take this branch so that they do not grow the surface's top layer. Built
      // materials such as wood or brick get neither.
      if (material == Material::ground && r.roofed[i]) {
        cave_floor(side, x, down, c);
      } else if (material == Material::ground) {
        const double layer = layer_depth[static_cast<size_t>(x)];
        if (down <= layer) c = p.top;
        else if (down <= layer + 3) c = p.top_dark;
      }
      // Cel bands: light from the upper left, shade toward the lower right.
      const bool lit = (down >= 3 && down <= 4) || (r.right[i] >= 3 && r.right[i] <= 4 && down < 40);
      // The outline covers about the first two pixels from the air, so the 3 to 4 range of the lit
      // band lies just inside it. Shade falls on undersides and right-hand sides, and a pixel that
      // qualifies for both is lit.
      const bool shaded = r.up[i] <= 7 || r.left[i] <= 5;
      if (lit) c = material == Material::ground ? p.highlight : draw::lighten(c, 0.45);
      else if (shaded) c = draw::darken(c, 0.3);
      // Comes last so that no light or shade lies over the outline. A limit of 6 takes two
      // straight steps from the air; a straight step plus a diagonal one is 7 and stays free.
      if (edge[i] <= 6) c = draw::mix(draw::INK, c, 0.12);
      out.set_pixel(x, y, draw::to_rgba8(c));
    }
  }
  return out;
}

}  // namespace forge::maps
