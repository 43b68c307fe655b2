/*
 * Turns a side's plan into a grid of solid cells and their materials. A surface height is worked
 * out for every column, then ground, cuts and structures are drawn as antialiased Cairo shapes
 * into coverage masks, which are finally cut at half coverage and tidied. The helpers place things
 * by the same height profile, which is not updated when a hole is cut, and they share one Dice, so
 * both the order of calls and the number of rolls shape the result. Openings are made before
 * structures, because a cut removes whatever is already drawn there.
 */
#include "map_ground.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace forge::maps {

namespace {

using draw::Dice;

using draw::Pt;

constexpr double SAMPLE_STEP = 4.0;  // px between profile points

// The A8 surfaces the shape is drawn into: all ground, and one per non-ground material.
struct ShapeCanvas {
  // Holds the union of all shapes and alone decides what is solid; the other masks only say what a
  // solid cell is made of.
  draw::Surface all;
  draw::Surface wood;
  draw::Surface brick;
  draw::Surface metal;
  ShapeCanvas(int w, int h)
      : all(w, h, CAIRO_FORMAT_A8), wood(w, h, CAIRO_FORMAT_A8), brick(w, h, CAIRO_FORMAT_A8),
        metal(w, h, CAIRO_FORMAT_A8) {}

  // Null means the material has no mask of its own, as for plain ground, and add then draws into
  // the common mask alone.
  cairo_t* of(Material m) {
    switch (m) {
      case Material::wood: return wood.cr();
      case Material::brick: return brick.cr();
      case Material::metal: return metal.cr();
      default: return nullptr;
    }
  }
  // Adds the shape that `path` traces to the ground (and to its material).
  template <class PathFn>
  void add(Material m, PathFn path) {
    // The callable runs once per mask, and four times in clear, so it must trace the same outline
    // every time. Roll dice before passing it in, not inside it.
    path(all.cr());
    cairo_set_source_rgba(all.cr(), 0, 0, 0, 1);
    cairo_fill(all.cr());
    if (cairo_t* cr = of(m)) {
      path(cr);
      cairo_set_source_rgba(cr, 0, 0, 0, 1);
      cairo_fill(cr);
    }
  }
  // Clears the shape from the ground and every material.
  template <class PathFn>
  void clear(PathFn path) {
    for (cairo_t* cr : {all.cr(), wood.cr(), brick.cr(), metal.cr()}) {
      // Saving and restoring keeps the erasing operator, and any fill rule the path sets, from
      // leaking into the next add.
      cairo_save(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      path(cr);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  }
  // Here the path is a centre line, and the stroke erases a round-ended tunnel of the given width
  // around it.
  template <class PathFn>
  void clear_stroke(PathFn path, double width) {
    for (cairo_t* cr : {all.cr(), wood.cr(), brick.cr(), metal.cr()}) {
      cairo_save(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      cairo_set_line_width(cr, width);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      path(cr);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
  }
};


// The clamp matters to callers: anything below 0 gives exactly 0 and anything above 1 gives
// exactly 1.
double smoothstep(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// Catmull-Rom interpolation through anchors sorted by x.
double through_anchors(const std::vector<Anchor>& a, double x) {
  // Beyond the outer anchors the height stays level. The list must not be empty.
  if (x <= a.front().x) return a.front().y;
  if (x >= a.back().x) return a.back().y;
  size_t i = 0;
  while (i + 2 < a.size() && a[i + 1].x < x) ++i;
  const Anchor& p1 = a[i];
  const Anchor& p2 = a[i + 1];
  const Anchor& p0 = a[i == 0 ? 0 : i - 1];
  const Anchor& p3 = a[std::min(a.size() - 1, i + 2)];
  // The early returns and the search leave p1.x < x <= p2.x, so this never divides by zero, even
  // when two anchors share an x.
  const double t = (x - p1.x) / (p2.x - p1.x);
  // The slope across both neighbours is scaled to this segment's length, so uneven spacing does
  // not cause overshoot from a mismatched tangent. With p0 (0, 0), p1 (100, 50) and p2 (300, 150)
  // the slope is 0.5 and m1 is 100, half of the 200 px segment. At the ends the missing neighbour
  // is replaced by the end anchor itself.
  const double m1 = (p2.y - p0.y) / 2.0 * ((p2.x - p1.x) / std::max(1.0, (p2.x - p0.x) / 2.0));
  const double m2 = (p3.y - p1.y) / 2.0 * ((p2.x - p1.x) / std::max(1.0, (p3.x - p1.x) / 2.0));
  const double t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * p1.y + (t3 - 2 * t2 + t) * m1 + (-2 * t3 + 3 * t2) * p2.y + (t3 - t2) * m2;
}

// Gives one y per column, where a smaller y is higher ground. Anchors, when present, replace the
// whole generated shape: noise, valley, terraces and the clamp are all skipped.
std::vector<double> surface_profile(const SidePlan& side, const std::vector<Anchor>& anchors) {
  const Layout& l = side.layout;
  std::vector<double> top(static_cast<size_t>(l.width));
  for (int x = 0; x < l.width; ++x) {
    if (!anchors.empty()) {
      top[static_cast<size_t>(x)] = through_anchors(anchors, x);
      continue;
    }
    double y = l.height * l.base + l.amplitude * draw::fbm1(side.seed, x / l.scale, 4);
    if (l.valley_depth > 0) {
      const double d = std::abs(x - l.width / 2.0) / (l.valley_width / 2.0);
      // The fourth power makes a flat floor with steep sides. The full depth applies at the
      // centre, 37% of it at the nominal edge, and under 1% at one and a half times that distance.
      y += l.valley_depth * std::exp(-std::pow(d, 4.0));
    }
    if (l.terrace > 0) {
      // Flat steps with short ramps, so mobiles meet walls rather than staircases.
      const double step = std::floor(y / l.terrace);
      const double within = y / l.terrace - step;
      // The first 82% of every step is flat and the rest ramps to the next one. With terraces of
      // 50, y 330 becomes 300, while 345.5 is halfway up the ramp and becomes 325.
      y = (step + smoothstep((within - 0.82) / 0.18)) * l.terrace;
    }
    // Leaves room above for things placed over the ground and at least 60 px of ground below. The
    // bounds are in order only when the height is 200 or more.
    top[static_cast<size_t>(x)] = std::clamp(y, 140.0, l.height - 60.0);
  }
  return top;
}

void main_ground(ShapeCanvas& canvas, const SidePlan& side, const std::vector<double>& top) {
  const Layout& l = side.layout;
  // The empty margin on both sides also keeps x1 a valid column of the profile.
  const double x0 = l.edge, x1 = l.width - l.edge;
  // Grounded land ends just below the world, so its lower edge never shows. Floating land follows
  // its own surface instead, and thins out over the last 160 px towards either end.
  auto bottom = [&](double x) {
    if (l.floating <= 0) return static_cast<double>(l.height) + 4.0;
    const double end = std::min(x - x0, x1 - x) / 160.0;
    const double taper = std::pow(std::clamp(end, 0.05, 1.0), 0.6);
    return top[static_cast<size_t>(x)] + 18.0 + l.floating * taper * (0.75 + 0.25 * draw::fbm1(side.seed + 5, x / 90.0, 3));
  };
  canvas.add(Material::ground, [&](cairo_t* cr) {
    cairo_move_to(cr, x0, bottom(x0));
    for (double x = x0; x <= x1; x += SAMPLE_STEP) cairo_line_to(cr, x, top[static_cast<size_t>(x)]);
    for (double x = x1; x >= x0; x -= SAMPLE_STEP) cairo_line_to(cr, x, bottom(x));
    cairo_close_path(cr);
  });
}

// An island with a flat-ish top and a pointed, rocky underside.
void island(ShapeCanvas& canvas, double cx, double cy, double half, double depth, uint64_t seed) {
  // The rim is about 10 px thick where top and underside meet. Below it, odd points reach 0.55 to
  // 0.85 of the depth and even ones 0.95 to 1.25, which makes the hanging spikes; the rounder
  // power on t pulls them in towards the ends.
  canvas.add(Material::ground, [&](cairo_t* cr) {
    std::vector<Pt> pts;
    for (int i = 0; i <= 16; ++i) {
      const double t = -1.0 + i / 8.0;
      pts.push_back({cx + t * half, cy - 10.0 * (1 - t * t) + 4.0 * draw::fbm1(seed, i * 0.7, 2)});
    }
    for (int i = 24; i >= 0; --i) {
      const double t = -1.0 + i / 12.0;
      const double jag = i % 2 ? 0.55 + 0.3 * draw::hash01(seed + 1, i) : 0.95 + 0.3 * draw::hash01(seed + 2, i);
      const double under = depth * std::pow(std::max(0.0, 1 - t * t), 1.2) * jag;
      pts.push_back({cx + t * half * 0.96, cy + 10.0 + under});
    }
    draw::path_smooth_closed(cr, pts);
  });
}

// Positions beyond the sides read the nearest end column, so callers may probe past the edge of
// the world. The profile must not be empty.
double top_at(const std::vector<double>& top, double x) {
  return top[static_cast<size_t>(std::clamp(x, 0.0, static_cast<double>(top.size() - 1)))];
}

void add_islands(ShapeCanvas& canvas, const SidePlan& side, const std::vector<double>& top, Dice& dice) {
  const Layout& l = side.layout;
  for (int i = 0; i < l.islands; ++i) {
    // Every island gets its own slot within the middle 76% of the width. With two islands on 1000
    // px, the first centre falls between 196 and 424 and the second between 576 and 804.
    const double cx = l.width * (0.12 + 0.76 * (i + dice.range(0.2, 0.8)) / l.islands);
    const double half = dice.range(70, 140);
    // The smallest of three y values is the highest ground sampled under the island, so the gap is
    // measured from there.
    const double ceiling = std::min(top_at(top, cx - half), std::min(top_at(top, cx), top_at(top, cx + half)));
    const double cy = std::clamp(ceiling - dice.range(170, 300), 150.0, ceiling - 140.0);
    if (cy < 120) continue;
    island(canvas, cx, cy, half, dice.range(60, 130), side.seed + 100 + i);
  }
}

void rectangle_shape(ShapeCanvas& canvas, Material m, double x, double y, double w, double h) {
  canvas.add(m, [&](cairo_t* cr) { cairo_rectangle(cr, x, y, w, h); });
}

// Mine galleries are shored up: a frame of posts and a cap beam at every inner bend.
void add_timbers(ShapeCanvas& canvas, const std::vector<Pt>& pts, double width) {
  for (size_t k = 1; k + 1 < pts.size(); ++k) {
    const Pt p = pts[k];
    const double half = width / 2;
    // Must follow the cut, since it puts solid wood back into the open gallery. For a width of 50,
    // the posts stand 21 px either side of the bend and reach 4 px into roof and floor.
    for (double side : {-0.42, 0.42}) rectangle_shape(canvas, Material::wood, p.x + side * width - 3, p.y - half - 4, 7, width + 8);
    rectangle_shape(canvas, Material::wood, p.x - 0.5 * width, p.y - half - 2, width, 8);
  }
}

void add_caves(ShapeCanvas& canvas, const SidePlan& side, const std::vector<double>& top, Dice& dice) {
  const Layout& l = side.layout;
  for (int i = 0; i < l.caves; ++i) {
    const double width = dice.range(42, 70);
    const double x = l.width * (0.1 + 0.8 * (i + dice.range(0.1, 0.9)) / l.caves);
    // Measured down to the gallery's centre line. With width 60 the centre is 80 to 230 below the
    // surface, give or take 20, so each traced point has 30 to 220 px of roof.
    const double depth = dice.range(width / 2 + 50, width / 2 + 200);
    std::vector<Pt> pts;
    double px = x - dice.range(60, 160);
    for (int k = 0; k < 5; ++k) {
      const double y = top_at(top, px) + depth + dice.range(-20, 20);
      // Keeps the gallery's floor at least 10 px above the bottom of the world at every traced
      // point.
      pts.push_back({px, std::min(y, l.height - width / 2 - 10.0)});
      px += dice.range(50, 90);
    }
    canvas.clear_stroke([&](cairo_t* cr) { draw::path_smooth_open(cr, pts); }, width);
    if (side.theme->pattern == Pattern::metal_rock) add_timbers(canvas, pts, width);
  }
}

void add_arches(ShapeCanvas& canvas, const SidePlan& side, const std::vector<double>& top, Dice& dice) {
  const Layout& l = side.layout;
  for (int i = 0; i < l.arches; ++i) {
    // The steepest place of the slot: the hole opens on the downhill side and leaves a ledge.
    const double lo = l.width * (0.08 + 0.84 * i / l.arches), hi = l.width * (0.08 + 0.84 * (i + 1) / l.arches);
    double x = lo + (hi - lo) * dice.range(0.3, 0.7), steepest = 0;
    // Compares the surface 30 px either side of each place, staying 60 px inside the slot. On
    // level ground no slope beats 0, so the rolled position stands.
    for (double c = lo + 60; c < hi - 60; c += 8) {
      const double slope = std::abs(top_at(top, c + 30) - top_at(top, c - 30));
      if (slope > steepest) steepest = slope, x = c;
    }
    const double rx = dice.range(55, 95), ry = dice.range(28, 46);
    const double roof = std::min(top_at(top, x - rx * 0.5), top_at(top, x + rx * 0.5));
    // Puts the top of the hole 20 to 30 px under the higher of the two sampled surface points.
    const double cy = roof + ry + dice.range(20, 30);
    canvas.clear([&](cairo_t* cr) {
      // The unit circle becomes an ellipse through the scaling. Restoring drops the transform but
      // keeps the path, which clear then fills.
      cairo_save(cr);
      cairo_translate(cr, x, cy);
      cairo_scale(cr, rx, ry);
      cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
      cairo_restore(cr);
    });
  }
}

void add_chasms(ShapeCanvas& canvas, const SidePlan& side, Dice& dice) {
  const Layout& l = side.layout;
  for (int i = 0; i < l.chasms; ++i) {
    // Away from the middle, where weather columns and the valley live.
    const double side_x = (i % 2 == 0) ? dice.range(0.26, 0.38) : dice.range(0.62, 0.74);
    const double x = l.width * side_x;
    const double w = dice.range(44, 80);
    canvas.clear([&](cairo_t* cr) {
      // The outline begins above the world and ends below it, so the cut leaves no ground at its
      // foot. Each wall follows its own noise, so the width varies on the way down.
      cairo_move_to(cr, x - w / 2, -10);
      for (int k = 0; k <= 12; ++k) cairo_line_to(cr, x - w / 2 + 10 * draw::fbm1(side.seed + 40 + i, k, 2), k * l.height / 12.0);
      cairo_line_to(cr, x + w / 2, l.height + 10.0);
      for (int k = 12; k >= 0; --k) cairo_line_to(cr, x + w / 2 + 10 * draw::fbm1(side.seed + 60 + i, k, 2), k * l.height / 12.0);
      cairo_close_path(cr);
    });
  }
}


// Where a brick leg ends: LEG_ROOT px into the first ground under it that is thick enough to
// carry it, deepest over its columns; a column over open water or void takes the leg down to
// the world's floor, like the pier posts, so no leg ends in the air under a deck or a ledge.
constexpr int LEG_ROOT = 30;
double leg_foot(ShapeCanvas& canvas, const Layout& l, double x, double w, double head) {
  // Pixels are read directly below, so Cairo's pending drawing, including a leg just added, must
  // reach the surface first.
  cairo_surface_flush(canvas.all.surface());
  const int x0 = std::clamp(static_cast<int>(std::floor(x)), 0, l.width - 1);
  const int x1 = std::clamp(static_cast<int>(std::ceil(x + w)), x0 + 1, l.width);
  int foot = 0;
  for (int c = x0; c < x1; ++c) {
    // Stays in force when no run of ground is thick enough, and takes the leg just past the
    // world's floor.
    int column_foot = l.height + 4;
    int run = 0;
    for (int y = std::max(0, static_cast<int>(head)); y < l.height; ++y) {
      run = canvas.all.row(y)[c] >= 128 ? run + 1 : 0;
      // Any gap resets the run, so thin ledges are passed through. Ground starting at y 400
      // completes the run at 429, and the foot becomes 430.
      if (run == LEG_ROOT) {
        column_foot = y + 1;
        break;
      }
    }
    foot = std::max(foot, column_foot);
  }
  return foot;
}

void add_pillars(ShapeCanvas& canvas, const SidePlan& side, const std::vector<double>& top, Dice& dice) {
  const Layout& l = side.layout;
  // Steps by two because pillars come in pairs: with three, the first two get a beam and the last
  // stands alone.
  for (int i = 0; i + 1 < l.pillars + 1; i += 2) {
    const double x = l.width * (0.12 + 0.76 * (i + dice.range(0.3, 0.7)) / std::max(1, l.pillars));
    const double gap = dice.range(90, 150);
    const double w = dice.range(34, 46);
    const double h = dice.range(110, 190);
    // The lower of the two ground points sets the height, so both heads are level and the beam
    // lies flat.
    const double ground_y = std::max(top_at(top, x), top_at(top, x + gap + w));
    const double head = ground_y - h;
    rectangle_shape(canvas, Material::brick, x, head, w, leg_foot(canvas, l, x, w, head) - head);
    if (i + 1 < l.pillars) {
      const double right = x + gap + w;
      rectangle_shape(canvas, Material::brick, right, head, w, leg_foot(canvas, l, right, w, head) - head);
      // Reaches 10 px past each leg and 2 px below their heads, so no seam opens between beam and
      // brick.
      rectangle_shape(canvas, Material::brick, x - 10, head - 26, gap + 2 * w + 20, 28);
    }
  }
}

// Spans 1.24 times the valley's width and runs 30 px further into each bank. The sine adds 26 px
// of sag at the middle and none at the ends. On ice it is made of ground and so gets no material
// mask.
void add_bridge(ShapeCanvas& canvas, const SidePlan& side, const std::vector<double>& top) {
  const Layout& l = side.layout;
  const double xl = l.width / 2.0 - l.valley_width * 0.62;
  const double xr = l.width / 2.0 + l.valley_width * 0.62;
  const double yl = top_at(top, xl), yr = top_at(top, xr);
  const Material m = side.theme->pattern == Pattern::ice ? Material::ground : Material::wood;
  canvas.add(m, [&](cairo_t* cr) {
    cairo_move_to(cr, xl - 30, yl);
    for (int k = 0; k <= 20; ++k) {
      const double t = k / 20.0;
      cairo_line_to(cr, xl + (xr - xl) * t, yl + (yr - yl) * t + 26.0 * std::sin(std::numbers::pi * t));
    }
    cairo_line_to(cr, xr + 30, yr);
    cairo_line_to(cr, xr + 30, yr + 16);
    for (int k = 20; k >= 0; --k) {
      const double t = k / 20.0;
      cairo_line_to(cr, xl + (xr - xl) * t, yl + (yr - yl) * t + 26.0 * std::sin(std::numbers::pi * t) + 14);
    }
    cairo_line_to(cr, xl - 30, yl + 16);
    cairo_close_path(cr);
  });
}

// Empties the middle 40% of the world from top to bottom before building over it, so it has to run
// before other structures are added there.
void add_piers(ShapeCanvas& canvas, const SidePlan& side, const std::vector<double>& top, Dice& dice) {
  const Layout& l = side.layout;
  const double x0 = l.width * 0.3, x1 = l.width * 0.7;
  canvas.clear([&](cairo_t* cr) { cairo_rectangle(cr, x0, 0, x1 - x0, l.height + 10.0); });
  // The deck lies 10 px below the lower bank and overlaps both banks by 40 px, which ties its ends
  // to solid ground.
  const double deck = std::max(top_at(top, x0 - 1), top_at(top, x1 + 1)) + 10;
  double x = x0 - 40;
  while (x < x1 + 40) {
    const double len = dice.range(190, 300);
    const double end = std::min(x + len, x1 + 40);
    rectangle_shape(canvas, Material::wood, x, deck, end - x, 16);
    for (double post = x + 20; post < end - 10; post += 70) {
      rectangle_shape(canvas, Material::wood, post, deck + 16, 12, l.height - deck);
    }
    // Leaves an open gap of 50 to 70 px before the next stretch of deck.
    x = end + dice.range(50, 70);
  }
}

void add_platforms(ShapeCanvas& canvas, const SidePlan& side, const std::vector<double>& top, Dice& dice) {
  const Layout& l = side.layout;
  const bool metal = side.theme->pattern == Pattern::metal_rock || side.theme->skyline == Skyline::docks;
  for (int i = 0; i < l.platforms; ++i) {
    const double cx = l.width * (0.15 + 0.7 * (i + dice.range(0.25, 0.75)) / l.platforms);
    const double w = dice.range(120, 200);
    if (side.theme->skyline == Skyline::docks) {
      // Containers stand on the quays, either side of the water.
      const double quay = i % 2 == 0 ? l.width * dice.range(0.1, 0.22) : l.width * dice.range(0.78, 0.9);
      // Taking the lower end of the quay and sinking the box 14 px keeps its underside from
      // hanging clear at either end on a slope.
      const double y = std::max(top_at(top, quay - w / 2), top_at(top, quay + w / 2));
      const double h = dice.range(50, 64);
      rectangle_shape(canvas, Material::metal, quay - w / 2, y - h, w, h + 14);
      continue;
    }
    // Measured from the higher end, so the platform clears the ground at both ends; one that would
    // come too near the top is dropped.
    const double y = std::min(top_at(top, cx - w / 2), top_at(top, cx + w / 2)) - dice.range(150, 230);
    if (y < 140) continue;
    rectangle_shape(canvas, metal ? Material::metal : Material::wood, cx - w / 2, y, w, 16);
  }
}

void keep_only_crop(ShapeCanvas& canvas, const int crop[4], int w, int h) {
  canvas.clear([&](cairo_t* cr) {
    cairo_rectangle(cr, -10, -10, w + 20, h + 20);
    cairo_rectangle(cr, crop[0], crop[1], crop[2] - crop[0], crop[3] - crop[1]);
    // With two nested rectangles, even-odd fills only the ring between them, so everything outside
    // the crop is erased and the inside is kept. The crop is given as left, top, right, bottom.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  });
}

// No lone pixels and no pinholes: thin tips of the threshold would otherwise speckle the edge.
void tidy(GroundLayers& g) {
  for (int pass = 0; pass < 2; ++pass) {
    // Changes go into a copy while neighbours are read from the old grid, so the result does not
    // depend on scan order.
    std::vector<uint8_t> next = g.solid;
    for (int y = 0; y < g.height; ++y) {
      for (int x = 0; x < g.width; ++x) {
        const int n = g.at(x - 1, y) + g.at(x + 1, y) + g.at(x, y - 1) + g.at(x, y + 1);
        uint8_t& cell = next[static_cast<size_t>(y) * g.width + x];
        // A line one pixel wide loses its end pixel on each of the two passes. A removed cell has
        // at most one neighbour, so the next test cannot fill it again. Materials are left as they
        // were, so solid must be checked first.
        if (cell && n <= 1) cell = 0;
        if (!cell && n >= 3 && y > 0 && y + 1 < g.height) cell = 1;
      }
    }
    g.solid.swap(next);
  }
}

}  // namespace

// A crop whose right side is not beyond its left means no crop. The same Dice runs through every
// step, so changing one feature's count also moves those rolled after it.
GroundLayers build_ground(const SidePlan& side, const std::vector<Anchor>& anchors, const int crop[4]) {
  const Layout& l = side.layout;
  ShapeCanvas canvas(l.width, l.height);
  Dice dice(side.seed);
  GroundLayers g;
  g.width = l.width;
  g.height = l.height;
  // The stored surface is the profile before any cutting or building, so it can differ from the
  // first solid cell of a column.
  g.surface = surface_profile(side, anchors);
  std::vector<double> top = g.surface;
  main_ground(canvas, side, top);
  add_arches(canvas, side, top, dice);
  add_caves(canvas, side, top, dice);
  add_chasms(canvas, side, dice);
  // From here on only this step still cuts, so it comes ahead of the structures. Pillars must also
  // follow the cuts, as their legs search the finished ground for footing.
  if (l.piers) add_piers(canvas, side, top, dice);
  if (l.bridge) add_bridge(canvas, side, top);
  add_pillars(canvas, side, top, dice);
  add_islands(canvas, side, top, dice);
  add_platforms(canvas, side, top, dice);
  if (crop[2] > crop[0]) keep_only_crop(canvas, crop, l.width, l.height);

  // The cast comes before the multiplication, so a large grid does not overflow int.
  const size_t n = static_cast<size_t>(l.width) * l.height;
  g.solid.assign(n, 0);
  g.material.assign(n, 0);
  for (int y = 0; y < l.height; ++y) {
    const uint8_t* all = canvas.all.row(y);
    const uint8_t* wood = canvas.wood.row(y);
    const uint8_t* brick = canvas.brick.row(y);
    const uint8_t* metal = canvas.metal.row(y);
    for (int x = 0; x < l.width; ++x) {
      const size_t i = static_cast<size_t>(y) * l.width + x;
      // Half coverage is the limit that turns soft edges into a hard grid; leg_foot uses the same
      // 128, so both agree on what is ground.
      g.solid[i] = all[x] >= 128 ? 1 : 0;
      // Masks may overlap, so the order of the tests decides: metal wins over brick, and brick
      // over wood. Cells in none of them keep 0.
      if (metal[x] >= 128) g.material[i] = static_cast<uint8_t>(Material::metal);
      else if (brick[x] >= 128) g.material[i] = static_cast<uint8_t>(Material::brick);
      else if (wood[x] >= 128) g.material[i] = static_cast<uint8_t>(Material::wood);
    }
  }
  tidy(g);
  if (crop[2] > crop[0]) {
    // Tidying must not grow ground past the crop.
    for (int y = 0; y < l.height; ++y) {
      for (int x = 0; x < l.width; ++x) {
        if (x < crop[0] || y < crop[1] || x >= crop[2] || y >= crop[3]) g.solid[static_cast<size_t>(y) * l.width + x] = 0;
      }
    }
  }
  return g;
}

}  // namespace forge::maps
