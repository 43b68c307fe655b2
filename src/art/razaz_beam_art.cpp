/*
 * Turns the beams of a frame into one textured triangle list. draw opens the view's list through
 * canvases_, has triangle_data gather points, uv and colours, joins them into vertices and submits
 * them in one call. The quads come from razaz_effect, fed a BattleEffect filled from the beam.
 * triangle_data is static and reads no member, so the geometry can be had without a texture or a
 * canvas.
 */
#include "art/razaz_beam_art.hpp"

#include <cmath>

#include "art/client_weather_assets.hpp"
#include "engine/core/vec2i.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/render/draw_list.hpp"
#include "mobiles/razaz_effect.hpp"

namespace {

BattleEffect effect_of(const WeatherBeam& beam) {
  BattleEffect effect;
  effect.kind = "razaz";
  effect.from = beam.from;
  effect.position = beam.position;
  effect.level = beam.level;
  effect.period = beam.period;
  effect.rgb = beam.rgb;
  const engine::Vec2 delta = beam.position - beam.from;
  // Without an angle of its own the beam gets one from its end points, cut to whole pixels toward
  // zero: a delta of (10.9, -3.7) is measured as (10, -3).
  effect.native_angle = beam.native_angle.value_or(razaz_effect::target_angle(
      {static_cast<int32_t>(delta.x), static_cast<int32_t>(delta.y)}));
  return effect;
}

engine::Color color_of(const std::array<int64_t, 4>& rgba) {
  return engine::Color::rgba8(static_cast<int>(rgba[0]), static_cast<int>(rgba[1]), static_cast<int>(rgba[2]),
                              static_cast<int>(rgba[3]));
}

}  // namespace

RazazBeamArt::RazazBeamArt() : texture_(ClientWeatherAssets::texture("LaserEffect")) {}

RazazBeamArt::~RazazBeamArt() = default;

RazazBeamArt::TriangleData RazazBeamArt::triangle_data(std::span<const WeatherBeam> beams, engine::Vec2 offset) {
  TriangleData data;
  for (const WeatherBeam& beam : beams) {
    // An age of 0.97 gives tick 19 and still draws, 1.0 gives 20 and is skipped. The floor sends a
    // slightly negative age to -1, where a bare cast would show it as tick 0.
    const int64_t tick = beam.tick.value_or(static_cast<int64_t>(std::floor(beam.age * 20.0)));
    if (tick < 0 || tick > LAST_TICK) continue;
    for (const BeamQuadEntry& quad : razaz_effect::beam_quads(effect_of(beam), tick)) {
      // Taken before the four corners are added, so the second quad gets base 4 and the indices 4,
      // 5, 6, 4, 6, 7.
      const int base = static_cast<int>(data.points.size());
      for (size_t i = 0; i < 4; ++i) {
        data.points.push_back(quad.points[i] + offset);
        data.uv.push_back(quad.uv[i]);
        data.colors.push_back(color_of(quad.color));
      }
      for (const int k : {0, 1, 2, 0, 2, 3}) data.indices.push_back(base + k);
    }
  }
  return data;
}

void RazazBeamArt::draw(engine::Canvas& view, std::span<const WeatherBeam> beams, engine::Vec2 offset) {
  engine::DrawList* list = canvases_.begin(view);
  if (list == nullptr) return;
  list->set_draw_index(DRAW_INDEX);
  if (!texture_) return;
  const TriangleData data = triangle_data(beams, offset);
  if (data.indices.empty()) return;
  std::vector<engine::Vertex> vertices(data.points.size());
  for (size_t i = 0; i < vertices.size(); ++i) vertices[i] = {data.points[i], data.uv[i], data.colors[i]};
  list->add_triangles(texture_.get(), vertices, data.indices);
}

void RazazBeamArt::clear() { canvases_.clear(); }
