// The folders of the sequence sprites of Vevavuv and Roza (quorvelle/vevavuv/ and
// quorvelle/roza/, beside the live sprites' original/ folders): the hull sheet of every frame
// their sequence tables name, a rider point per frame, and the legacy shell and explosion
// strips the sprites draw when the high-resolution atlases decline.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "draw.hpp"
#include "family.hpp"
#include "mobile_rig.hpp"
#include "shell_art.hpp"

namespace forge::sequence_sprites {
namespace {

using namespace forge::draw;
using mobile_rig::HullMotion;
using shell_art::Blast;

constexpr int COLUMNS = 20;

struct Sequence {
  const char* key;
  int first, last;
  double fps;
  bool loop;
};

// The sprites' tables (first, last, frames per second, looping), in the order a shared frame
// takes its pose from.
constexpr Sequence VEVAVUV_SEQUENCES[] = {
    {"idle", 0, 19, 20, true},         {"moving", 20, 44, 17, true},     {"idle_low", 45, 64, 18, true},
    {"moving_low", 65, 104, 17, true}, {"unable", 105, 124, 19, true},   {"recoil_0", 125, 146, 19, false},
    {"shock", 147, 166, 19, false},    {"falling", 187, 201, 18, false}, {"destroyed", 202, 211, 19, false},
    {"charging_0", 212, 233, 19, true}, {"using_item", 234, 253, 19, false}, {"charging_1", 254, 273, 19, true},
    {"recoil_2", 274, 293, 20, false}, {"hurt", 394, 418, 24, false},    {"hurt_2", 419, 441, 24, false},
};
constexpr Sequence ROZA_SEQUENCES[] = {
    {"idle", 0, 19, 20, true},         {"moving", 20, 39, 17, true},      {"idle_low", 40, 59, 18, true},
    {"moving_low", 60, 79, 17, true},  {"unable", 80, 99, 19, true},      {"recoil_0", 100, 119, 19, false},
    {"shock", 120, 139, 19, false},    {"falling", 160, 178, 18, false},  {"destroyed", 179, 203, 19, false},
    {"charging_0", 204, 222, 19, true}, {"using_item", 243, 262, 19, false}, {"charging_1", 303, 321, 19, true},
    {"hurt", 341, 365, 24, false},     {"hurt_2", 366, 390, 24, false},   {"charging_2", 391, 409, 14, true},
};

struct Mobile {
  const char* folder;  // under quorvelle/
  bool roza;
  int cell_w, cell_h;
  double pivot_x, pivot_y, hull, contact;
  double seat_x, seat_y;  // the rig layout's pilot seat
  int frames;
  const Sequence* sequences;
  size_t sequence_count;
};

const Mobile VEVAVUV{"vevavuv", false, 129, 130, 75, 88, 49, 119, 17, -20, 442, VEVAVUV_SEQUENCES,
                     std::size(VEVAVUV_SEQUENCES)};
const Mobile ROZA{"roza", true, 109, 150, 52, 85, 46, 117, 18, -28, 410, ROZA_SEQUENCES, std::size(ROZA_SEQUENCES)};

double smoothstep(double a, double b, double x) {
  const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// The pose of frame `frame`: the rig's own motions, with looping poses made seamless over
// their loop (`u` 0..1) and the others following their age.
struct FramePose {
  HullMotion motion;
  double smoke = 0.0;  // low-health smoke, 0..1
  double u = 0.0;
};

FramePose frame_pose(const Mobile& m, int frame) {
  FramePose out;
  out.motion.roza = m.roza;
  const Sequence* seq = nullptr;
  for (size_t i = 0; i < m.sequence_count && seq == nullptr; ++i) {
    if (frame >= m.sequences[i].first && frame <= m.sequences[i].last) seq = &m.sequences[i];
  }
  const Sequence fallback{"idle", 0, 19, 20, true};
  if (seq == nullptr) seq = &fallback;  // a frame no pose names shows the idle hull
  const int count = seq->last - seq->first + 1;
  const double u = static_cast<double>(frame - seq->first) / count;
  const double age = static_cast<double>(frame - seq->first) / seq->fps;
  const double duration = count / seq->fps;
  const std::string key = seq->key;
  HullMotion& h = out.motion;
  out.u = u;
  if (m.roza) h.dy = std::sin(u * TAU) * 0.8;  // the hover pod floats
  if (key == "idle" || key == "idle_low") {
    if (!m.roza) h.dy = std::sin(u * TAU * 2) * 0.25;  // the engine idles
  } else if (key.starts_with("moving")) {
    h.dy += std::sin(u * TAU * 4) * 0.65;
    h.wheel = u * TAU * 2;
    h.angle = m.roza ? -0.04 : 0.0;  // the pod leans into its travel
  } else if (key.starts_with("charging")) {
    h.barrel = std::sin(u * TAU * 2) * 0.025;
    h.glow = 0.65 + std::sin(u * TAU * 2) * 0.15;
  } else if (key.starts_with("recoil")) {
    const bool heavy = key == "recoil_2";
    const double p = std::clamp(age / duration, 0.0, 1.0);
    const double kick = std::sin(p * PI) * std::exp(-3 * p);
    h.dx = kick * (heavy ? 9 : 6);
    h.barrel = -kick * (heavy ? 0.65 : 0.45);
    h.flash = std::sin(std::clamp(age / 0.16, 0.0, 1.0) * PI);
  } else if (key == "using_item") {
    h.dy += -3 * std::sin(std::clamp(age / (20.0 / 19.0), 0.0, 1.0) * PI);
    h.glow = 0.4 * std::sin(std::clamp(age / (20.0 / 19.0), 0.0, 1.0) * PI);
  } else if (key.starts_with("hurt")) {
    const bool hard = key == "hurt_2";
    const double e = std::sin(std::clamp(age / duration, 0.0, 1.0) * PI);
    h.dx = std::sin(40 * age) * e * (hard ? 2.2 : 1.7);
    h.angle = std::sin(20 * age) * e * (hard ? 0.07 : 0.04);
    h.shade = 0.25 * e;
  } else if (key == "shock") {
    h.dx = std::sin(60 * age) * 1.4;
    h.angle = std::sin(48 * age) * 0.05;
    h.glow = 0.5 + 0.5 * std::sin(age * 90);
  } else if (key == "falling") {
    h.dy += std::clamp(age, 0.0, 1.0) * 6;
    h.angle = std::clamp(age, 0.0, 1.0) * 0.2;
  } else if (key == "unable") {
    h.dx = std::sin(u * TAU * 6) * 0.8;
    h.shade = 0.2;
  } else if (key == "destroyed") {
    const double p = std::clamp((age + 1.0 / seq->fps) / duration, 0.0, 1.0);
    h.dy += 14 * p * p;
    h.angle = 0.65 * p;
    h.alpha = std::max(0.6, 1 - smoothstep(0.15, 1, p));  // a burnt wreck stays in sight
    h.shade = 0.65 * p;
    out.smoke = p;
  }
  if (key.ends_with("_low") || key == "unable") {
    h.shade = std::max(h.shade, 0.3);
    out.smoke = 0.6;
  }
  return out;
}

// Smoke rising from the back deck, looping with `u`.
void deck_smoke(cairo_t* cr, double strength, double u, bool roza) {
  for (int i = 0; i < 4; ++i) {
    const double k = std::fmod(u + i / 4.0, 1.0);
    const double x = (roza ? 16 : 20) + std::sin((k + i) * TAU) * 2 + k * 6;
    const double y = (roza ? -34 : -30) - k * 26;
    const double r = 3 + k * 6;
    path_smooth_closed(cr, blob_points(x, y, r, r * 0.9, 600 + static_cast<uint64_t>(i), 0.3, 8));
    set_source(cr, mix(hex(0x4a4446), hex(0x8a8486), k), strength * 0.75 * (1 - k));
    cairo_fill(cr);
  }
}

engine::Image hull_sheet(const Mobile& m) {
  const int rows = (m.frames + COLUMNS - 1) / COLUMNS;
  Surface s(COLUMNS * m.cell_w, rows * m.cell_h);
  cairo_t* cr = s.cr();
  const double scale = m.hull / 60.0;
  for (int frame = 0; frame < m.frames; ++frame) {
    const FramePose pose = frame_pose(m, frame);
    cairo_save(cr);
    cairo_translate(cr, (frame % COLUMNS) * m.cell_w, (frame / COLUMNS) * m.cell_h);
    cairo_rectangle(cr, 0, 0, m.cell_w, m.cell_h);
    cairo_clip(cr);
    cairo_translate(cr, m.pivot_x, m.contact);
    cairo_scale(cr, scale, scale);
    mobile_rig::paint_hull(cr, pose.motion);
    if (pose.smoke > 0) deck_smoke(cr, pose.smoke, pose.u, m.roza);
    cairo_restore(cr);
  }
  return s.image();
}

// Where the pilot sits in each frame: the seat carried by the body's motion, sheet pixels from
// the pivot.
nlohmann::json rider_pivots(const Mobile& m) {
  nlohmann::json out = nlohmann::json::array();
  const double scale = m.hull / 60.0;
  for (int frame = 0; frame < m.frames; ++frame) {
    const HullMotion h = frame_pose(m, frame).motion;
    const double c = std::cos(h.angle), sn = std::sin(h.angle);
    const double x = h.dx + c * m.seat_x - sn * m.seat_y;
    const double y = h.dy + sn * m.seat_x + c * m.seat_y;
    const auto tenth = [](double v) { return std::round(v * 10) / 10; };
    out.push_back({tenth(m.pivot_x + x * scale - m.pivot_x), tenth(m.contact + y * scale - m.pivot_y)});
  }
  return out;
}

// A strip of `frames` cells of w x h in rows of `columns`, each painted about its corner.
engine::Image strip(int w, int h, int frames, int columns, const std::function<void(cairo_t*, int)>& paint) {
  const int rows = (frames + columns - 1) / columns;
  Surface s(std::min(frames, columns) * w, rows * h);
  cairo_t* cr = s.cr();
  for (int i = 0; i < frames; ++i) {
    cairo_save(cr);
    cairo_translate(cr, (i % columns) * w, (i / columns) * h);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    paint(cr, i);
    cairo_restore(cr);
  }
  return s.image();
}

engine::Image explosion_sheet(int w, int h, int columns, int rows, Blast kind, uint64_t seed) {
  const int frames = columns * rows;
  return strip(w, h, frames, columns, [=](cairo_t* cr, int i) {
    const double t = (i + 0.5) / frames;
    shell_art::explosion(cr, w / 2.0, h / 2.0, std::min(w, h) * 0.46, t, kind, seed);
  });
}

// Roza's laser strip: frames 0 to 7 the head shimmering, then the trail's points from newest
// (bright, long) to oldest (faint, short).
engine::Image laser_strip(Rgb core, Rgb edge) {
  return strip(16, 16, 73, 8, [=](cairo_t* cr, int f) {
    if (f < 8) {
      glow(cr, 8, 8, 7.5, edge, 0.55 + 0.15 * std::sin(f * TAU / 8));
      shell_art::ribbon_head(cr, 8.5, 8, 11, 9, 0.85 + 0.15 * std::cos(f * TAU / 8));
      return;
    }
    const double fade = 1.0 - (f - 8) / 66.0;
    const double len = 3 + 11 * fade;
    glow(cr, 8, 8, 3 + 4 * fade, edge, 0.5 * fade);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_source(cr, mix(edge, core, fade), 0.35 + 0.65 * fade);
    cairo_set_line_width(cr, 1.2 + 2.4 * fade);
    cairo_move_to(cr, 8 - len / 2, 8);
    cairo_line_to(cr, 8 + len / 2, 8);
    cairo_stroke(cr);
  });
}

bool write_mobile(const Context& context, const Mobile& m, engine::Image& hull) {
  hull = hull_sheet(m);
  const std::string folder = std::string("quorvelle/") + m.folder + "/";
  return write_png(context, folder + "CharacterSpritesheet.png", hull) &&
         context.write_json(folder + "RiderPivot.json", rider_pivots(m));
}

bool write_sequence_sprites(const Context& context) {
  using shell_art::flame_head;
  using shell_art::flame_tail;
  engine::Image vevavuv_hull, roza_hull;
  const std::vector<std::pair<std::string, engine::Image>> pictures{
      {"vevavuv/Bullet1.png", strip(63, 40, 5, 5, [](cairo_t* cr, int f) {
         flame_tail(cr, 44, 20, 40, 15, f / 5.0, 31);
         flame_head(cr, 51, 20, 21, 14, 0, f / 5.0);
       })},
      {"vevavuv/Bullet2.png", strip(18, 15, 10, 10, [](cairo_t* cr, int f) {
         flame_head(cr, 9, 7.5, 11 + std::sin(f * TAU / 10), 8.5, 1, f / 10.0);
       })},
      {"vevavuv/Bullet3.png", strip(69, 35, 5, 5, [](cairo_t* cr, int f) {
         flame_tail(cr, 43, 17.5, 42, 19, f / 5.0, 77);
         flame_head(cr, 54, 17.5, 27, 17, 2, f / 5.0);
       })},
      {"vevavuv/Flame1.png", explosion_sheet(166, 158, 5, 4, Blast::fire, 11)},
      {"vevavuv/Flame2.png", explosion_sheet(175, 183, 5, 4, Blast::big_fire, 12)},
      {"vevavuv/Flame3.png", explosion_sheet(192, 192, 6, 4, Blast::heavy_fire, 13)},
      {"roza/S1T.png", laser_strip(hex(0xfff4fb), shell_art::ROZA_ROSE)},
      {"roza/S2T.png", laser_strip(hex(0xffffff), hex(0xd8d4e6))},
      {"roza/Bullet3.png", strip(54, 54, 15, 15, [](cairo_t* cr, int f) {
         shell_art::orb(cr, 27, 27, 24, f * TAU / 45.0);  // a third of a turn: the ring's symmetry
       })},
      {"roza/Flame1.png", explosion_sheet(193, 192, 5, 4, Blast::rose, 21)},
      {"roza/Flame2.png", explosion_sheet(143, 142, 5, 4, Blast::violet, 22)},
      {"roza/Flame3.png", explosion_sheet(385, 384, 4, 4, Blast::emp, 23)},
  };
  bool ok = write_mobile(context, VEVAVUV, vevavuv_hull) && write_mobile(context, ROZA, roza_hull);
  for (const auto& [file, image] : pictures) ok = ok && write_png(context, "quorvelle/" + file, image);
  if (const auto dir = contact_dir()) {
    // The strips on one sheet; each hull sheet on its own, as it is far larger.
    std::vector<const engine::Image*> strips;
    for (const auto& [file, image] : pictures) strips.push_back(&image);
    ok = ok && contact_sheet(strips, 3).save_png(*dir + "/sequence_strips.png") &&
         vevavuv_hull.save_png(*dir + "/sequence_vevavuv_hull.png") && roza_hull.save_png(*dir + "/sequence_roza_hull.png");
  }
  return ok;
}

}  // namespace

FORGE_FAMILY("sequence_sprites", write_sequence_sprites);

}  // namespace forge::sequence_sprites
