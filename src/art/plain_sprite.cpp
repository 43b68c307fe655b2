/*
 * Draws a figure, a shell and a blast from plain shapes and lines, without textures. setup() picks
 * the body colour that draw() tints and shades; shells take their colour from the weapon and
 * blasts from fixed colours. Figure parts are fractions of the pose width, apart from the outline
 * and the ground line of small figures. Shapes are painted back to front, so the order of calls
 * decides what covers what. The paint methods leave the view's transform as the identity once they
 * have drawn.
 */
#include "art/plain_sprite.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/effect_entry.hpp"
#include "art/mobile_looks.hpp"
#include "engine/render/canvas.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/shell_state.hpp"
#include "rules/weapon_rules.hpp"

namespace {

using engine::Color;
using engine::Vec2;

constexpr float OUTLINE_WIDTH = 2.0f;
constexpr float BARREL_DEGREES = 35.0f;
constexpr float PLAIN_TAU = 6.28318531f;
constexpr int RING_SEGMENTS = 40;
constexpr float RING_WIDTH = 5.0f;
constexpr float SMALLEST_BLAST = 14.0f;  // px, so a blast without a radius still shows
constexpr Color BLAST_CORE{1.0f, 0.97f, 0.78f, 1.0f};
constexpr Color BLAST_RING{1.0f, 0.55f, 0.16f, 1.0f};

Color shade(Color c, float factor) { return Color{c.r * factor, c.g * factor, c.b * factor, c.a}; }
Color faded(Color c, float alpha) { return Color{c.r, c.g, c.b, c.a * alpha}; }
Color tinted(Color c, Color tint) { return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }
// Moves each channel toward white by `amount`: 0.2 with amount 0.5 becomes 0.6. Alpha is kept.
Color lit(Color c, float amount) { return Color{c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount, c.a}; }

void ring(engine::Canvas& view, Vec2 centre, float radius, Color color, float width) {
  std::vector<Vec2> points;
  points.reserve(RING_SEGMENTS);
  for (int i = 0; i < RING_SEGMENTS; ++i) {
    const float a = PLAIN_TAU * static_cast<float>(i) / RING_SEGMENTS;
    points.emplace_back(centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius);
  }
  view.draw_polyline(points, color, width, true, true);
}

void outlined_polygon(engine::Canvas& view, const std::vector<Vec2>& points, Color fill) {
  view.draw_polygon(points, fill);
  view.draw_polyline(points, faded(PlainSprite::OUTLINE, fill.a), OUTLINE_WIDTH, true, true);
}

// The outline is a larger disc painted first; the fill covers all but a 2 px rim.
void outlined_circle(engine::Canvas& view, Vec2 centre, float radius, Color fill) {
  view.draw_circle(centre, radius + OUTLINE_WIDTH, faded(PlainSprite::OUTLINE, fill.a));
  view.draw_circle(centre, radius, fill);
}

}  // namespace

void PlainSprite::setup(std::string_view kind) {
  kind_ = std::string(kind);
  const int64_t id = MobileLooks::id_of(kind);
  // A kind without an id returns to NEUTRAL, which also replaces the colour of an earlier setup.
  color_ = id > 0 ? Color::hex(mobiles::definition(id).color) : NEUTRAL;
}

// Negative y is up. Facing scales x alone, so -1 mirrors the outline: at width 52 the nose is at
// (26, -13.52) or (-26, -13.52).
std::vector<Vec2> PlainSprite::hull_points(float width, float facing) {
  const float w = width;
  // Ground at y 0, the nose on the facing side.
  const std::array<Vec2, 7> half{Vec2(-0.5f, -0.12f), Vec2(-0.46f, -0.34f), Vec2(-0.22f, -0.42f),
                                 Vec2(0.28f, -0.42f), Vec2(0.5f, -0.26f),   Vec2(0.44f, -0.12f),
                                 Vec2(0.0f, -0.08f)};
  std::vector<Vec2> points;
  for (const Vec2 p : half) points.emplace_back(p.x * w * facing, p.y * w);
  return points;
}

void PlainSprite::draw(engine::Canvas& view, const SpritePose& pose) {
  const float w = static_cast<float>(pose.width);
  const float facing = pose.facing < 0.0 ? -1.0f : 1.0f;
  // Drawn about the request's position, tilted by its rotation, standing on the ground line
  // every sprite keeps below that point.
  const Vec2 at(0.0f, pose.width < 150.0 ? 24.0f : 0.23f * w);
  // At width 52 `at` is (0, 24); at width 200 it is (0, 46).
  view.set_draw_transform(engine::Transform2D::trs(pose.position, static_cast<float>(pose.rotation), {1.0f, 1.0f}));
  const Color body = tinted(color_, pose.color);
  std::vector<Vec2> hull = hull_points(w, facing);
  for (Vec2& p : hull) p = p + at;

  // The barrel first, so the turret dome covers its root.
  const float radians = BARREL_DEGREES * 3.14159265f / 180.0f;
  const Vec2 root = at + Vec2(0.08f * w * facing, -0.46f * w);
  const Vec2 tip = root + Vec2(std::cos(radians) * 0.5f * w * facing, -std::sin(radians) * 0.5f * w);
  // The dark line is wider by the outline on both sides: at width 52 it is 12.32 px under a barrel
  // of 8.32 px.
  view.draw_line(root, tip, faded(OUTLINE, pose.color.a), 0.16f * w + OUTLINE_WIDTH * 2.0f, true);
  view.draw_line(root, tip, shade(body, 0.7f), 0.16f * w, true);

  outlined_circle(view, root, 0.15f * w, shade(body, 0.85f));
  // The hull follows the dome, whose lower part reaches below the hull's top edge and must be
  // hidden by it.
  outlined_polygon(view, hull, body);
  const float wheel = 0.11f * w;
  // Wheel centres sit one radius above the ground line, so the filled discs just touch it.
  for (const float x : {-0.28f, 0.24f}) outlined_circle(view, at + Vec2(x * w * facing, -wheel), wheel, shade(body, 0.45f));
  view.set_draw_transform({});
}

void PlainSprite::draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules& weapon,
                                  engine::Vec2 offset) {
  view.set_draw_transform({});
  const Vec2 at = shell.pos + offset;
  const Color tint = Color::hex(weapon.color);
  // Four discs from large to small, with radii 15.4, 8.5, 7 and 4.2 px; in another order the
  // larger would hide the smaller.
  view.draw_circle(at, SHELL_RADIUS * 2.2f, faded(lit(tint, 0.5f), 0.22f));
  view.draw_circle(at, SHELL_RADIUS + 1.5f, OUTLINE);
  view.draw_circle(at, SHELL_RADIUS, shade(tint, 0.72f));
  view.draw_circle(at, SHELL_RADIUS * 0.6f, lit(tint, 0.7f));
}

void PlainSprite::draw_effect(engine::Canvas& view, const EffectEntry& effect, engine::Vec2 offset) {
  // Besides ending the blast, this bound keeps `progress` in 0..1, so the fades below stay above
  // zero.
  if (effect.age < 0.0 || effect.age >= EFFECT_LIFE) return;
  view.set_draw_transform({});
  const auto progress = static_cast<float>(effect.age / EFFECT_LIFE);
  const float fade = 1.0f - progress;
  const float radius = std::max(SMALLEST_BLAST, static_cast<float>(effect.radius));
  // The ring eases out: fast at first, settling on the blast radius.
  const float reach = 1.0f - (1.0f - progress) * (1.0f - progress) * (1.0f - progress);
  const Vec2 at = effect.pos + offset;
  // Disc and ring share this radius. For a blast of radius 40 at age 0.75, `reach` is 0.875 and
  // the radius 36.5 px.
  view.draw_circle(at, radius * (0.3f + 0.7f * reach), faded(BLAST_RING, 0.3f * fade));
  // The core shrinks from 0.5 to 0.2 of the blast radius, and its squared fade makes it vanish
  // sooner than the ring.
  view.draw_circle(at, radius * 0.5f * (1.0f - 0.6f * progress), faded(BLAST_CORE, fade * fade));
  ring(view, at, radius * (0.3f + 0.7f * reach), faded(BLAST_RING, fade), RING_WIDTH);
}
