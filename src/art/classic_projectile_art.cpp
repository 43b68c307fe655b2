/*
 * Builds a fading ribbon of textured quads along a shell's trail and draws it with the water
 * picture. `water_segments` does the geometry from the shell alone, `triangle_data` packs it into
 * one list, and `draw_water` picks between that list and separate quads. Without the picture
 * nothing is drawn.
 */
#include "art/classic_projectile_art.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/files.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_cache.hpp"
#include "rules/shell_state.hpp"

namespace {

using engine::Vec2;

constexpr const char* WATER_FILE = "quorvelle/classic/WaterEffect.png";
constexpr float COLUMNS = 8.0f;
constexpr float ROWS = 16.0f;
constexpr float SAME = 0.00001f;

// Relative tolerance for large coordinates, with `SAME` as the floor so values near zero still
// compare equal.
bool same(float a, float b) { return std::abs(a - b) <= std::max(SAME * std::max(std::abs(a), std::abs(b)), SAME); }
bool same(Vec2 a, Vec2 b) { return same(a.x, b.x) && same(a.y, b.y); }

// Sides count only if they pair one to one with the trail points.
bool has_water_sides(const ShellState& shell) {
  return !shell.water_sides.empty() && shell.water_sides.size() == shell.trail.size();
}

}  // namespace

std::filesystem::path ClassicProjectileArt::picture() { return engine::files::package_path(WATER_FILE); }

ClassicProjectileArt::ClassicProjectileArt() {
  const auto path = picture();
  if (engine::files::exists(path)) water_ = engine::TextureCache::shared().load(path, engine::TextureFilter::linear);
}

std::vector<ribbon::Quad> ClassicProjectileArt::water_segments(const ShellState& shell) {
  std::vector<Vec2> history = shell.trail;
  const bool given = has_water_sides(shell);
  std::vector<Vec2> sides;
  const double fraction = std::clamp(shell.draw_fraction, 0.0, 1.0);
  if (given) {
    sides = shell.water_sides;
    for (Vec2& p : history) p = Vec2(std::floor(p.x), std::floor(p.y));
    // Sides and trail slide by the same fraction, which keeps each side with its point.
    ribbon::slide(sides, fraction);
  }
  ribbon::slide(history, fraction);
  if (history.empty()) return {};
  if (!given) {
    // Pins the newest end to the shell's position before the sides are derived from the trail.
    history.back() = shell.hit_pos;
    sides = ribbon::sides(history, HALF_WIDTH);
  }
  const auto n = static_cast<int64_t>(history.size());
  const int64_t phase = shell.flight_ticks % 8;
  std::vector<ribbon::Quad> quads;
  for (int64_t i = 0; i < std::min<int64_t>(ribbon::MAX_QUADS, n - 1); ++i) {
    // Walks from the newest point back. A skipped zero-length piece still uses up its rank, so
    // later quads keep their row and fade.
    const auto newer = static_cast<size_t>(n - 1 - i);
    if (same(history[newer], history[newer - 1])) continue;
    ribbon::Quad q = ribbon::quad(history[newer], sides[newer], history[newer - 1], sides[newer - 1]);
    // After 10 flight ticks the phase is 2, so the column starts at u = 0.25.
    q.cell = Vec2(static_cast<float>(phase) / COLUMNS, static_cast<float>(i) / ROWS);
    q.cell_size = Vec2(1.0f / COLUMNS, 1.0f / ROWS);
    q.color = engine::Color{1.0f, 1.0f, 1.0f, static_cast<float>(255 - 16 * i) / 255.0f};
    quads.push_back(q);
  }
  return quads;
}

ribbon::Triangles ClassicProjectileArt::triangle_data(const ShellState& shell) {
  return ribbon::triangles(water_segments(shell));
}

void ClassicProjectileArt::draw_water(engine::Canvas& view, const ShellState& shell, Vec2 offset) const {
  if (!water_) return;
  view.set_draw_transform(engine::Transform2D::translation(offset));
  if (has_water_sides(shell)) {
    const ribbon::Triangles data = triangle_data(shell);
    if (!data.vertices.empty()) view.draw_triangles(water_.get(), data.vertices, data.indices);
  } else {
    for (const ribbon::Quad& quad : water_segments(shell)) {
      const ribbon::Triangles one = ribbon::triangles({quad});
      view.draw_triangles(water_.get(), one.vertices, one.indices);
    }
  }
  view.set_draw_transform({});
}
