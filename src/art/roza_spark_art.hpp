#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "art/roza_spark.hpp"
#include "art/spark_quad.hpp"
#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"
#include "engine/render/command_buffer.hpp"

class AdditiveSpriteArt;
namespace engine {
class Canvas;
class Texture;
}  // namespace engine

// What both spark generators share: their 32-bit generator and the spark square, built with
// the corner arithmetic of the native client, whose roundings to 32-bit floats at fixed
// points make the corners bit-exact.
namespace roza_spark_art {

// One cell of the 8 x 8 spark atlas in texture coordinates.
inline constexpr double CELL = 0.125;
inline constexpr double FORCE_ROW = 0.25;
inline constexpr double ELECTRIC_ROW = 0.375;
inline constexpr int64_t LAST_TICK = 15;

// The linear congruential step: state = state x 214013 + 2531011 (mod 2^32); answers the
// state's bits 16 to 30, 0..32767.
int64_t _rand(uint32_t& state);

// The square of `size` px at `position`, turned by minus `angle` degrees on the screen, over
// the atlas cell at (u, v), white with alpha / 255.
SparkQuad native_quad(engine::Vec2i position, int64_t angle, int64_t size, double u, double v, int64_t alpha);
// A force or electricity spark of tick 0..15: 32 - 2 x tick px, the frame of tick / 2, fading.
std::optional<SparkQuad> quad(const RozaSpark& spark);

// Appends a quad's corners (plus the offset, in 32-bit floats), coordinates and colour as
// two triangles.
void append(const SparkQuad& quad, engine::Vec2 offset, std::vector<engine::Vertex>& vertices,
            std::vector<int>& indices);

// A generator's frame: nothing when it has no spark and the view has no list yet; else the
// view's list (made with `draw_index` on first use) is emptied and, when there are quads, gets
// one triangle array of them all.
void draw(engine::Canvas& view, AdditiveSpriteArt& canvases, const engine::Texture& texture,
          std::span<const SparkQuad> quads, engine::Vec2 offset, int draw_index);

}  // namespace roza_spark_art
