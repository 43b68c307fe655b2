/*
 * Draws shells and explosions from picture sheets, adding a trail, flame or ring by the kind's
 * style. draw() first asks available(), then takes one sample() of the shell and hands it to the
 * trail and flame helpers, so the parts agree on position and pulse. draw_effect() works on an
 * atlas the caller passes and takes its timing from effect_sample(). For both, false means the
 * sheets cannot supply the picture and nothing was painted, while true means the request was
 * handled, even if nothing shows. Animation follows from age and phase alone; no state is kept per
 * shell.
 */
#include "art/projectile_art.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

#include "app/effect_entry.hpp"
#include "art/mobile_looks.hpp"
#include "engine/core/image.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"
#include "rules/shell_state.hpp"

namespace {

using engine::Color;
using engine::Rect2;
using engine::Transform2D;
using engine::Vec2;

constexpr double PI = std::numbers::pi;
constexpr double TAU = 2.0 * std::numbers::pi;
constexpr Color BASE_TINT = Color::hex(0xdcd2ff);
constexpr Color RIBBON_RED = Color::hex(0xd43e70);
constexpr Color RIBBON_BLUE = Color::hex(0x99a5de);
constexpr Color ORB_GLOW = Color::hex(0x5de9ff);
constexpr Color ORB_RING = Color::hex(0xff9cf4);

bool projectile_has_area(const Rect2& r) { return r.size.x > 0.0f && r.size.y > 0.0f; }

bool catalogued(const HdSheet& sheet) { return sheet.available() && sheet.catalog_valid(); }

double projectile_smoothstep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

Color alpha(Color c, double a) { return c.with_alpha(static_cast<float>(a)); }

void draw_region(engine::Canvas& view, const HdSheet& sheet, const Rect2& region, const Rect2& target, Color color) {
  if (sheet.paint() != nullptr && projectile_has_area(region) && projectile_has_area(target)) {
    view.draw_texture_region(*sheet.paint(), target, region, color);
  }
}

}  // namespace

ProjectileArt::ProjectileArt() : sheet_(HEADS, 3, 2), flames_(FLAMES, 4, 6) {}

bool ProjectileArt::available(std::string_view kind) const {
  const ProjectileStyle style = MobileLooks::projectile_style(kind);
  if (style.empty() || !catalogued(sheet_)) return false;
  if (style.style == "flame") {
    if (!catalogued(flames_)) return false;
    for (const std::string_view name : {T1_FLAME, SS_FLAME}) {
      const auto it = flames_.components().find(name);
      if (it == flames_.components().end() || !projectile_has_area(it->second)) return false;
    }
  }
  // All three weapons must have a picture, whichever is asked for, so a kind is never drawn for
  // some weapons and refused for others.
  for (int64_t weapon = 0; weapon < 3; ++weapon) {
    if (!projectile_has_area(sheet_.region(style.row, weapon))) return false;
  }
  return true;
}

Rect2 ProjectileArt::fit_rect(Vec2 size, const Rect2& source) {
  if (!projectile_has_area(source)) return {};
  // The smaller scale keeps the proportions and fits both sides: a 60 x 20 source in a 30 x 20 box
  // becomes 30 x 10, placed at (-15, -5) so that it turns about its middle.
  const float k = std::min(size.x / source.size.x, size.y / source.size.y);
  const Vec2 fitted = source.size * k;
  return {fitted * -0.5f, fitted};
}

ProjectileArt::ShellSample ProjectileArt::sample(std::string_view kind, int64_t weapon, const ShellState& shell) const {
  const ProjectileStyle style = MobileLooks::projectile_style(kind);
  const int64_t w = std::clamp<int64_t>(weapon, 0, 2);
  const double t = shell.age;
  const double p = shell.phase;
  const Vec2 size = style.sizes[static_cast<size_t>(w)];
  ShellSample look;
  look.position = shell.hit_pos;
  look.rotation = shell.velocity.angle();
  look.ribbon = style.style == "ribbon";
  look.body = fit_rect(size, sheet_.region(style.row, w));
  if (style.style == "flame" && w != 1) {
    // The length swings by 3 either way, 19..25 for weapon 0 and 24..30 for weapon 2. The shell's
    // phase keeps shells of equal age from flickering together.
    look.flame_length = (w == 0 ? 22.0 : 27.0) + 3.0 * std::sin(t * TAU * 10.0 + p);
  }
  // Local -x points against the flight, so turning this vector by the velocity's angle puts the
  // tip behind the shell. A flame of 22 behind a box 30 wide ends 37 px back.
  const Vec2 tail(static_cast<float>(-look.flame_length - size.x / 2.0), 0.0f);
  look.flame_tip = look.position + tail.rotated(static_cast<float>(look.rotation));
  // Stays within 0.60..0.90 and serves as the flame's opacity, so the flame never goes out
  // completely.
  look.pulse = 0.75 + 0.15 * std::sin(t * TAU * 6.0 + p);
  look.ring_angle = 2.2 * t;
  look.tint = BASE_TINT;
  if (look.ribbon && w == 1) look.tint = p < 1.0 ? RIBBON_RED : RIBBON_BLUE;
  return look;
}

bool ProjectileArt::draw(engine::Canvas& view, std::string_view kind, const ShellState& shell, int64_t weapon,
                         Vec2 offset) const {
  if (!available(kind)) return false;
  // A shell still waiting counts as handled, though nothing is painted.
  if (!shell.launched) return true;
  const int64_t w = std::clamp<int64_t>(weapon, 0, 2);
  const ShellSample look = sample(kind, w, shell);
  // The trail goes first to lie under the body, and because it sets a transform of its own, which
  // the next line replaces.
  if (look.ribbon && w != 2) draw_trail(view, shell, look, offset);
  view.set_draw_transform(Transform2D::trs(look.position + offset, static_cast<float>(look.rotation), {1.0f, 1.0f}));
  if (look.flame_length > 0.0) draw_flame(view, look, w);
  if (look.ribbon) {
    const Color glow = w == 2 ? ORB_GLOW : look.tint;
    view.draw_circle({}, w == 2 ? 17.0f : 6.0f, alpha(glow, 0.16 * look.pulse));
    if (w == 2) {
      std::vector<Vec2> arc;
      // The 36 points span 270 degrees, both ends included, and the line is left open; the gap is
      // what makes the turning visible.
      for (int i = 0; i < 36; ++i) {
        const double a = look.ring_angle + 1.5 * PI * i / 35.0;
        arc.emplace_back(static_cast<float>(std::cos(a) * 16.5), static_cast<float>(std::sin(a) * 16.5));
      }
      view.draw_polyline(arc, ORB_RING, 1.0f, false, true);
    }
  }
  const ProjectileStyle style = MobileLooks::projectile_style(kind);
  draw_region(view, sheet_, sheet_.region(style.row, w), look.body, look.ribbon && w == 1 ? look.tint : engine::WHITE);
  view.set_draw_transform({});
  return true;
}

// The path the shell took, fading in from its oldest point: a tinted band under a white core.
void ProjectileArt::draw_trail(engine::Canvas& view, const ShellState& shell, const ShellSample& look,
                               Vec2 offset) const {
  std::vector<Vec2> points = shell.trail;
  // The recorded trail may end short of the shell, so the current position closes the gap. It is
  // not added twice, which would make a segment of no length.
  if (points.empty() || points.back() != look.position) points.push_back(look.position);
  const size_t n = points.size();
  if (n < 2) return;
  view.set_draw_transform(Transform2D::translation(offset));
  // The line's alpha grows along it; each segment takes the value at its middle.
  for (const auto& [color, width, top] : {std::tuple{look.tint, 3.0f, 0.6}, std::tuple{engine::WHITE, 1.0f, 0.8}}) {
    // With five points the coloured band's four segments get alpha 0.075, 0.225, 0.375 and 0.525.
    for (size_t i = 0; i + 1 < n; ++i) {
      const double a = top * (static_cast<double>(i) + 0.5) / static_cast<double>(n - 1);
      view.draw_line(points[i], points[i + 1], alpha(color, a), width, true);
    }
  }
}

void ProjectileArt::draw_flame(engine::Canvas& view, const ShellSample& look, int64_t weapon) const {
  const auto it = flames_.components().find(weapon == 0 ? T1_FLAME : SS_FLAME);
  if (it == flames_.components().end()) return;
  const auto length = static_cast<float>(look.flame_length);
  const auto height = static_cast<float>(13.0 + 3.0 * look.pulse);
  // The flame ends at the body's rear edge: with the body starting at -15 and a length of 22 it
  // covers x -37 to -15. The picture is stretched to this box, not fitted.
  const Rect2 target(look.body.position.x - length, -height / 2.0f, length, height);
  draw_region(view, flames_, it->second, target, alpha(engine::WHITE, look.pulse));
}

ProjectileArt::EffectSample ProjectileArt::effect_sample(double age, double duration) {
  EffectSample s;
  // The lower bound on the duration prevents a division by zero; a duration of 0 puts any later
  // age at the end.
  s.progress = std::clamp(age / std::max(duration, 0.0001), 0.0, 1.0);
  s.phase = 5.0 * s.progress;
  s.first = static_cast<int64_t>(std::floor(s.phase));
  // At the very end the phase is 5, so both indices are 5 and the blend is 0. Halfway through,
  // phase 2.5 mixes frames 2 and 3 equally.
  s.second = std::min<int64_t>(5, s.first + 1);
  s.blend = s.phase - static_cast<double>(s.first);
  // Grows from 0.08 to full size in the first 35 percent of the time, then holds; the fade starts
  // only at 55 percent.
  s.scale = 0.08 + 0.92 * std::sin(std::clamp(s.progress / 0.35, 0.0, 1.0) * PI / 2.0);
  s.alpha = 1.0 - projectile_smoothstep(0.55, 1.0, s.progress);
  return s;
}

// Width and height are maximised separately and may come from different cells: pictures of 40 x 10
// and 20 x 30 give 40 x 30. Cells cut off by the picture's edge are left out.
Vec2 ProjectileArt::effect_size(const engine::Image& picture, Vec2 cell) {
  if (cell.x <= 0.0f || cell.y <= 0.0f) return {};
  const auto columns = static_cast<int>(std::floor(static_cast<float>(picture.width()) / cell.x));
  const auto rows = static_cast<int>(std::floor(static_cast<float>(picture.height()) / cell.y));
  Vec2 largest;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Rect2 span(static_cast<float>(column) * cell.x, static_cast<float>(row) * cell.y, cell.x, cell.y);
      const Rect2 bounds = HdSheet::opaque_bounds(picture, span);
      largest = Vec2(std::max(largest.x, bounds.size.x), std::max(largest.y, bounds.size.y));
    }
  }
  return largest;
}

bool ProjectileArt::draw_effect(engine::Canvas& view, const EffectEntry& effect, const HdSheet& atlas, int64_t row,
                                Vec2 size, double duration, Vec2 offset, const HdSheet* emp) {
  // A given `emp` sheet replaces the atlas entirely: its one region is turned and faded, and `row`
  // plays no part.
  if (emp != nullptr) {
    if (!catalogued(*emp) || !projectile_has_area(emp->region(0, 0))) return false;
  } else {
    if (!catalogued(atlas)) return false;
    // Each phase is checked before anything is painted, so an explosion cannot fail midway through
    // its life.
    for (int64_t phase = 0; phase < PHASES; ++phase) {
      if (!projectile_has_area(atlas.region(row, phase))) return false;
    }
  }
  if (effect.age >= duration) return true;
  const EffectSample s = effect_sample(effect.age, duration);
  const auto turn = static_cast<float>(emp != nullptr ? effect.age * PI : 0.0);
  view.set_draw_transform(Transform2D::trs(effect.pos + offset, turn, {1.0f, 1.0f}));
  const Vec2 grown = size * static_cast<float>(s.scale);
  if (emp != nullptr) {
    const Rect2 region = emp->region(0, 0);
    draw_region(view, *emp, region, fit_rect(grown, region), alpha(engine::WHITE, s.alpha));
  } else {
    // The two weights add up to 1: phase 2.25 shows frame 2 at 0.75 and frame 3 at 0.25, both
    // times the overall fade. Each frame is fitted to the box by its own proportions.
    for (const auto& [phase, weight] : {std::pair{s.first, 1.0 - s.blend}, std::pair{s.second, s.blend}}) {
      if (weight <= 0.0) continue;
      const Rect2 region = atlas.region(row, phase);
      draw_region(view, atlas, region, fit_rect(grown, region), alpha(engine::WHITE, s.alpha * weight));
    }
  }
  view.set_draw_transform({});
  return true;
}
