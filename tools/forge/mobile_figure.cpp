/*
 * Draws side-view cartoon vehicles with cairo and packs their animation frames into sprite sheets.
 * A pose key and frame index become a Motion, and a table entry chosen by vehicle id supplies a
 * function that paints the parts through a Painter. While painting, the Painter records where the
 * gun tip and the hull's edges ended up, and the effect passes read those values, so parts must be
 * painted before effects. Colour frames, light frames and pilot seats share the same placement
 * maths, which keeps them aligned frame by frame.
 */
#include "mobile_figure.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>

#include <cairo.h>

namespace forge::mobile_figure {
namespace {

using namespace forge::draw;
using mobile_figures::CELL_H;
using mobile_figures::CELL_W;
using mobile_figures::COLUMNS;
using mobile_figures::CONTACT_FEET;
using mobile_figures::ORIGIN_X;
using mobile_figures::ORIGIN_Y;

constexpr double GROUND = CONTACT_FEET;  // y of the ground line about the pivot

constexpr Rgb TRIM = hex(0xf2d48a);  // the brass trim every classic mobile shares
constexpr Rgb TYRE = hex(0x263446);
constexpr Rgb GLASS = hex(0x8fd3f0);
constexpr Rgb HOVER_GLOW = hex(0x9ff4ff);
constexpr Rgb SPARK = hex(0xfff2a0);
constexpr Rgb SMOKE = hex(0x6a6f7a);
constexpr Rgb ICE = hex(0xbfeeff);
constexpr Rgb FIRE = hex(0xff9a3a);
// Indexed by Motion::weapon with no bounds check, so that value has to stay within 0 to 2;
// motion_of clamps it.
constexpr Rgb WEAPON_GLOW[3] = {hex(0xffd25a), hex(0x6fe6ff), hex(0xff5ad2)};

// Starting a new sub path stops cairo from joining the previous point to the arc with a line. That
// lets callers collect several circles and fill them in one go, as the wheel treads do.
void circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, TAU);
}

// With y pointing down, a positive angle turns clockwise on screen: (-10, 0) turned by 90 degrees
// becomes (0, -10), straight up. This matches cairo_rotate, so points worked out here land where
// cairo draws them.
Pt rotate(Pt p, double a) {
  return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// A barrel: from its pivot toward the upper left at `elevation` degrees above the horizontal.
enum class BarrelStyle { cannon, rack, blade, coil, nozzle, laser, emitter, mortar, crystal, drill, twin };
// An elevation above 90 points the barrel back over the hull: 150 aims to the upper right. Lengths
// are in figure units, and the fields are filled by position in the table below, so their order
// matters.
struct Barrel {
  double x, y, elevation, length, thickness;
  BarrelStyle style = BarrelStyle::cannon;
};

// Draws the parts of one figure in one motion; remembers the muzzle and the hull's reach for
// the effects laid over the figure afterwards.
class Painter {
 public:
  // The motion is held by reference, so it must outlive the painter.
  Painter(cairo_t* cr, Rgb hue, const Motion& motion) : cr_(cr), hue_(hue), m_(motion) {}

  // Tip of the barrel or focus of the dish painted last, in figure units before the offset and
  // tilt are applied. Effects must therefore draw under the same place() transform.
  Pt muzzle() const { return muzzle_; }
  // Highest point including turrets, tanks, masts and barrel tips, whereas deck() follows hulls
  // and segments alone. Effects that should sit on the body use deck(), so a tall gun does not
  // lift them into the air.
  double top() const { return top_; }
  double belly() const { return belly_; }
  double deck() const { return deck_; }

  void wheels(const std::vector<double>& xs, double y, double r) {
    for (const double x : xs) wheel(x, y, r);
  }

  // Draws the belt as a capsule, then clips to the same shape so cleats that slide past the ends
  // are cut off cleanly.
  void tracks(double x0, double x1, double top, double bottom) {
    const double h = bottom - top;
    path_rounded(cr_, x0, top, x1 - x0, h, h / 2);
    fill_outlined(cr_, TYRE, 2.0);
    // Tread cleats run backwards under the hull as the mobile rolls left.
    cairo_save(cr_);
    path_rounded(cr_, x0, top, x1 - x0, h, h / 2);
    cairo_clip(cr_);
    set_source(cr_, lighten(TYRE, 0.25));
    // One full turn of gear moves the cleats by exactly three pitches, so a looping animation
    // closes without a jump. At gear 0.25 the product is 3.0 and the shift is 3.0; at gear 0.5 it
    // is 6.0, which wraps to 2.0.
    const double pitch = 4.0, shift = std::fmod(m_.gear * pitch * 3.0, pitch);
    // Starts one pitch early and ends one pitch late so that no gap opens at either end as the
    // shift changes.
    for (double x = x0 - pitch + shift; x < x1 + pitch; x += pitch) {
      cairo_rectangle(cr_, x, top + 0.5, 1.6, 1.6);
      cairo_rectangle(cr_, x + pitch / 2, bottom - 2.1, 1.6, 1.6);
    }
    cairo_fill(cr_);
    cairo_restore(cr_);
    // Hub count follows from the belt's straight length. From x -22 to 25 with height 11 the
    // straight part is 36, and 36 / 8.25 truncates to 4, plus 1 gives 5 hubs spaced 9 apart. The
    // minimum of two keeps both ends filled on a short belt.
    const int count = std::max(2, static_cast<int>((x1 - x0 - h) / (h * 0.75)) + 1);
    const double r = h * 0.3;
    for (int i = 0; i < count; ++i) {
      const double x = x0 + h / 2 + (x1 - x0 - h) * i / std::max(1, count - 1);
      hub(x, top + h / 2, r);
    }
  }

  // Digitigrade legs from hips at hip_y down to the ground; far legs are darker and stride in
  // the opposite phase.
  void legs(const std::vector<double>& hips, double hip_y, bool far) {
    for (size_t i = 0; i < hips.size(); ++i) {
      const bool odd = (i % 2) == 1;
      if (odd != far) continue;
      // Odd legs run half a turn out of step with even ones, and legs from the third onwards are a
      // further quarter turn on, so a many-legged figure does not move in two rigid groups.
      const double phase = m_.gear * TAU + (odd ? PI : 0.0) + (i >= 2 ? PI / 2 : 0.0);
      // Sine swings the foot up to 4 units either way, while the positive half of cosine raises it
      // up to 3. For the other half of the cycle the foot stays on the ground line.
      const double step = m_.striding ? std::sin(phase) * 4.0 : 0.0;
      const double lift = m_.striding ? std::max(0.0, std::cos(phase)) * 3.0 : 0.0;
      // Two-legged figures stand with their feet spread 3 units fore and aft; with more legs the
      // hip positions already give the spread.
      const double stance = hips.size() == 2 ? (odd ? 3.0 : -3.0) : 0.0;
      leg({hips[i], hip_y}, {hips[i] + stance + step - 1.0, GROUND - lift}, far);
    }
  }

  void hover(const std::vector<double>& xs, double y, double w) {
    // Swings between 0.5 and 1.0, twice per gear cycle; the seed shifts the phase so that vehicles
    // do not pulse together.
    const double flicker = 0.75 + 0.25 * std::sin(m_.gear * TAU * 2.0 + m_.seed);
    for (const double x : xs) {
      // The glow fades out as the wreck darkens, while the metal pad below is still drawn.
      glow(cr_, x, y + 4.0, w * 0.7, HOVER_GLOW, 0.55 * flicker * (1.0 - m_.dark));
      path_rounded(cr_, x - w / 2, y - 2.0, w, 4.5, 2.0);
      fill_cel(cr_, cel_from(STEEL, 1.2, 1.6));
      path_rounded(cr_, x - w / 2 + 2, y + 1.5, w - 4, 1.6, 0.8);
      fill_outlined(cr_, mix(HOVER_GLOW, CREAM, 0.3), 0.0);
    }
  }

  // The bounds are widened before painting because scorch places its marks between top_ and
  // belly_. A figure may have several hulls, and the bounds then cover all those painted so far.
  void hull(const std::vector<Pt>& points, bool smooth = false) {
    for (const Pt& p : points) {
      top_ = std::min(top_, p.y);
      deck_ = std::min(deck_, p.y);
      belly_ = std::max(belly_, p.y);
    }
    trace(points, smooth);
    // A copy of the outline is kept for scorch to clip to after the fill. cairo_copy_path hands
    // ownership to the caller, hence the destroy call at the end.
    cairo_path_t* path = cairo_copy_path(cr_);
    fill_cel(cr_, cel_from(hue_, 3.0, 2.0));
    scorch(path);
    cairo_path_destroy(path);
  }

  // A round body part that counts as hull: it moves the deck and belly and takes soot just as
  // hull() does, then gets a belt across its middle.
  void segment(double x, double y, double r) {
    top_ = std::min(top_, y - r);
    deck_ = std::min(deck_, y - r);
    belly_ = std::max(belly_, y + r);
    circle(cr_, x, y, r);
    cairo_path_t* path = cairo_copy_path(cr_);
    fill_cel(cr_, cel_from(hue_, 2.5, 2.0));
    scorch(path);
    cairo_path_destroy(path);
    path_rounded(cr_, x - r * 0.8, y - 1.1, r * 1.6, 2.2, 1.1);  // the belt of brass scales
    fill_outlined(cr_, TRIM, 0.8);
  }

  // A brass trim band.
  void band(double x, double y, double w, double h) {
    path_rounded(cr_, x, y, w, h, std::min(h, w) / 2);
    fill_outlined(cr_, TRIM, 1.0);
  }

  void glass(const std::vector<Pt>& points) {
    path_polygon(cr_, points);
    fill_cel(cr_, cel_from(GLASS, 1.2, 1.4));
  }

  void lamp(double x, double y) {
    // The glow is shifted 2 units to the left, the way the figures face, so the light seems to be
    // thrown forward.
    glow(cr_, x - 2, y, 5, CREAM, 0.35 * (1.0 - m_.dark));
    circle(cr_, x, y, 1.8);
    fill_outlined(cr_, CREAM, 1.0);
  }

  // Cooling slots on a deck.
  void vents(double x, double y, int count) {
    for (int i = 0; i < count; ++i) {
      path_rounded(cr_, x + i * 3.2, y, 1.8, 5, 0.9);
      fill_outlined(cr_, darken(hue_, 0.45), 0.6);
    }
  }

  // A spiked mine waiting at the chute.
  void mine(double x, double y, double r) {
    for (int i = 0; i < 6; ++i) {
      const double a = TAU * i / 6 + 0.3;
      circle(cr_, x + std::cos(a) * r * 1.25, y + std::sin(a) * r * 1.25, 0.9);
      fill_outlined(cr_, TRIM, 0.6);
    }
    circle(cr_, x, y, r);
    fill_cel(cr_, cel_from(hex(0x3a4150), 1.0, 1.4));
    circle(cr_, x - 0.8, y - 0.8, 0.9);
    fill_outlined(cr_, hex(0xff6a4a), 0.0);
  }

  // A row of rivets.
  void studs(double x, double y, int count) {
    for (int i = 0; i < count; ++i) {
      circle(cr_, x + i * 3.6, y, 0.9);
      fill_outlined(cr_, darken(hue_, 0.45), 0.0);
    }
  }

  void porthole(double x, double y, double r) {
    circle(cr_, x, y, r);
    fill_outlined(cr_, TRIM, 1.0);
    circle(cr_, x, y, r * 0.6);
    fill_outlined(cr_, GLASS, 0.8);
  }

  // A half dome turret with a brass ring at its foot.
  void turret(double x, double y, double r) {
    top_ = std::min(top_, y - r);
    cairo_new_sub_path(cr_);
    // With y pointing down, the arc from PI to TAU is the upper half of the circle; closing it
    // gives the flat foot that the ring then covers.
    cairo_arc(cr_, x, y, r, PI, TAU);
    cairo_close_path(cr_);
    fill_cel(cr_, cel_from(darken(hue_, 0.08), 2.2, 2.0));
    band(x - r - 1, y - 1.5, 2 * r + 2, 3);
  }

  // A glass dome the pilot shows through.
  void dome(double x, double y, double r) {
    top_ = std::min(top_, y - r);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x, y, r, PI, TAU);
    cairo_close_path(cr_);
    set_source(cr_, GLASS, 0.35);
    // The path is preserved so that the same outline can be stroked after the see-through fill.
    cairo_fill_preserve(cr_);
    set_source(cr_, INK);
    cairo_set_line_width(cr_, 1.6);
    cairo_stroke(cr_);
    set_source(cr_, CREAM, 0.8);
    cairo_set_line_width(cr_, 1.2);
    // A short glint just inside the rim at the upper left.
    cairo_arc(cr_, x, y, r - 2.5, PI * 1.15, PI * 1.45);
    cairo_stroke(cr_);
    band(x - r - 1.5, y - 1.2, 2 * r + 3, 2.6);
  }

  // A cylinder tank with brass bands, lying (or standing when upright).
  void tank(double x, double y, double w, double h, bool upright, Rgb tone) {
    top_ = std::min(top_, y);
    path_rounded(cr_, x, y, w, h, (upright ? w : h) / 2);
    fill_cel(cr_, cel_from(tone, 2.5, 2.0));
    for (int i = 1; i <= 2; ++i) {
      if (upright) {
        band(x - 0.5, y + h * i / 3.0 - 1.2, w + 1, 2.4);
      } else {
        band(x + w * i / 3.0 - 1.2, y - 0.5, 2.4, h + 1);
      }
    }
    set_source(cr_, CREAM, 0.55);  // the sheen along the lit side
    if (upright) {
      cairo_rectangle(cr_, x + w * 0.22, y + w * 0.4, 1.6, h - w * 0.7);
    } else {
      cairo_rectangle(cr_, x + h * 0.4, y + h * 0.22, w - h * 0.8, 1.4);
    }
    cairo_fill(cr_);
  }

  // A dish on a stem, its bowl facing `angle` degrees above the left horizontal; its focus is
  // the muzzle.
  void dish(double x, double y, double r, double angle) {
    // A positive angle raises the bowl's open -x side, so aim lifts a dish in the same sense as it
    // lifts a barrel.
    const double a = (angle * PI / 180.0) + m_.aim * (m_.broken ? 2.0 : 1.0);
    top_ = std::min(top_, y - r);
    path_rounded(cr_, x - 1.8, y, 3.6, 11, 1.4);  // the stem down into the hull
    fill_outlined(cr_, darken(STEEL, 0.2), 1.2);
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_rotate(cr_, a);
    // The bowl opens toward -x: its back bulges behind, its face shows as a lit ellipse.
    cairo_new_sub_path(cr_);
    // The squash applies only while the arc is added to the path. It is undone before painting so
    // that an outline is drawn with a round pen of even width rather than a flattened one.
    cairo_save(cr_);
    cairo_scale(cr_, 0.55, 1.0);
    cairo_arc(cr_, 0, 0, r, -PI / 2, PI / 2);
    cairo_restore(cr_);
    cairo_close_path(cr_);
    fill_cel(cr_, cel_from(darken(hue_, 0.1), 1.6, 1.8));
    cairo_new_sub_path(cr_);
    cairo_save(cr_);
    cairo_scale(cr_, 0.3, 1.0);
    cairo_arc(cr_, 0, 0, r, 0, TAU);
    cairo_restore(cr_);
    fill_cel(cr_, cel_from(lighten(STEEL, 0.35), 1.2, 1.8));
    path_rounded(cr_, -r * 0.8, -0.9, r * 0.8, 1.8, 0.9);  // the feed arm
    fill_outlined(cr_, darken(STEEL, 0.2), 0.9);
    cairo_restore(cr_);
    // The rotation has been undone by now, so the focus is worked out by hand to match the feed
    // arm's end. With r 13, angle 40 and no aim, (-10.4, 0) turns to about (-8, -6.7), and a dish
    // at (-2, -14) gets its muzzle near (-10, -20.7).
    const Pt focus = rotate({-r * 0.8, 0}, a);
    muzzle_ = {x + focus.x, y + focus.y};
    circle(cr_, muzzle_.x, muzzle_.y, 2.0);
    fill_outlined(cr_, charge_tone(TRIM), 1.0);
  }

  // A thin mast with a small dish and a beacon lamp on top.
  void mast(double x0, double y0, double x1, double y1) {
    top_ = std::min(top_, y1 - 4);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    set_source(cr_, INK);
    cairo_set_line_width(cr_, 3.2);
    cairo_stroke(cr_);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    set_source(cr_, STEEL);
    cairo_set_line_width(cr_, 1.4);
    cairo_stroke(cr_);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x1, y1, 4.5, PI * 0.9, PI * 1.9);
    cairo_close_path(cr_);
    fill_cel(cr_, cel_from(lighten(STEEL, 0.3), 1.0, 1.4));
    circle(cr_, x1 + 0.5, y1 - 4.5, 1.4);
    // The beacon fades from red to half way or fully cream and back once per gear cycle, as the
    // mix factor runs from 0 to 1.
    fill_outlined(cr_, mix(hex(0xff5a4a), CREAM, 0.5 * (1 + std::sin(m_.gear * TAU))), 0.8);
  }

  // Later calls overwrite the muzzle, so on a figure with several barrels the last one painted
  // would carry the effects.
  void barrel(const Barrel& b) {
    double elevation = b.elevation * PI / 180.0 + m_.aim;
    double length = b.length;
    if (m_.broken) {
      // A wrecked barrel ignores its elevation and aim: it droops about 20 degrees below the
      // horizontal at 60 percent of its length.
      elevation = -0.35;
      length *= 0.6;
    }
    // Recoil may use at most 40 percent of the barrel, so short guns do not vanish into the hull.
    // A barrel 11 long with a kick of 6 slides back 4.4.
    const double kick = std::min(m_.kick, length * 0.4);
    cairo_save(cr_);
    cairo_translate(cr_, b.x, b.y);
    cairo_rotate(cr_, PI + elevation);  // along +x now runs the barrel, toward the upper left
    // Shifting after the rotation makes the recoil run along the barrel's own axis, not along the
    // ground.
    cairo_translate(cr_, -kick, 0);
    tube(b, length);
    cairo_restore(cr_);
    // Repeats the transform above in plain maths, since the cairo state is already restored. A
    // barrel 25 long at 12 degrees on pivot (-5, -8) ends near (-29.5, -13.2). Any change to the
    // drawing transform has to be made here too, or the flash leaves the tip.
    const Pt tip = rotate({length - kick, 0}, PI + elevation);
    muzzle_ = {b.x + tip.x, b.y + tip.y};
    top_ = std::min(top_, muzzle_.y);
  }

 private:
  void trace(const std::vector<Pt>& points, bool smooth) {
    if (smooth) {
      path_smooth_closed(cr_, points);
    } else {
      path_polygon(cr_, points);
    }
  }

  // Low health and destruction leave soot and cracks on the hull.
  void scorch(cairo_path_t* path) {
    if (m_.sag <= 0.0 && !m_.broken) return;
    cairo_save(cr_);
    cairo_append_path(cr_, path);
    cairo_clip(cr_);
    cairo_new_path(cr_);
    // The dice are seeded from the figure's height, not the frame, so marks keep their places from
    // frame to frame as long as top_ is unchanged. The cast goes through a signed integer because
    // top_ is normally negative and converting a negative double straight to unsigned is
    // undefined.
    Dice dice(0x5c07c4 + static_cast<uint64_t>(static_cast<int64_t>(top_ * 10)));
    for (int i = 0; i < 3; ++i) {
      const double x = dice.range(-18, 18), y = dice.range(top_ + 2, belly_ - 2);
      glow(cr_, x, y, dice.range(4, 7), hex(0x1a1410), 0.75);
    }
    if (m_.broken) {
      set_source(cr_, INK);
      cairo_set_line_width(cr_, 1.4);
      // Each crack starts at the top and takes four steps down of 2 to 5 units, so it reaches 8 to
      // 20 units deep while wandering sideways.
      for (int i = 0; i < 3; ++i) {
        double x = dice.range(-16, 16), y = top_;
        cairo_move_to(cr_, x, y);
        for (int k = 0; k < 4; ++k) {
          x += dice.range(-4, 4);
          y += dice.range(2, 5);
          cairo_line_to(cr_, x, y);
        }
        cairo_stroke(cr_);
      }
    }
    cairo_restore(cr_);
  }

  // Blends a part's resting colour towards the weapon's glow in proportion to the charge; with no
  // charge the base colour comes back unchanged.
  Rgb charge_tone(Rgb base) const {
    return m_.charge > 0.0 ? mix(base, lighten(WEAPON_GLOW[m_.weapon], 0.35), m_.charge) : base;
  }

  // One turn of gear is one full turn of the hub whatever its radius, so the bolts are back in
  // place when the loop restarts.
  void hub(double x, double y, double r) {
    circle(cr_, x, y, r);
    fill_cel(cr_, cel_from(STEEL, std::max(0.8, r * 0.25), 1.2));
    const double turn = -m_.gear * TAU;  // rolling left turns the wheels anticlockwise
    for (int i = 0; i < 3; ++i) {
      const double a = turn + TAU * i / 3;
      circle(cr_, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55, std::max(0.6, r * 0.18));
      fill_outlined(cr_, darken(STEEL, 0.4), 0.0);
    }
    circle(cr_, x, y, std::max(0.8, r * 0.28));
    fill_outlined(cr_, TRIM, 0.6);
  }

  void wheel(double x, double y, double r) {
    circle(cr_, x, y, r);
    fill_outlined(cr_, TYRE, 2.0);
    cairo_save(cr_);  // tread blocks turn with the wheel
    const double turn = -m_.gear * TAU;
    set_source(cr_, lighten(TYRE, 0.22));
    for (int i = 0; i < 8; ++i) {
      const double a = turn + TAU * i / 8;
      circle(cr_, x + std::cos(a) * (r - 1.6), y + std::sin(a) * (r - 1.6), 0.8);
    }
    // The eight tread dots are collected into one path and filled together in the colour set
    // above.
    cairo_fill(cr_);
    cairo_restore(cr_);
    circle(cr_, x, y, r * 0.62);
    fill_cel(cr_, cel_from(STEEL, std::max(1.0, r * 0.2), 1.2));
    for (int i = 0; i < 5; ++i) {
      const double a = turn + TAU * i / 5;
      circle(cr_, x + std::cos(a) * r * 0.38, y + std::sin(a) * r * 0.38, std::max(0.6, r * 0.12));
      fill_outlined(cr_, darken(STEEL, 0.4), 0.0);
    }
    circle(cr_, x, y, r * 0.22);
    fill_outlined(cr_, TRIM, 0.7);
  }

  // Finds the knee from the hip, the foot and two fixed bone lengths with the law of cosines, then
  // draws the leg over it.
  void leg(Pt hip, Pt foot, bool far) {
    const Rgb tone = far ? darken(STEEL, 0.3) : STEEL;
    const double thigh = 9.5, shin = 10.0;
    const double dx = foot.x - hip.x, dy = foot.y - hip.y;
    // The distance is capped at 19, half a unit short of the full reach, so the knee keeps a
    // slight bend. The foot itself is still drawn where it was asked for, so a longer stride
    // stretches the shin.
    const double d = std::min(std::hypot(dx, dy), thigh + shin - 0.5);
    const double a = std::atan2(dy, dx);
    // The angle at the hip between the thigh and the line to the foot. At the cap of 19 its cosine
    // is 351.25 / 361, about 13 degrees. The clamp keeps the argument inside acos's domain, and
    // legs() puts feet well below the hips, so d is not zero.
    const double bend = std::acos(std::clamp((thigh * thigh + d * d - shin * shin) / (2 * thigh * d), -1.0, 1.0));
    const Pt knee{hip.x + std::cos(a - bend) * thigh, hip.y + std::sin(a - bend) * thigh};  // knee backwards
    // Each bone is stroked in ink and then 3 units narrower in its own tone, leaving a 1.5 outline
    // on both sides. The knee cap drawn afterwards hides the seam between the two bones.
    for (const auto& [from, to, width] : {std::tuple{hip, knee, 5.0}, std::tuple{knee, foot, 4.0}}) {
      cairo_move_to(cr_, from.x, from.y);
      cairo_line_to(cr_, to.x, to.y);
      set_source(cr_, INK);
      cairo_set_line_width(cr_, width + 3.0);
      cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr_);
      cairo_move_to(cr_, from.x, from.y);
      cairo_line_to(cr_, to.x, to.y);
      set_source(cr_, tone);
      cairo_set_line_width(cr_, width);
      cairo_stroke(cr_);
    }
    circle(cr_, knee.x, knee.y, 2.4);
    fill_outlined(cr_, far ? darken(TRIM, 0.3) : TRIM, 1.0);
    path_rounded(cr_, foot.x - 4.5, foot.y - 2.6, 8.5, 2.8, 1.3);
    fill_outlined(cr_, darken(hue_, far ? 0.4 : 0.15), 1.2);
  }

  // The barrel drawn along +x from its pivot (the current origin).
  void tube(const Barrel& b, double length) {
    const double t = b.thickness;
    const Rgb metal = charge_tone(STEEL);
    switch (b.style) {
      case BarrelStyle::cannon:
        path_rounded(cr_, -2, -t / 2, length + 2, t, t * 0.3);
        fill_cel(cr_, cel_from(metal, 1.2, 1.6));
        if (!m_.broken) {
          path_rounded(cr_, length - 4, -t / 2 - 1, 4.5, t + 2, 1.0);
          fill_outlined(cr_, charge_tone(TRIM), 1.4);
        }
        break;
      case BarrelStyle::mortar:
        path_polygon(cr_, {{-2, -t / 2}, {length, -t / 2 - 1.5}, {length, t / 2 + 1.5}, {-2, t / 2}});
        fill_cel(cr_, cel_from(metal, 1.5, 1.8));
        band(length - 3, -t / 2 - 2, 3, t + 4);
        break;
      case BarrelStyle::rack:  // a launcher box with its tube mouths
        path_rounded(cr_, -2, -t / 2, length + 2, t, 1.5);
        fill_cel(cr_, cel_from(darken(hue_, 0.15), 1.5, 1.8));
        band(length * 0.35, -t / 2 - 0.5, 2.2, t + 1);
        for (int i = 0; i < 2; ++i) {
          // The two mouths lie a quarter of the thickness above and below the axis; a rack 9 thick
          // has them at -2.25 and 2.25.
          circle(cr_, length - 0.6, -t / 4 + i * t / 2, t * 0.17);
          fill_outlined(cr_, charge_tone(hex(0x1a2230)), 1.0);
        }
        break;
      case BarrelStyle::blade:  // an arm holding a crescent throwing blade
        path_rounded(cr_, -2, -1.8, length + 2, 3.6, 1.2);
        fill_cel(cr_, cel_from(metal, 1.0, 1.4));
        if (!m_.broken) {
          cairo_new_sub_path(cr_);
          // The crescent is a wide outer arc around the tip joined to a smaller arc drawn
          // backwards. The inner circle's centre is moved towards the pivot, so the blade is
          // thickest at the front and its horns point back.
          cairo_arc(cr_, length + 1, 0, t, -PI * 0.75, PI * 0.75);
          cairo_arc_negative(cr_, length - t * 0.45, 0, t * 0.8, PI * 0.6, -PI * 0.6);
          cairo_close_path(cr_);
          fill_cel(cr_, cel_from(charge_tone(TRIM), 1.2, 1.6));
        }
        break;
      case BarrelStyle::coil:  // a fat ion tube ringed with brass coils
        path_rounded(cr_, -2, -t / 2, length + 2, t, t * 0.45);
        fill_cel(cr_, cel_from(metal, 1.5, 1.8));
        // Rings stand at 0.30, 0.52 and 0.74 of the length; on a tube 22 long that is 6.6, 11.4
        // and 16.3.
        for (int i = 0; i < 3; ++i) band(length * (0.3 + 0.22 * i), -t / 2 - 1.2, 2.6, t + 2.4);
        circle(cr_, length, 0, t * 0.32);
        fill_outlined(cr_, mix(HOVER_GLOW, WEAPON_GLOW[m_.weapon], m_.charge), 1.2);
        break;
      case BarrelStyle::nozzle:  // a hose ending in a wide bell
        path_rounded(cr_, -2, -t / 2, length - 2, t, t * 0.4);
        fill_cel(cr_, cel_from(metal, 1.2, 1.6));
        path_polygon(cr_, {{length - 5, -t / 2}, {length + 1, -t / 2 - 2.5}, {length + 1, t / 2 + 2.5}, {length - 5, t / 2}});
        fill_cel(cr_, cel_from(charge_tone(TRIM), 1.2, 1.6));
        break;
      case BarrelStyle::laser:  // a slim tube with a lens
        path_rounded(cr_, -2, -t / 2, length + 2, t, t * 0.4);
        fill_cel(cr_, cel_from(metal, 1.0, 1.4));
        band(length * 0.45, -t / 2 - 1, 2, t + 2);
        circle(cr_, length, 0, t * 0.55);
        fill_outlined(cr_, mix(hex(0xff6a8a), WEAPON_GLOW[m_.weapon], m_.charge), 1.0);
        break;
      case BarrelStyle::emitter:  // a short snout with a gem at its tip
        path_polygon(cr_, {{-2, -t / 2}, {length - 2, -t / 2 + 0.8}, {length - 2, t / 2 - 0.8}, {-2, t / 2}});
        fill_cel(cr_, cel_from(darken(hue_, 0.2), 1.0, 1.5));
        crystal(cr_, length - 3, 0, 6, 4, PI / 2, charge_tone(hex(0x9ff06a)));
        break;
      // The braces give spin a scope of its own; without them the later case labels would jump
      // over its initialisation, which C++ does not allow.
      case BarrelStyle::drill: {  // a cone of spiral flutes on a brass collar
        path_rounded(cr_, -2, -t / 2, 6, t, 1.2);
        fill_cel(cr_, cel_from(TRIM, 1.0, 1.4));
        if (m_.broken) break;
        path_polygon(cr_, {{3, -t / 2 - 1.5}, {length + 2, 0}, {3, t / 2 + 1.5}});
        fill_cel(cr_, cel_from(charge_tone(STEEL), 1.4, 1.8));
        set_source(cr_, darken(STEEL, 0.45));
        cairo_set_line_width(cr_, 1.0);
        // Three flute spacings pass per gear cycle, so the spin loops without a jump. Gear 0.5
        // gives fmod(1.5, 1) = 0.5 and an offset of 2.
        const double spin = std::fmod(m_.gear * 3.0, 1.0) * 4.0;
        for (double x = 4 + spin; x < length - 1; x += 4.0) {
          // Half the cone's height at x, falling to zero at the point. For a drill 15 long and 13
          // thick, x = 10 gives 8 * (1 - 7 / 14) = 4, so the flute ends stay on the cone's edge. A
          // new cone shape needs this formula changed with it.
          const double h = (t / 2 + 1.5) * (1.0 - (x - 3) / (length - 1));
          cairo_move_to(cr_, x, -h);
          cairo_line_to(cr_, x + 2.2, h);
        }
        cairo_stroke(cr_);
        break;
      }
      case BarrelStyle::twin:  // two slim emitters, one over the other, with glowing lenses
        // The values are the top edges of the two tubes, each 2.6 high, which puts the lenses 1.3
        // lower. The recorded muzzle stays on the axis between them.
        for (const double y : {-t / 2, t / 2 - 2.6}) {
          path_rounded(cr_, -2, y, length + 2, 2.6, 1.2);
          fill_cel(cr_, cel_from(metal, 0.8, 1.2));
          circle(cr_, length, y + 1.3, 1.9);
          fill_outlined(cr_, mix(hex(0x9ff4ff), WEAPON_GLOW[m_.weapon], m_.charge), 0.8);
        }
        band(length * 0.3, -t / 2 - 1, 2.2, t + 2);
        break;
      case BarrelStyle::crystal:  // a brass-ringed tube holding an ice crystal
        path_rounded(cr_, -2, -t / 2, length - 4, t, t * 0.3);
        fill_cel(cr_, cel_from(metal, 1.2, 1.6));
        band(length - 7, -t / 2 - 1, 2.4, t + 2);
        if (!m_.broken) crystal(cr_, length - 6, 0, 9, 5, PI / 2, charge_tone(hex(0xcff6ff)));
        break;
    }
  }

  cairo_t* cr_;
  Rgb hue_;
  const Motion& m_;
  // Used as it stands if a figure paints neither a barrel nor a dish.
  Pt muzzle_{-20, -10};
  // Starting points for the running min and max. The belly starts far above the hulls so that the
  // first one replaces it.
  double top_ = 0.0, deck_ = 0.0, belly_ = -100.0;  // the figure's top, the hull's top, its belly
};

// ---- The eleven figures, facing left; the ground line lies at y = 18 below the pivot ----

struct Look {
  // The table fills these fields by position, so a new field belongs at the end or the rows need
  // changing. Rows that stop early get the defaults: no lamps and a funnel at the pivot.
  Rgb hue;
  Pt seat;          // where the pilot sits about the pivot
  double hover = 0; // hovering figures float and bob this much more
  // Paints back to front: whatever is called later covers what came before.
  std::function<void(Painter&)> parts;
  std::vector<Pt> lamps{};  // glowing spots of the light sheet, about the pivot
  Rgb lamp_tone = hex(0xfff0b0);
  Pt funnel{};  // where Zar's idle bubble swells
};

// Built on the first call and never changed after that, so pointers to its entries stay valid for
// the rest of the program. The key is the vehicle id.
const std::map<int64_t, Look>& looks() {
  static const std::map<int64_t, Look> table{
      // Roza: a pearl-pink racer on two tall wheels under a glass canopy, with a twin laser.
      {1, {hex(0xf0a0b8), {2, -10}, 0, [](Painter& p) {
             p.hull({{24, -4}, {31, -15}, {32, -2}});
             // Painted before the main hull so that the hull hides the pivot end.
             p.barrel({-12, -6, 14, 18, 6.5, BarrelStyle::twin});
             p.hull({{-31, 2}, {-24, -6}, {-6, -9}, {16, -9}, {28, -3}, {29, 5}, {-24, 6}}, true);
             p.glass({{-10, -8}, {-2, -15}, {10, -15}, {14, -8}});
             p.band(-26, 0, 54, 2.4);
             p.lamp(-29, -1);
             p.wheels({-16, 17}, 10, 8);
           }, {{-29, -1}, {28, -1}}, hex(0xffb0d8)}},
      // Zar: a sand-yellow tracked digger with a big spinning cone drill at its nose and a funnel.
      {3, {hex(0xd8b050), {8, -9}, 0, [](Painter& p) {
             p.hull({{12, -8}, {14, -20}, {19, -20}, {20, -8}});
             p.band(12.5, -19, 7, 2.2);
             p.hull({{-18, 6}, {-17, -7}, {-6, -11}, {18, -9}, {24, -3}, {24, 6}}, true);
             p.band(-17, -3, 41, 2.4);
             p.porthole(-2, -6, 2.8);
             p.vents(6, -6, 2);
             p.tracks(-22, 25, 6, 17);
             p.barrel({-15, -1, 8, 15, 13, BarrelStyle::drill});
             p.lamp(-13, -8);
           }, {{-13, -8}, {-2, -6}}, hex(0xffe08a), {16, -21}}},
      // Rorurizuz: a golden crab on six legs, a round shell and a claw cannon held high.
      {8, {hex(0xe6b422), {3, -13}, 0, [](Painter& p) {
             // With six hips the far legs are those at -11, 2 and 14, and the near ones at -14, -2
             // and 11, three on each side.
             p.legs({-14, -11, -2, 2, 11, 14}, -2, true);
             p.barrel({-12, -10, 28, 19, 6, BarrelStyle::emitter});
             p.hull({{-24, -2}, {-20, -13}, {-8, -19}, {8, -19}, {20, -13}, {24, -2}, {12, 4}, {-12, 4}}, true);
             p.studs(-8, -14, 5);
             p.band(-22, -5, 44, 2.4);
             p.porthole(-16, -8, 2.4);
             p.porthole(16, -8, 2.4);
             p.legs({-14, -11, -2, 2, 11, 14}, -2, false);
           }, {{-16, -8}, {16, -8}}, hex(0xfff08a)}},
      // Zuva: a plum night crawler on a long low track, lantern dome and a strip of lit windows.
      {13, {hex(0x6a4a8a), {12, -12}, 0, [](Painter& p) {
             p.barrel({-12, -12, 22, 20, 5, BarrelStyle::laser});
             p.hull({{-28, 6}, {-26, -6}, {-16, -12}, {8, -12}, {22, -6}, {28, 2}, {26, 6}});
             p.band(-26, -2, 54, 2.4);
             p.glass({{-20, -7}, {-12, -10}, {4, -10}, {4, -6}, {-20, -4}});
             p.dome(14, -10, 6);
             p.lamp(-27, 0);
             p.tracks(-27, 27, 5, 17);
           }, {{-16, -7}, {-8, -8}, {0, -8}, {14, -12}, {-27, 0}}, hex(0xb8ffd8)}},
      // Razaz: a leather-brown half-track with a heavy howitzer over its back, pointing back.
      {16, {hex(0x9a6440), {-10, -8}, 0, [](Painter& p) {
             // At 150 degrees the tip lies up and to the right, so the muzzle effects appear
             // behind the figure.
             p.barrel({12, -12, 150, 24, 6.5, BarrelStyle::cannon});
             p.turret(10, -9, 8);
             p.hull({{-28, 5}, {-26, -4}, {-16, -9}, {22, -8}, {27, -2}, {27, 5}});
             p.band(-26, 0, 53, 2.4);
             p.glass({{-24, -4}, {-18, -8}, {-12, -8}, {-12, -3}});
             p.vents(-6, -5, 3);
             p.wheels({-20}, 12, 6);
             p.tracks(-10, 27, 7, 17);
           }, {{-24, -4}}, hex(0xffd090)}},
      // Vevavuv: a blue armoured buggy on three big wheels with a salvo rack on its back.
      {2, {hex(0x5aa8ec), {-5, -8}, 0, [](Painter& p) {
             p.hull({{-30, 4}, {-25, -5}, {-11, -9}, {14, -10}, {27, -7}, {29, 4}, {24, 8}, {-26, 8}});
             p.barrel({20, -9, 34, 17, 9, BarrelStyle::rack});
             p.glass({{-23, -4}, {-13, -7.5}, {-11, -2}, {-21, -1}});
             p.band(-25, 1.5, 51, 2.6);
             p.lamp(-27, -1);
             p.vents(6, -6, 3);
             p.wheels({-19, 0, 19}, 11, 7);
           }}},
      // Vadir: a crimson two-legged walker, a tall pod with a long cannon.
      {4, {hex(0xc8423c), {5, -21}, 0, [](Painter& p) {
             p.legs({-3, 5}, -1, true);
             p.barrel({-8, -14, 18, 22, 5.5, BarrelStyle::cannon});
             p.hull({{-13, -2}, {-15, -14}, {-9, -23}, {7, -23}, {14, -15}, {13, -2}, {5, 3}, {-7, 3}});
             p.band(-14.5, -9, 28, 2.6);
             p.porthole(-4, -17, 3);
             p.legs({-3, 5}, -1, false);
           }}},
      // Dodav: an olive tank on long tracks, a round turret with a long gun.
      {5, {hex(0x6c8f3a), {10, -6}, 0, [](Painter& p) {
             p.barrel({-5, -8, 12, 25, 4.5, BarrelStyle::cannon});
             p.turret(-2, -3, 9);
             p.hull({{-27, 6}, {-22, -3}, {20, -3}, {27, 2}, {26, 6}});
             p.band(-22, 0, 44, 2.2);
             p.tracks(-27, 27, 6, 18);
           }}},
      // Rurada: a violet hover wedge with a tail fin, throwing a crescent blade.
      {6, {hex(0x8c5ccc), {6, -9}, 2.0, [](Painter& p) {
             p.hover({-16, 14}, 9, 12);
             p.hull({{19, -6}, {30, -17}, {29, -4}});
             p.barrel({-6, -8, 30, 12, 7, BarrelStyle::blade});
             p.hull({{-30, 1}, {-20, -7}, {10, -10}, {26, -6}, {28, 2}, {20, 6}, {-24, 6}});
             p.band(-22, 0, 44, 2.4);
             p.glass({{-18, -4}, {-10, -7.5}, {-8, -3}, {-16, -1}});
           }}},
      // Vovo: a rust-orange hopper tank standing on two wheels, a stubby mortar up front.
      {7, {hex(0xc8783a), {3, -19}, 0, [](Painter& p) {
             p.barrel({-8, -10, 45, 11, 7, BarrelStyle::mortar});
             p.hull({{11, -2}, {16, -2}, {15, 7}, {11, 7}});
             // A tank raises top_ but not deck_, so here the deck stays at -2 from the small hull
             // while the top is at -22 or above.
             p.tank(-11, -22, 22, 27, true, hex(0xc8783a));
             p.studs(-9, -5, 6);
             p.hull({{-15, 3}, {15, 3}, {15, 9}, {-15, 9}});
             p.porthole(-3, -17, 2.6);
             p.wheels({-8, 9}, 12, 6);
             p.mine(18, 3, 3.2);
           }}},
      // Kuzo: a rose tracked carrier under a big dish.
      {9, {hex(0xd65a8c), {12, -6}, 0, [](Painter& p) {
             p.hull({{-24, 7}, {-20, -5}, {18, -5}, {24, 1}, {23, 7}});
             p.band(-20, -1.5, 40, 2.2);
             // This figure has no barrel; its muzzle is the dish's focus.
             p.dish(-2, -14, 13, 40);
             p.tracks(-23, 23, 7, 18);
           }}},
      // ZOraz: an indigo hover saucer with a glass dome, a laser and a satellite mast.
      {10, {hex(0x3f5fc8), {1, -4}, 2.5, [](Painter& p) {
             p.mast(17, -3, 21, -19);
             p.hover({-2}, 9, 18);
             p.barrel({-14, -3, 8, 17, 3.2, BarrelStyle::laser});
             p.hull({{-30, 2}, {-19, -4}, {0, -6}, {19, -4}, {30, 2}, {18, 7}, {-18, 7}}, true);
             p.band(-26, 1, 52, 2.2);
             p.dome(1, -5, 9);
           }}},
      // Gelo: an ice-blue four-legged walker with a cryo tank and a crystal gun.
      {11, {hex(0x6fc4e8), {2, -11}, 0, [](Painter& p) {
             p.legs({-15, -13, 13, 15}, 2, true);
             p.tank(2, -21, 22, 10, false, hex(0xe6f6ff));
             p.barrel({-14, -6, 24, 17, 4.5, BarrelStyle::crystal});
             p.hull({{-24, 2}, {-22, -8}, {-10, -13}, {10, -13}, {22, -8}, {24, 2}, {14, 6}, {-14, 6}}, true);
             p.band(-23, -2, 46, 2.4);
             p.legs({-15, -13, 13, 15}, 2, false);
           }}},
      // Rorero: a teal water carrier on four small wheels, a hose bell on its tank.
      {12, {hex(0x2a9c94), {18, -9}, 0, [](Painter& p) {
             p.hull({{-27, 10}, {-27, 3}, {27, 3}, {27, 10}});
             p.tank(-25, -13, 36, 16, false, hex(0x2a9c94));
             p.barrel({-18, -10, 32, 13, 5, BarrelStyle::nozzle});
             p.hull({{12, 3}, {12, -9}, {20, -12}, {27, -6}, {27, 3}});
             p.glass({{15, -8}, {20, -10}, {24, -6}, {15, -4}});
             p.wheels({-20, -7, 7, 20}, 13, 5);
           }}},
      // Serpo: a lime serpent of segments on six small wheels, a reared hooded head with a gem.
      {14, {hex(0x8fc23a), {5, -7}, 0, [](Painter& p) {
             p.wheels({-20, -11, -2, 7, 16, 24}, 15, 3.2);
             // Segments run from the tail to the neck, so each one nearer the head overlaps the
             // one behind it.
             p.segment(22, 7, 5.5);
             p.segment(12, 4, 7.5);
             p.segment(0, 2, 9);
             p.segment(-12, 1, 9.5);
             p.hull({{-29, -9}, {-30, -17}, {-24, -25}, {-14, -26}, {-9, -19}, {-9, -8}, {-16, -3}, {-25, -4}}, true);
             p.barrel({-27, -9, 10, 8, 4, BarrelStyle::emitter});
             p.band(-27, -12, 16, 2.2);
             p.porthole(-20, -19, 2.3);
           }}},
      // Davara: a graphite hover sled carrying a fat brass-ringed ion coil.
      {15, {hex(0x505a70), {14, -8}, 2.0, [](Painter& p) {
             p.hover({-14, 14}, 10, 11);
             p.hull({{-26, 6}, {-20, -6}, {18, -8}, {26, -2}, {26, 6}});
             p.barrel({2, -7, 25, 22, 8, BarrelStyle::coil});
             p.band(-22, 0, 46, 2.4);
             p.porthole(-12, -1, 2.6);
           }}},
  };
  return table;
}

// Returns null for an id without a figure; callers test for that before using the look.
const Look* look_of(int64_t vehicle) {
  const auto found = looks().find(vehicle);
  return found == looks().end() ? nullptr : &found->second;
}

// ---- Effects over the figure ----

void star(cairo_t* cr, double x, double y, double r, int points, double turn) {
  std::vector<Pt> pts;
  for (int i = 0; i < points * 2; ++i) {
    const double a = turn + PI * i / points;
    const double rr = (i % 2 == 0) ? r : r * 0.42;
    pts.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
  }
  path_polygon(cr, pts);
}

void puff(cairo_t* cr, double x, double y, double r, double alpha) {
  circle(cr, x, y, r);
  set_source(cr, darken(SMOKE, 0.2), alpha);
  cairo_fill(cr);
  circle(cr, x - r * 0.3, y - r * 0.3, r * 0.6);
  set_source(cr, lighten(SMOKE, 0.25), alpha);
  cairo_fill(cr);
}

// Four inner points at fifths of the way are pushed up to 3 units off the line, while both ends
// stay exact. The same points are stroked twice, wide blue and then thin near-white, to give a
// bright core.
void bolt(cairo_t* cr, Pt from, Pt to, Dice& dice) {
  std::vector<Pt> pts{from};
  for (int k = 1; k < 5; ++k) {
    const double t = k / 5.0;
    pts.push_back({from.x + (to.x - from.x) * t + dice.range(-3, 3), from.y + (to.y - from.y) * t + dice.range(-3, 3)});
  }
  pts.push_back(to);
  for (const auto& [colour, width] : {std::pair{hex(0x3fb4ff), 3.0}, std::pair{hex(0xf4fbff), 1.2}}) {
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    set_source(cr, colour, 0.95);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
}

// Tones laid on the figure's own pixels only.
void tint(cairo_t* cr, Rgb colour, double alpha) {
  if (alpha <= 0.0) return;
  cairo_save(cr);
  // ATOP keeps the alpha already on the surface, so empty pixels stay empty although the paint
  // covers everything. This works only while the figure is alone on its surface; once glows are
  // mixed in, they would be tinted as well.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  set_source(cr, colour, alpha);
  cairo_paint(cr);
  cairo_restore(cr);
}

void effects_behind(cairo_t* cr, const Motion& m, const Painter& p) {
  if (m.aura > 0.0) {
    glow(cr, 0, (p.top() + GROUND) / 2, 34, hex(0x9effc8), 0.55 * m.aura);
  }
  if (m.charge > 0.0) glow(cr, p.muzzle().x, p.muzzle().y, 7 + 5 * m.charge, WEAPON_GLOW[m.weapon], 0.6 * m.charge);
}

void effects_over(cairo_t* cr, const Motion& m, const Painter& p) {
  // Seeding from the motion makes a frame come out the same each time it is drawn. The blocks
  // below share this one sequence, so an extra draw in one block changes the random placing in the
  // blocks after it.
  Dice dice(m.seed * 7919 + 17);
  const Pt muzzle = p.muzzle();
  if (m.charge > 0.0) {
    glow(cr, muzzle.x, muzzle.y, 4 + 3 * m.charge, lighten(WEAPON_GLOW[m.weapon], 0.5), 0.9 * m.charge);
    for (int i = 0; i < 3; ++i) {  // motes drawn into the muzzle
      // Motes close in as the charge grows: they lie 6.7 to 9.7 units out at charge 0.55, and 4 to
      // 7 at full charge.
      const double a = dice.range(0, TAU), d = 4 + 6 * (1 - m.charge) + dice.range(0, 3);
      circle(cr, muzzle.x + std::cos(a) * d, muzzle.y + std::sin(a) * d, 0.9);
      set_source(cr, lighten(WEAPON_GLOW[m.weapon], 0.6), 0.9);
      cairo_fill(cr);
    }
  }
  if (m.muzzle > 0.0) {
    glow(cr, muzzle.x, muzzle.y, 10 * m.muzzle + 3, WEAPON_GLOW[m.weapon], 0.8);
    star(cr, muzzle.x, muzzle.y, 7 * m.muzzle + 1.5, 5, m.seed * 0.7);
    set_source(cr, lighten(WEAPON_GLOW[m.weapon], 0.4));
    cairo_fill(cr);
    star(cr, muzzle.x, muzzle.y, 3.5 * m.muzzle + 0.8, 5, m.seed * 0.7 + 0.3);
    set_source(cr, hex(0xffffff));
    cairo_fill(cr);
  }
  if (m.sparks > 0.0) {
    for (int i = 0; i < 2; ++i) {
      const double x = dice.range(-16, 16), y = dice.range(p.deck() + 1, p.deck() + 7);
      glow(cr, x, y, 4.5, SPARK, 0.7 * m.sparks);
      star(cr, x, y, 2.6 * m.sparks + 0.8, 4, dice.range(0, 1));
      set_source(cr, SPARK);
      cairo_fill(cr);
      for (int k = 0; k < 2; ++k) {
        // Angles from -PI to 0 point upwards, so the embers fly up off the deck.
        const double a = dice.range(-PI, 0);
        circle(cr, x + std::cos(a) * 4.5, y + std::sin(a) * 4.5, 0.7);
        set_source(cr, hex(0xffc04a));
        cairo_fill(cr);
      }
    }
  }
  if (m.shock > 0.0) {
    for (int i = 0; i < 3; ++i) {
      const Pt a{dice.range(-26, -6), dice.range(p.top() - 4, 6)};
      const Pt b{dice.range(6, 26), dice.range(p.top() - 2, 12)};
      // The end points are rolled before this test, so a bolt that is skipped still uses up its
      // draws. A weaker shock lowers the chance of a bolt.
      if (dice.next() < m.shock + 0.2) bolt(cr, a, b, dice);
    }
  }
  if (m.ice > 0.0) {
    // Grows with the ice: 0.55 gives 4.75, rounded to 5, and 1.0 gives 7. Since any ice yields at
    // least 2, the division by count - 1 for the icicles is never by zero.
    const int count = static_cast<int>(std::lround(2 + 5 * m.ice));
    for (int i = 0; i < count; ++i) {  // frost crystals along the top, icicles under the hull
      const double x = -22 + 44.0 * (i + 0.5) / count + dice.range(-1.5, 1.5);
      crystal(cr, x, p.deck() + 4 + dice.range(0, 3), 5 + 6 * m.ice * dice.range(0.6, 1.0), 3.2, dice.range(-0.4, 0.4), ICE);
    }
    for (int i = 0; i < count - 1; ++i) {
      const double x = -18 + 36.0 * (i + 0.5) / (count - 1);
      // The icicles hang from the belly, but no lower than y = 7, so a hull that reaches near the
      // ground does not push them into it.
      const double y = std::min(p.belly(), 8.0) - 1.0;
      path_polygon(cr, {{x - 1.6, y}, {x + 1.6, y}, {x, y + 5 * m.ice * dice.range(0.6, 1.0)}});
      fill_outlined(cr, lighten(ICE, 0.3), 0.9);
    }
    // The seed changes parity with each frame index, so the twinkle shows on every other fully
    // frozen frame.
    if (m.ice >= 1.0 && m.seed % 2 == 0) {
      star(cr, dice.range(-16, 16), dice.range(p.deck(), 2), 3, 4, 0.0);
      set_source(cr, hex(0xffffff));
      cairo_fill(cr);
    }
  }
  if (m.chips > 0.0) {
    for (int i = 0; i < 4; ++i) {
      // The chips fly outwards as the value rises: 0.3 puts them 12.2 units from the centre and
      // 1.05 puts them 22.7 away. They keep to the upper half.
      const double a = dice.range(-PI * 0.95, -PI * 0.05), d = 8 + 14 * m.chips;
      const double x = std::cos(a) * d, y = -4 + std::sin(a) * d;
      path_polygon(cr, {{x, y}, {x + 2.6, y + 0.8}, {x + 1, y + 2.8}});
      fill_outlined(cr, darken(STEEL, 0.1), 0.8);
    }
  }
  if (m.blast > 0.0) {
    glow(cr, 0, -2, 30 * m.blast, FIRE, 0.85);
    star(cr, 0, -2, 20 * m.blast, 7, m.seed * 0.4);
    fill_outlined(cr, FIRE, 1.6);
    star(cr, 0, -2, 11 * m.blast, 7, m.seed * 0.4 + 0.2);
    set_source(cr, hex(0xfff1b0));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {  // flying debris
      const double a = dice.range(-PI, 0), d = 14 + 16 * m.blast;
      cairo_rectangle(cr, std::cos(a) * d, -2 + std::sin(a) * d, 2.6, 2.6);
      fill_outlined(cr, hex(0x2a2d34), 0.8);
    }
  }
  if (m.smoke > 0.0) {
    const double phase = std::fmod(m.seed * 0.37, 1.0);
    for (int i = 0; i < 3; ++i) {
      // The three puffs are a third of a cycle apart. Over its cycle a puff climbs 16 units, grows
      // from 3 to 8 and fades from 0.85 to 0.25, so the column looks continuous.
      const double t = std::fmod(phase + i / 3.0, 1.0);
      // Caps the starting height at -20 so that tall figures do not send their smoke off too high.
      const double base = std::max(p.deck(), -20.0);
      puff(cr, 4 + 5 * std::sin((t + i) * 2.1), base - 2 - 16 * t, 3 + 5 * t, m.smoke * (0.85 - 0.6 * t));
    }
  }
  if (m.wisp > 0.0) {
    for (int i = 0; i < 2; ++i) {
      const double rise = (m.seed % 5) * 1.5 + i * 4;
      puff(cr, muzzle.x + 1 + i * 1.5, muzzle.y - 2 - rise, 1.8 + 0.6 * rise * 0.3, 0.55 * m.wisp);
    }
  }
  if (m.aura > 0.0) {
    // A ring of light climbs the hull from the ground.
    const double ring_y = GROUND - (GROUND - p.deck()) * std::fmod(m.seed * 0.29, 1.0);
    cairo_save(cr);
    cairo_translate(cr, 0, ring_y);
    cairo_scale(cr, 1.0, 0.28);
    circle(cr, 0, 0, 30);
    // Undoing the squash before the stroke keeps the ring's line equally thick all the way round.
    cairo_restore(cr);
    set_source(cr, hex(0xd8ffe8), 0.8 * m.aura);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {  // motes rising around the hull
      const double x = dice.range(-28, 28), y = GROUND - 6 - 34 * std::fmod(dice.next() + m.seed * 0.13, 1.0);
      star(cr, x, y, 2.6 * m.aura, 4, 0.0);
      set_source(cr, i % 2 == 0 ? CREAM : hex(0x9effc8), m.aura);
      cairo_fill(cr);
    }
  }
  if (m.refuse) {  // a "no" sign over the hull
    const double x = -22, y = p.deck() - 7;
    circle(cr, x, y, 5.5);
    fill_outlined(cr, hex(0xe0483c), 1.6);
    path_rounded(cr, x - 3.4, y - 1.1, 6.8, 2.2, 1.0);
    fill_outlined(cr, hex(0xfff6e8), 0.0);
  }
  if (m.rush > 0.0) {
    set_source(cr, CREAM, 0.7 * m.rush);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 4; ++i) {
      const double x = -20 + 13.0 * i + dice.range(-2, 2);
      cairo_move_to(cr, x, p.top() - 4);
      cairo_line_to(cr, x, p.top() - 4 - 10 * m.rush);
    }
    cairo_stroke(cr);
  }
}

// The figure's own transform: offset, then tilt about the ground contact point.
void place(cairo_t* cr, const Motion& m, double hover_lift) {
  cairo_translate(cr, m.dx, m.dy - hover_lift);
  cairo_translate(cr, 0, GROUND);
  cairo_rotate(cr, -m.tilt);
  cairo_translate(cr, 0, -GROUND);
}

// The same transform as place() for a single point. The two must change together, or the pilot's
// seat drifts away from the drawn figure.
Pt placed(Pt p, const Motion& m, double hover_lift) {
  const Pt r = rotate({p.x, p.y - GROUND}, -m.tilt);
  return {r.x + m.dx, r.y + GROUND + m.dy - hover_lift};
}

// Ranges from 0 to twice the look's hover value, so the figure never sinks below its base height:
// 2.5 gives 0 to 5. Darkening scales it down, which settles a wreck towards the ground.
double hover_lift(const Look& look, const Motion& m) {
  if (look.hover <= 0.0) return 0.0;
  return look.hover * (1.0 + std::sin(m.gear * TAU)) * (1.0 - m.dark);
}

// Zar's idle bubble: a soap bubble swelling at the funnel, then breaking free and rising.
void bubbles(cairo_t* cr, Pt funnel, double t) {
  const double swell = std::min(1.0, t * 1.6);
  const double rise = std::max(0.0, t - 0.6) / 0.4;
  const double r = 2.0 + 4.5 * swell;
  // Subtracting the radius keeps the bubble's lower edge on the funnel while it swells.
  const Pt c{funnel.x - 1.5 * rise, funnel.y - r - 14.0 * rise};
  const double alpha = 1.0 - 0.7 * rise;
  circle(cr, c.x, c.y, r);
  set_source(cr, hex(0xcff4ff), 0.35 * alpha);
  cairo_fill_preserve(cr);
  set_source(cr, hex(0xffffff), 0.9 * alpha);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  circle(cr, c.x - r * 0.4, c.y - r * 0.4, std::max(0.7, r * 0.22));
  set_source(cr, hex(0xffffff), alpha);
  cairo_fill(cr);
  for (int i = 0; i < 2 && t > 0.3; ++i) {  // small ones trailing it
    circle(cr, funnel.x + 3 - 2 * i, funnel.y - 3 - 9 * std::fmod(t * 2 + i * 0.5, 1.0), 1.0 + 0.4 * i);
    set_source(cr, hex(0xe8fbff), 0.8);
    cairo_stroke(cr);
  }
}

}  // namespace

// Picks the pose by the start of the key or by its full text. An unknown key leaves the default
// motion with just the seed set. Where a pose has a table of values, frames past its end hold the
// last value or drop to zero.
Motion motion_of(const std::string& key, int index, int count, int64_t vehicle) {
  Motion m;
  // Depends on the vehicle, the frame and the length of the key, so reruns match. Vehicle 2, index
  // 3, key "shock" gives 262 + 21 + 155 = 438. Keys of equal length share their seeds.
  m.seed = static_cast<uint64_t>(vehicle * 131 + index * 7 + static_cast<int64_t>(key.size()) * 31);
  // Stops short of 1, which suits loops: the frame after the last one is the first again.
  const double t = count > 0 ? static_cast<double>(index) / count : 0.0;
  // Reaches exactly 1 on the final frame, which suits poses that must come to rest. A single-frame
  // run counts as already finished.
  const double last = count > 1 ? static_cast<double>(index) / (count - 1) : 1.0;
  const bool low = key.ends_with("_low");
  // Reads the weapon from the last character, so a key ending in '1' gives 1; anything outside 0
  // to 2 is clamped.
  auto weapon_of = [&] { return key.empty() ? 0 : std::clamp(key.back() - '0', 0, 2); };
  if (key.starts_with("idle")) {
    // Rounding keeps the bob to whole units, -1, 0 or 1, so the figure does not blur between
    // pixels.
    m.dy = std::round(std::sin(t * TAU) * 1.0);
    m.gear = t;
  } else if (key.starts_with("moving")) {
    m.gear = t;
    m.striding = true;
    m.dy = (index % 3 == 1) ? -1.0 : 0.0;
  } else if (key.starts_with("charging")) {
    m.weapon = weapon_of();
    // Pulses between 0.1 and 1.0, so the charge effects never switch off completely during this
    // pose.
    m.charge = 0.55 + 0.45 * std::sin(t * TAU);
    m.aim = 0.05;
    m.dx = (m.weapon == 2 && index % 2 == 1) ? 0.5 : 0.0;
    m.gear = t;
  } else if (key.starts_with("recoil")) {
    m.weapon = weapon_of();
    const double kicks[] = {4, 3, 2, 1, 0, 0};
    const double push[] = {2, 2, 1, 0, 0, 0};
    const double lift[] = {0.06, 0.04, 0.02, -0.01, 0, 0};
    // Weapon 2 hits half again as hard: its first frame has a kick of 6 and pushes the figure back
    // 3 units.
    const double strength = m.weapon == 2 ? 1.5 : 1.0;
    const int i = std::min(index, 5);
    m.kick = kicks[i] * strength;
    m.dx = std::round(push[i] * strength);
    m.tilt = lift[i] * strength;
    m.muzzle = index == 0 ? 1.0 : (index == 1 ? 0.45 : 0.0);
    // Smoke from the barrel starts on the second frame at 0.85 and loses 0.15 per frame. By index
    // 7 the value is below zero, which the effects treat as off.
    m.wisp = index >= 1 ? 1.0 - 0.15 * index : 0.0;
  } else if (key == "hurt") {
    const double shake[] = {-3, 3, -2, 2, -1, 0};
    m.dx = shake[std::min(index, 5)];
    m.tilt = 0.07 * (1.0 - last);
    m.flash = std::max(0.0, 0.85 - 0.2 * index);
    m.flash_colour = index % 2 == 0 ? hex(0xffffff) : hex(0xff5a4a);
  } else if (key == "hurt_2") {
    const double shake[] = {3, -3, 2, -1, 1, 0};
    m.dx = shake[std::min(index, 5)];
    m.dy = index < 2 ? -1.0 : 0.0;
    m.tilt = -0.08 * (1.0 - last);
    m.flash = std::max(0.0, 0.8 - 0.2 * index);
    m.flash_colour = index % 2 == 0 ? hex(0xffc04a) : hex(0xffffff);
    m.chips = index < 4 ? 0.3 + 0.25 * index : 0.0;
  } else if (key == "shock") {
    // The last frame drops the bolts, flash and shaking and leaves a little smoke, so the pose
    // ends calmly.
    const bool settled = index == count - 1;
    m.shock = settled ? 0.0 : 1.0;
    m.flash = settled ? 0.0 : (index % 2 == 0 ? 0.6 : 0.25);
    m.flash_colour = index % 2 == 0 ? hex(0xc8f4ff) : hex(0x3fb4ff);
    m.dx = settled ? 0.0 : (index % 2 == 0 ? -1.0 : 1.0);
    m.dy = settled ? 0.0 : -1.0 * (index % 2);
    m.smoke = settled ? 0.35 : 0.0;
  } else if (key == "falling") {
    // Starts at 35 percent of the tilt, reaches the full 0.28 at about two thirds of the run and
    // then holds it. The negative sign raises the nose.
    m.tilt = -0.28 * std::min(1.0, 0.35 + last);
    m.gear = t * 2;
    m.striding = true;
    m.rush = 1.0;
    m.aim = 0.15;
  } else if (key == "unable") {
    const double shake[] = {-2, 2, -2, 2, 0};
    m.dx = shake[std::min(index, 4)];
    m.aim = -0.3;
    m.refuse = true;
  } else if (key == "using_item") {
    // Rises and falls once, ending at practically zero on the last frame. With 8 frames the peak
    // of 1 is at index 3.
    m.aura = std::sin(PI * std::min(1.0, (index + 1.0) / count));
    m.dy = -std::round(2.0 * m.aura);
    m.gear = t;
  } else if (key == "destroyed") {
    const double blasts[] = {0.45, 1.0, 0.6, 0.25};
    m.flash = index == 0 ? 0.9 : 0.0;
    m.blast = index < 4 ? blasts[index] : 0.0;
    // Goes 0, 0.25, 0.5, 0.75 and then stays at 0.78, so the wreck never turns fully black.
    m.dark = std::min(0.78, 0.25 * index);
    // The first frame still shows the whole vehicle under the flash; the broken shapes appear from
    // the second frame on.
    m.broken = index >= 1;
    m.dy = std::min(2, index);
    m.tilt = index >= 1 ? -0.06 : 0.0;
    m.smoke = index >= 3 ? 0.9 : 0.0;
    m.sparks = index >= 4 && index % 2 == 0 ? 0.6 : 0.0;
  } else if (key == "gelo") {
    const double ice[] = {0.3, 0.55, 0.8, 1.0, 1.0, 1.0};
    m.ice = ice[std::min(index, 5)];
    m.flash = index == 0 ? 0.5 : 0.0;
    m.flash_colour = hex(0xe8fbff);
    m.dx = index == 0 ? -1.0 : 0.0;
  }
  // Added after the pose has been chosen, so it works with any pose whose key carries the suffix.
  // Tilt and aim are shifted from the pose's own values, but sparks are overwritten.
  if (low) {
    m.sag = 1.0;
    m.tilt -= 0.05;
    m.aim -= 0.18;
    m.sparks = (index % 4 < 2) ? 1.0 : 0.35;
  }
  return m;
}

// Paints the figure on a surface of its own, tints it there, then lays it between the two effect
// passes on a second one. An unknown id returns the surface as created.
engine::Image frame(int64_t vehicle, const Motion& motion, int scale) {
  Surface figure(CELL_W * scale, CELL_H * scale);
  const Look* look = look_of(vehicle);
  if (look == nullptr) return figure.image();
  cairo_t* cr = figure.cr();
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, ORIGIN_X, ORIGIN_Y);
  const double lift = hover_lift(*look, motion);
  // The effect passes below repeat this placement with the same lift, because the painter reports
  // its points in these untilted units.
  place(cr, motion, lift);
  Painter painter(cr, look->hue, motion);
  look->parts(painter);
  // The order matters, since each tint covers the ones before: the hit flash goes over the
  // darkening and the ice, so it still shows on them.
  tint(cr, darken(hex(0x2a2430), 0.3), motion.dark);
  tint(cr, hex(0x9fdcff), 0.45 * motion.ice);
  tint(cr, motion.flash_colour, 0.75 * motion.flash);
  if (motion.shock > 0.0) tint(cr, hex(0x1a2a6a), 0.2);
  // Glows sit behind the hull, sparks and smoke in front of it.
  Surface out(CELL_W * scale, CELL_H * scale);
  cairo_t* o = out.cr();
  cairo_save(o);
  cairo_scale(o, scale, scale);
  cairo_translate(o, ORIGIN_X, ORIGIN_Y);
  place(o, motion, lift);
  effects_behind(o, motion, painter);
  // Back to plain pixels, because the finished figure already contains the scale and placement and
  // must be copied across unchanged.
  cairo_restore(o);
  cairo_set_source_surface(o, figure.surface(), 0, 0);
  cairo_paint(o);
  cairo_scale(o, scale, scale);
  cairo_translate(o, ORIGIN_X, ORIGIN_Y);
  place(o, motion, lift);
  effects_over(o, motion, painter);
  if (motion.bubble > 0.0) bubbles(o, look->funnel, motion.bubble);
  return out.image();
}

// Draws just what gives off light: lamps, charge, firing flash and blast. Radii are wider than in
// frame() so that the light spreads beyond the painted glow.
engine::Image light_frame(int64_t vehicle, const Motion& motion, int scale) {
  Surface out(CELL_W * scale, CELL_H * scale);
  const Look* look = look_of(vehicle);
  if (look == nullptr) return out.image();
  Surface scratch(CELL_W * scale, CELL_H * scale);  // the parts, painted for the muzzle only
  Painter painter(scratch.cr(), look->hue, motion);
  const double lift = hover_lift(*look, motion);
  // No scale is set here because these pixels are thrown away, and the muzzle is recorded in
  // figure units whatever the scale.
  cairo_translate(scratch.cr(), ORIGIN_X, ORIGIN_Y);
  place(scratch.cr(), motion, lift);
  look->parts(painter);
  cairo_t* cr = out.cr();
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, ORIGIN_X, ORIGIN_Y);
  place(cr, motion, lift);
  // Lamps go out once the figure is broken and fade as it darkens. At low health a frame whose
  // seed divides by 3 drops to 40 percent, which makes them flicker.
  const double on = motion.broken ? 0.0 : (1.0 - motion.dark) * (1.0 - 0.6 * motion.sag * (motion.seed % 3 == 0));
  for (const Pt& lamp : look->lamps) {
    glow(cr, lamp.x, lamp.y, 7.5, look->lamp_tone, 1.0 * on);
    circle(cr, lamp.x, lamp.y, 1.4);
    set_source(cr, hex(0xffffff), on);
    cairo_fill(cr);
  }
  const Pt muzzle = painter.muzzle();
  if (motion.charge > 0.0) glow(cr, muzzle.x, muzzle.y, 8 + 5 * motion.charge, WEAPON_GLOW[motion.weapon], 0.8 * motion.charge);
  if (motion.muzzle > 0.0) glow(cr, muzzle.x, muzzle.y, 12 * motion.muzzle + 4, WEAPON_GLOW[motion.weapon], 0.9);
  if (motion.blast > 0.0) glow(cr, 0, -4, 26 * motion.blast, FIRE, 0.8 * motion.blast);
  return out.image();
}

namespace {

// Every frame of a plan, drawn by `draw_frame`, 20 to a row.
engine::Image plan_sheet(int64_t vehicle, const mobile_figures::FramePlan& plan, int scale,
                         engine::Image (*draw_frame)(int64_t, const Motion&, int)) {
  // Rounds up so that a partly filled last row gets its space: 45 frames at 20 to a row need (45 +
  // 19) / 20 = 3 rows.
  const int rows = (plan.frames + COLUMNS - 1) / COLUMNS;
  Surface out(COLUMNS * CELL_W * scale, rows * CELL_H * scale);
  for (const mobile_figures::PoseRun& run : plan.runs) {
    for (int i = 0; i < run.count(); ++i) {
      // i counts within the run and drives the pose, while f counts over the whole sheet and picks
      // the cell. Frame 43 lands in column 3 of row 2, both counted from zero.
      const int f = run.first + i;
      const engine::Image cell = draw_frame(vehicle, motion_of(run.key, i, run.count(), vehicle), scale);
      Surface piece(cell);
      cairo_set_source_surface(out.cr(), piece.surface(), (f % COLUMNS) * CELL_W * scale, (f / COLUMNS) * CELL_H * scale);
      cairo_paint(out.cr());
    }
  }
  return out.image();
}

}  // namespace

engine::Image light_sheet(int64_t vehicle, const mobile_figures::FramePlan& plan) {
  // Light sheets are made at scale 1, one pixel per figure unit, whatever scale the colour sheet
  // uses.
  return plan_sheet(vehicle, plan, 1, light_frame);
}

engine::Image sheet(int64_t vehicle, const mobile_figures::FramePlan& plan, int scale) {
  return plan_sheet(vehicle, plan, scale, frame);
}

bool has_figure(int64_t vehicle) { return look_of(vehicle) != nullptr; }

// Falls back to steel for an unknown id, so callers get a usable colour without checking
// has_figure first.
Rgb hue(int64_t vehicle) {
  const Look* look = look_of(vehicle);
  return look != nullptr ? look->hue : STEEL;
}

// Paints a still figure facing right, with its ground contact point at (x, ground). It is rendered
// at four times the size first, so that it stays sharp when enlarged.
void paint_standing(cairo_t* cr, int64_t vehicle, double x, double ground, double width) {
  constexpr int SCALE = 4;
  constexpr double HULL = 60.0;
  const engine::Image still = frame(vehicle, {}, SCALE);
  // A hull is taken as 60 units wide: a width of 120 gives a factor of 2. Parts reaching past
  // that, such as long guns, extend beyond the requested width.
  const double k = width / HULL;
  cairo_save(cr);
  cairo_translate(cr, x, ground);
  cairo_scale(cr, -k, k);  // the sheets face left
  // The offset puts the pivot's ground point on the origin, so mirroring does not move it
  // sideways. Giving the size in cell units cancels the enlarged rendering.
  paint_image(cr, still, -ORIGIN_X, -(ORIGIN_Y + GROUND), CELL_W, CELL_H);
  cairo_restore(cr);
}

// Follows the figure's shake, tilt and hover. With the ground at 18, vehicle 1 on the first of
// several "hurt" frames has its seat (2, -10) moved to about (-2.96, -10.07), which rounds to (-3,
// -10).
Pt seat(int64_t vehicle, const Motion& m) {
  const Look* look = look_of(vehicle);
  if (look == nullptr) return {};
  const Pt at = placed(look->seat, m, hover_lift(*look, m));
  return {std::round(at.x), std::round(at.y)};
}

std::vector<Pt> seats(int64_t vehicle, const mobile_figures::FramePlan& plan) {
  // One entry per sheet frame; frames that no run covers keep the zero point, as does the whole
  // list for an unknown id.
  std::vector<Pt> out(static_cast<size_t>(plan.frames), Pt{});
  const Look* look = look_of(vehicle);
  if (look == nullptr) return out;
  for (const mobile_figures::PoseRun& run : plan.runs) {
    for (int i = 0; i < run.count(); ++i) {
      const Motion m = motion_of(run.key, i, run.count(), vehicle);
      const Pt seat = placed(look->seat, m, hover_lift(*look, m));
      // Uses the same frame number as plan_sheet, so entry f belongs to cell f. The index is not
      // checked, so the runs must stay within plan.frames.
      out[static_cast<size_t>(run.first + i)] = {std::round(seat.x), std::round(seat.y)};
    }
  }
  return out;
}

}  // namespace forge::mobile_figure
