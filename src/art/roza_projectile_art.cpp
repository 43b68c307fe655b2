/*
 * Turns a shell's recent trail into a textured, fading ribbon. segments makes the quads from the
 * shell state alone, triangle_data flattens them, and draw submits them with the strip loaded once
 * at construction. The geometry methods are static and need no texture, while draw submits nothing
 * when the strip is absent or the trail has fewer than two points.
 */
#include "art/roza_projectile_art.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/files.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"
#include "rules/shell_state.hpp"

namespace {

using engine::Vec2;

constexpr const char* LASER_FILE = "quorvelle/roza/original/LaserEffect.png";
constexpr float ROZA_SHEET_COLUMNS = 16.0f;
constexpr float ROZA_SHEET_ROWS = 16.0f;
constexpr engine::Color MAGENTA{1.0f, 128.0f / 255.0f, 1.0f, 1.0f};
constexpr engine::Color CYAN{128.0f / 255.0f, 1.0f, 1.0f, 1.0f};

template <class T>
std::vector<T> newest(const std::vector<T>& list, size_t count) {
  // Taking the smaller count keeps the start iterator inside a list shorter than `count`.
  return {list.end() - static_cast<std::ptrdiff_t>(std::min(count, list.size())), list.end()};
}

}  // namespace

RozaProjectileArt::RozaProjectileArt() : laser_(load_laser()) {}

std::unique_ptr<engine::Texture> RozaProjectileArt::load_laser() {
  const auto path = engine::files::package_path(LASER_FILE);
  return engine::files::exists(path) ? engine::Texture::load_png(path, engine::TextureFilter::linear) : nullptr;
}

std::vector<ribbon::Quad> RozaProjectileArt::segments(const ShellState& shell, int64_t weapon) {
  std::vector<Vec2> history = newest(shell.trail, HISTORY);
  std::vector<Vec2> sides = newest(shell.laser_sides, HISTORY);
  if (history.size() < 2) return {};
  // Sides must pair with the points one to one, so a differing count has them rebuilt, from the
  // trail before it is floored.
  if (sides.size() != history.size()) sides = ribbon::sides(history, HALF_WIDTH);
  for (Vec2& p : history) p = Vec2(std::floor(p.x), std::floor(p.y));
  const double fraction = std::clamp(shell.draw_fraction, 0.0, 1.0);
  ribbon::slide(history, fraction);
  ribbon::slide(sides, fraction);
  // Shot 2 at flight tick 13 gets phase 5 + 8 = 13, so its column starts at u = 13 / 16 = 0.8125.
  const int64_t phase = shell.flight_ticks % 8 + (weapon == 1 ? 8 : 0);
  const bool magenta = weapon == 1 && shell.roza_component == 1;
  const auto n = static_cast<int64_t>(history.size());
  std::vector<ribbon::Quad> quads;
  for (int64_t i = 0; i < std::min<int64_t>(ribbon::MAX_QUADS, n - 1); ++i) {
    const auto newer = static_cast<size_t>(n - 1 - i);
    ribbon::Quad q = ribbon::quad(history[newer], sides[newer], history[newer - 1], sides[newer - 1]);
    q.cell = Vec2(static_cast<float>(phase) / ROZA_SHEET_COLUMNS, static_cast<float>(i) / ROZA_SHEET_ROWS);
    q.cell_size = Vec2(1.0f / ROZA_SHEET_COLUMNS, 1.0f / ROZA_SHEET_ROWS);
    q.color = magenta ? MAGENTA : CYAN;
    // Rank 0 is the newest segment, at alpha 255; rank 14 still has 255 - 16 x 14 = 31.
    q.color.a = static_cast<float>(255 - 16 * i) / 255.0f;
    quads.push_back(q);
  }
  return quads;
}

ribbon::Triangles RozaProjectileArt::triangle_data(const ShellState& shell, int64_t weapon) {
  return ribbon::triangles(segments(shell, weapon));
}

void RozaProjectileArt::draw(engine::Canvas& view, const ShellState& shell, int64_t weapon, Vec2 offset) const {
  const ribbon::Triangles data = triangle_data(shell, weapon);
  if (data.vertices.empty() || !laser_) return;
  view.set_draw_transform(engine::Transform2D::translation(offset));
  view.draw_triangles(laser_.get(), data.vertices, data.indices);
  view.set_draw_transform({});
}
