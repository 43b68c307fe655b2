/*
 * Builds rotated spark squares and batches them into one triangle array. quad derives size, atlas
 * cell and alpha from a spark's age and hands them to native_quad, append adds each result to
 * shared vertex and index arrays, and draw submits those to the view's list. _rand keeps no state
 * of its own: the caller owns it, so the order of calls decides the values.
 */
#include "art/roza_spark_art.hpp"

#include "art/additive_sprite_art.hpp"
#include "engine/render/canvas.hpp"
#include "engine/scene/node.hpp"
#include "rules/classic_ballistics.hpp"

namespace roza_spark_art {

namespace {

// The nearest 32-bit float, back in 64 bits.
double R(double value) { return static_cast<double>(static_cast<float>(value)); }

engine::Vec2 point(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

// Unsigned arithmetic gives the wrap at 2^32. State 4242 becomes 910374157, and the answer is
// 13891.
int64_t _rand(uint32_t& state) {
  state = state * 214013u + 2531011u;
  return static_cast<int64_t>((state >> 16) & 0x7FFFu);
}

SparkQuad native_quad(engine::Vec2i position, int64_t angle, int64_t size, double u, double v, int64_t alpha) {
  const double s = classic_ballistics::s(angle);
  const double c = classic_ballistics::s(angle + 90);
  // The extents are uneven: size 32 spans -16 to 15, and size 2 spans -1 to 0.
  const auto lo = static_cast<double>(-(size >> 1));
  const auto hi = static_cast<double>((size >> 1) - 1);
  const double x = static_cast<float>(position.x);
  const double y = static_cast<float>(position.y);
  // Only some products are rounded before the sums; regrouping them or rounding the others can
  // change the last bits of a corner.
  const double ms_lo = R(-s * lo);
  const double c_hi = R(c * hi);
  const double s_hi = R(s * hi);
  SparkQuad quad;
  quad.points = {point(x + s * lo + c * lo, y + ms_lo + c * lo), point(x + c_hi + s * lo, y - s * hi + c * lo),
                 point(x + s_hi + c_hi, y - s * hi + c_hi), point(R(x + s_hi) + c * lo, y + c_hi + ms_lo)};
  const double u_end = u + CELL, v_end = v + CELL;
  quad.uv = {point(u, v), point(u_end, v), point(u_end, v_end), point(u, v_end)};
  quad.color = {1.0f, 1.0f, 1.0f, static_cast<float>(static_cast<double>(alpha) / 255.0)};
  return quad;
}

std::optional<SparkQuad> quad(const RozaSpark& spark) {
  const bool force = spark.kind == "force";
  if ((!force && spark.kind != "electricity") || spark.tick < 0 || spark.tick > LAST_TICK) return std::nullopt;
  // Tick 5 gives 22 px, column 2 (u = 0.25) and alpha 175; tick 15 gives 2 px, column 7 and alpha
  // 15.
  return native_quad(spark.position, spark.angle, 32 - 2 * spark.tick, static_cast<double>(spark.tick / 2) * CELL,
                     force ? FORCE_ROW : ELECTRIC_ROW, 255 - 16 * spark.tick);
}

void append(const SparkQuad& quad, engine::Vec2 offset, std::vector<engine::Vertex>& vertices,
            std::vector<int>& indices) {
  // Read before the corners go in, so the indices point at this quad's own four: base 4 gives 4,
  // 5, 6, 4, 6, 7.
  const int base = static_cast<int>(vertices.size());
  for (size_t i = 0; i < 4; ++i) vertices.push_back({quad.points[i] + offset, quad.uv[i], quad.color});
  for (const int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
}

void draw(engine::Canvas& view, AdditiveSpriteArt& canvases, const engine::Texture& texture,
          std::span<const SparkQuad> quads, engine::Vec2 offset, int draw_index) {
  engine::DrawList* list = canvases.begin(view);
  if (list == nullptr) return;
  list->set_draw_index(draw_index);
  if (quads.empty()) return;
  std::vector<engine::Vertex> vertices;
  std::vector<int> indices;
  vertices.reserve(quads.size() * 4);
  indices.reserve(quads.size() * 6);
  for (const SparkQuad& quad : quads) append(quad, offset, vertices, indices);
  list->add_triangles(&texture, vertices, indices);
}

}  // namespace roza_spark_art
