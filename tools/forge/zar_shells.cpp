/*
 * Draws the sprite sheets of three weapons, each with a shell, its light and its explosion, and
 * describes every sheet in a JSON record. write_shells() drives it: shell_sheet() and
 * flame_sheet() move the cairo origin to the centre of one cell after another and call a painter,
 * which draws around (0, 0). The records from grid() and run() repeat the same cell sizes, columns
 * and frame counts, so a change to the layout must reach both. Random details come from seeded
 * dice.
 */
#include "zar_shells.hpp"

#include <cmath>
#include <numbers>

#include <cairo.h>

namespace forge::zar_shells {
namespace {

using namespace forge::draw;

constexpr int SHELL_FRAMES = 8;   // frames of one shell state, one step each
constexpr int SHELL_COLUMNS = 8;
constexpr int FLAME_COLUMNS = 10;
constexpr int SHELL_CELLS[3] = {20, 24, 32};
constexpr int FLAME_CELLS[3] = {64, 72, 96};
constexpr Rgb TRIM = hex(0xf2d48a);
constexpr Rgb FIRE = hex(0xff9a3a);

void circle(cairo_t* cr, double x, double y, double r) {
  // Without a new sub-path, cairo_arc() would join the circle to the current point with a straight
  // line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * PI);
}

// A shell flying toward +x: a round body with a nose, fins at its tail and a stripe that turns.
void shell_body(cairo_t* cr, const ShellLook& look, int weapon, double turn, bool under) {
  const double len = 6.0 + 2.5 * weapon, r = 3.0 + 1.2 * weapon;
  if (look.drill) {
    path_polygon(cr, {{-len, -r}, {len * 0.2, -r}, {len + 2, 0}, {len * 0.2, r}, {-len, r}});
    fill_cel(cr, cel_from(look.hue, 1.2, 1.2));
    set_source(cr, darken(STEEL, 0.4));
    cairo_set_line_width(cr, 0.9);
    for (int i = 0; i < 3; ++i) {
      // Three grooves sit a third of the nose apart and slide forward, wrapping from tip to base.
      // One full turn carries each along the whole nose once, so the last frame leads smoothly
      // into the first.
      const double x = len * 0.2 + std::fmod(turn * 3 + i, 3.0) / 3.0 * len * 0.8;
      // Half the height of the tapering nose at x: r at its base, 0 at the tip, so the grooves
      // shrink with the outline.
      const double h = r * (1.0 - (x - len * 0.2) / (len * 0.8 + 2));
      cairo_move_to(cr, x, -h);
      cairo_line_to(cr, x + 1.5, h);
    }
    cairo_stroke(cr);
  } else {
    path_smooth_closed(cr, {{-len, -r}, {len * 0.3, -r}, {len + 1.5, 0}, {len * 0.3, r}, {-len, r}});
    fill_cel(cr, cel_from(look.hue, 1.2, 1.2));
    const double sx = -len * 0.3 + std::sin(turn * 2 * PI) * 1.2;  // the turning stripe
    cairo_rectangle(cr, sx, -r + 0.6, 1.8, 2 * r - 1.2);
    set_source(cr, TRIM);
    cairo_fill(cr);
  }
  if (weapon == 2 || look.drill) {  // tail fins
    for (const double s : {-1.0, 1.0}) {
      path_polygon(cr, {{-len, s * r * 0.4}, {-len - 3, s * (r + 2)}, {-len + 2, s * r}});
      fill_outlined(cr, darken(look.hue, 0.3), 0.8);
    }
  }
  if (under) {  // flecks of earth thrown off the drill
    // Seeded from the turn, so each frame has its own scatter that is the same on every run: a
    // turn of 0.125 gives seed 17.
    Dice dice(static_cast<uint64_t>(turn * 100) + 5);
    for (int i = 0; i < 5; ++i) {
      circle(cr, dice.range(-len - 4, len), dice.range(-r - 3, r + 3), dice.range(0.6, 1.3));
      set_source(cr, hex(0x6a4a2a), 0.9);
      cairo_fill(cr);
    }
  }
}

void shell_light(cairo_t* cr, const ShellLook& look, int weapon, double turn, bool under) {
  const double pulse = 0.8 + 0.2 * std::sin(turn * 2 * PI);
  const double size = (6.0 + 3.0 * weapon) * pulse;
  glow(cr, 0, 0, size, look.glow, under ? 0.45 : 0.85);
  glow(cr, -size * 0.6, 0, size * 0.6, look.glow, 0.4);  // a short tail of light behind it
  circle(cr, 1, 0, 1.5 + 0.5 * weapon);
  set_source(cr, hex(0xffffff), 0.9);
  cairo_fill(cr);
}

// An explosion in the package's flat style: an outlined fireball that swells and burns down to
// a yellow heart, dark smoke puffs rolling out of it, a shock ring and flung grit.
void burst(cairo_t* cr, const ShellLook& look, int weapon, double t, uint64_t seed) {
  // Just under half a cell, which keeps the ring inside: for weapon 0 the reach is 29.4 of 32
  // pixels, and the ring ends at 0.98 of that.
  const double reach = FLAME_CELLS[weapon] * 0.46;
  const double fade = 1.0 - t;
  glow(cr, 0, 0, reach * (0.5 + 0.5 * t), FIRE, 0.55 * fade);
  circle(cr, 0, 0, reach * (0.3 + 0.68 * t));  // the shock ring
  set_source(cr, lighten(look.glow, 0.5), 0.8 * fade);
  cairo_set_line_width(cr, 2.0 * fade + 0.5);
  cairo_stroke(cr);
  // The smoke and the grit share these dice, so changing the number of smoke draws also moves the
  // grit. The seed differs per frame, so the scatter is rolled anew each time.
  Dice dice(seed);
  if (t > 0.25) {  // smoke rolling out and rising
    const double smoke = std::min(1.0, (t - 0.25) / 0.3);
    for (int i = 0; i < 5; ++i) {
      const double a = dice.range(0, 2 * PI), d = reach * 0.35 * smoke;
      // Puffs grow until t = 0.55, then shrink from 0.75 on to half their size at t = 1.
      const double r = reach * (0.18 + 0.12 * smoke) * (1.0 - 0.5 * std::max(0.0, t - 0.75) / 0.25);
      circle(cr, std::cos(a) * d, std::sin(a) * d - reach * 0.25 * t, r);
      fill_outlined(cr, mix(hex(0x4a4650), hex(0x8a8690), dice.next()), 1.2);
    }
  }
  if (t < 0.75) {
    // The fireball grows until t = 0.13 while burn runs from 1 down to 0 at 0.75. Its core starts
    // near 0.19 of the reach, is about 0.50 at t = 0.13 and has shrunk to about 0.25 when it
    // vanishes.
    const double grow = std::min(1.0, t * 5 + 0.35), burn = 1.0 - t / 0.75;
    const double core = reach * 0.55 * grow * (0.45 + 0.55 * burn);
    path_smooth_closed(cr, blob_points(0, 0, core, core * 0.92, seed, 0.28));
    fill_outlined(cr, mix(hex(0xe8502a), FIRE, burn), 1.6);
    path_smooth_closed(cr, blob_points(0, -core * 0.1, core * 0.62, core * 0.58, seed + 1, 0.25));
    fill_outlined(cr, mix(FIRE, hex(0xffe27a), burn), 0.0);
    circle(cr, 0, -core * 0.12, core * 0.3 * burn);
    set_source(cr, hex(0xfff6d0));
    cairo_fill(cr);
  }
  for (int i = 0; i < 8 + 2 * weapon; ++i) {  // grit and sparks flung outward
    const double a = dice.range(0, 2 * PI), d = reach * (0.25 + 0.75 * t) * dice.range(0.6, 1.0);
    circle(cr, std::cos(a) * d, std::sin(a) * d - 4 * t * t, dice.range(0.8, 1.8) * (1.2 - t));
    set_source(cr, i % 3 == 0 ? hex(0x6a4a2a) : hex(0xfff2a0), fade);
    cairo_fill(cr);
  }
}

using CellPainter = void (*)(cairo_t*, const ShellLook&, int, double, bool);

engine::Image shell_sheet(const ShellLook& look, int weapon, int frames, CellPainter paint) {
  const int cell = SHELL_CELLS[weapon];
  // Rounds up to whole rows: 8 frames take one row, 16 take two.
  const int rows = (frames + SHELL_COLUMNS - 1) / SHELL_COLUMNS;
  Surface out(SHELL_COLUMNS * cell, rows * cell);
  for (int f = 0; f < frames; ++f) {
    cairo_t* cr = out.cr();
    cairo_save(cr);
    cairo_translate(cr, (f % SHELL_COLUMNS) * cell + cell / 2.0, (f / SHELL_COLUMNS) * cell + cell / 2.0);
    // The turn runs from 0 to 7/8 and never reaches 1, which would repeat frame 0 in the loop.
    // Frames from 8 on replay the same turns with the under-ground look.
    paint(cr, look, weapon, static_cast<double>(f % SHELL_FRAMES) / SHELL_FRAMES, f >= SHELL_FRAMES);
    cairo_restore(cr);
  }
  return out.image();
}

engine::Image flame_sheet(const ShellLook& look, int weapon) {
  const int cell = FLAME_CELLS[weapon];
  Surface out(FLAME_COLUMNS * cell, (FLAME_FRAMES + FLAME_COLUMNS - 1) / FLAME_COLUMNS * cell);
  for (int f = 0; f < FLAME_FRAMES; ++f) {
    cairo_t* cr = out.cr();
    cairo_save(cr);
    cairo_translate(cr, (f % FLAME_COLUMNS) * cell + cell / 2.0, (f / FLAME_COLUMNS) * cell + cell / 2.0);
    // Dividing by one less than the frame count brings the last frame to t = 1, where ring, glow
    // and grit have faded out; an explosion does not loop as a shell does.
    burst(cr, look, weapon, static_cast<double>(f) / (FLAME_FRAMES - 1), 0xf1a3e + static_cast<uint64_t>(weapon * 97 + f));
    cairo_restore(cr);
  }
  return out.image();
}

nlohmann::json run(int first, int count) {
  nlohmann::json frames = nlohmann::json::array();
  for (int i = 0; i < count; ++i) frames.push_back(first + i);
  return frames;
}

nlohmann::json grid(int cell, int columns, int frames) {
  // The origin is the point the painters draw around. The integer halves match the sheets'
  // translation exactly because the cell sizes are even.
  return {{"cell", {cell, cell}}, {"origin", {cell / 2, cell / 2}}, {"columns", columns}, {"frames", frames}};
}

}  // namespace

bool write_shells(const Context& context, const std::string& folder, const ShellLook& look,
                  std::vector<WrittenSheet>& written) {
  bool ok = true;
  for (int weapon = 0; weapon < 3; ++weapon) {
    const std::string stem = "Bullet" + std::to_string(weapon + 1);
    const bool under = look.drill && weapon < 2;  // drill rounds carry an under-ground state
    const int frames = under ? 2 * SHELL_FRAMES : SHELL_FRAMES;
    nlohmann::json record = grid(SHELL_CELLS[weapon], SHELL_COLUMNS, frames);
    record["states"] = {{"normal", run(0, SHELL_FRAMES)}};
    record["durations"] = {{"normal", std::vector<int>(SHELL_FRAMES, 1)}};
    if (under) {
      record["states"]["special"] = run(SHELL_FRAMES, SHELL_FRAMES);
      record["durations"]["special"] = std::vector<int>(SHELL_FRAMES, 1);
    }
    ok = draw::write_png(context, folder + "/" + stem + ".png", shell_sheet(look, weapon, frames, shell_body)) && ok;
    ok = draw::write_png(context, folder + "/" + stem + "Light.png", shell_sheet(look, weapon, frames, shell_light)) && ok;
    // Sheets are listed even when their write failed, so only the return value tells of a failure.
    // The light shares the shell's record because both use the same grid and frames.
    written.push_back({stem + ".png", record});
    written.push_back({stem + "Light.png", record});
    nlohmann::json flame = grid(FLAME_CELLS[weapon], FLAME_COLUMNS, FLAME_FRAMES);
    flame["states"] = {{"flame", run(0, FLAME_FRAMES)}};
    flame["durations"] = {{"flame", std::vector<int>(FLAME_FRAMES, 1)}};
    const std::string flame_name = "Flame" + std::to_string(weapon + 1) + ".png";
    ok = draw::write_png(context, folder + "/" + flame_name, flame_sheet(look, weapon)) && ok;
    written.push_back({flame_name, flame});
  }
  return ok;
}

}  // namespace forge::zar_shells
