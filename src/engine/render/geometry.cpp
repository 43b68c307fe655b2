/*
 * Turns outlines into index and vertex lists for triangle drawing. Filling goes through
 * `triangulate`, which clips ears off a ring of point indices using the sign of a cross product,
 * so the ring is first put into positive winding. `stroke` places a row of vertices across the
 * line at each point and joins neighbouring rows with quads. `rounded_rect` and `circle` only
 * produce outline points, without repeating the first one at the end. Nothing is kept between
 * calls.
 */
#include "engine/render/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::geometry {
namespace {

// Twice the signed area of triangle o, a, b. With y growing down it is positive when the path
// turns clockwise on screen: (0,0), (1,0), (1,1) gives 1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum in which `j` trails `i` by one point and starts at the last, so the closing edge is
// counted too.
float signed_area(std::span<const Vec2> p) {
  float area = 0.0f;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    area += p[j].x * p[i].y - p[i].x * p[j].y;
  }
  return area * 0.5f;
}

// Needs a, b, c in positive winding. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f;
}

bool is_ear(std::span<const Vec2> p, const std::vector<int>& ring, size_t i) {
  const size_t n = ring.size();
  const Vec2 a = p[ring[(i + n - 1) % n]];
  const Vec2 b = p[ring[i]];
  const Vec2 c = p[ring[(i + 1) % n]];
  // A reflex or straight corner cannot be cut off, as its triangle would lie outside the polygon
  // or have no area.
  if (cross(a, b, c) <= 0.0f) {
    return false;
  }
  for (size_t k = 0; k < n; ++k) {
    if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) {
      continue;
    }
    if (inside_triangle(p[ring[k]], a, b, c)) {
      return false;
    }
  }
  return true;
}

// The direction turned a quarter: a segment running right gets (0, 1), which points down on
// screen.
Vec2 segment_normal(Vec2 a, Vec2 b) {
  const Vec2 d = (b - a).normalized();
  return {-d.y, d.x};
}

// Offset direction at point i, mitred between the normals of the segments that meet there.
Vec2 join_offset(std::span<const Vec2> p, size_t i, bool closed) {
  const size_t n = p.size();
  const bool first = i == 0 && !closed;
  const bool last = i == n - 1 && !closed;
  // The ends of an open stroke touch one segment and take its plain normal, giving a square-cut
  // end; a closed one wraps round with the modulo.
  const Vec2 before = first ? Vec2{} : segment_normal(p[(i + n - 1) % n], p[i]);
  const Vec2 after = last ? Vec2{} : segment_normal(p[i], p[(i + 1) % n]);
  if (first) {
    return after;
  }
  if (last) {
    return before;
  }
  Vec2 mid = before + after;
  const float len = mid.length();
  // The line doubles back on itself, so the two normals cancel and their sum has no usable
  // direction.
  if (len < 1e-4f) {
    return after;
  }
  mid = mid / len;
  // Dividing by the cosine of half the turn keeps the stroke's width through the corner. At a
  // right angle it is 0.707, so the offset is 1.414 long; the floor of 0.5 caps it at 2, reached
  // at a turn of 120 degrees.
  const float cos_half = std::max(mid.dot(after), 0.5f);  // miter limit 2
  return mid / cos_half;
}

}  // namespace

// A square 0, 1, 2, 3 in positive winding loses the ear at 0 first, giving 3, 0, 1, and the three
// left over give 1, 2, 3.
std::vector<int> triangulate(std::span<const Vec2> polygon) {
  std::vector<int> out;
  if (polygon.size() < 3 || std::abs(signed_area(polygon)) < 1e-6f) {
    return out;
  }
  std::vector<int> ring(polygon.size());
  for (size_t i = 0; i < ring.size(); ++i) {
    ring[i] = static_cast<int>(i);
  }
  // Screen y grows down, so a positive area is a clockwise ring on screen; ears need it that way.
  if (signed_area(polygon) < 0.0f) {
    std::reverse(ring.begin(), ring.end());
  }
  // Bounds the search, since a self-crossing ring can run out of ears and would cycle forever. The
  // triangles found until then are still returned.
  size_t guard = ring.size() * ring.size() + 8;
  size_t i = 0;
  while (ring.size() > 3 && guard-- > 0) {
    const size_t k0 = i % ring.size();
    const size_t n0 = ring.size();
    // Such a corner never passes `is_ear`, so it has to leave the ring here or it could stall the
    // clipping.
    if (std::abs(cross(polygon[ring[(k0 + n0 - 1) % n0]], polygon[ring[k0]], polygon[ring[(k0 + 1) % n0]])) < 1e-6f) {
      ring.erase(ring.begin() + static_cast<long>(k0));  // collinear or repeated point: no area
      continue;
    }
    if (is_ear(polygon, ring, k0)) {
      const size_t k = i % ring.size();
      const size_t n = ring.size();
      out.insert(out.end(), {ring[(k + n - 1) % n], ring[k], ring[(k + 1) % n]});
      ring.erase(ring.begin() + static_cast<long>(k));
      continue;
    }
    // Advances only when nothing was removed; after an erase the following vertex has usually
    // moved into this slot.
    ++i;
  }
  if (ring.size() == 3) {
    out.insert(out.end(), {ring[0], ring[1], ring[2]});
  }
  return out;
}

void stroke(std::span<const Vec2> points, float width, bool closed, Color color, bool antialiased,
            std::vector<Vertex>& vertices, std::vector<int>& indices) {
  const size_t n = points.size();
  if (n < 2) {
    return;
  }
  const float half = width * 0.5f;
  // Same colour at zero alpha, so the fringe fades in opacity without shifting its hue.
  const Color clear = color.with_alpha(0.0f);
  // Rows of vertices across the stroke at each point: fringe, edge, edge, fringe.
  const int per_point = antialiased ? 4 : 2;
  // The lists may already hold other shapes; new indices start after the vertices present.
  const auto base = static_cast<int>(vertices.size());
  for (size_t i = 0; i < n; ++i) {
    const Vec2 off = join_offset(points, i, closed);
    const Vec2 p = points[i];
    if (antialiased) {
      // For a width of 4 the row sits at offsets 3, 2, -2 and -3 along the join direction.
      vertices.push_back({p + off * (half + 1.0f), {}, clear});
    }
    vertices.push_back({p + off * half, {}, color});
    vertices.push_back({p - off * half, {}, color});
    if (antialiased) {
      vertices.push_back({p - off * (half + 1.0f), {}, clear});
    }
  }
  const size_t segments = closed ? n : n - 1;
  for (size_t s = 0; s < segments; ++s) {
    const int a = base + static_cast<int>(s) * per_point;
    // The modulo leads the last segment of a closed stroke back to the first row.
    const int b = base + static_cast<int>((s + 1) % n) * per_point;
    // Each lane between neighbouring vertices is a quad of two triangles: three lanes with the
    // fringe, one without.
    for (int lane = 0; lane + 1 < per_point; ++lane) {
      indices.insert(indices.end(), {a + lane, b + lane, b + lane + 1, a + lane, b + lane + 1, a + lane + 1});
    }
  }
}

std::vector<Vec2> rounded_rect(const Rect2& rect, float radius, int detail) {
  const float r = std::clamp(radius, 0.0f, std::min(rect.size.x, rect.size.y) * 0.5f);
  const Vec2 lo = rect.position;
  const Vec2 hi = rect.end();
  if (r <= 0.0f || detail < 1) {
    return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  }
  const Vec2 centers[4] = {{lo.x + r, lo.y + r}, {hi.x - r, lo.y + r}, {hi.x - r, hi.y - r}, {lo.x + r, hi.y - r}};
  std::vector<Vec2> out;
  out.reserve(static_cast<size_t>(4 * (detail + 1)));
  constexpr float PI = std::numbers::pi_v<float>;
  for (int corner = 0; corner < 4; ++corner) {
    // Angle PI points left and the angle grows clockwise on screen, so the top-left arc runs from
    // the left side to the top, and each later corner starts a quarter turn on.
    const float start = PI + static_cast<float>(corner) * PI * 0.5f;
    // Both arc ends are included, so a detail of 4 gives 20 points; the straight sides arise
    // between one arc's end and the next one's start.
    for (int k = 0; k <= detail; ++k) {
      const float t = start + PI * 0.5f * static_cast<float>(k) / static_cast<float>(detail);
      out.push_back(centers[corner] + Vec2{std::cos(t), std::sin(t)} * r);
    }
  }
  return out;
}

std::vector<Vec2> circle(Vec2 center, float radius) {
  // Radius 10 gives 23 segments; small circles keep at least 12 and large ones stop at 96.
  const int segments = std::clamp(static_cast<int>(radius * 1.5f) + 8, 12, 96);
  std::vector<Vec2> out;
  out.reserve(static_cast<size_t>(segments));
  for (int k = 0; k < segments; ++k) {
    const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(segments);
    out.push_back(center + Vec2{std::cos(t), std::sin(t)} * radius);
  }
  return out;
}

}  // namespace engine::geometry
