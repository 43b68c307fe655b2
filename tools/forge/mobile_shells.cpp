// The shells, lights, flames, mines and crystals of the data-driven mobiles. Shells point along
// +x (the sprite turns them by their heading); each mobile's three shots share its hue and differ
// in shape, size and the core colour its barrel glows with while charging (yellow, cyan,
// magenta). Light sheets are pure glow on transparency, drawn additively for most kinds and
// under the body for Rurada, Vovo and Rorero.
#include "mobile_shells.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "mobile_figure.hpp"

namespace forge::mobile_shells {

namespace {

using draw::Pt;
using draw::Rgb;
using draw::hex;

// Indexed by shot number, 0 to 2. The `w` that the shot builders take is this index, so it also
// picks the colour of a shot's base, heart or spark and that of its light.
constexpr Rgb CORE[3] = {hex(0xffd25a), hex(0x6fe6ff), hex(0xff5ad2)};  // the barrels' charge glow
constexpr Rgb WHITE = hex(0xffffff);
constexpr Rgb HOT = hex(0xfff6c8);
constexpr Rgb FLAME = hex(0xff8a2a);
constexpr Rgb FLAME_DEEP = hex(0xd8461c);
constexpr Rgb SMOKE = hex(0x3c3a44);
constexpr Rgb IRON = hex(0x2e3644);
constexpr Rgb TRIM = hex(0xf2d48a);
constexpr double LINE = 1.2;  // outline of small pictures

using Painter = std::function<void(cairo_t*, int)>;

// ---- small shapes, all pointing along +x about the anchor ----

void spin_glint(cairo_t* cr, double x0, double x1, double r, int frame) {
  // The quarter turn per frame makes y run 0.55 r, 0, -0.55 r, 0, so the streak seems to roll
  // round the hull and the loop closes after four frames. The sine below is a quarter cycle off,
  // which gives the two crossings of the middle different strengths, 0.8 and 0.3.
  const double y = r * 0.55 * std::cos(frame * PI / 2.0);
  cairo_set_line_width(cr, 1.0);
  draw::set_source(cr, WHITE, 0.55 + 0.25 * std::sin(frame * PI / 2.0));
  cairo_move_to(cr, x0, y - r * 0.2);
  cairo_line_to(cr, x1, y - r * 0.2);
  cairo_stroke(cr);
}

// An ogive shell: flat base, round nose, a brass band and a hot base.
void ogive(cairo_t* cr, double length, double r, Rgb body, Rgb core, int frame) {
  // `nose` is the centre of the round tip, not the tip itself: the arc adds r, so the shell ends
  // at length / 2. With length 14 and r 4 the base is at -7, the arc centre at 3 and the tip at 7.
  // The length must exceed 1.5 r or so for any straight side to remain.
  const double back = -length / 2, nose = length / 2 - r;
  // Drawn before the hull, which then covers the front half of the glow and leaves a halo behind
  // the base. Its radius alternates between 1.3 r and 1.5 r as a flicker.
  draw::glow(cr, back, 0, r * (1.3 + 0.2 * (frame % 2)), core, 0.9);
  cairo_move_to(cr, back, -r);
  cairo_line_to(cr, nose, -r);
  cairo_arc(cr, nose, 0, r, -PI / 2, PI / 2);
  cairo_line_to(cr, back, r);
  cairo_close_path(cr);
  draw::fill_cel(cr, draw::cel_from(body, std::max(1.0, r * 0.5), LINE));
  cairo_rectangle(cr, back + length * 0.18, -r, std::max(1.5, length * 0.1), 2 * r);
  draw::fill_outlined(cr, TRIM, 0.8);
  spin_glint(cr, back + length * 0.35, nose + r * 0.5, r, frame);
  draw::glow(cr, nose + r * 0.3, -r * 0.2, r * 0.5, WHITE, 0.5);
}

// A finned rocket with a flickering exhaust tongue.
void rocket(cairo_t* cr, double length, double r, Rgb body, Rgb core, int frame) {
  const double back = -length / 2;
  // The factor 3 steps through 0, 3, 2, 1 instead of counting up, so the flame jumps out to full
  // length and then shrinks. For a length of 12 the tongue measures 5.4, 6.84, 6.36 and 5.88 over
  // four frames.
  const double tongue = length * (0.45 + 0.12 * ((frame * 3) % 4) / 3.0);
  cairo_move_to(cr, back, -r * 0.7);
  cairo_line_to(cr, back - tongue, 0);
  cairo_line_to(cr, back, r * 0.7);
  cairo_close_path(cr);
  draw::set_source(cr, FLAME, 0.9);
  cairo_fill(cr);
  cairo_move_to(cr, back, -r * 0.4);
  cairo_line_to(cr, back - tongue * 0.55, 0);
  cairo_line_to(cr, back, r * 0.4);
  cairo_close_path(cr);
  draw::set_source(cr, core);
  cairo_fill(cr);
  // The side factor mirrors one triangle across the axis. The fins come before the hull so that
  // their roots vanish under it.
  for (const double side : {-1.0, 1.0}) {
    draw::path_polygon(cr, {{back, side * r}, {back - r * 0.9, side * r * 2.0}, {back + length * 0.3, side * r}});
    draw::fill_outlined(cr, draw::darken(TRIM, 0.1), 0.9);  // brass fins, the trim every classic mobile shares
  }
  ogive(cr, length, r, body, core, frame);
}

// A round shot with a bright heart.
void orb(cairo_t* cr, double r, Rgb body, Rgb core, int frame) {
  cairo_arc(cr, 0, 0, r, 0, TAU);
  draw::fill_cel(cr, draw::cel_from(body, std::max(1.0, r * 0.4), LINE));
  // The heart's share of the radius runs 0.5, 0.65, 0.5, 0.35 and repeats after four frames, so it
  // stays well inside the shell's outline.
  const double pulse = 0.5 + 0.15 * std::sin(frame * PI / 2.0);
  cairo_arc(cr, 0, 0, r * pulse, 0, TAU);
  draw::fill_outlined(cr, core, 0.8, draw::darken(core, 0.5));
  draw::glow(cr, 0, 0, r * pulse * 0.9, WHITE, 0.8);
  draw::glow(cr, -r * 0.35, -r * 0.4, r * 0.35, WHITE, 0.7);
}

// A pure-glow bolt with a comet tail: the body of the light-only sheets.
void plasma(cairo_t* cr, double length, double r, Rgb core, int frame) {
  const double wobble = 0.12 * std::sin(frame * PI / 2.0);
  // Counts down so the faint, small tail end is painted first and the brighter puffs nearer the
  // head lie over it. At i = 5 the alpha is 0.15 and the radius about 0.55 r; at i = 1 they are
  // 0.59 and 0.95 r.
  for (int i = 5; i >= 1; --i) {
    const double t = i / 5.0;
    draw::glow(cr, -length * 0.5 * t, 0, r * (1.05 - 0.5 * t + wobble), core, 0.55 * (1.0 - t) + 0.15);
  }
  draw::glow(cr, 0, 0, r * (1.2 + wobble), core, 0.95);
  draw::glow(cr, 0, 0, r * 0.6, HOT, 1.0);
  draw::glow(cr, 0, 0, r * 0.3, WHITE, 1.0);
}

// A crescent blade (Rurada), horns trailing.
void blade(cairo_t* cr, double r, Rgb body, Rgb core, int frame) {
  cairo_arc(cr, 0, 0, r, -PI * 0.8, PI * 0.8);
  // The second arc runs backwards through angle 0 and bites the hollow out of the disc from
  // behind. Its foremost point lies at -0.55 r + 0.72 r = 0.17 r, which leaves the blade 0.83 r
  // thick at the front. Cairo joins the two arcs with a straight line at one horn, and closing the
  // path does so at the other.
  cairo_arc_negative(cr, -r * 0.55, 0, r * 0.72, PI * 0.62, -PI * 0.62);
  cairo_close_path(cr);
  draw::fill_cel(cr, draw::cel_from(body, std::max(1.0, r * 0.3), LINE));
  cairo_set_line_width(cr, std::max(1.0, r * 0.18));
  draw::set_source(cr, draw::lighten(core, 0.3), 0.9);
  cairo_arc(cr, 0, 0, r * 0.82, -PI * 0.55, PI * 0.55);
  cairo_stroke(cr);
  // The angle is halved below, so the glint starts 45 degrees above the axis and moves 22.5
  // degrees along the edge per frame, reaching the foremost point at frame 2.
  const double a = -PI * 0.5 + frame * PI / 4.0;
  draw::glow(cr, r * 0.85 * std::cos(a * 0.5), r * 0.85 * std::sin(a * 0.5), r * 0.45, WHITE, 0.8);
}

// A faceted crystal shard (Kuzo, Gelo).
void shard(cairo_t* cr, double length, double width, Rgb colour, Rgb core, int frame) {
  draw::glow(cr, -length * 0.45, 0, width * 1.1, core, 0.7);
  draw::crystal(cr, -length / 2, 0, length, width, PI / 2, colour);  // tip ahead, at +x
  draw::crystal(cr, -length * 0.35, width * 0.25, length * 0.45, width * 0.5, PI / 2 + 0.35, draw::darken(colour, 0.15));
  // The glint steps from -0.3 to 0.3 of the length over four frames, then starts again at the
  // back.
  const double x = -length * 0.3 + length * 0.2 * (frame % 4);
  draw::glow(cr, x, -width * 0.15, width * 0.4, WHITE, 0.85);
}

// Vovo's mortar ball with its fuse spark at the back.
void mortar_ball(cairo_t* cr, double r, Rgb body, Rgb core, int frame) {
  cairo_arc(cr, 0, 0, r, 0, TAU);
  draw::fill_cel(cr, draw::cel_from(IRON, std::max(1.0, r * 0.4), LINE));
  cairo_set_line_width(cr, std::max(1.4, r * 0.35));
  draw::set_source(cr, body);
  // With y pointing down, these angles lie round the bottom of the ball. This band is where the
  // mobile's own hue appears; the ball itself is iron.
  cairo_arc(cr, 0, 0, r * 0.78, PI * 0.35, PI * 0.65);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.2);
  draw::set_source(cr, TRIM);
  cairo_move_to(cr, -r * 0.7, -r * 0.7);
  cairo_line_to(cr, -r * 1.2, -r * 1.1);
  cairo_stroke(cr);
  // The spark grows 0.7, 0.8, 0.9, 1.0 and drops back when the four frames repeat.
  const double spark = 0.7 + 0.3 * ((frame * 5) % 4) / 3.0;
  draw::glow(cr, -r * 1.25, -r * 1.15, r * 0.9 * spark, core, 1.0);
  draw::glow(cr, -r * 1.25, -r * 1.15, r * 0.4, WHITE, 1.0);
  draw::glow(cr, -r * 0.35, -r * 0.4, r * 0.35, WHITE, 0.6);
}

// ---- mines and crystals, standing on the anchor (the ground point) ----

constexpr Rgb LAMP[3] = {hex(0x7cff6a), hex(0xff3a2a), hex(0xffc23a)};  // normal, active, move

// Draws one mine, facing -x, with y negative upwards. `state` indexes LAMP (0 normal, 1 active, 2
// move) and must stay in that range; `frame` counts within the state. The parts go from back to
// front, so the dome hides the roots of the spikes and antenna. Line width and cap are left
// changed, so callers rely on a surrounding cairo_save and cairo_restore.
void mine_body(cairo_t* cr, Rgb hue, int state, int frame, bool legs) {
  for (const double a : {-0.82, -0.6, -0.4, -0.18}) {  // spikes round the dome
    const double c = std::cos(a * PI), sn = std::sin(a * PI);
    // (c, sn) points outwards and (-sn, c) runs along the rim, so the triangle has a base 3.6 wide
    // at radius 8.5 and its tip at 13.5, about the dome's centre (0, -1). The base starts inside
    // the dome's radius of 9.5, which avoids a gap.
    draw::path_polygon(cr, {{8.5 * c - 1.8 * sn, -1 + 8.5 * sn + 1.8 * c},
                            {13.5 * c, -1 + 13.5 * sn},
                            {8.5 * c + 1.8 * sn, -1 + 8.5 * sn - 1.8 * c}});
    draw::fill_outlined(cr, hex(0xb8c4d2), 1.0);
  }
  // the antenna leans back (+x) so the mine shows which way it faces
  cairo_set_line_width(cr, 1.0);
  draw::set_source(cr, draw::INK);
  cairo_move_to(cr, 3, -8);
  cairo_line_to(cr, 8, -16);
  cairo_stroke(cr);
  // Slightly more than a half circle: the ends dip about 2.4 below the centre, to y = 1.4. The
  // base plate starts at y = 0 and is drawn next, so it covers the straight closing edge.
  cairo_arc(cr, 0, -1, 9.5, PI * 0.92, PI * 2.08);
  cairo_close_path(cr);
  draw::fill_cel(cr, draw::cel_from(hue, 2.5, 1.4));
  draw::path_rounded(cr, -11, 0, 22, 6, 2.5);
  draw::fill_cel(cr, draw::cel_from(IRON, 1.2, 1.4));
  cairo_rectangle(cr, -9, 1.8, 18, 1.6);
  draw::fill_outlined(cr, TRIM, 0.0);
  for (const double x : {-6.0, 0.0, 6.0}) {
    cairo_arc(cr, x, 4.4, 0.9, 0, TAU);
    draw::set_source(cr, hex(0x8a96a8));
    cairo_fill(cr);
  }
  if (legs) {  // three jointed legs, stepping in turn
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
      const double x = -7.0 + 7.0 * i;
      // Neighbouring legs alternate: frame 0 raises the knees of legs 0 and 2, frame 1 that of leg
      // 1. The foot keeps its height of 7.8 and slides with `reach`. Outside the move state both
      // terms are zero and the legs stand still.
      const double lift = state == 2 && (i + frame) % 2 == 0 ? -1.5 : 0.0;
      const double reach = state == 2 ? 1.5 * std::sin((frame + i) * PI / 2.0) : 0.0;
      draw::set_source(cr, hex(0x8a96a8));
      cairo_move_to(cr, x, 4);
      cairo_line_to(cr, x - 3.0 + reach, 5.5 + lift);
      cairo_line_to(cr, x - 4.0 + reach, 7.8);
      cairo_stroke(cr);
    }
  }
  if (legs) {  // the crawler's eye, ahead (-x)
    cairo_arc(cr, -7.5, -3.5, 2.2, 0, TAU);
    draw::fill_outlined(cr, hex(0xff6a4a), 0.9);
  }
  // The lamp burns steadily while moving and blinks on even frames otherwise. mine_light repeats
  // this test, and the two must agree or the glow would shine over a dark lamp.
  const bool lit = state == 2 || frame % 2 == 0;
  cairo_rectangle(cr, -2, -11.5, 4, 2.5);
  draw::fill_outlined(cr, IRON, 0.9);
  cairo_arc(cr, 0, -12, 2.6, PI, 2 * PI);
  cairo_close_path(cr);
  draw::fill_outlined(cr, lit ? LAMP[state] : draw::darken(LAMP[state], 0.6), 0.9);
  if (lit) draw::glow(cr, -0.6, -12.6, 1.6, WHITE, 0.9);
}

// The light that goes with mine_body's lamp, centred on the same spot just above the dome. A dark
// lamp keeps a weak glow instead of none, and the active state gets a wider one (11 against 8).
void mine_light(cairo_t* cr, int state, int frame) {
  const bool lit = state == 2 || frame % 2 == 0;
  if (!lit) {
    draw::glow(cr, 0, -12.5, 4, LAMP[state], 0.35);
    return;
  }
  draw::glow(cr, 0, -12.5, state == 1 ? 11 : 8, LAMP[state], 0.9);
  draw::glow(cr, 0, -12.5, 3.5, WHITE, 0.9);
}

// Draws three crystals that share one foot, the two darker side ones first so that the tall one
// overlaps them. The states are those of mine_body: active adds a pulsing glow behind, move makes
// the cluster sway.
void crystal_cluster(cairo_t* cr, Rgb hue, int state, int frame) {
  const double sway = state == 2 ? 0.12 * std::sin(frame * PI / 2.0) : 0.0;
  if (state == 1) draw::glow(cr, 0, -4, 15 + 2 * (frame % 2), draw::lighten(hue, 0.4), 0.6);
  cairo_save(cr);
  // The rotation turns about the anchor, so the tips swing while the foot stays in place. The
  // glint is drawn after the restore and does not sway.
  cairo_rotate(cr, sway);
  draw::crystal(cr, -6, 2, 12, 6, -0.45, draw::darken(hue, 0.1));
  draw::crystal(cr, 6, 3, 10, 5, 0.55, draw::darken(hue, 0.2));
  draw::crystal(cr, 2, -2, 16, 8, 0.12, hue);
  cairo_restore(cr);
  const double y = -9 + 3 * (frame % 4);
  draw::glow(cr, 2.5, y, state == 1 ? 4.5 : 3, WHITE, 0.9);
}

// ---- explosions ----

struct Blast {
  // Filled by position in flame_sheets, so the order of the fields matters. The seed fixes the
  // random layout: the painters build a new Dice from it for each frame, which lets a puff, spark
  // or drop keep its place in the draw from frame to frame.
  double radius;
  Rgb accent;      // sparks and the shock ring, in the mobile's colours
  bool water = false;
  uint64_t seed;
};

// Must equal the number of entries in FLAME_TICKS, because run() makes one frame per tick entry
// while the sheet is painted with this many.
constexpr int FLAME_FRAMES = 8;
const std::vector<int64_t> FLAME_TICKS = {1, 1, 2, 2, 2, 2, 3, 3};  // 16 steps, 0.8 s

// A cloud of round puffs drawn as one shape: every outline first, then every fill over them.
struct Puff {
  double x, y, r;
};

// Fills overlapping circles as one silhouette. The circles share one path, so where they overlap a
// translucent colour is laid down once and does not darken. A `line` of 0 skips the outline, and
// `ink` then has no effect.
void cloud(cairo_t* cr, const std::vector<Puff>& puffs, Rgb fill, Rgb ink, double alpha, double line) {
  if (line > 0) {
    // Doubled because the stroke is centred on the edge: the fill covers the inner half, leaving
    // about `line` visible outside.
    cairo_set_line_width(cr, line * 2);
    draw::set_source(cr, ink, alpha);
    for (const Puff& p : puffs) {
      // Without a new sub-path cairo_arc would draw a straight line from the end of the previous
      // circle to the start of this one.
      cairo_new_sub_path(cr);
      cairo_arc(cr, p.x, p.y, p.r, 0, TAU);
    }
    cairo_stroke(cr);
  }
  draw::set_source(cr, fill, alpha);
  for (const Puff& p : puffs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, p.x, p.y, p.r, 0, TAU);
  }
  cairo_fill(cr);
}

// Spreads `count` puffs round a ring and adds a larger one in the middle to close the hole, so the
// result holds count + 1. The jitter of 0.3 of a slot keeps neighbours in order round the ring.
// The ring is flattened to 0.85 of its height, and `rise` lifts the whole cloud.
std::vector<Puff> puffs(draw::Dice& dice, int count, double spread, double size, double rise) {
  std::vector<Puff> out;
  for (int i = 0; i < count; ++i) {
    const double a = (i + dice.range(-0.3, 0.3)) * TAU / count, d = spread * dice.range(0.45, 1.0);
    out.push_back({d * std::cos(a), d * std::sin(a) * 0.85 - rise, size * dice.range(0.75, 1.15)});
  }
  out.push_back({0, -rise, size * 1.1});
  return out;
}

// An explosion: a white flash, a ball of orange fire that burns down into rising dark smoke,
// sparks streaking out in the mobile's colours.
void fireball(cairo_t* cr, const Blast& b, int frame) {
  // Divides by the frame count, not by one less, so t ends at 0.875 and the last frame still has
  // smoke at an alpha of about 0.28.
  const double t = frame / static_cast<double>(FLAME_FRAMES);  // the last frame keeps thin smoke
  const double r = b.radius;
  // Grows fast and then slows: t = 0.5 already gives about 0.82.
  const double grow = 1.0 - std::pow(1.0 - t, 2.5);
  // The order of draws below is part of the look: smoke, then fire, then sparks. The fire stops
  // drawing from the dice once its heat is zero, at t = 0.8, which is also where the sparks end,
  // so the sparks find the same angles and speeds in all the frames that show them. A new draw
  // placed earlier would reshuffle everything after it.
  draw::Dice dice(b.seed);
  if (frame == 0) {  // the flash
    draw::glow(cr, 0, 0, r * 0.95, HOT, 1.0);
    for (int i = 0; i < 8; ++i) {
      const double a = i * TAU / 8 + dice.range(-0.2, 0.2), l = r * dice.range(0.55, 0.9);
      // The two base points sit 1.2 radians either side of the ray at 0.18 r, which makes a long
      // thin spike whose foot the white disc below covers.
      draw::path_polygon(cr, {{0.18 * r * std::cos(a + 1.2), 0.18 * r * std::sin(a + 1.2)},
                              {l * std::cos(a), l * std::sin(a)},
                              {0.18 * r * std::cos(a - 1.2), 0.18 * r * std::sin(a - 1.2)}});
      draw::set_source(cr, hex(0xffe890), 0.95);
      cairo_fill(cr);
    }
    cairo_arc(cr, 0, 0, r * 0.38, 0, TAU);
    draw::set_source(cr, WHITE);
    cairo_fill(cr);
    return;
  }
  // dark smoke, swelling and rising behind the fire
  const double smoke_alpha = std::min(1.0, (1.0 - t) * 2.4) * 0.92;
  if (smoke_alpha > 0.02) {
    const auto smoke = puffs(dice, 7, r * (0.42 + 0.35 * grow), r * (0.26 + 0.22 * grow), r * 0.35 * t);
    cloud(cr, smoke, draw::mix(SMOKE, hex(0x5a5662), t * 0.6), draw::INK, smoke_alpha, 1.0);
    std::vector<Puff> tops;
    // The same puffs, smaller and shifted up and to the left, give the smoke a lit side without
    // new random draws.
    for (const Puff& p : smoke) tops.push_back({p.x - p.r * 0.25, p.y - p.r * 0.3, p.r * 0.55});
    cloud(cr, tops, hex(0x6c6874), draw::INK, smoke_alpha * 0.7, 0.0);
  }
  // the fire ball, burning down
  const double heat = std::clamp(1.0 - (t - 0.1) / 0.7, 0.0, 1.0);
  if (heat > 0.0) {
    const double size = r * (0.32 + 0.16 * grow) * (0.45 + 0.55 * heat);
    const auto fire = puffs(dice, 6, r * (0.38 + 0.18 * grow) * (0.5 + 0.5 * heat), size, r * 0.2 * t);
    cloud(cr, fire, draw::mix(FLAME_DEEP, FLAME, heat), hex(0x6a1a0c), 1.0, 1.0);
    std::vector<Puff> inner;
    for (const Puff& p : fire) inner.push_back({p.x * 0.6, p.y * 0.6 - size * 0.15, p.r * 0.62});
    cloud(cr, inner, draw::mix(FLAME, hex(0xffc848), heat), draw::INK, 1.0, 0.0);
    if (heat > 0.45) {
      draw::glow(cr, 0, -r * 0.1 * t, r * 0.45 * heat, HOT, 1.0);
      draw::glow(cr, 0, -r * 0.1 * t, r * 0.2 * heat, WHITE, 1.0);
    }
  }
  // a thin shock ring just after the flash
  if (frame <= 2) {
    cairo_set_line_width(cr, std::max(1.0, r * 0.06));
    draw::set_source(cr, draw::lighten(b.accent, 0.6), 0.8 - 0.3 * frame);
    cairo_arc(cr, 0, 0, r * (0.62 + 0.2 * frame), 0, TAU);
    cairo_stroke(cr);
  }
  // sparks streaking out and falling
  if (t < 0.8) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 9; ++i) {
      const double a = dice.range(0, TAU), speed = dice.range(0.6, 1.0);
      const double d = r * (0.35 + 0.6 * speed * grow), tail = r * 0.14 * (1.0 - t);
      // The t squared term bends the flight downwards like gravity, while the tail still points
      // back along the original direction.
      const double x = d * std::cos(a), y = d * std::sin(a) + r * 0.3 * t * t;
      cairo_set_line_width(cr, std::max(1.0, r * 0.06));
      draw::set_source(cr, i % 3 == 0 ? hex(0xffe07a) : draw::lighten(b.accent, 0.35), 1.0 - t);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x - tail * std::cos(a), y - tail * std::sin(a));
      cairo_stroke(cr);
    }
  }
}

// A splash of water (Rorero's special): a white crown, teal drops, a fading mist.
void splash(cairo_t* cr, const Blast& b, int frame) {
  // Unlike in fireball, t reaches 1 on the last frame. The mist, the ring and the drops' outlines
  // have faded out by then, and the drops remain at an alpha of 0.2.
  const double t = frame / static_cast<double>(FLAME_FRAMES - 1);
  const double r = b.radius, grow = 1.0 - std::pow(1.0 - t, 2.0);
  draw::Dice dice(b.seed);
  draw::glow(cr, 0, 0, r * (0.6 + 0.4 * grow), hex(0x9ff0ea), 0.6 * (1.0 - t));
  cairo_set_line_width(cr, std::max(1.0, r * 0.1 * (1.0 - t)));
  draw::set_source(cr, WHITE, 0.9 * (1.0 - t));
  cairo_arc(cr, 0, 0, r * (0.35 + 0.6 * grow), 0, TAU);
  cairo_stroke(cr);
  for (int i = 0; i < 12; ++i) {
    const double a = dice.range(0, TAU), d = r * (0.25 + 0.75 * grow * dice.range(0.6, 1.0));
    const double x = d * std::cos(a), y = d * std::sin(a) + r * 0.3 * t * t;
    const double s = std::max(1.2, r * 0.1 * (1.0 - 0.6 * t));
    cairo_arc(cr, x, y, s, 0, TAU);
    draw::set_source(cr, i % 3 == 0 ? WHITE : b.accent, 1.0 - t * 0.8);
    // Keeps the circle as the current path so that the stroke below can outline it.
    cairo_fill_preserve(cr);
    draw::set_source(cr, draw::INK, 0.6 * (1.0 - t));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
}

// ---- the sheet records ----

Animation run(int64_t first, std::vector<int64_t> ticks) {
  Animation a;
  // Numbers the frames consecutively from `first`, one per tick entry: run(4, {2, 2}) gives frames
  // 4 and 5. The loop reads `ticks`, so the move has to come after it.
  for (size_t i = 0; i < ticks.size(); ++i) a.frames.push_back(first + static_cast<int64_t>(i));
  a.ticks = std::move(ticks);
  return a;
}

// Rounds up to an even number, so that half a cell is a whole number of pixels and grid's anchor
// falls exactly in the middle. 70.2 gives 72.
int even_up(double v) { return 2 * static_cast<int>(std::ceil(v / 2.0)); }

// Builds a sheet of equal cells with the anchor in the centre and at most 8 cells per row. Callers
// that need another anchor or row length, such as mark_sheets, change the result afterwards.
Sheet grid(std::string name, int w, int h, int frames, std::map<std::string, Animation> states, Painter paint) {
  Sheet s;
  s.name = std::move(name);
  s.cell_w = w;
  s.cell_h = h;
  s.origin_x = w / 2;
  s.origin_y = h / 2;
  s.frames = frames;
  s.columns = std::min(frames, 8);
  s.states = std::move(states);
  s.paint = std::move(paint);
  return s;
}

// Cuts the last four characters, so the name must end in a suffix of that length: "Bullet1.png"
// becomes "Bullet1Light.png".
std::string light_name(const std::string& name) { return name.substr(0, name.size() - 4) + "Light.png"; }

// Copies cell, anchor, layout and timing from the body, so the light can be laid over it frame by
// frame. Just the name and the painter differ.
Sheet light_of(const Sheet& body, Painter paint) {
  Sheet light = body;
  light.name = light_name(body.name);
  light.paint = std::move(paint);
  return light;
}

// How a shell flies through its states, by what the flight rules set.
enum class Course { plain, opening, splitting, boomerang_ss };

// Maps a course to its named frame runs. Frames 0 to 3 are the flying loop in all of them and the
// later stages start at 4 and 9; the special shots test for these same numbers when they paint, so
// both sides must change together.
std::map<std::string, Animation> course_states(Course course) {
  switch (course) {
    case Course::plain: return {{"normal", run(0, {2, 2, 2, 2})}};
    // opened with no hold: the first "change" frame stays, so it is the opened shell
    case Course::opening: return {{"normal", run(0, {2, 2, 2, 2})}, {"change", run(4, {2, 2})},
                                  {"cnormal", run(4, {2, 2})}};
    case Course::splitting: return {{"normal", run(0, {2, 2, 2, 2})}, {"change", run(4, {2, 2, 2, 2, 2})},
                                    {"split", run(9, {1})}};
    case Course::boomerang_ss: return {{"normal", run(0, {2, 2, 2, 2})}, {"change", run(4, {2, 2, 2, 2, 2})},
                                       {"cnormal", run(9, {2, 2})}};
  }
  return {};
}

// The sheet's frame count, one more than the highest frame course_states names. Boomerang, for
// example, ends with frames 9 and 10 and so needs 11.
int course_frames(Course course) {
  return course == Course::plain ? 4 : course == Course::opening ? 6 : course == Course::splitting ? 10 : 11;
}

// A shot: its painter of one frame for the body and the glow for its light.
struct Shot {
  int cell;
  Course course = Course::plain;
  Painter body;
  Painter light;
};

// A light of radius r (and a fainter one `tail` behind), kept inside a cell of `cell` pixels so
// no glow is cut square by the cell's edge.
Painter glow_light(double r, Rgb core, double tail = 0.0, int cell = 28) {
  // The largest radius that leaves a pixel free at the edge: 13 for a cell of 28. The tail's
  // radius and distance together stay within it. A heavy shell with r 14.3 and tail 12 in a cell
  // of 36 has room 17, so its tail is pulled in to 8.5 and its radius cut to 8.5.
  const double room = cell / 2.0 - 1.0;
  // Captures by value, since the painter is stored in the sheet and runs in render, long after
  // these arguments are gone. The other painters built here do the same with their parameters.
  return [=](cairo_t* cr, int frame) {
    const double flicker = 1.0 + 0.08 * std::sin(frame * PI / 2.0);
    const double back = std::min(tail, room * 0.5);
    if (back > 0) draw::glow(cr, -back, 0, std::min(r * 0.8, room - back), core, 0.45);
    draw::glow(cr, 0, 0, std::min(r * flicker, room), core, 0.75);
    draw::glow(cr, 0, 0, r * 0.35, WHITE, 0.8);
  };
}

// A pure-glow body; its light is a wide soft halo.
Shot glow_shot(int cell, double length, double r, Rgb core) {
  return {cell, Course::plain, [=](cairo_t* cr, int f) { plasma(cr, length, r, core, f); },
          [=](cairo_t* cr, int f) { draw::glow(cr, 0, 0, std::min(r * (2.1 + 0.1 * (f % 2)), cell / 2.0 - 1), core, 0.35); }};
}

Shot ogive_shot(int cell, double length, double r, Rgb hue, int w) {
  return {cell, Course::plain, [=](cairo_t* cr, int f) { ogive(cr, length, r, hue, CORE[w], f); },
          glow_light(r * 2.2, CORE[w], length * 0.5, cell)};
}

Shot rocket_shot(int cell, double length, double r, Rgb hue, int w) {
  return {cell, Course::plain, [=](cairo_t* cr, int f) { rocket(cr, length, r, hue, CORE[w], f); },
          glow_light(r * 2.0, CORE[w], length * 0.6, cell)};
}

Shot orb_shot(int cell, double r, Rgb hue, int w) {
  return {cell, Course::plain, [=](cairo_t* cr, int f) { orb(cr, r, hue, CORE[w], f); }, glow_light(r * 2.2, CORE[w], 0.0, cell)};
}

// Vadir's special: a heavy shell that opens four glowing vanes.
Shot vadir_special(Rgb hue) {
  return {32, Course::opening,
          [=](cairo_t* cr, int f) {
            // Frame 4 is where the opening course begins its "change" run. The vanes are drawn
            // before the hull so that it covers their roots.
            if (f >= 4) {
              for (const double side : {-1.0, 1.0}) {
                draw::path_polygon(cr, {{-6, side * 4}, {-12, side * 12}, {2, side * 5}});
                draw::fill_outlined(cr, draw::lighten(hue, 0.2), LINE);
                draw::glow(cr, -10, side * 10, 3, CORE[2], 1.0);
              }
            }
            ogive(cr, 20, 5, hue, CORE[2], f);
          },
          [=](cairo_t* cr, int f) { glow_light(f >= 4 ? 15 : 11, CORE[2], 8, 32)(cr, f); }};
}

// Rurada's special: a wide blade that stops, glows white and flies on smaller.
Shot rurada_special(Rgb hue) {
  return {36, Course::boomerang_ss,
          [=](cairo_t* cr, int f) {
            // The five "change" frames swell the glow from radius 10 to 16 and its alpha from 0.5
            // to 0.9. From frame 9 the glow is gone and the blade is drawn at radius 9 instead of
            // 14.
            if (f >= 4 && f <= 8) draw::glow(cr, 0, 0, 10 + 1.5 * (f - 4), WHITE, 0.5 + 0.1 * (f - 4));
            blade(cr, f >= 9 ? 9 : 14, f >= 9 ? draw::lighten(hue, 0.25) : hue, CORE[2], f);
          },
          [=](cairo_t* cr, int f) { glow_light(f >= 9 ? 13 : 17, CORE[2], 0.0, 36)(cr, f); }};
}

// Rorero's special: a water bomb that swells and bursts into drops.
Shot rorero_special(Rgb hue) {
  return {32, Course::splitting,
          [=](cairo_t* cr, int f) {
            // Flies at 7, swells from 7.8 at frame 4 to 11 at frame 8, then draws back to 10 in
            // the burst frame. The drops there reach 13 + 2.2 = 15.2, just inside the half cell of
            // 16.
            const double r = f < 4 ? 7.0 : f < 9 ? 7.0 + 0.8 * (f - 3) : 10.0;
            orb(cr, r, hue, CORE[2], f);
            if (f >= 9) {
              for (int i = 0; i < 6; ++i) {
                const double a = i * TAU / 6;
                cairo_arc(cr, 13 * std::cos(a), 13 * std::sin(a), 2.2, 0, TAU);
                draw::fill_outlined(cr, hex(0x9ff0ea), 0.8);
              }
            }
          },
          [=](cairo_t* cr, int f) { glow_light(f >= 4 ? 15 : 12, hex(0x8ff4ff), 0.0, 32)(cr, f); }};
}

Shot water_shot(int cell, double r) {
  return {cell, Course::plain,
          [=](cairo_t* cr, int f) {
            // Two mirrored curves form a drop, blunt at 1.1 r ahead and drawn out to a point 1.8 r
            // behind. The second ends where the first began, so the path is already closed.
            cairo_move_to(cr, r * 1.1, 0);
            cairo_curve_to(cr, r, -r, -r * 0.4, -r, -r * 1.8, 0);
            cairo_curve_to(cr, -r * 0.4, r, r, r, r * 1.1, 0);
            draw::fill_cel(cr, draw::cel_from(hex(0x3fc6d8), 1.2, LINE));
            draw::glow(cr, r * 0.2, -r * 0.35, r * 0.5, WHITE, 0.7 + 0.1 * (f % 2));
          },
          glow_light(r * 2.0, hex(0x8ff4ff), 0.0, cell)};
}

Shot shard_shot(int cell, double length, double width, Rgb hue, int w) {
  // The light takes a paler form of the crystal's hue, whereas the core colour of shot `w` tints
  // the glow at the shard's base.
  return {cell, Course::plain, [=](cairo_t* cr, int f) { shard(cr, length, width, hue, CORE[w], f); },
          glow_light(width * 2.0, draw::lighten(hue, 0.3), length * 0.3, cell)};
}

Shot blade_shot(int cell, double r, Rgb hue, int w) {
  return {cell, Course::plain, [=](cairo_t* cr, int f) { blade(cr, r, hue, CORE[w], f); }, glow_light(r * 1.7, CORE[w], 0.0, cell)};
}

Shot flying_mine(Rgb hue, bool legs) {
  return {32, Course::plain,
          [=](cairo_t* cr, int f) {
            cairo_save(cr);
            cairo_rotate(cr, PI / 2);  // the dome leads
            // Applied inside the turned axes, so it shifts the mine along its flight line and not
            // sideways. The lamp's top, about 14.6 above the anchor, ends up near 11.6 ahead of
            // it, which balances the mine better in its cell.
            cairo_translate(cr, 0, 3);
            mine_body(cr, hue, 0, f, legs);
            cairo_restore(cr);
          },
          glow_light(9, LAMP[0], 0.0, 32)};
}

Shot mortar_shot(Rgb hue) {
  return {24, Course::plain, [=](cairo_t* cr, int f) { mortar_ball(cr, 5, hue, CORE[0], f); },
          [](cairo_t* cr, int f) { glow_light(7, CORE[0], 0.0, 24)(cr, f); }};
}

// The shots in order: the position in the list gives the number in the sheet's name, and the last
// argument of most builders is the same position as an index into CORE. An id without a case gives
// an empty list, which makes sheets() produce nothing for it.
std::vector<Shot> shots(int64_t vehicle) {
  const Rgb hue = mobile_figure::hue(vehicle);
  switch (vehicle) {
    case 2: return {rocket_shot(28, 12, 3, hue, 0), rocket_shot(28, 14, 3.5, hue, 1), rocket_shot(36, 18, 4.5, hue, 2)};
    case 4: return {ogive_shot(24, 14, 4, hue, 0), rocket_shot(32, 15, 4, hue, 1), vadir_special(hue)};
    case 5: return {ogive_shot(28, 16, 4.5, hue, 0), ogive_shot(20, 10, 3, hue, 1), ogive_shot(36, 24, 6.5, hue, 2)};
    case 6: return {blade_shot(28, 9, hue, 0), blade_shot(24, 7, hue, 1), rurada_special(hue)};
    case 7: return {mortar_shot(hue), flying_mine(hue, false), flying_mine(hue, true)};
    case 9: return {glow_shot(28, 14, 5, CORE[0]), glow_shot(28, 12, 5.5, CORE[1]), shard_shot(32, 18, 8, hue, 2)};
    case 10: return {glow_shot(28, 14, 4.5, CORE[0]), glow_shot(28, 14, 4.5, CORE[1]), orb_shot(28, 6, hue, 2)};
    case 11: return {shard_shot(28, 16, 6, hue, 0), glow_shot(28, 12, 5.5, hex(0xbff4ff)), shard_shot(36, 24, 9, hue, 2)};
    case 12: return {water_shot(24, 5), water_shot(24, 5.5), rorero_special(hue)};
    case 14: return {orb_shot(24, 5, hue, 0), orb_shot(24, 5, hue, 1), shard_shot(32, 18, 8, hue, 2)};
    case 15: return {glow_shot(28, 14, 4.5, hex(0xb48cff)), glow_shot(28, 12, 4.5, CORE[1]), orb_shot(28, 6.5, hue, 2)};
    // Roza's shots 1 and 2 fly as laser ribbons; their sheets stand by for the classic drawing.
    case 1: return {glow_shot(28, 12, 4.5, CORE[1]), glow_shot(28, 12, 4.5, CORE[2]), orb_shot(28, 6, hue, 2)};
    case 8: return {glow_shot(28, 14, 5, CORE[0]), ogive_shot(24, 14, 4, hue, 1), orb_shot(32, 7, hue, 2)};
    case 13: return {ogive_shot(24, 14, 4, hue, 0), glow_shot(28, 12, 5, hex(0x9affc8)), shard_shot(32, 18, 8, hue, 2)};
    case 16: return {ogive_shot(28, 16, 4.5, hue, 0), ogive_shot(28, 17, 4.5, hue, 1), rocket_shot(36, 18, 4.5, hue, 2)};
    default: return {};
  }
}

// Child shells: Rorero's burst drops and Serpo's fangs, which open and then fly.
std::vector<Sheet> child_sheets(int64_t vehicle) {
  if (vehicle == 12) {
    const Shot drop = water_shot(20, 4);
    Sheet body = grid("SSChild.png", 20, 20, 4, {{"normal", run(0, {2, 2, 2, 2})}}, drop.body);
    // The body is copied into the list, so it is still whole when light_of reads it, whichever
    // comes first.
    return {body, light_of(body, drop.light)};
  }
  if (vehicle != 14) return {};
  const Rgb hue = mobile_figure::hue(14);
  Sheet body = grid("SSChild.png", 24, 24, 8, {{"normal", run(0, {2, 2, 2, 2})}, {"fly", run(4, {1, 1, 1, 1})}},
                    [hue](cairo_t* cr, int f) {
                      if (f < 4) {  // the gem cracks and the fang slides out
                        // Runs from 0 to 1 over the four opening frames. The gem shrinks from 5 to
                        // 4 while the fang, absent in frame 0, grows through lengths 8, 10 and 12.
                        const double open = f / 3.0;
                        orb(cr, 5.0 - open, hue, CORE[2], f);
                        if (f > 0) shard(cr, 6 + 6 * open, 4, draw::lighten(hue, 0.3), CORE[2], f);
                        return;
                      }
                      shard(cr, 14, 5, draw::lighten(hue, 0.2), CORE[2], f);
                    });
  return {body, light_of(body, [](cairo_t* cr, int f) { glow_light(f < 4 ? 7 : 9, CORE[2], f < 4 ? 0 : 6, 24)(cr, f); })};
}

// Explosion radii in pixels: one for each of the three shots, then one for the special's own
// flame. They set both the size of the picture and that of its cell.
struct Radii {
  double shot[3];
  double special_flame;
};

Radii radii(int64_t vehicle) {
  switch (vehicle) {
    case 2: return {{26, 20, 24}, 30};
    case 4: return {{34, 28, 35}, 35};
    case 5: return {{35, 24, 60}, 34};
    case 6: return {{24, 21, 23}, 30};
    case 7: return {{27, 21, 21}, 26};
    case 9: return {{32, 27, 15}, 24};
    case 10: return {{27, 23, 22}, 24};
    case 11: return {{33, 28, 30}, 30};
    case 12: return {{28, 23, 23}, 30};
    case 14: return {{29, 27, 27}, 28};
    // Used for vehicles with shots but no row of their own, such as 1 and 8. It does not by itself
    // give an unknown id any flames, as sheets() returns before asking for them.
    default: return {{24, 20, 20}, 24};
  }
}

Sheet flame_sheet(std::string name, const Blast& blast) {
  // Leaves 1.35 radii on each side of the centre, enough for the shock ring at 1.02. A radius of
  // 26 gives 70.2, rounded up to 72.
  const int cell = even_up(blast.radius * 2.7);
  // Both branches are wrapped in Painter because two lambdas have different types and the
  // conditional needs a common one.
  const Painter paint = blast.water ? Painter([blast](cairo_t* cr, int f) { splash(cr, blast, f); })
                                    : Painter([blast](cairo_t* cr, int f) { fireball(cr, blast, f); });
  return grid(std::move(name), cell, cell, FLAME_FRAMES, {{"flame", run(0, FLAME_TICKS)}}, paint);
}

std::vector<Sheet> flame_sheets(int64_t vehicle) {
  const Radii r = radii(vehicle);
  const Rgb hue = mobile_figure::hue(vehicle);
  std::vector<Sheet> out;
  for (int w = 0; w < 3; ++w) {
    const Rgb accent = draw::mix(hue, CORE[w], 0.5);
    out.push_back(flame_sheet("Flame" + std::to_string(w + 1) + ".png",
                              {r.shot[w], accent, false, static_cast<uint64_t>(vehicle * 31 + w)}));
  }
  out.push_back(flame_sheet("SSFlame.png", {r.special_flame, vehicle == 12 ? hex(0x3fc6d8) : draw::lighten(hue, 0.2),
                                            vehicle == 12, static_cast<uint64_t>(vehicle * 31 + 7)}));
  return out;
}

std::vector<Sheet> mark_sheets() {
  const Rgb vovo = mobile_figure::hue(7), kuzo = mobile_figure::hue(9);
  // Three states of four frames, in the order LAMP expects, so f / 4 is the state and f % 4 the
  // frame within it. The map sorts its keys by name, so it is the frame numbers and not the map's
  // order that fix the state. A normal mine's lamp is lit for 6 steps and dark for 2.
  const std::map<std::string, Animation> states = {
      {"normal", run(0, {6, 2, 6, 2})}, {"active", run(4, {1, 1, 1, 1})}, {"move", run(8, {2, 2, 2, 2})}};
  auto mine = [vovo](bool legs) {
    return [vovo, legs](cairo_t* cr, int f) {
      const int state = f / 4, i = f % 4;
      cairo_save(cr);
      // A mine without legs rocks by 0.12 radians either way to show that it moves; the crawler
      // steps its legs instead.
      if (state == 2 && !legs) cairo_rotate(cr, 0.12 * std::sin(i * PI / 2.0));
      mine_body(cr, vovo, state, i, legs);
      cairo_restore(cr);
    };
  };
  // The mine cell is the sprite's mine clip: 32 by 32 about a point 24 below its top.
  auto mine_grid = [&](std::string name, Painter paint) {
    Sheet s = grid(std::move(name), 32, 32, 12, states, std::move(paint));
    s.origin_y = 24;
    // Four columns put one state on each row.
    s.columns = 4;
    return s;
  };
  Sheet crystal = grid("crystal.png", 32, 32, 12, states,
                       [kuzo](cairo_t* cr, int f) { crystal_cluster(cr, kuzo, f / 4, f % 4); });
  crystal.origin_y = 20;
  crystal.columns = 4;
  return {mine_grid("Mine.png", mine(false)), mine_grid("MineSS.png", mine(true)),
          mine_grid("MineLight.png", [](cairo_t* cr, int f) { mine_light(cr, f / 4, f % 4); }), crystal};
}

}  // namespace

nlohmann::json Sheet::entry() const {
  // Created as objects so that a sheet without states writes {} and not null. The two share their
  // keys and run in parallel: entry i of a state's durations is the time of entry i of its frames.
  nlohmann::json state_json = nlohmann::json::object(), tick_json = nlohmann::json::object();
  for (const auto& [key, animation] : states) {
    state_json[key] = animation.frames;
    tick_json[key] = animation.ticks;
  }
  return {{"cell", {cell_w, cell_h}}, {"origin", {origin_x, origin_y}}, {"columns", columns},
          {"frames", frames},         {"states", state_json},          {"durations", tick_json}};
}

// Collects the sheets of one vehicle: a light and a body per shot, then the child shells, the
// flames and, for vehicle 7, the marks it leaves. Nothing is drawn yet; the painters run when
// render is called.
std::vector<Sheet> sheets(int64_t vehicle) {
  std::vector<Sheet> out;
  const std::vector<Shot> list = shots(vehicle);
  for (size_t w = 0; w < list.size(); ++w) {
    const Shot& shot = list[w];
    Sheet body = grid("Bullet" + std::to_string(w + 1) + ".png", shot.cell, shot.cell, course_frames(shot.course),
                      course_states(shot.course), shot.body);
    // Must come before the next line, which moves the body away.
    out.push_back(light_of(body, shot.light));
    out.push_back(std::move(body));
  }
  if (list.empty()) return out;
  for (Sheet& s : child_sheets(vehicle)) out.push_back(std::move(s));
  for (Sheet& s : flame_sheets(vehicle)) out.push_back(std::move(s));
  if (vehicle == 7) {
    for (Sheet& s : mark_sheets()) out.push_back(std::move(s));
  }
  return out;
}

// Paints the whole sheet, `scale` times enlarged. The painters work in native pixels about the
// anchor, so a larger scale redraws the shapes sharply instead of stretching pixels.
engine::Image render(const Sheet& sheet, int scale) {
  draw::Surface surface(sheet.columns * sheet.cell_w * scale, sheet.rows() * sheet.cell_h * scale);
  cairo_t* cr = surface.cr();
  for (int i = 0; i < sheet.frames; ++i) {
    // Saved and restored per frame, so neither the clip and the transforms nor the line settings a
    // painter leaves behind reach the next cell.
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    // Comes after the scale, so the cell offsets are enlarged as well. Frame 9 of a sheet with 8
    // columns goes to column 1, row 1.
    cairo_translate(cr, (i % sheet.columns) * sheet.cell_w, (i / sheet.columns) * sheet.cell_h);
    cairo_rectangle(cr, 0, 0, sheet.cell_w, sheet.cell_h);
    // Set before the origin moves to the anchor, while the cell still starts at (0, 0). It cuts
    // off whatever a painter draws past the edge, which would otherwise show in a neighbouring
    // frame.
    cairo_clip(cr);
    cairo_translate(cr, sheet.origin_x, sheet.origin_y);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    sheet.paint(cr, i);
    cairo_restore(cr);
  }
  return surface.image();
}

}  // namespace forge::mobile_shells
