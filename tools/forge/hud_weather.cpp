// The weather and Orvath sheets of kvd/: the three column textures (eight 128 x 64 frames that
// tile vertically), the spark atlas, the bolt and laser strips, the Orvath satellite's body and
// light sheets and its frame table.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hud/client_hud_source.hpp"
#include "hud_catalog.hpp"
#include "hud_kit.hpp"

namespace forge::hud {

namespace {

using draw::Rgb;

// ---- Column textures: 2 x 4 frames of 128 x 64, each periodic in y ----

struct Ramp {
  // Must be sorted by rising threshold, because banded lets the last stop that matches win.
  std::vector<std::pair<double, Rgb>> stops;  // intensity threshold -> tone (flat bands)
};

// Opacity comes from the threshold, not from v, so each band is flat in tone and in alpha. With
// FIRE, 0.3 gives the dark red at 0.6 and 0.8 gives the orange at full opacity. Below the first
// threshold the pixel stays fully transparent.
engine::Rgba8 banded(double v, const Ramp& ramp) {
  engine::Rgba8 out{};
  for (const auto& [threshold, tone] : ramp.stops) {
    if (v >= threshold) out = draw::to_rgba8(tone, std::min(1.0, 0.35 + threshold));
  }
  return out;
}

using Field = std::function<double(double x, double y, int frame)>;  // 0..1

// Frames lie two across and four down: frame 5 starts at (128, 128). The field gets coordinates
// local to its frame, so it must repeat every 64 rows by itself for the texture to tile.
engine::Image column_texture(const Field& field, const Ramp& ramp) {
  engine::Image image(256, 256);
  for (int frame = 0; frame < 8; ++frame) {
    const int fx = (frame % 2) * 128, fy = (frame / 2) * 64;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 128; ++x) image.set_pixel(fx + x, fy + y, banded(field(x, y, frame), ramp));
    }
  }
  return image;
}

// A column's profile across its width: 1 in the middle, 0 at the edges.
double profile(double x) { return std::clamp(1.0 - std::pow(std::abs(x - 64.0) / 60.0, 2.0), 0.0, 1.0); }

double flames(double x, double y, int frame) {
  const double t = frame / 8.0;
  // One full turn over the 64 rows. Only whole multiples of v may be used in the waves, or a seam
  // would show where two tiles meet.
  const double v = TAU * y / 64.0;
  // Over eight frames the time terms advance one and two whole turns, so the frame after the last
  // would equal the first. The opposite signs of v make the two waves travel in opposite
  // directions.
  const double tongues = 0.5 + 0.25 * std::sin(x * 0.19 + 2 * v + TAU * t) + 0.25 * std::sin(x * 0.07 - v + TAU * t * 2);
  // Can reach 1.15 in the middle. That does no harm, as banded only compares the value with
  // thresholds.
  return profile(x) * (0.45 + 0.7 * tongues);
}

double arcs(double x, double y, int frame) {
  double best = 0.0;
  for (int k = 0; k < 3; ++k) {
    const double v = TAU * y / 64.0;
    // Each of the three arcs wanders around its own column, 22 px from the next. The multipliers k
    // + 1 and 3 + k are whole numbers, which keeps the arcs periodic in y, while the large phase
    // steps per frame make them leap rather than flow.
    const double cx = 64 + (k - 1) * 22 + 10 * std::sin(v * (k + 1) + frame * 1.7 + k) +
                      5 * std::sin(v * (3 + k) - frame * 2.3);
    const double d = std::abs(x - cx);
    // Brightness falls from 1 on the arc to 0 at 5.5 px away. Taking the maximum instead of the
    // sum keeps crossing arcs from adding up.
    best = std::max(best, std::clamp(1.0 - d / 5.5, 0.0, 1.0));
  }
  // The last term is a faint haze. At 0.12 it just passes ELECTRIC's lowest threshold of 0.1, so
  // the middle of the column, about 24 px to either side, stays dark blue between the arcs.
  return best * (0.4 + 0.6 * profile(x)) + 0.12 * profile(x);
}

double swirl(double x, double y, int frame) {
  const double v = TAU * y / 64.0;
  // x and y share one wave, which slants the bands. The phase moves an eighth of a turn per frame
  // and closes after eight.
  const double band = 0.5 + 0.5 * std::sin((x - 64) * 0.16 + 2 * v + frame * TAU / 8);
  return profile(x) * (0.35 + 0.65 * band);
}

const Ramp FIRE{{{0.25, draw::hex(0x8a1e12)}, {0.5, draw::hex(0xe2521c)}, {0.72, draw::hex(0xffa63a)}, {0.9, draw::hex(0xfff0a0)}}};
const Ramp ELECTRIC{{{0.1, draw::hex(0x1c3f8a)}, {0.45, draw::hex(0x3f8cff)}, {0.7, draw::hex(0x9fe4ff)}, {0.9, draw::hex(0xffffff)}}};
// On the centre line swirl never falls below 0.35, so this first threshold of 0.3 leaves no holes
// there; towards the edges the column breaks up into separate bands.
const Ramp WIND{{{0.3, draw::hex(0x4a5f73)}, {0.55, draw::hex(0x7e97ab)}, {0.78, draw::hex(0xb9cbd8)}, {0.92, draw::hex(0xeef5fa)}}};

// ---- Sparks, bolts and beams ----

using draw::paint;

// `grow` runs from 0 to 1 over the burst's life. The rays move outwards and shorten, from radii 2
// to 12 at the start to 7 to 11 at the end, while the white core shrinks and fades out completely.
void burst(cairo_t* cr, double cx, double cy, double grow, Rgb tone, int rays, uint64_t seed) {
  const double fade = 1.0 - grow;
  draw::glow(cr, cx, cy, 6 + 8 * grow, tone, 0.8 * fade + 0.1);
  for (int i = 0; i < rays; ++i) {
    // The jitter is scaled to half the spacing between rays, so they look uneven but keep their
    // order around the circle.
    const double a = TAU * (i + draw::hash01(seed, i) * 0.5) / rays;
    const double r0 = 2 + 5 * grow, r1 = r0 + 4 + 6 * fade;
    cairo_move_to(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
    cairo_line_to(cr, cx + std::cos(a) * r1, cy + std::sin(a) * r1);
  }
  draw::set_source(cr, draw::lighten(tone, 0.5), 0.4 + 0.6 * fade);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, 3.5 * fade + 0.5, 0, TAU);
  draw::set_source(cr, draw::hex(0xffffff), fade);
  cairo_fill(cr);
}

void scorch(cairo_t* cr, double cx, double cy, double r, uint64_t seed) {
  draw::path_smooth_closed(cr, draw::blob_points(cx, cy, r, r * 0.8, seed, 0.3));
  draw::set_source(cr, draw::hex(0x1a1410), 0.75);
  cairo_fill(cr);
  // The inner patch is half the size and takes the next seed, so its outline is not just a smaller
  // copy of the outer one.
  draw::path_smooth_closed(cr, draw::blob_points(cx, cy, r * 0.5, r * 0.4, seed + 1, 0.3));
  draw::set_source(cr, draw::hex(0x3a2a20), 0.9);
  cairo_fill(cr);
}

engine::Image crash_texture() {
  // Indexed by row. Rows 0 and 1 are scorch marks with colours of their own, so their entries only
  // keep the index equal to the row.
  const std::array<Rgb, 8> tones{draw::hex(0xffffff), draw::hex(0xffffff), draw::hex(0xff8a2a), draw::hex(0x5ab8ff),
                                 draw::hex(0x9cff7a), draw::hex(0xffe27a), draw::hex(0xd99aff), draw::hex(0xbfc8d2)};
  return paint(256, 256, [&](cairo_t* cr) {
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        const double cx = col * 32 + 16, cy = row * 32 + 16;
        cairo_save(cr);
        // Glows and rays may reach past a cell, and without the clip they would show up in the
        // neighbouring frame.
        cairo_rectangle(cr, col * 32, row * 32, 32, 32);
        cairo_clip(cr);
        if (row < 2) {
          scorch(cr, cx, cy, 8 + (row * 8 + col) % 5, 900 + row * 8 + col);
        } else {
          // Dividing by 7.0 makes column 0 the start of the burst and column 7 its end. The seed
          // differs for each cell, so the rays change from frame to frame.
          burst(cr, cx, cy, col / 7.0, tones[row], row == 3 ? 5 : 8, 100 * row + col);
          if (row == 3) {  // electric frames: a forked spark
            cairo_move_to(cr, cx - 9 + col, cy - 10);
            cairo_line_to(cr, cx + 2, cy - 1);
            cairo_line_to(cr, cx - 3, cy + 2);
            cairo_line_to(cr, cx + 8 - col, cy + 11);
            draw::set_source(cr, draw::hex(0xe8f8ff), 1.0 - col / 9.0);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
          }
        }
        cairo_restore(cr);
      }
    }
  });
}

// Four vertical bolt strips of 64 x 256 that join end to end (each starts and ends centred).
engine::Image bolt_strips() {
  return paint(256, 256, [](cairo_t* cr) {
    for (int strip = 0; strip < 4; ++strip) {
      const double x0 = strip * 64 + 32;
      std::vector<draw::Pt> points{{x0, 0}};
      // Only the inner points are shifted sideways, by up to 17 px. With half of the widest
      // stroke, 7 px, the bolt stays within 24 px of its centre line, inside the strip's 32.
      for (int i = 1; i < 16; ++i) points.push_back({x0 + (draw::hash01(4242 + strip, i) - 0.5) * 34, i * 16.0});
      points.push_back({x0, 256});
      const auto trace = [&](double width, Rgb tone, double alpha) {
        draw::path_polygon(cr, points);
        cairo_new_path(cr);
        // An open line from top to bottom. Closing it would also stroke a straight edge back to
        // the start.
        cairo_move_to(cr, points[0].x, points[0].y);
        for (const auto& p : points) cairo_line_to(cr, p.x, p.y);
        draw::set_source(cr, tone, alpha);
        cairo_set_line_width(cr, width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
      };
      // Widest and faintest first, so the narrow white core ends up on top of its glow.
      trace(14, draw::hex(0x2a5cff), 0.25);
      trace(7, draw::hex(0x6fb8ff), 0.6);
      trace(2.5, draw::hex(0xffffff), 1.0);
    }
  });
}

// Sixteen vertical beam strips of 16 x 256: phases 0 to 7 pulse in width, 8 to 15 repeat them
// with a rose core.
engine::Image laser_strips() {
  engine::Image image(256, 256);
  for (int strip = 0; strip < 16; ++strip) {
    const int phase = strip % 8;
    // Swings between 1 and 5: phase 0 gives 3, phase 2 gives 5 and phase 6 gives 1.
    const double width = 3.0 + 2.0 * std::sin(phase * TAU / 8);
    const Rgb core = strip < 8 ? draw::hex(0xffffff) : draw::hex(0xffd0e4);
    const Rgb edge = strip < 8 ? draw::hex(0x5fd0ff) : draw::hex(0xd43e70);
    for (int y = 0; y < 256; ++y) {
      // Repeats every 64 rows, so the 256-row strip holds four whole waves and joins end to end.
      const double wobble = 0.6 * std::sin(TAU * y / 64.0 + phase);
      for (int x = 0; x < 16; ++x) {
        const double d = std::abs(x + 0.5 - 8 - wobble);
        engine::Rgba8 px{};
        // Bands are tested from the centre outwards. At width 3 the core reaches 1.05 px, the edge
        // 3 px and the faint halo 6 px; beyond that the pixel stays transparent.
        if (d < width * 0.35) px = draw::to_rgba8(core, 1.0);
        else if (d < width) px = draw::to_rgba8(edge, 0.9);
        else if (d < width + 3) px = draw::to_rgba8(edge, 0.35);
        image.set_pixel(strip * 16 + x, y, px);
      }
    }
  }
  return image;
}

// ---- Orvath ----

constexpr int COLUMNS = 14;
// Must be a multiple of COLUMNS, since the row count is an integer division (56 / 14 = 4), and
// must equal the sum of the three states in orvath_table (20 + 20 + 16).
constexpr int FRAMES = 56;

// The satellite at (ox, oy), drawn with its emitter pointing down: hull, two solar wings that
// open while powering up, an emitter below that glows. `frame` 0..19 idles, 20..39 powers up,
// 40..55 fires. (The game bobs it; the sheet does not.)
void satellite(cairo_t* cr, double ox, double oy, int frame) {
  // Dividing by 19 lets the last power-up frame, 39, reach exactly 1, so firing starts without a
  // jump; frame 29 is at about 0.47.
  const double charge = frame < 20 ? 0.0 : frame < 40 ? (frame - 20) / 19.0 : 1.0;
  // One swing takes 8 frames, so the 16 firing frames hold two whole swings and can loop.
  const double recoil = frame >= 40 ? 2 * std::sin((frame - 40) * TAU / 8) : 0.0;
  const double y = oy - recoil;
  const double spread = 36 + 8 * charge;
  for (const int side : {-1, 1}) {
    // Strut and wing.
    cairo_move_to(cr, ox + side * 18, y - 4);
    // The strut starts 18 px from the centre, under the hull, which is 20 px wide to each side and
    // is drawn later, so the joint is hidden.
    cairo_line_to(cr, ox + side * (spread - 18), y - 4);
    draw::set_source(cr, draw::INK);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const double wx = ox + side * spread;
    // Skews the wing's ends by up to 2 px while idle and levels it at full charge. Multiplying by
    // `side` mirrors the skew.
    const double tilt = 0.25 * (1 - charge);
    std::vector<draw::Pt> wing{{wx - 20, y - 14 + side * tilt * 8}, {wx + 20, y - 14 - side * tilt * 8},
                               {wx + 20, y + 6 - side * tilt * 8}, {wx - 20, y + 6 + side * tilt * 8}};
    draw::path_polygon(cr, wing);
    draw::fill_cel(cr, draw::cel_from(draw::hex(0x2f62b0), 2.5, 2.0));
    for (int k = 1; k < 4; ++k) {
      cairo_move_to(cr, wx - 20 + 10 * k, y - 12);
      cairo_line_to(cr, wx - 20 + 10 * k, y + 4);
    }
    draw::set_source(cr, draw::hex(0x8fc4ff), 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // Hull: a brass-trimmed steel capsule.
  rounded_rect(cr, ox - 20, y - 20, 40, 30, 9);
  draw::fill_cel(cr, draw::cel_from(STEEL_MID, 3.0, 2.0));
  brass_strip(cr, ox - 18, y - 6, 36, 3);
  // Eye: a lens that warms from teal to red as it charges.
  const Rgb eye = draw::mix(TEAL, draw::hex(0xff4a3a), charge);
  cairo_arc(cr, ox, y - 12, 4.5, 0, TAU);
  draw::fill_outlined(cr, eye, 1.5);
  // Emitter below.
  draw::path_polygon(cr, {{ox - 10, y + 9}, {ox + 10, y + 9}, {ox + 6, y + 22}, {ox - 6, y + 22}});
  draw::fill_cel(cr, draw::cel_from(draw::hex(0x3a4d63), 2.0, 2.0));
  cairo_arc(cr, ox, y + 24, 5, 0, TAU);
  draw::fill_outlined(cr, draw::mix(draw::hex(0x5a6d83), draw::hex(0xffe07a), charge), 1.5);
  // Antenna with a blinking tip.
  cairo_move_to(cr, ox + 8, y - 20);
  cairo_line_to(cr, ox + 14, y - 34);
  draw::set_source(cr, draw::INK);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_arc(cr, ox + 14, y - 35, 2.5, 0, TAU);
  // Five frames lit, five dark. Each state starts on a multiple of ten, so each begins with the
  // tip lit.
  draw::fill_outlined(cr, frame % 10 < 5 ? draw::hex(0xff5a4a) : draw::hex(0x7a2a2a), 1.0);
}

void satellite_light(cairo_t* cr, double ox, double oy, int frame) {
  const double charge = frame < 20 ? 0.15 : frame < 40 ? 0.15 + 0.85 * (frame - 20) / 19.0 : 1.0;
  const double pulse = frame >= 40 ? 0.85 + 0.15 * std::sin((frame - 40) * TAU / 4) : 1.0;
  // Has to stay the same formula as in satellite, or the light would drift off the body while
  // firing.
  const double recoil = frame >= 40 ? 2 * std::sin((frame - 40) * TAU / 8) : 0.0;
  const double y = oy - recoil;
  draw::glow(cr, ox, y + 24, 14 + 30 * charge * pulse, draw::hex(0xffd27a), 0.9 * charge);
  draw::glow(cr, ox, y + 24, 6 + 10 * charge, draw::hex(0xffffff), charge);
  draw::glow(cr, ox, y - 12, 9, draw::mix(TEAL, draw::hex(0xff4a3a), charge), 0.7);
  if (frame >= 40) {  // the beam's root, pointing down
    // Much longer than the cell has room for. The clip in orvath_sheet cuts it, so the beam runs
    // right up to the frame's edge.
    cairo_rectangle(cr, ox - 5 * pulse, y + 24, 10 * pulse, 200);
    draw::set_source(cr, draw::hex(0xfff0c0), 0.7);
    cairo_fill(cr);
  }
}

// (ox, oy) is the frame's origin, where the hull's centre sits; the body and light sheets place
// it alike, so the light lies over the body. The game turns a frame by minus the satellite's
// heading (270 degrees when it looks straight down), so the sheet's satellite faces +x.
engine::Image orvath_sheet(int cell_w, int cell_h, double ox, double oy,
                           void (*frame_painter)(cairo_t*, double, double, int)) {
  return paint(cell_w * COLUMNS, cell_h * (FRAMES / COLUMNS), [&](cairo_t* cr) {
    for (int f = 0; f < FRAMES; ++f) {
      const double x = (f % COLUMNS) * cell_w, y = (f / COLUMNS) * cell_h;
      cairo_save(cr);
      cairo_rectangle(cr, x, y, cell_w, cell_h);
      // Set before the translation and rotation, while the coordinates are still those of the
      // sheet. The restore then removes clip and transform together for the next frame.
      cairo_clip(cr);
      cairo_translate(cr, x + ox, y + oy);
      // A quarter turn that maps the painters' downward axis onto +x, so they can draw the
      // satellite upright.
      cairo_rotate(cr, -PI / 2);
      frame_painter(cr, 0, 0, f);
      cairo_restore(cr);
    }
  });
}

nlohmann::json orvath_table() {
  // Builds a run of consecutive frame numbers with a duration of 1 each; state(40, 16) lists 40 to
  // 55.
  const auto state = [](int first, int count) {
    nlohmann::json frames = nlohmann::json::array(), durations = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
      frames.push_back(first + i);
      durations.push_back(1);
    }
    return nlohmann::json{{"frames", frames}, {"durations", durations}};
  };
  // The cells and origins repeat the numbers passed to orvath_sheet in write_weather_sheets.
  // Nothing ties the two together, so they must be changed in both places.
  return {{"archive_sha256", std::string(client_hud::ARCHIVE_SHA)},
          {"columns", COLUMNS},
          {"sheets",
           {{"OrvathBody.png", {{"cell", {157, 150}}, {"origin", {104, 75}}, {"frames", FRAMES}}},
            {"OrvathLight.png", {{"cell", {175, 126}}, {"origin", {100, 68}}, {"frames", FRAMES}}}}},
          {"states", {{"normal", state(0, 20)}, {"active", state(20, 20)}, {"fire", state(40, 16)}}}};
}

}  // namespace

// Draws all sheets first, then writes them in order and stops at the first failure. The frame
// table follows only when every image has been written.
bool write_weather_sheets(const Context& context) {
  struct Out {
    const char* file;
    engine::Image image;
  };
  std::vector<Out> sheets;
  sheets.push_back({"kvd/weather/FirewallTexture.png", column_texture(flames, FIRE)});
  sheets.push_back({"kvd/weather/RorurizuzTexture.png", column_texture(arcs, ELECTRIC)});
  sheets.push_back({"kvd/weather/TornadoTexture.png", column_texture(swirl, WIND)});
  sheets.push_back({"kvd/weather/CrashTexture.png", crash_texture()});
  sheets.push_back({"kvd/weather/Rorurizuz.png", bolt_strips()});
  sheets.push_back({"kvd/orvath/LaserEffect.png", laser_strips()});
  sheets.push_back({"kvd/orvath/OrvathBody.png", orvath_sheet(157, 150, 104, 75, satellite)});
  sheets.push_back({"kvd/orvath/OrvathLight.png", orvath_sheet(175, 126, 100, 68, satellite_light)});
  for (const Out& s : sheets) {
    if (!draw::write_png(context, s.file, s.image)) return false;
  }
  if (!context.write_json("kvd/orvath/orvath_native.json", orvath_table())) return false;
  if (const auto dir = draw::contact_dir()) {
    std::vector<const engine::Image*> textures;
    // Relies on the order of the pushes above: 0 to 5 are the textures and strips, 6 and 7 the
    // satellite's body and light.
    for (size_t i = 0; i < 6; ++i) textures.push_back(&sheets[i].image);
    draw::contact_sheet(textures, 6).save_png(*dir + "/hud_weather.png");
    draw::contact_sheet({&sheets[6].image, &sheets[7].image}, 1).save_png(*dir + "/hud_orvath.png");
  }
  return true;
}

// Declared here by hand, so these signatures must be kept in step with the definitions.
bool write_base_sheets(const Context& context);
bool write_crosshairs(const Context& context);
bool write_clock_sound(const Context& context);

namespace {

bool write_hud(const Context& context) {
  // Runs strictly from left to right and stops at the first step that returns false, so the
  // catalog is written only after all the other sheets and the sound.
  return write_base_sheets(context) && write_crosshairs(context) && write_clock_sound(context) &&
         write_weather_sheets(context) && hud_catalog::write_catalog(context);
}

FORGE_FAMILY("hud", write_hud);

}  // namespace

}  // namespace forge::hud
