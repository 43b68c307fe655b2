/*
 * Stacks textured tiles upward from a bolt's ground point and submits the tiles of all bolts as
 * one triangle list. draw turns an age into a tick, and quads turns bolt and tick into tiles. The
 * strip choice comes from a generator seeded anew on each call, so no random state is kept between
 * frames and quads repeats its answer for the same input.
 */
#include "art/rorurizuz_beam_art.hpp"

#include <array>
#include <cmath>

#include "art/client_weather_assets.hpp"
#include "engine/core/rng.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/render/draw_list.hpp"

namespace {

using engine::Vec2;

// Corners about the anchor at the tile's foot, in the order upper left, upper right, lower right,
// lower left. The uv list in quads follows the same order.
constexpr std::array<Vec2, 4> UPRIGHT{{{-32, -256}, {31, -256}, {31, 0}, {-32, 0}}};
constexpr std::array<Vec2, 4> LEANING_LEFT{{{-279, -233}, {-234, -278}, {22, -22}, {-23, 23}}};
constexpr std::array<Vec2, 4> LEANING_RIGHT{{{233, -279}, {278, -234}, {22, 22}, {-23, -23}}};

const std::array<Vec2, 4>& corners_of(int64_t direction) {
  // Only the sign picks the shape, while the step in quads multiplies by the value itself, so
  // leaning tiles join up for 1 and -1.
  return direction == 0 ? UPRIGHT : direction > 0 ? LEANING_LEFT : LEANING_RIGHT;
}

// Each value is stirred into the running hash, so the order of the parts matters. The unsigned
// arithmetic wraps, which keeps negative positions well defined.
uint64_t mix(uint64_t h, int64_t value) {
  h ^= static_cast<uint64_t>(value) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ULL;
  return h ^ (h >> 29);
}

// The strips' source: a function of the bolt's whole-pixel position, its lean and tick / 3.
engine::Rng strip_source(const WeatherBeam& bolt, int64_t tick) {
  uint64_t h = 0x5EED5EEDULL;
  // Ticks 0 to 2 share a seed, 3 to 5 the next, and tick 9 has one to itself.
  for (const int64_t part : {static_cast<int64_t>(std::floor(bolt.position.x)),
                             static_cast<int64_t>(std::floor(bolt.position.y)), bolt.direction, tick / 3}) {
    h = mix(h, part);
  }
  return engine::Rng(h);
}

}  // namespace

RorurizuzBeamArt::RorurizuzBeamArt() : texture_(ClientWeatherAssets::texture("Rorurizuz")) {}

RorurizuzBeamArt::~RorurizuzBeamArt() = default;

std::vector<BoltQuad> RorurizuzBeamArt::quads(const WeatherBeam& bolt, int64_t tick) {
  if (tick < 0 || tick >= TICKS) return {};
  const std::array<Vec2, 4>& corners = corners_of(bolt.direction);
  const Vec2 step{static_cast<float>(bolt.direction) * TILE, TILE};
  engine::Rng source = strip_source(bolt, tick);
  // Falls from 1 at tick 0 to 39/255, about 0.15, at tick 9.
  const auto alpha = static_cast<float>(static_cast<double>(255 - 24 * tick) / 255.0);
  std::vector<BoltQuad> tiles;
  Vec2 anchor = bolt.position;
  // From y 600 the anchors are 600, 344 and 88; the next, -168, ends the climb after three tiles.
  // A bolt at y 0 or above the top gets none.
  for (int i = 0; i < MAX_TILES && anchor.y > 0.0f; ++i) {
    // One draw per tile picks one of four strips, each a quarter of the texture wide.
    const auto u = static_cast<float>(source.randi_range(0, 3)) * 0.25f;
    BoltQuad tile;
    for (size_t k = 0; k < 4; ++k) tile.points[k] = corners[k] + anchor;
    tile.uv = {Vec2{u, 0.0f}, Vec2{u + 0.25f, 0.0f}, Vec2{u + 0.25f, 1.0f}, Vec2{u, 1.0f}};
    tile.alpha = alpha;
    tiles.push_back(tile);
    // Subtracting moves up, and sideways against the sign: with direction 1, (1000, 600) goes to
    // (744, 344), matching the left lean.
    anchor = anchor - step;
  }
  return tiles;
}

void RorurizuzBeamArt::draw(engine::Canvas& view, std::span<const WeatherBeam> bolts, engine::Vec2 offset) {
  engine::DrawList* list = canvases_.begin(view);
  if (list == nullptr) return;
  list->set_draw_index(DRAW_INDEX);
  if (!texture_) return;
  std::vector<engine::Vertex> vertices;
  std::vector<int> indices;
  for (const WeatherBeam& bolt : bolts) {
    // The small addition keeps an age that rounding left just under a tick's start from falling
    // into the tick before: 0.1499999 counts as tick 3.
    const auto tick = static_cast<int64_t>(std::floor((bolt.age + 0.000001) * 20.0));
    for (const BoltQuad& tile : quads(bolt, tick)) {
      const int base = static_cast<int>(vertices.size());
      const engine::Color color{1.0f, 1.0f, 1.0f, tile.alpha};
      for (size_t k = 0; k < 4; ++k) vertices.push_back({tile.points[k] + offset, tile.uv[k], color});
      for (const int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
  }
  if (!indices.empty()) list->add_triangles(texture_.get(), vertices, indices);
}

void RorurizuzBeamArt::clear() { canvases_.clear(); }
