// The shells that are not sheet frames and the machines that fire from the sky: the water jet
// strip every data-driven mobile lays behind Rorero's shots, the laser strip of Roza's shots and
// ZOraz's children, the ZOraz satellite with its catalog and shot sounds, and the Davara ion and
// child shells with their lights and catalog.
//
// Strips are read across a ribbon quad in x (one edge to the other) and along it in y (newer
// point to older), one column per scroll phase and one row per quad rank from the newest.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "audio_file.hpp"
#include "draw.hpp"
#include "family.hpp"
#include "synth.hpp"

namespace forge::ribbon_satellites_family {

namespace {

using draw::Rgb;
using draw::hex;

constexpr Rgb WHITE = hex(0xffffff);

double smooth(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

engine::Rgba8 rgba(Rgb c, double alpha) { return draw::to_rgba8(c, std::clamp(alpha, 0.0, 1.0)); }

// A strip of columns x rows cells, each pixel from (column, row, u, v) with u, v in 0..1.
engine::Image strip(int columns, int rows, int cell_w, int cell_h,
                    const std::function<engine::Rgba8(int, int, double, double)>& texel) {
  engine::Image image(columns * cell_w, rows * cell_h);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const double u = (x % cell_w + 0.5) / cell_w, v = (y % cell_h + 0.5) / cell_h;
      image.set_pixel(x, y, texel(x / cell_w, y / cell_h, u, v));
    }
  }
  return image;
}

// Water: a dark rim, a teal body, a bright lit stripe and foam streaks that run along the jet
// with the phase; older ranks narrow and break up into beads.
engine::Rgba8 water_texel(int phase, int rank, double u, double v) {
  const double age = rank / 15.0;
  const double along = v + phase / 8.0;  // one period per cell, so quads tile
  const double half = 0.47 - 0.17 * age + 0.03 * std::sin(TAU * (along * 2 + u));
  const double d = std::abs(u - 0.5);
  const double beads = age < 0.6 ? 1.0 : 0.8 + 0.2 * std::cos(TAU * along * 2);
  const double cover = (1.0 - smooth(half - 0.06, half, d)) * beads;
  if (cover <= 0.0) return {0, 0, 0, 0};
  Rgb c = draw::mix(hex(0x1d7fa8), hex(0x45d2e2), 1.0 - smooth(half * 0.45, half, d));
  const double stripe = std::exp(-std::pow((u - 0.36) / 0.06, 2.0));
  // one soft foam streak per cell, slanted, so joined quads read as one flowing jet
  const double streak = std::pow(0.5 + 0.5 * std::sin(TAU * (along + 0.6 * u)), 4.0);
  c = draw::mix(c, WHITE, std::clamp(0.7 * stripe + 0.3 * streak * (1.0 - age), 0.0, 1.0));
  const double rim = smooth(half - 0.1, half - 0.03, d) * (1.0 - smooth(half - 0.03, half, d));
  c = draw::mix(c, hex(0x0f3a5a), 0.5 * rim);
  return rgba(c, cover * (0.95 - 0.35 * age));
}

// Laser: a white core with a soft halo that the ribbon's colour tints. Phases 0-7 carry beads
// that run along the beam, 8-15 two strands twisting about it.
engine::Rgba8 laser_texel(int column, int rank, double u, double v) {
  const double age = rank / 15.0;
  const int phase = column % 8;
  const double along = v + phase / 8.0;
  const double width = 0.2 * (1.0 - 0.55 * age);
  double core = std::exp(-std::pow((u - 0.5) / (width * 0.45), 2.0));
  double halo = std::exp(-std::pow((u - 0.5) / width, 2.0)) * 0.6;
  if (column < 8) {
    core *= 0.75 + 0.25 * std::pow(0.5 + 0.5 * std::cos(TAU * along), 3.0);
  } else {
    const double twist = 0.16 * (1.0 - 0.4 * age) * std::sin(TAU * along);
    core = std::max(std::exp(-std::pow((u - 0.5 - twist) / 0.05, 2.0)), std::exp(-std::pow((u - 0.5 + twist) / 0.05, 2.0)));
    halo = std::exp(-std::pow((u - 0.5) / (width * 1.3), 2.0)) * 0.5;
  }
  const double fade = 1.0 - 0.55 * age;
  const double alpha = std::clamp((core + halo) * fade, 0.0, 1.0);
  const Rgb c = draw::mix(hex(0xb8b8b8), WHITE, std::clamp(core * 1.3, 0.0, 1.0));
  return rgba(c, alpha);
}

// ---- satellites, drawn with +x toward the ground (the sprite turns them by minus their angle) ----

struct Grid {
  int cell, origin, columns, frames;
};

engine::Image frames_sheet(const Grid& g, int rows, const std::function<void(cairo_t*, int)>& paint) {
  draw::Surface surface(g.columns * g.cell, rows * g.cell);
  cairo_t* cr = surface.cr();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int i = 0; i < g.frames; ++i) {
    cairo_save(cr);
    cairo_translate(cr, (i % g.columns) * g.cell, (i / g.columns) * g.cell);
    cairo_rectangle(cr, 0, 0, g.cell, g.cell);
    cairo_clip(cr);
    cairo_translate(cr, g.origin, g.origin);
    paint(cr, i);
    cairo_restore(cr);
  }
  return surface.image();
}

constexpr Rgb ZORAZ = hex(0x3f5fc8);
constexpr Rgb PANEL = hex(0x1f3476);
constexpr Rgb LENS = hex(0x7cff6a);

// state of frame: 0 normal 0-3, 1 move 4-5, 2 fire1 6-9, 3 fire2 10-13
void zoraz_satellite(cairo_t* cr, int frame) {
  const int state = frame < 4 ? 0 : frame < 6 ? 1 : frame < 10 ? 2 : 3;
  const int i = state == 0 ? frame : state == 1 ? frame - 4 : state == 2 ? frame - 6 : frame - 10;
  if (state == 1) {  // thrusters on the back push it along
    for (const double y : {-5.0, 5.0}) draw::glow(cr, -13, y, 4 + (i % 2), hex(0x9ff4ff), 0.9);
  }
  for (const double side : {-1.0, 1.0}) {  // two solar wings
    cairo_rectangle(cr, -2, side * 5 - (side < 0 ? 1 : 0) * 1, 3, side * 4);
    draw::fill_outlined(cr, draw::STEEL, 0.8);
    const double y0 = side < 0 ? -22 : 9;
    cairo_rectangle(cr, -6, y0, 11, 13);
    draw::fill_outlined(cr, PANEL, 1.2);
    cairo_set_line_width(cr, 0.7);
    draw::set_source(cr, hex(0x6f8fe8), 0.9);
    for (int k = 1; k < 3; ++k) {
      cairo_move_to(cr, -6, y0 + k * 13.0 / 3);
      cairo_line_to(cr, 5, y0 + k * 13.0 / 3);
    }
    cairo_move_to(cr, -0.5, y0);
    cairo_line_to(cr, -0.5, y0 + 13);
    cairo_stroke(cr);
    const double shine = state == 0 ? y0 + 2 + 3 * i : y0 + 2;
    draw::set_source(cr, WHITE, 0.35);
    cairo_rectangle(cr, -5, shine, 4, 2);
    cairo_fill(cr);
  }
  draw::path_polygon(cr, {{-9, -4}, {-5, -8}, {5, -8}, {9, -4}, {9, 4}, {5, 8}, {-5, 8}, {-9, 4}});
  draw::fill_cel(cr, draw::cel_from(ZORAZ, 2.0, 1.4));
  cairo_rectangle(cr, -9, -1, 18, 2);
  draw::fill_outlined(cr, hex(0xf2d48a), 0.8);
  cairo_set_line_width(cr, 1.0);  // antenna at the back
  draw::set_source(cr, draw::INK);
  cairo_move_to(cr, -9, 0);
  cairo_line_to(cr, -15, -3);
  cairo_stroke(cr);
  const bool blink = state == 0 ? i % 2 == 0 : true;
  cairo_arc(cr, -15, -3, 1.4, 0, TAU);
  draw::fill_outlined(cr, blink ? hex(0xff5a4a) : hex(0x7a2a2a), 0.6);
  // the emitter, facing the ground
  draw::path_polygon(cr, {{8, -5}, {15, -3.5}, {15, 3.5}, {8, 5}});
  draw::fill_cel(cr, draw::cel_from(draw::STEEL, 1.0, 1.2));
  const double charge = state == 2 ? (i + 1) / 4.0 : state == 3 ? 1.0 : 0.25;
  cairo_arc(cr, 15.5, 0, 2.6, 0, TAU);
  draw::fill_outlined(cr, draw::mix(hex(0x2a6a2a), LENS, charge), 0.9);
  if (state >= 2) draw::glow(cr, 16, 0, 4 + 5 * charge, LENS, 0.9);
  if (state == 3) {
    draw::glow(cr, 19, 0, 6 + 2 * (i % 2), WHITE, 0.95);
    cairo_rectangle(cr, 16, -1.5 + 0.5 * (i % 2), 8, 3 - (i % 2));
    draw::set_source(cr, draw::lighten(LENS, 0.6), 0.95);
    cairo_fill(cr);
  }
}

constexpr Rgb DAVARA = hex(0x505a70);
constexpr Rgb ION = hex(0xb48cff);

// state of frame: normal 0-3, move 4-5, fire1 6, fire2 7
int davara_state(int frame) { return frame < 4 ? 0 : frame < 6 ? 1 : frame == 6 ? 2 : 3; }

void davara_ion(cairo_t* cr, int frame) {
  const int state = davara_state(frame);
  const double spin = frame * PI / 4.0;
  for (int k = 0; k < 3; ++k) {  // three fins round the coil
    const double a = spin + k * TAU / 3;
    cairo_save(cr);
    cairo_rotate(cr, a);
    draw::path_polygon(cr, {{7, -2.5}, {14, -1}, {14, 1}, {7, 2.5}});
    draw::fill_outlined(cr, draw::darken(DAVARA, 0.2), 1.0);
    cairo_restore(cr);
  }
  cairo_arc(cr, 0, 0, 9, 0, TAU);
  draw::fill_cel(cr, draw::cel_from(DAVARA, 2.0, 1.4));
  cairo_set_line_width(cr, 2.2);
  draw::set_source(cr, hex(0xf2d48a));
  cairo_arc(cr, 0, 0, 6.5, 0, TAU);
  cairo_stroke(cr);
  const double heat = state == 2 ? 1.0 : state == 3 ? 1.3 : 0.65 + 0.1 * (frame % 2);
  cairo_arc(cr, 0, 0, 4.2, 0, TAU);
  draw::fill_outlined(cr, draw::mix(hex(0x4a2e7a), ION, std::min(1.0, heat)), 0.8);
  draw::glow(cr, 0, 0, 3.5 * heat, WHITE, 0.9);
  // the nozzle toward the ground
  draw::path_polygon(cr, {{8, -3}, {13, -2}, {13, 2}, {8, 3}});
  draw::fill_outlined(cr, hex(0xf2d48a), 1.0);
  if (state == 1) draw::glow(cr, -12, 0, 4, hex(0x9ff4ff), 0.8);
}

void davara_ion_light(cairo_t* cr, int frame) {
  const int state = davara_state(frame);
  const double r = state == 3 ? 20 : state == 2 ? 16 : 12 + (frame % 2);
  draw::glow(cr, 0, 0, r, ION, 0.8);
  draw::glow(cr, 0, 0, r * 0.4, WHITE, 0.7);
  if (state == 3) draw::glow(cr, 14, 0, 8, ION, 0.9);
}

void davara_child(cairo_t* cr, int frame) {
  for (int i = 3; i >= 1; --i) draw::glow(cr, -3.0 * i, 0, 3.5 - 0.6 * i, ION, 0.6);
  draw::path_polygon(cr, {{-5, -3}, {3, -3}, {7, 0}, {3, 3}, {-5, 3}});
  draw::fill_cel(cr, draw::cel_from(DAVARA, 1.0, 1.2));
  cairo_arc(cr, 1, 0, 2.2 + 0.3 * (frame % 2), 0, TAU);
  draw::fill_outlined(cr, ION, 0.7);
  draw::glow(cr, 1, 0, 1.8, WHITE, 0.9);
}

void davara_child_light(cairo_t* cr, int frame) {
  draw::glow(cr, -4, 0, 7, ION, 0.5);
  draw::glow(cr, 1, 0, 8 + (frame % 2), ION, 0.85);
  draw::glow(cr, 1, 0, 3, WHITE, 0.8);
}

nlohmann::json ticks_of(std::initializer_list<int> list) { return nlohmann::json(std::vector<int>(list)); }

nlohmann::json zoraz_catalog() {
  return {{"cell", {48, 48}},
          {"origin", {24, 24}},
          {"columns", 4},
          {"states", {{"normal", {0, 1, 2, 3}}, {"move", {4, 5}}, {"fire1", {6, 7, 8, 9}}, {"fire2", {10, 11, 12, 13}}}},
          {"durations", {{"normal", ticks_of({4, 4, 4, 4})}, {"move", ticks_of({2, 2})},
                         {"fire1", ticks_of({2, 2, 2, 2})}, {"fire2", ticks_of({1, 1, 1, 1})}}}};
}

constexpr int DAVARA_COLUMNS = 4;

nlohmann::json davara_entry(int cell, int frames, const nlohmann::json& states, const nlohmann::json& durations) {
  return {{"cell", {cell, cell}}, {"origin", {cell / 2, cell / 2}}, {"frames", frames},
          {"states", states},     {"durations", durations}};
}

nlohmann::json davara_catalog() {
  const nlohmann::json ion_states = {{"normal", {0, 1, 2, 3}}, {"move", {4, 5}}, {"fire1", {6}}, {"fire2", {7}}};
  const nlohmann::json ion_ticks = {{"normal", ticks_of({2, 2, 2, 2})}, {"move", ticks_of({2, 2})},
                                    {"fire1", ticks_of({1})}, {"fire2", ticks_of({1})}};
  const nlohmann::json child_states = {{"normal", {0, 1, 2, 3}}};
  const nlohmann::json child_ticks = {{"normal", ticks_of({1, 1, 1, 1})}};
  return {{"columns", DAVARA_COLUMNS},
          {"sheets",
           {{"Ion.png", davara_entry(40, 8, ion_states, ion_ticks)},
            {"IonLight.png", davara_entry(40, 8, ion_states, ion_ticks)},
            {"Child.png", davara_entry(24, 4, child_states, child_ticks)},
            {"ChildLight.png", davara_entry(24, 4, child_states, child_ticks)}}}};
}

// A short beam shot from the sky: a falling zap over a low hum, brighter for the later shots.
std::vector<double> beam_shot(int shot) {
  const double length = 0.42 + 0.08 * shot;
  std::vector<double> out(synth::frames(length));
  synth::Noise noise(0x5a7e11 + static_cast<uint64_t>(shot));
  double phase = 0.0, hum = 0.0;
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = synth::seconds(n);
    const double hz = (420.0 + 260.0 * shot) * (1.0 + 2.2 * std::exp(-t / 0.05));
    phase += hz / synth::RATE;
    hum += (70.0 + 15.0 * shot) / synth::RATE;
    const double zap = synth::sine(phase) + 0.35 * synth::sine(2.0 * phase + 0.2 * synth::sine(9.0 * t));
    const double body = 0.5 * synth::sine(hum) + 0.15 * noise.next();
    out[n] = (zap * std::exp(-t / 0.12) + body * std::exp(-t / 0.25)) * synth::gate(t, length, 0.003, 0.08);
  }
  return out;
}

bool write_mono(const Context& context, const std::string& path, std::vector<double> mono) {
  synth::master(mono, -3.0);
  return context.write_bytes(path, audio_file::wav({synth::to_pcm(mono), 1, synth::RATE}));
}

bool write_contacts(const std::vector<const engine::Image*>& pictures) {
  const auto dir = draw::contact_dir();
  if (!dir) return true;
  std::vector<engine::Image> big;
  for (const engine::Image* p : pictures) big.push_back(draw::scaled(*p, p->width() * 2, p->height() * 2));
  std::vector<const engine::Image*> list;
  for (const auto& p : big) list.push_back(&p);
  return draw::contact_sheet(list, 3, 8).save_png(*dir + "/ribbons_satellites.png");
}

bool write_ribbon_satellites(const Context& context) {
  const engine::Image water = strip(8, 16, 32, 16, water_texel);
  const engine::Image laser = strip(16, 16, 16, 16, laser_texel);
  const engine::Image zoraz = frames_sheet({48, 24, 4, 14}, 4, zoraz_satellite);
  const engine::Image ion = frames_sheet({40, 20, DAVARA_COLUMNS, 8}, 2, davara_ion);
  const engine::Image ion_light = frames_sheet({40, 20, DAVARA_COLUMNS, 8}, 2, davara_ion_light);
  const engine::Image child = frames_sheet({24, 12, DAVARA_COLUMNS, 4}, 1, davara_child);
  const engine::Image child_light = frames_sheet({24, 12, DAVARA_COLUMNS, 4}, 1, davara_child_light);
  bool ok = draw::write_png(context, "quorvelle/classic/WaterEffect.png", water) &&
            draw::write_png(context, "quorvelle/roza/original/LaserEffect.png", laser) &&
            draw::write_png(context, "quorvelle/zoraz/Ion.png", zoraz) &&
            context.write_json("quorvelle/zoraz/ion.json", zoraz_catalog()) &&
            draw::write_png(context, "quorvelle/davara/Ion.png", ion) &&
            draw::write_png(context, "quorvelle/davara/IonLight.png", ion_light) &&
            draw::write_png(context, "quorvelle/davara/Child.png", child) &&
            draw::write_png(context, "quorvelle/davara/ChildLight.png", child_light) &&
            context.write_json("quorvelle/davara/davara_ion.json", davara_catalog());
  for (int shot = 0; shot < 3; ++shot) {
    ok = write_mono(context, "quorvelle/zoraz/Satellite" + std::to_string(shot + 1) + ".wav", beam_shot(shot)) && ok;
  }
  return write_contacts({&water, &laser, &zoraz, &ion, &ion_light, &child, &child_light}) && ok;
}

}  // namespace

FORGE_FAMILY("ribbon_satellites", write_ribbon_satellites);

}  // namespace forge::ribbon_satellites_family
