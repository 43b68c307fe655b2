#include "art/plain_sprite.hpp"

#include <array>
#include <cmath>

#include "art/plain_mobile_looks.hpp"
#include "engine/render/canvas.hpp"
#include "mobiles/mobiles.hpp"

namespace {

using engine::Color;
using engine::Vec2;

constexpr float OUTLINE_WIDTH = 2.0f;
constexpr float BARREL_DEGREES = 35.0f;

Color shade(Color c, float factor) { return Color{c.r * factor, c.g * factor, c.b * factor, c.a}; }

void outlined_polygon(engine::Canvas& view, const std::vector<Vec2>& points, Color fill) {
  view.draw_polygon(points, fill);
  view.draw_polyline(points, PlainSprite::OUTLINE, OUTLINE_WIDTH, true, true);
}

void outlined_circle(engine::Canvas& view, Vec2 centre, float radius, Color fill) {
  view.draw_circle(centre, radius + OUTLINE_WIDTH, PlainSprite::OUTLINE);
  view.draw_circle(centre, radius, fill);
}

}  // namespace

void PlainSprite::setup(std::string_view kind) {
  kind_ = std::string(kind);
  const int64_t id = PlainMobileLooks::id_of_kind(kind);
  color_ = id > 0 ? Color::hex(mobiles::definition(id).color) : NEUTRAL;
}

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
  const Vec2 at = pose.position;
  std::vector<Vec2> hull = hull_points(w, facing);
  for (Vec2& p : hull) p = p + at;

  // The barrel first, so the turret dome covers its root.
  const float radians = BARREL_DEGREES * 3.14159265f / 180.0f;
  const Vec2 root = at + Vec2(0.08f * w * facing, -0.46f * w);
  const Vec2 tip = root + Vec2(std::cos(radians) * 0.5f * w * facing, -std::sin(radians) * 0.5f * w);
  view.draw_line(root, tip, OUTLINE, 0.16f * w + OUTLINE_WIDTH * 2.0f, true);
  view.draw_line(root, tip, shade(color_, 0.7f), 0.16f * w, true);

  outlined_circle(view, root, 0.15f * w, shade(color_, 0.85f));
  outlined_polygon(view, hull, color_);
  const float wheel = 0.11f * w;
  for (const float x : {-0.28f, 0.24f}) outlined_circle(view, at + Vec2(x * w * facing, -wheel), wheel, shade(color_, 0.45f));
}
