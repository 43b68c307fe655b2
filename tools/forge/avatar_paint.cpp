/*
 * Draws one avatar piece, or the glow that belongs to it, onto a cairo context. paint_piece picks
 * a painter by category, and the painter picks shapes by style, layering them from back to front
 * so that later shapes cover the seams of earlier ones. Movement comes from a Pose, which pose_of
 * or pulse_pose fills from a frame number; the painters keep no state between frames. Heads,
 * glasses and the visor light share one origin at the head's centre, while bodies and flags use
 * avatar coordinates directly. paint_light reuses the same path and centre helpers as the pieces,
 * so a glow lands on the part it lights.
 */
#include "avatar_paint.hpp"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "draw.hpp"

namespace forge::avatars {

namespace {

using draw::hex;
using draw::Pt;
using draw::Rgb;

// The default outline of the shape helpers. inked_line and the flag's final stroke use it too, so
// changing it shifts the weight of nearly every piece.
constexpr double LINE = 1.1;  // outline, avatar px
constexpr double BAND = 1.4;  // cel bands
// The head's centre; the face looks left.
constexpr double HEAD_X = -1.0;
// Heads, glasses and the visor light all translate by HEAD_X and HEAD_Y, so they move together.
// The near eye at (-2.8, 0.9), for example, lands at (-3.8, -26.1) in avatar coordinates. Body
// shapes don't follow: collars and hoods are placed by hand under the head.
constexpr double HEAD_Y = -27.0;
// The base radius of the face. The hair caps and hats use radii of about 9 and up, written as
// plain numbers, so enlarging this one makes the face poke out beneath them.
constexpr double HEAD_R = 8.5;
// Eyes in head coordinates: the near one and the far one (3/4 view).
constexpr Pt NEAR_EYE{-2.8, 0.9};
// Most lenses are placed from these two points, but the shades and the visor band have fixed
// corners and need moving by hand if the eyes move.
constexpr Pt FAR_EYE{-6.6, 0.9};
constexpr Rgb BLUSH = hex(0xf08a8a);
constexpr Rgb WHITE = hex(0xffffff);
constexpr Rgb GEM_RED = hex(0xe03a4a);
constexpr Rgb GEM_BLUE = hex(0x3aa0f0);
constexpr Rgb TIE = hex(0xe86a9a);

// ---- Small shape helpers ----

void smooth(cairo_t* cr, const std::vector<Pt>& pts, Rgb c, double band = BAND, double line = LINE) {
  // Rounded shapes go through here and sharp-cornered ones through polygon. The colouring is the
  // same; only the path differs.
  draw::path_smooth_closed(cr, pts);
  draw::fill_cel(cr, draw::cel_from(c, band, line));
}

void polygon(cairo_t* cr, const std::vector<Pt>& pts, Rgb c, double band = BAND, double line = LINE) {
  draw::path_polygon(cr, pts);
  draw::fill_cel(cr, draw::cel_from(c, band, line));
}

void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // The scale is in force only while the path is built. Restoring before the caller paints keeps
  // the path but not the scale, so an outline has the same thickness all round even on a flat
  // oval. Both radii must be above zero, because cairo rejects a scale of zero.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // Starts a separate contour, so no line runs in from an earlier current point. The moon emblem
  // depends on this when it puts two ellipses in one path.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
  cairo_restore(cr);
}

void oval(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double band = BAND, double line = LINE) {
  ellipse_path(cr, cx, cy, rx, ry);
  draw::fill_cel(cr, draw::cel_from(c, band, line));
}

void flat_oval(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha = 1.0) {
  ellipse_path(cr, cx, cy, rx, ry);
  draw::set_source(cr, c, alpha);
  cairo_fill(cr);
}

void stroke_line(cairo_t* cr, const std::vector<Pt>& pts, Rgb c, double width, double alpha = 1.0) {
  // The colour, width, cap and join set here stay on the context after the stroke. Code that
  // strokes directly has to set what it needs and not count on earlier values.
  draw::path_smooth_open(cr, pts);
  draw::set_source(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A band with a dark outline: the ink stroke first, the colour inside it.
void inked_line(cairo_t* cr, const std::vector<Pt>& pts, Rgb c, double width) {
  // Half of the extra width shows on each side. A strap of width 1.6 gets ink 1.6 + 1.76 = 3.36
  // wide, which leaves a rim of 0.88 along both edges.
  stroke_line(cr, pts, draw::INK, width + LINE * 1.6);
  stroke_line(cr, pts, c, width);
}

// Points on a circle around (cx, cy) from a0 to a1 (degrees, clockwise on screen), the radius
// given per angle.
std::vector<Pt> arc_points(double cx, double cy, double a0, double a1, int count,
                           const std::function<double(double)>& radius) {
  // Yields count + 1 points, both ends included, so count must be at least 1 or the step divides
  // by zero. Since y grows downwards, 180 is left, 270 the top and 360 right. From 196 to 378 with
  // count 18 gives 19 points about 10 degrees apart, running over the top from left to right.
  std::vector<Pt> out;
  for (int i = 0; i <= count; ++i) {
    const double a = a0 + (a1 - a0) * i / count;
    const double r = radius(a);
    out.push_back({cx + r * std::cos(a * PI / 180.0), cy + r * std::sin(a * PI / 180.0)});
  }
  return out;
}

std::vector<Pt> joined(std::vector<Pt> a, const std::vector<Pt>& b) {
  // The second list must start near where the first one ends and finish near where the first
  // began, or the closed outline crosses itself.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Pt> star_points(double cx, double cy, double r, double inner, double squash = 1.0, double turn = -90.0) {
  std::vector<Pt> out;
  // Five tips alternate with five notches, starting with a tip; the default turn of -90 puts that
  // tip at the top. inner is a fraction of r, so r 2.0 with inner 0.45 puts the notches at 0.9.
  // squash narrows only the width.
  for (int i = 0; i < 10; ++i) {
    const double a = (turn + 36.0 * i) * PI / 180.0;
    const double k = i % 2 == 0 ? r : r * inner;
    out.push_back({cx + k * std::cos(a) * squash, cy + k * std::sin(a)});
  }
  return out;
}

// A soft spot of light: bright core fading out.
void light_spot(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha) {
  // The wide glow goes down first and a paler one of 0.45 times the radius on top, which makes the
  // middle look hotter than the rim.
  draw::glow(cr, x, y, radius, c, alpha);
  draw::glow(cr, x, y, radius * 0.45, draw::lighten(c, 0.6), alpha);
}

// ---- Heads (head coordinates: origin at the head's centre) ----

const std::vector<Pt>& fringe_short() {
  // The lower edge of the hair across the forehead, listed from right to left. It has to run that
  // way because cap_outline appends it to an arc that ends on the right.
  static const std::vector<Pt> pts{{7.2, 2.6}, {6.0, -1.0}, {3.6, -3.4}, {0.6, -4.2},
                                   {-2.4, -3.0}, {-4.6, -4.3}, {-7.0, -2.8}, {-8.9, -2.4}};
  return pts;
}

const std::vector<Pt>& fringe_soft() {
  static const std::vector<Pt> pts{{7.0, 2.8}, {5.8, -1.2}, {3.2, -3.6}, {0.2, -4.6},
                                   {-3.0, -3.8}, {-5.6, -3.2}, {-7.8, -1.4}, {-9.0, -1.8}};
  return pts;
}

std::vector<Pt> cap_outline(const std::function<double(double)>& radius, const std::vector<Pt>& fringe) {
  // The arc passes over the skull from just above the left side (196) to just below the right side
  // (378, which is 18 past a full turn). The fringe then leads back to the start and leaves the
  // face free.
  return joined(arc_points(0, 0, 196, 378, 18, radius), fringe);
}

void hair_cap(cairo_t* cr, Rgb hair, bool soft) {
  // The sine repeats every 60 degrees and moves the radius between 9.05 and 9.75, so the cap gets
  // about three soft bumps instead of a perfect curve.
  const auto bumpy = [](double a) { return 9.4 + 0.35 * std::sin(a * PI / 30.0); };
  smooth(cr, cap_outline(bumpy, soft ? fringe_soft() : fringe_short()), hair);
}

void face(cairo_t* cr, Rgb skin, bool female, const Pose& pose) {
  oval(cr, 6.3, 1.2, 2.0, 2.6, skin, 1.0);  // ear, behind the face's edge
  const auto jaw = [](double a) {
    // remainder brings the angle difference into -180 to 180, so 0 and 360 give the same radius
    // and the outline closes without a step. The bulge sits at 115 degrees, down and a little
    // left, where the chin is: 8.5 + 0.6 = 9.1 there, and only about 8.72 at 30 degrees to either
    // side.
    const double d = std::remainder(a - 115.0, 360.0);
    return HEAD_R + 0.6 * std::exp(-d * d / 900.0);
  };
  smooth(cr, arc_points(0, 0.2, 0, 360, 24, jaw), skin, 1.6);
  // The shadow inside the ear lies within the face's circle, so it has to be painted after the
  // face or it would be covered.
  flat_oval(cr, 6.0, 1.4, 0.7, 1.1, draw::darken(skin, 0.25));
  flat_oval(cr, -7.6, 3.7, 1.2, 0.8, BLUSH, female ? 0.55 : 0.3);
  flat_oval(cr, -1.4, 3.8, 1.3, 0.8, BLUSH, female ? 0.55 : 0.3);
  for (const Pt eye : {NEAR_EYE, FAR_EYE}) {
    // The far eye is a little narrower because the head is turned. The comparison is exact, which
    // works because eye is an unchanged copy of one of the two constants.
    const double rx = eye.x == NEAR_EYE.x ? 1.05 : 0.9;
    // A closed eye is a short lid line sagging 0.4 in the middle, and it replaces both the pupil
    // and its highlight.
    if (pose.blink) {
      stroke_line(cr, {{eye.x - rx - 0.2, eye.y + 0.3}, {eye.x, eye.y + 0.7}, {eye.x + rx + 0.2, eye.y + 0.3}},
                  draw::INK, 0.8);
    } else {
      flat_oval(cr, eye.x, eye.y, rx, 1.5, draw::INK);
      flat_oval(cr, eye.x - 0.35, eye.y - 0.6, 0.45, 0.5, WHITE);
    }
    // Lashes are drawn outside the blink choice, so they stay in place while the eyes are shut.
    if (female) stroke_line(cr, {{eye.x - rx, eye.y - 1.0}, {eye.x - rx - 0.9, eye.y - 1.8}}, draw::INK, 0.6);
  }
  stroke_line(cr, {{-6.0, 4.6}, {-4.9, 5.4}, {-3.8, 4.8}}, draw::INK, 0.75);
}

void brows(cairo_t* cr, Rgb hair, bool female) {
  // Brows are a darkened hair colour, so they stand out from pale hair too. They also carry the
  // main colour for the bandana, which draws no hair.
  const Rgb c = draw::darken(hair, 0.45);
  const double w = female ? 0.55 : 0.85;
  stroke_line(cr, {{NEAR_EYE.x - 1.2, -1.4}, {NEAR_EYE.x + 1.0, -1.7}}, c, w);
  stroke_line(cr, {{FAR_EYE.x - 1.0, -1.5}, {FAR_EYE.x + 0.9, -1.7}}, c, w);
}

void ponytail(cairo_t* cr, Rgb hair, const Pose& pose) {
  // Only the lower points take the sway; those at the root are fixed, so the tail swings without
  // coming off the head. The other swaying hair works the same way.
  const double sway = 0.6 * std::sin(pose.wave);
  smooth(cr, {{5.6, -6.6}, {10.8, -5.0}, {14.2 + sway, 0.6}, {15.0 + sway, 6.4}, {13.0 + sway, 10.2},
              {11.6 + sway, 6.8}, {10.6, 2.2}, {7.2, -1.2}},
         hair);
  // The tie comes last to cover the place where the tail meets the head.
  oval(cr, 8.8, -4.8, 1.3, 1.7, TIE, 0.8, 0.9);
}

void back_hair(cairo_t* cr, const Look& look, Rgb hair, const Pose& pose) {
  const double sway = 0.5 * std::sin(pose.wave);
  // Everything here is painted before the face, so only what sticks out past the head remains
  // visible. Styles with nothing behind the head fall through to the default.
  switch (look.style) {
    case Style::ponytail:
    case Style::helmet_tail:
      ponytail(cr, hair, pose);
      break;
    case Style::buns:
      oval(cr, -3.8, -9.4, 3.4, 3.2, hair);
      oval(cr, 4.8, -8.4, 3.4, 3.2, hair);
      break;
    case Style::waves:
      smooth(cr, {{3.0, -8.6}, {9.6, -6.2}, {12.0, 0.0}, {12.6 + sway, 6.0}, {13.4 + sway, 11.0}, {10.6 + sway, 14.4},
                  {8.2 + sway, 12.2}, {6.4, 14.0}, {4.6, 9.4}, {3.2, 4.0}},
             hair);
      break;
    case Style::braid:
      for (int i = 0; i < 4; ++i) {
        // t runs from 0 at the top knot to 1 at the fourth, so the divisor must stay one less than
        // the number of knots. Sway is multiplied by t: the top knot keeps still, while the last
        // sits at x = 11.0 + sway, y = 13.0 with its half-width down to 1.9.
        const double t = i / 3.0;
        oval(cr, 8.4 + 2.6 * t + sway * t, 1.0 + 4.0 * i, 2.2 - 0.3 * t, 2.3, hair, 0.9, 0.9);
      }
      oval(cr, 11.4 + sway, 15.6, 1.1, 0.9, TIE, 0.6, 0.8);
      break;
    case Style::cat_ears:
      polygon(cr, {{-7.2, -5.6}, {-7.6, -14.2}, {-1.6, -8.6}}, hex(look.second), 1.0);
      polygon(cr, {{1.4, -9.0}, {6.0, -14.6}, {8.0, -5.6}}, hex(look.second), 1.0);
      draw::path_polygon(cr, {{-6.6, -7.4}, {-6.9, -12.2}, {-3.4, -8.8}});
      // Set once for both inner ears; the second fill relies on this source still being current.
      draw::set_source(cr, TIE);
      cairo_fill(cr);
      draw::path_polygon(cr, {{2.8, -9.2}, {5.7, -12.6}, {6.8, -7.2}});
      cairo_fill(cr);
      break;
    default:
      break;
  }
}

void bob_front(cairo_t* cr, Rgb hair) {
  // The outline goes up the left side, over the top and down the right, then returns along the
  // fringe. The inner edge leaves the face open while the sides hang past the cheeks.
  smooth(cr, {{-9.9, 6.9}, {-10.3, 1.0}, {-9.5, -5.0}, {-6.0, -9.6}, {0.0, -10.6}, {6.0, -9.2}, {9.7, -4.6},
              {10.3, 2.0}, {10.0, 7.8}, {7.4, 8.4}, {6.8, 3.6}, {5.7, -1.0}, {3.0, -3.6}, {0.0, -4.6},
              {-3.0, -3.4}, {-5.8, -4.4}, {-8.1, -2.2}, {-8.6, 3.0}, {-8.4, 6.9}},
         hair);
}

void hat_helmet(cairo_t* cr, Rgb steel) {
  // The two extra points close the dome along its base. The rim plate drawn afterwards covers that
  // edge, so dome and rim have to be moved together.
  smooth(cr, joined(arc_points(0, -1.0, 190, 350, 14, [](double) { return 10.0; }), {{9.2, -2.2}, {-9.6, -2.6}}),
         steel, 1.8);
  stroke_line(cr, {{-4.0, -10.2}, {0.8, -11.6}, {5.6, -9.8}}, draw::lighten(steel, 0.45), 1.0);
  draw::path_polygon(cr, {{-10.8, -4.4}, {10.0, -4.0}, {10.4, -1.4}, {-10.6, -1.8}});
  draw::fill_cel(cr, draw::cel_from(draw::darken(steel, 0.25), 0.8, LINE));
  for (const double x : {-6.5, 0.0, 6.0}) flat_oval(cr, x, -2.9, 0.55, 0.55, draw::lighten(steel, 0.6));
}

void hat_beanie(cairo_t* cr, Rgb knit) {
  smooth(cr, joined(arc_points(0, -1.4, 192, 348, 14, [](double) { return 9.9; }), {{9.0, -3.8}, {-9.4, -4.2}}),
         knit, 1.6);
  draw::path_polygon(cr, {{-10.4, -5.6}, {9.9, -5.2}, {10.2, -1.4}, {-10.2, -1.8}});
  draw::fill_cel(cr, draw::cel_from(draw::darken(knit, 0.15), 0.8, LINE));
  // Draws seven ribs, at -8.0, -5.6 and so on up to 6.4. The next would be 8.8, far enough beyond
  // the 8.5 limit that rounding in the repeated addition can't change the number.
  for (double x = -8.0; x <= 8.5; x += 2.4) stroke_line(cr, {{x, -4.8}, {x + 0.1, -2.2}}, draw::darken(knit, 0.4), 0.5);
  oval(cr, 0.6, -11.8, 2.7, 2.5, draw::lighten(knit, 0.35), 1.0);
}

void hat_aviator(cairo_t* cr, Rgb leather) {
  smooth(cr, {{-9.4, -2.6}, {-9.7, -6.2}, {-6.5, -10.2}, {0.0, -11.3}, {6.5, -9.7}, {9.9, -5.0}, {10.1, 0.0},
              {8.8, 3.4}, {5.4, 1.2}, {3.0, -3.0}, {-2.0, -3.6}, {-6.2, -3.2}},
         leather, 1.6);
  stroke_line(cr, {{-1.2, -11.0}, {0.0, -7.0}, {1.2, -3.6}}, draw::darken(leather, 0.35), 0.6);
  inked_line(cr, {{-9.1, -2.9}, {-4.0, -3.6}, {2.4, -3.4}}, draw::CREAM, 1.1);
  // The ear flap follows the shell and the forehead trim, so it overlaps both.
  smooth(cr, {{4.4, -1.2}, {8.4, -1.4}, {9.4, 3.4}, {8.6, 7.2}, {5.8, 7.4}, {4.6, 3.2}}, draw::darken(leather, 0.12), 1.0);
  stroke_line(cr, {{5.2, 6.9}, {8.2, 6.7}}, draw::CREAM, 0.9);
}

void hat_bandana(cairo_t* cr, Rgb cloth, const Pose& pose) {
  // The two loose ends take this value with opposite signs, so one rises as the other falls. They
  // are painted before the cloth, which hides their roots, and the knot goes on last.
  const double flap = 0.8 * std::sin(pose.wave);
  polygon(cr, {{9.0, -2.6}, {14.2, 0.4 + flap}, {12.6, 3.4 + flap}}, draw::darken(cloth, 0.12), 1.0);
  polygon(cr, {{8.6, -1.8}, {11.8, 5.6 - flap}, {9.6, 6.4 - flap}}, draw::darken(cloth, 0.2), 1.0);
  smooth(cr, joined(arc_points(0, -0.6, 196, 362, 14, [](double) { return 9.8; }), {{9.0, -1.2}, {-9.4, -3.0}}),
         cloth, 1.5);
  for (const Pt dot : {Pt{-5.5, -6.0}, Pt{-1.0, -8.5}, Pt{3.8, -7.4}, Pt{1.5, -4.4}, Pt{6.8, -3.6}}) {
    flat_oval(cr, dot.x, dot.y, 0.6, 0.6, draw::CREAM);
  }
  oval(cr, 9.2, -2.2, 1.6, 1.5, draw::darken(cloth, 0.1), 0.8, 0.9);
}

void hat_beret(cairo_t* cr, Rgb felt) {
  smooth(cr, {{-11.2, -5.4}, {-9.0, -10.0}, {-2.5, -12.4}, {4.6, -11.2}, {8.6, -7.6}, {7.2, -5.0}, {-2.0, -4.6}},
         felt, 1.6);
  stroke_line(cr, {{-10.6, -5.3}, {-2.0, -4.9}, {7.0, -5.2}}, draw::darken(felt, 0.4), 0.8);
  oval(cr, -1.0, -12.8, 0.8, 0.7, felt, 0.4, 0.8);
}

void hat_crown(cairo_t* cr, Rgb gold) {
  polygon(cr, {{-6.6, -7.4}, {-7.2, -15.0}, {-4.2, -11.2}, {-1.6, -16.4}, {1.0, -11.4}, {4.2, -15.6},
               {6.2, -11.0}, {6.6, -7.8}},
          gold, 1.0);
  // The band covers the lower part of the spiked shape, and the gems sit on it, so they must
  // follow it.
  draw::path_polygon(cr, {{-6.8, -9.6}, {6.5, -10.0}, {6.6, -7.8}, {-6.6, -7.4}});
  draw::fill_cel(cr, draw::cel_from(draw::darken(gold, 0.15), 0.6, 0.9));
  flat_oval(cr, -0.2, -8.7, 1.0, 0.9, GEM_RED);
  flat_oval(cr, -4.4, -8.6, 0.7, 0.7, GEM_BLUE);
  flat_oval(cr, 4.0, -8.9, 0.7, 0.7, GEM_BLUE);
  flat_oval(cr, -1.6, -16.4, 0.7, 0.7, draw::CREAM);
}

void hat_ranger(cairo_t* cr, Rgb felt) {
  smooth(cr, {{-6.6, -5.6}, {-6.2, -12.0}, {-2.0, -14.4}, {3.0, -14.0}, {6.6, -11.6}, {7.2, -5.8}}, felt, 1.4);
  stroke_line(cr, {{-2.2, -13.6}, {0.4, -11.2}, {2.8, -13.4}}, draw::darken(felt, 0.35), 0.7);
  // The brim is painted over the foot of the hat's crown, and the dark band then covers the line
  // where they meet.
  oval(cr, 0.0, -5.6, 13.4, 2.5, draw::darken(felt, 0.08), 1.0);
  draw::path_polygon(cr, {{-6.4, -8.4}, {7.0, -8.6}, {7.1, -6.4}, {-6.5, -6.2}});
  draw::fill_cel(cr, draw::cel_from(draw::darken(felt, 0.5), 0.5, 0.9));
}

void hat_tiara(cairo_t* cr, Rgb silver) {
  polygon(cr, {{-7.0, -8.0}, {-4.6, -11.0}, {-3.0, -9.6}, {-1.4, -13.4}, {0.2, -9.8}, {2.2, -11.0}, {4.4, -8.6},
               {3.6, -7.6}, {-1.4, -9.0}, {-6.2, -7.0}},
          silver, 0.8, 0.9);
  flat_oval(cr, -1.4, -10.4, 1.0, 1.1, GEM_BLUE);
  flat_oval(cr, -1.7, -10.8, 0.35, 0.35, WHITE);
}

void front_hair(cairo_t* cr, const Look& look, Rgb hair, const Pose& pose) {
  const Rgb second = hex(look.second);
  // Hats are painted on top of hair, so in most hat styles a hair cap goes first and shows around
  // the hat's edge. Each case leaves through a return, so nothing after the switch would run for a
  // handled style.
  switch (look.style) {
    case Style::crop:
      return hair_cap(cr, hair, false);
    case Style::spiky: {
      std::vector<Pt> spikes;
      // Thirteen points, 15 degrees apart, from 198 to 378. Even ones are valleys at 9.2 and odd
      // ones tips at 12.6, which gives six spikes and a valley at both ends to meet the fringe. A
      // straight-edged path keeps the tips sharp.
      for (int i = 0; i <= 12; ++i) {
        const double a = (198.0 + i * 15.0) * PI / 180.0;
        const double r = i % 2 == 0 ? 9.2 : 12.6;
        spikes.push_back({r * std::cos(a), r * std::sin(a) - 0.4});
      }
      draw::path_polygon(cr, joined(spikes, fringe_short()));
      return draw::fill_cel(cr, draw::cel_from(hair, BAND, LINE));
    }
    case Style::quiff: {
      // A bell-shaped lift centred on 238 degrees, the upper left, so the hair rises over the
      // forehead. The radius is 12.8 at the peak, about 10.65 at 24 degrees away, and close to 9.4
      // on the far side.
      const auto swoop = [](double a) { return 9.4 + 3.4 * std::exp(-std::pow((a - 238.0) / 24.0, 2)); };
      smooth(cr, cap_outline(swoop, fringe_short()), hair);
      return stroke_line(cr, {{-7.6, -7.6}, {-3.5, -12.0}, {1.5, -10.2}}, draw::lighten(hair, 0.4), 0.7);
    }
    case Style::mohawk: {
      // The shaved sides are a thin cap in a blend of skin and hair colour; the crest in full hair
      // colour is laid over it.
      smooth(cr, cap_outline([](double) { return 9.0; }, fringe_short()), draw::mix(hex(look.skin), hair, 0.25), 1.0,
             0.8);
      std::vector<Pt> crest;
      // Even points stay low at 8.4 and odd ones reach 13.4, giving four spikes between 222 and
      // 326 degrees. The two points added after the loop close the crest across the skull.
      for (int i = 0; i <= 8; ++i) {
        const double a = (222.0 + i * 13.0) * PI / 180.0;
        const double r = i % 2 == 0 ? 8.4 : 13.4;
        crest.push_back({r * std::cos(a), r * std::sin(a)});
      }
      crest.push_back({5.0, -5.6});
      crest.push_back({-5.2, -6.4});
      return polygon(cr, crest, hair, 1.2);
    }
    case Style::aviator:
      hair_cap(cr, hair, false);
      return hat_aviator(cr, second);
    case Style::helmet:
      hair_cap(cr, hair, false);
      return hat_helmet(cr, second);
    case Style::helmet_tail:
      hair_cap(cr, hair, true);
      // The tail below this helmet was already painted by back_hair.
      return hat_helmet(cr, second);
    case Style::beanie:
      // Only gender 1 gets the soft fringe; a piece for both genders takes the short one.
      hair_cap(cr, hair, look.gender == 1);
      return hat_beanie(cr, second);
    case Style::bandana:
      // No hair cap here: the cloth covers the scalp by itself.
      return hat_bandana(cr, second, pose);
    case Style::beret:
      hair_cap(cr, hair, false);
      return hat_beret(cr, second);
    case Style::crown:
      hair_cap(cr, hair, false);
      return hat_crown(cr, second);
    case Style::ranger:
      hair_cap(cr, hair, false);
      return hat_ranger(cr, second);
    case Style::bob:
    case Style::cat_ears:
      // The cat ears are already in place from back_hair, so the hair drawn here overlaps their
      // base.
      return bob_front(cr, hair);
    case Style::tiara:
      bob_front(cr, hair);
      return hat_tiara(cr, second);
    case Style::ponytail:
    case Style::buns:
    case Style::braid:
      return hair_cap(cr, hair, true);
    case Style::waves:
      bob_front(cr, hair);
      return stroke_line(cr, {{-6.0, -8.0}, {-2.0, -9.6}, {3.0, -8.8}}, draw::lighten(hair, 0.35), 0.7);
    case Style::pixie: {
      // A faster and stronger ripple than the ordinary cap's: it repeats every 40 degrees and
      // takes the radius from 9.0 to 10.2.
      const auto tousled = [](double a) { return 9.6 + 0.6 * std::sin(a * PI / 20.0); };
      return smooth(cr, joined(arc_points(0, 0, 196, 378, 18, tousled),
                               {{7.0, 2.4}, {5.6, -1.4}, {2.6, -3.0}, {-1.0, -3.0}, {-4.6, -1.6}, {-7.4, 0.4},
                                {-9.6, 0.6}, {-9.4, -2.0}}),
                    hair);
    }
    default:
      return;
  }
}

void paint_head(cairo_t* cr, const Look& look, const Pose& pose) {
  const Rgb hair = hex(look.main);
  const bool female = look.gender == 1;
  // The saved state keeps the shift to head coordinates from reaching whatever is painted next on
  // this context.
  cairo_save(cr);
  cairo_translate(cr, HEAD_X, HEAD_Y);
  // The order matters: back hair under the face, brows on the face, and front hair last so that
  // fringes and hats can overlap the brows.
  back_hair(cr, look, hair, pose);
  face(cr, hex(look.skin), female, pose);
  brows(cr, hair, female);
  front_hair(cr, look, hair, pose);
  cairo_restore(cr);
}

// ---- Bodies (avatar coordinates) ----

std::vector<Pt> torso(bool female, double breath) {
  std::vector<Pt> pts = female ? std::vector<Pt>{{-3.6, -18.4}, {-7.8, -16.8}, {-9.0, -12.5}, {-7.6, -6.2}, {-8.4, 2.6},
                                                 {8.2, 2.6}, {7.4, -6.2}, {8.6, -12.5}, {7.4, -16.8}, {3.4, -18.4}}
                               : std::vector<Pt>{{-4.0, -18.4}, {-8.6, -16.8}, {-10.0, -12.5}, {-9.6, -5.0}, {-8.6, 2.6},
                                                 {8.4, 2.6}, {9.2, -5.0}, {9.6, -12.5}, {8.2, -16.8}, {3.8, -18.4}};
  for (Pt& p : pts) {
    // Breathing lifts just the neck and shoulder points; chest, waist and hips stay put, so the
    // body stretches and doesn't float. At the fullest breath of 0.8 a shoulder at -16.8 moves to
    // -17.6. Details fastened to the shoulders must subtract the same breath to stay attached.
    if (p.y < -14.0) p.y -= breath;
  }
  return pts;
}

void arm(cairo_t* cr, Rgb sleeve, Rgb hand, double breath) {
  // Only the shoulder point follows the breath, so the hand keeps still.
  smooth(cr, {{-8.2, -15.8 - breath}, {-11.0, -12.4}, {-12.0, -7.6}, {-13.8, -5.4}, {-12.6, -2.8}, {-10.0, -4.6},
              {-7.4, -10.6}},
         sleeve, 1.2);
  oval(cr, -13.4, -3.6, 2.0, 1.9, hand, 0.8);
}

void belt(cairo_t* cr, Rgb strap, Rgb buckle, bool female) {
  // Half the belt's length, chosen to fit the narrower or wider waist that torso draws.
  const double w = female ? 7.8 : 9.4;
  draw::path_polygon(cr, {{-w, -3.6}, {w, -3.6}, {w, -1.4}, {-w, -1.4}});
  draw::fill_cel(cr, draw::cel_from(strap, 0.6, 0.9));
  cairo_rectangle(cr, -2.6, -4.0, 2.6, 3.0);
  draw::fill_outlined(cr, buckle, 0.8);
}

void collar_points(cairo_t* cr, Rgb c, double breath) {
  // The outer corner rises with the neck while the two lower ones stay on the chest.
  polygon(cr, {{-4.6, -18.4 - breath}, {-1.0, -16.8}, {-3.6, -14.6}}, c, 0.6, 0.9);
  polygon(cr, {{2.6, -18.4 - breath}, {-0.8, -16.8}, {2.2, -14.6}}, c, 0.6, 0.9);
}

void buttons(cairo_t* cr, Rgb c, std::initializer_list<Pt> at) {
  for (const Pt p : at) oval(cr, p.x, p.y, 0.8, 0.8, c, 0.4, 0.7);
}

void body_behind(cairo_t* cr, const Look& look, const Pose& pose) {
  const Rgb main = hex(look.main);
  // The hood and the cape are painted before the torso, so only the parts reaching beyond it are
  // seen. Both are darker than the main colour to look further back.
  if (look.style == Style::hoodie) {
    smooth(cr, {{-5.4, -17.0}, {-4.4, -21.0}, {1.6, -22.6}, {7.6, -20.4}, {9.0, -16.2}}, draw::darken(main, 0.18), 1.0);
  }
  if (look.style == Style::cape) {
    // Moves only the cape's outer edge, by up to 0.9 either way; the points at the shoulders are
    // fixed.
    const double flap = 0.9 * std::sin(pose.wave);
    smooth(cr, {{-5.0, -17.6}, {5.4, -18.8}, {11.4, -14.0}, {13.6 + flap, -5.0}, {14.4 + flap, 2.6}, {9.6, 2.0},
                {5.0, 2.6}},
           draw::darken(main, 0.2), 1.2);
  }
}

void body_details(cairo_t* cr, const Look& look, const Pose& pose, bool female) {
  const Rgb main = hex(look.main);
  const Rgb second = hex(look.second);
  // Subtracted from the y of details near the shoulders so they rise with torso. Buttons, belts
  // and pockets lower down leave it out because that part of the body doesn't move.
  const double b = pose.breath;
  switch (look.style) {
    case Style::flight_suit:
      stroke_line(cr, {{-1.0, -16.8}, {-1.0, -4.0}}, draw::lighten(main, 0.45), 0.7);
      collar_points(cr, draw::darken(main, 0.2), b);
      belt(cr, draw::darken(main, 0.45), second, female);
      return oval(cr, 5.4, -12.0, 1.8, 1.8, second, 0.6, 0.9);
    case Style::cadet:
      collar_points(cr, draw::CREAM, b);
      stroke_line(cr, {{-8.2, -15.6 - b}, {-3.0, -10.0}, {3.0, -7.6}}, second, 0.9);
      buttons(cr, draw::CREAM, {{-1.0, -12.6}, {-1.0, -8.4}, {-1.0, -4.2}});
      draw::path_polygon(cr, star_points(4.4, -11.6, 2.0, 0.45));
      return draw::fill_outlined(cr, second, 0.7);
    case Style::bomber:
      stroke_line(cr, {{-0.6, -16.0}, {-0.8, 1.6}}, draw::darken(main, 0.4), 0.7);
      polygon(cr, {{-7.6, -9.0}, {-3.2, -9.2}, {-3.4, -7.2}, {-7.4, -7.0}}, draw::darken(main, 0.15), 0.5, 0.8);
      smooth(cr, {{-6.4, -17.2 - b}, {-4.0, -19.6 - b}, {0.0, -19.8 - b}, {4.6, -19.4 - b}, {6.8, -17.0 - b},
                  {3.2, -15.4}, {-1.0, -16.2}, {-4.2, -15.4}},
             second, 1.0);
      return;
    case Style::naval:
      polygon(cr, {{-4.2, -18.2 - b}, {-0.8, -11.0}, {-5.4, -13.6}}, draw::lighten(main, 0.2), 0.5, 0.8);
      polygon(cr, {{3.0, -18.2 - b}, {-0.6, -11.0}, {3.6, -13.6}}, draw::lighten(main, 0.2), 0.5, 0.8);
      buttons(cr, second, {{-3.6, -9.4}, {1.4, -9.4}, {-3.6, -5.6}, {1.4, -5.6}, {-3.6, -1.8}, {1.4, -1.8}});
      oval(cr, -7.6, -16.4 - b, 2.8, 1.2, second, 0.5, 0.9);
      oval(cr, 7.2, -16.4 - b, 2.8, 1.2, second, 0.5, 0.9);
      return;
    case Style::hoodie:
      stroke_line(cr, {{-2.6, -16.8}, {-2.9, -11.4}}, second, 0.7);
      stroke_line(cr, {{0.8, -16.8}, {1.0, -11.8}}, second, 0.7);
      draw::path_polygon(cr, {{-6.4, -7.0}, {4.4, -7.0}, {5.4, -1.2}, {-7.2, -1.2}});
      return draw::fill_cel(cr, draw::cel_from(draw::darken(main, 0.12), 0.6, 0.9));
    case Style::armor:
      smooth(cr, {{-6.8, -15.4}, {5.8, -15.6}, {6.6, -8.0}, {0.0, -4.6}, {-7.2, -8.0}}, draw::lighten(main, 0.15), 1.2);
      buttons(cr, draw::lighten(main, 0.6), {{-5.2, -13.6}, {4.2, -13.8}});
      oval(cr, -8.4, -14.8 - b, 3.6, 3.0, draw::lighten(main, 0.1), 1.2);
      oval(cr, 7.8, -14.8 - b, 3.4, 3.0, draw::lighten(main, 0.05), 1.2);
      return belt(cr, second, hex(0xc9a04a), female);
    case Style::tuxedo:
      polygon(cr, {{-3.4, -18.2 - b}, {1.4, -18.2 - b}, {-1.0, -5.6}}, WHITE, 0.5, 0.8);
      polygon(cr, {{-3.6, -17.6}, {-1.0, -16.4}, {-3.6, -15.0}}, second, 0.4, 0.7);
      polygon(cr, {{1.6, -17.6}, {-1.0, -16.4}, {1.6, -15.0}}, second, 0.4, 0.7);
      return buttons(cr, draw::INK, {{-1.0, -4.0}});
    case Style::gala:
      // The neckline is a patch of skin colour over the dress, not a hole in it, so it has to use
      // the same skin as the arms.
      polygon(cr, {{-5.0, -18.4 - b}, {3.8, -18.4 - b}, {2.8, -14.6}, {-1.0, -13.2}, {-4.4, -14.6}}, hex(look.skin),
              0.6, 0.9);
      for (int i = 0; i < 7; ++i) {
        // Seven beads hang in a shallow curve. The first is at (-4.2, -15.0), the middle one, with
        // t = 0.5, at (-0.9, -13.4), and the last at (2.4, -15.0).
        const double t = i / 6.0;
        flat_oval(cr, -4.2 + 6.6 * t, -15.0 + 1.6 * std::sin(t * PI), 0.6, 0.6, second);
      }
      return stroke_line(cr, {{-7.0, -6.0}, {-1.0, -7.4}, {6.4, -6.0}}, draw::lighten(main, 0.3), 0.7);
    case Style::racer:
      draw::path_polygon(cr, {{-8.6, -16.0}, {-5.4, -17.6}, {7.6, 1.0}, {4.0, 2.4}});
      draw::fill_cel(cr, draw::cel_from(second, 0.6, 0.9));
      collar_points(cr, second, b);
      oval(cr, 4.6, -10.6, 2.2, 2.2, WHITE, 0.5, 0.9);
      return stroke_line(cr, {{4.2, -11.8}, {4.2, -9.4}}, second, 0.8);
    case Style::cape:
      polygon(cr, {{-4.8, -18.6 - b}, {3.8, -18.6 - b}, {3.0, -15.4}, {-4.2, -15.4}}, second, 0.5, 0.9);
      oval(cr, -0.6, -15.8, 1.6, 1.5, second, 0.6, 0.9);
      flat_oval(cr, -0.8, -16.0, 0.6, 0.6, GEM_RED);
      return stroke_line(cr, {{-0.8, -14.0}, {-0.8, 1.6}}, second, 0.8);
    case Style::harness:
      stroke_line(cr, {{-7.8, -16.4}, {6.0, 1.8}}, draw::darken(main, 0.5), 1.6);
      stroke_line(cr, {{7.4, -16.4}, {-6.8, 1.8}}, draw::darken(main, 0.5), 1.6);
      // The centre (-0.6, -9.6) is repeated in paint_light for the core glow. If this disc moves,
      // the light has to move with it.
      oval(cr, -0.6, -9.6, 2.9, 2.9, hex(0x8a98a8), 0.8);
      return flat_oval(cr, -0.6, -9.6, 1.7, 1.7, draw::mix(second, draw::INK, 0.35));
    default:
      return;
  }
}

Rgb sleeve_colour(const Look& look) {
  // Bare arms for the gala dress come from returning the skin colour. Most other outfits get a
  // slightly darker sleeve, so the arm stands out against the torso behind it.
  switch (look.style) {
    case Style::racer:
    case Style::cadet:
      return hex(look.main);
    case Style::armor:
      return draw::darken(hex(look.main), 0.2);
    case Style::gala:
      return hex(look.skin);
    default:
      return draw::darken(hex(look.main), 0.08);
  }
}

void paint_body(cairo_t* cr, const Look& look, const Pose& pose) {
  const bool female = look.gender == 1;
  // Back parts, torso, details, then the arm, which lies over the front of the outfit and so must
  // be last.
  body_behind(cr, look, pose);
  smooth(cr, torso(female, pose.breath), hex(look.main), 1.8);
  body_details(cr, look, pose, female);
  // Armour and harness have gloves in a darkened second colour; other outfits show a bare hand.
  const Rgb glove = look.style == Style::armor || look.style == Style::harness ? draw::darken(hex(look.second), 0.2)
                                                                                 : hex(look.skin);
  arm(cr, sleeve_colour(look), glove, pose.breath);
}

// ---- Glasses (head coordinates) ----

void glint(cairo_t* cr, double cx, double cy, double r, double sweep) {
  // Sweep 0 puts the streak at the lens's left edge and 1 at its right. With r = 1.4 on the near
  // eye it travels from x = -4.2 to -1.4.
  const double x = cx - r + 2.0 * r * sweep;
  stroke_line(cr, {{x - 0.5, cy + r * 0.5}, {x + 0.5, cy - r * 0.5}}, WHITE, 0.6, 0.85);
}

void temple(cairo_t* cr, Rgb frame, double from_x) {
  // The arm of the glasses ends at x = 5.8, over the ear that face draws around 6.3.
  stroke_line(cr, {{from_x, 0.3}, {5.8, 0.0}}, frame, 0.8);
}

void visor_band_path(cairo_t* cr) {
  // Shared by the visor piece and its light layer, so the glow fits the band exactly.
  draw::path_smooth_closed(cr, {{-10.2, -1.4}, {0.4, -2.2}, {1.2, 0.8}, {0.4, 3.4}, {-9.8, 3.2}, {-10.6, 0.8}});
}

void paint_glasses(cairo_t* cr, const Look& look, const Pose& pose) {
  const Rgb frame = hex(look.main);
  const Rgb lens = hex(look.second);
  // Every case below ends in break and not return, because the matching restore comes after the
  // switch. Leaving early would keep the head shift active for later drawing.
  cairo_save(cr);
  cairo_translate(cr, HEAD_X, HEAD_Y);
  switch (look.style) {
    case Style::headset:
      inked_line(cr, {{6.6, -1.0}, {6.4, -7.4}, {2.6, -11.4}, {-2.6, -11.9}}, frame, 1.3);
      // No microphone boom: at game size it reads as a beard across the face.
      oval(cr, 6.4, 1.2, 2.4, 2.9, frame, 1.0);
      flat_oval(cr, 6.2, 1.2, 1.2, 1.6, lens);
      break;
    case Style::round_specs:
      temple(cr, frame, 0.0);
      // The far lens is narrower (1.6 against 2.3) and set 0.3 further out, to suit the turned
      // head.
      for (const auto& [c, rx] : {std::pair{NEAR_EYE, 2.3}, std::pair{Pt{FAR_EYE.x - 0.3, FAR_EYE.y}, 1.6}}) {
        ellipse_path(cr, c.x, c.y, rx, 2.2);
        draw::set_source(cr, lens, 0.35);
        // Preserving the path lets the frame be stroked along the same ellipse after the lens is
        // tinted.
        cairo_fill_preserve(cr);
        draw::set_source(cr, frame);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
      }
      stroke_line(cr, {{-5.2, 0.4}, {-4.9, 0.2}}, frame, 0.8);
      glint(cr, NEAR_EYE.x, NEAR_EYE.y, 1.4, pose.sweep);
      break;
    case Style::goggles:
      inked_line(cr, {{-0.2, -0.2}, {4.8, -0.6}, {9.4, 0.6}}, draw::darken(hex(0x6b4328), 0.1), 1.6);
      // The far lens goes first because the near frame overlaps it: the far frame reaches right to
      // x = -4.4 and the near one left to -6.4.
      for (const auto& [c, rx] : {std::pair{Pt{FAR_EYE.x - 0.5, FAR_EYE.y}, 1.9}, std::pair{NEAR_EYE, 2.8}}) {
        oval(cr, c.x, c.y, rx + 0.8, 3.4, frame, 0.8);
        flat_oval(cr, c.x, c.y, rx, 2.5, lens, 0.85);
        flat_oval(cr, c.x + 0.4, c.y + 0.5, rx * 0.7, 1.6, draw::darken(lens, 0.25), 0.6);
      }
      glint(cr, NEAR_EYE.x, NEAR_EYE.y, 1.8, pose.sweep);
      break;
    case Style::shades:
      temple(cr, frame, -0.6);
      polygon(cr, {{-5.4, -1.2}, {-0.2, -1.4}, {-0.6, 2.4}, {-4.8, 2.7}}, frame, 0.6, 0.9);
      polygon(cr, {{-9.5, -0.9}, {-6.0, -1.2}, {-6.3, 2.5}, {-9.0, 2.4}}, frame, 0.6, 0.9);
      stroke_line(cr, {{-6.0, -0.8}, {-5.4, -0.9}}, frame, 0.9);
      // The streak is in the lens colour here and slides 2.8 to the right over a full sweep, which
      // keeps it inside the near lens.
      stroke_line(cr, {{-4.2 + 2.8 * pose.sweep, 1.8}, {-3.2 + 2.8 * pose.sweep, -0.6}}, lens, 0.7);
      break;
    case Style::visor:
      inked_line(cr, {{1.0, 0.6}, {6.2, 0.4}}, frame, 1.2);
      visor_band_path(cr);
      // The band itself is dark, mixed with ink; its brightness comes from the layer that
      // paint_light draws.
      draw::fill_cel(cr, draw::cel_from(draw::mix(lens, draw::INK, 0.55), 0.6, LINE));
      oval(cr, 1.6, 0.6, 1.3, 1.6, frame, 0.6, 0.9);
      break;
    case Style::monocle:
      stroke_line(cr, {{-0.6, 2.8}, {0.8, 5.6}, {1.6, 8.2}}, frame, 0.5);
      ellipse_path(cr, NEAR_EYE.x, NEAR_EYE.y, 2.4, 2.4);
      draw::set_source(cr, lens, 0.3);
      cairo_fill_preserve(cr);
      draw::set_source(cr, draw::INK);
      cairo_set_line_width(cr, 1.6);
      // The same circle is stroked twice, ink at 1.6 and then frame colour at 0.8, leaving an ink
      // rim of 0.4 on both sides of the ring.
      cairo_stroke_preserve(cr);
      draw::set_source(cr, frame);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
      glint(cr, NEAR_EYE.x, NEAR_EYE.y, 1.4, pose.sweep);
      break;
    case Style::star_shades:
      temple(cr, frame, -0.4);
      // Squashed to 0.7 of its width so the far star looks turned away.
      polygon(cr, star_points(FAR_EYE.x - 0.4, FAR_EYE.y, 2.5, 0.5, 0.7), frame, 0.5, 0.9);
      polygon(cr, star_points(NEAR_EYE.x, NEAR_EYE.y, 3.0, 0.5), frame, 0.6, 0.9);
      flat_oval(cr, NEAR_EYE.x, NEAR_EYE.y + 0.2, 1.1, 1.1, lens, 0.8);
      break;
    default:
      break;
  }
  cairo_restore(cr);
}

// ---- Flags (avatar coordinates) ----

constexpr double POLE_X = 8.6;
constexpr double POLE_BOTTOM = -9.0;
constexpr double POLE_TOP = -47.0;
// Equal to POLE_X plus half the pole's width, 8.6 + 0.8, so the cloth starts at the pole's right
// edge. Move the two together.
constexpr double CLOTH_X = 9.4;
constexpr double CLOTH_Y = -46.0;
constexpr double CLOTH_W = 16.0;
constexpr double CLOTH_H = 9.0;

// A point of the cloth: u along from the pole, v down from the top edge, both 0..1.
Pt cloth_at(double u, double v, double wave) {
  // Multiplying by u pins the cloth to the pole and lets the free end move by up to 1.5. Adding a
  // full turn to wave gives the same shape again. For u = 0.5, v = 0.5, wave = 0 the lift is 0.75
  // * sin(198 degrees) = -0.23, so the point is (17.4, -41.73).
  const double lift = 1.5 * u * std::sin(2.0 * PI * 1.1 * u - wave);
  return {CLOTH_X + u * CLOTH_W, CLOTH_Y + v * CLOTH_H + lift};
}

// The cloth's outline; a pennant narrows to a point.
std::vector<Pt> cloth_outline(double wave, bool pennant) {
  std::vector<Pt> pts;
  constexpr int STEPS = 12;
  // Goes out along the top edge and back along the bottom, so the points form one closed loop. For
  // a pennant the two edges approach each other and both reach v = 0.5 at u = 1, which makes the
  // tip.
  for (int i = 0; i <= STEPS; ++i) {
    const double u = static_cast<double>(i) / STEPS;
    pts.push_back(cloth_at(u, pennant ? 0.5 * u : 0.0, wave));
  }
  for (int i = STEPS; i >= 0; --i) {
    const double u = static_cast<double>(i) / STEPS;
    pts.push_back(cloth_at(u, pennant ? 1.0 - 0.5 * u : 1.0, wave));
  }
  return pts;
}

// Fills the part of the cloth between v0 and v1 and u0 and u1 (following the waves).
void cloth_patch(cairo_t* cr, double u0, double u1, double v0, double v1, double wave, Rgb c, double alpha = 1.0) {
  constexpr int STEPS = 6;
  std::vector<Pt> pts;
  // Both edges are sampled through cloth_at, so a patch bends with the cloth, and neighbouring
  // patches with the same limits share their edge.
  for (int i = 0; i <= STEPS; ++i) pts.push_back(cloth_at(u0 + (u1 - u0) * i / STEPS, v0, wave));
  for (int i = STEPS; i >= 0; --i) pts.push_back(cloth_at(u0 + (u1 - u0) * i / STEPS, v1, wave));
  draw::path_polygon(cr, pts);
  draw::set_source(cr, c, alpha);
  cairo_fill(cr);
}

// Used by the emblem and by its glow. Both need the same wave value to stay on top of each other.
Pt emblem_centre(double wave) { return cloth_at(0.52, 0.5, wave); }

void emblem(cairo_t* cr, const Look& look, double wave) {
  const Rgb c = hex(look.second);
  const Pt e = emblem_centre(wave);
  switch (look.style) {
    case Style::pennant:
      // A stripe over the fifth nearest the pole. It is given the full height, and the clip set by
      // paint_flag trims it to the pennant's taper.
      cloth_patch(cr, 0.0, 0.2, 0.0, 1.0, wave, c);
      return;
    case Style::star_flag:
      draw::path_polygon(cr, star_points(e.x, e.y, 3.4, 0.45));
      return draw::fill_outlined(cr, c, 0.8);
    case Style::skull_flag:
      // The crossed bones come first so the skull covers the point where they meet.
      stroke_line(cr, {{e.x - 3.4, e.y - 2.4}, {e.x + 3.4, e.y + 3.0}}, c, 1.0);
      stroke_line(cr, {{e.x + 3.4, e.y - 2.4}, {e.x - 3.4, e.y + 3.0}}, c, 1.0);
      oval(cr, e.x, e.y - 0.6, 2.6, 2.4, c, 0.6, 0.8);
      flat_oval(cr, e.x - 1.0, e.y - 0.6, 0.7, 0.8, draw::INK);
      flat_oval(cr, e.x + 1.0, e.y - 0.6, 0.7, 0.8, draw::INK);
      return;
    case Style::checker_flag:
      for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 5; ++col) {
          // Squares with an even sum are left in the cloth's colour, corners included, so seven of
          // the fifteen are painted.
          if ((row + col) % 2 == 0) continue;
          cloth_patch(cr, col / 5.0, (col + 1) / 5.0, row / 3.0, (row + 1) / 3.0, wave, c);
        }
      }
      return;
    case Style::sun_banner:
      // Eight rays, 45 degrees apart. Their bases are at radius 2.2, just inside the disc of 2.3
      // drawn afterwards, which hides where they join.
      for (int i = 0; i < 8; ++i) {
        const double a = i * PI / 4.0;
        draw::path_polygon(cr, {{e.x + 2.2 * std::cos(a - 0.35), e.y + 2.2 * std::sin(a - 0.35)},
                                {e.x + 3.9 * std::cos(a), e.y + 3.9 * std::sin(a)},
                                {e.x + 2.2 * std::cos(a + 0.35), e.y + 2.2 * std::sin(a + 0.35)}});
        draw::set_source(cr, c);
        cairo_fill(cr);
      }
      return oval(cr, e.x, e.y, 2.3, 2.3, c, 0.6, 0.8);
    case Style::moon_banner:
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      ellipse_path(cr, e.x, e.y, 3.0, 3.0);
      ellipse_path(cr, e.x + 1.5, e.y - 0.8, 2.5, 2.5);
      draw::fill_outlined(cr, c, 0.7);
      // The fill rule lasts until it is changed, and paint_flag goes on to fill the fold shading
      // in the same cairo state.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      return;
    case Style::crown_banner:
      draw::path_polygon(cr, {{e.x - 3.4, e.y + 2.2}, {e.x - 3.8, e.y - 2.6}, {e.x - 1.6, e.y - 0.4}, {e.x, e.y - 3.2},
                              {e.x + 1.6, e.y - 0.4}, {e.x + 3.8, e.y - 2.6}, {e.x + 3.4, e.y + 2.2}});
      return draw::fill_outlined(cr, c, 0.8);
    case Style::bolt_flag:
      draw::path_polygon(cr, {{e.x + 1.2, e.y - 4.0}, {e.x - 2.4, e.y + 0.6}, {e.x - 0.2, e.y + 0.6}, {e.x - 1.4, e.y + 4.2},
                              {e.x + 2.6, e.y - 0.8}, {e.x + 0.4, e.y - 0.8}});
      return draw::fill_outlined(cr, c, 0.8);
    case Style::rainbow_flag: {
      static constexpr uint32_t BANDS[] = {0xe2483a, 0xf29a38, 0xf6d34e, 0x55b65a, 0x2f7fd8, 0x7d52c4};
      // The six bands cover the whole height of the cloth, so the main colour beneath them doesn't
      // show.
      for (int i = 0; i < 6; ++i) cloth_patch(cr, 0.0, 1.0, i / 6.0, (i + 1) / 6.0, wave, hex(BANDS[i]));
      return;
    }
    default:
      return;
  }
}

void paint_flag(cairo_t* cr, const Look& look, const Pose& pose) {
  const bool pennant = look.style == Style::pennant;
  cairo_rectangle(cr, POLE_X - 0.8, POLE_TOP, 1.6, POLE_BOTTOM - POLE_TOP);
  draw::fill_cel(cr, draw::cel_from(hex(0x8a98a8), 0.5, 0.9));
  // Computed once and used for the fill, the clip and the ink line, so the three agree exactly.
  const std::vector<Pt> outline = cloth_outline(pose.wave, pennant);
  draw::path_polygon(cr, outline);
  // The line width is 0 here because the outline is inked at the end, after the emblem and folds
  // that would otherwise paint over it.
  draw::fill_cel(cr, draw::cel_from(hex(look.main), 1.2, 0.0));
  cairo_save(cr);
  draw::path_polygon(cr, outline);
  // Keeps the emblem and the shading inside the cloth, which matters most for the pennant, since
  // cloth_patch knows nothing of its taper.
  cairo_clip(cr);
  emblem(cr, look, pose.wave);
  constexpr int STEPS = 16;
  for (int i = 0; i < STEPS; ++i) {
    const double u0 = static_cast<double>(i) / STEPS;
    const double u1 = static_cast<double>(i + 1) / STEPS;
    // The cosine has the same phase as the sine in cloth_at, taken at the strip's middle, so it
    // tells which way the cloth slopes there. With wave 0 the strip at the pole gives about 0.98
    // and so ink at about 0.18 opacity; strips with a negative value stay unshaded.
    const double fold = std::cos(2.0 * PI * 1.1 * (u0 + u1) / 2.0 - pose.wave);
    // Darker where the cloth turns away from the light.
    if (fold > 0.0) cloth_patch(cr, u0, u1, 0.0, 1.0, pose.wave, draw::INK, 0.18 * fold);
  }
  // The clip must be lifted before the outline is stroked, or the outer half of the line would be
  // cut off.
  cairo_restore(cr);
  draw::path_polygon(cr, outline);
  draw::set_source(cr, draw::INK);
  cairo_set_line_width(cr, LINE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  oval(cr, POLE_X, POLE_TOP - 0.6, 1.5, 1.5, draw::BRASS, 0.6, 0.9);
}

}  // namespace

Pose pose_of(int j, bool looped) {
  Pose pose;
  if (looped) {
    // Frames run from 0 to 11. Breath and wave come round to the same pose at 11 as at 0, while
    // sweep goes once from 0 to 1. Breath is 0 at both ends and nears its peak of 0.8 around
    // frames 5 and 6.
    const double p = j / 11.0;
    pose.breath = 0.8 * (0.5 - 0.5 * std::cos(2.0 * PI * p));
    pose.wave = 2.0 * PI * p;
    pose.sweep = p;
  } else {
    // Frames run from 0 to 10 and the motion ends in a different pose than it began, for playing
    // forwards and then back. The breath eases in and out: 0 at the start, 0.4 at frame 5, 0.8 at
    // frame 10. Wave covers half a turn, so hair and cape sway is zero at both ends.
    const double p = j / 10.0;
    pose.breath = 0.8 * p * p * (3.0 - 2.0 * p);
    pose.wave = PI * p;
    pose.sweep = p;
    // The last frame shows twice in a row at the turn: a short blink every 2.2 s.
    pose.blink = j == 10;
  }
  return pose;
}

Pose pulse_pose(int i, int count) {
  Pose pose;
  // A single frame is shown at full strength, which also avoids dividing by zero. With five
  // frames, frame 2 has p = 0.5 and pulse 0.725; the range is 0.45 to 1, so the light never goes
  // out. Breath and wave keep the Pose defaults.
  const double p = count > 1 ? static_cast<double>(i) / (count - 1) : 1.0;
  pose.pulse = 0.45 + 0.55 * p;
  pose.sweep = p;
  return pose;
}

void paint_piece(cairo_t* cr, const Look& look, const Pose& pose) {
  // Draws the piece without its glow; the light layer needs its own call to paint_light.
  switch (look.category) {
    case Category::head:
      return paint_head(cr, look, pose);
    case Category::body:
      return paint_body(cr, look, pose);
    case Category::glasses:
      return paint_glasses(cr, look, pose);
    case Category::flag:
      return paint_flag(cr, look, pose);
  }
}

void paint_light(cairo_t* cr, const Look& look, const Pose& pose) {
  // The glow takes the second colour, the same one that tints the lens, core or emblem under it.
  const Rgb c = hex(look.second);
  switch (look.light) {
    case Light::none:
      return;
    case Light::visor: {
      cairo_save(cr);
      cairo_translate(cr, HEAD_X, HEAD_Y);
      visor_band_path(cr);
      // With pulse_pose the opacity climbs from about 0.55 to 0.8.
      draw::set_source(cr, c, 0.35 + 0.45 * pose.pulse);
      cairo_fill(cr);
      // The bright spot runs from x = -9 to 0, staying within the band, which reaches from about
      // -10.6 to 1.2.
      const double x = -9.0 + 9.0 * pose.sweep;
      light_spot(cr, x, 0.8, 3.6, c, 0.9);
      stroke_line(cr, {{-9.4, 0.2}, {-0.2, -0.4}}, draw::lighten(c, 0.7), 0.6, 0.5 + 0.4 * pose.pulse);
      cairo_restore(cr);
      return;
    }
    case Light::core:
      // Size and opacity grow together: radius 4.01 to 5.0 and opacity 0.73 to 0.95 over the pulse
      // range. The centre is that of the harness disc in body_details.
      light_spot(cr, -0.6, -9.6, 3.2 + 1.8 * pose.pulse, c, 0.55 + 0.4 * pose.pulse);
      flat_oval(cr, -0.6, -9.6, 1.5, 1.5, draw::lighten(c, 0.7));
      return;
    case Light::emblem: {
      // This light follows pose.wave and ignores pulse, so it needs the same pose as the flag it
      // lies on. Its opacity drifts between 0.6 and 0.9 with the wave.
      const Pt e = emblem_centre(pose.wave);
      light_spot(cr, e.x, e.y, 5.5, c, 0.6 + 0.3 * (0.5 + 0.5 * std::sin(pose.wave)));
      return;
    }
  }
}

}  // namespace forge::avatars
