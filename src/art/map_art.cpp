/*
 * Draws a map's animated scenery by stretching the shown part of the backdrop over the whole
 * canvas. prepare loads the strips and draw only looks them up, so prepare must have run for the
 * same map; a row whose strip is absent is passed over.
 */
#include "art/map_art.hpp"

#include "engine/render/canvas.hpp"
#include "engine/render/renderer.hpp"
#include "rules/map_definition.hpp"
#include "rules/maps.hpp"

using engine::Vec2;

std::vector<SceneryFrame> MapArt::sample(const MapDefinition& map, double age) {
  return scenery_frames(map.scenery, age);
}

void MapArt::prepare(const MapDefinition& map) {
  textures.clear();
  if (!map.scenery_enabled) return;
  // Only the texture paths of this sample are used.
  for (const SceneryFrame& entry : sample(map, 0.0)) {
    if (textures.contains(entry.texture) || !maps::is_packaged(entry.texture)) continue;
    auto strip = engine::Texture::load_png(maps::package_file(entry.texture), engine::TextureFilter::linear);
    if (strip) textures.emplace(entry.texture, std::move(strip));
  }
}

void MapArt::draw(engine::Canvas& view, const MapDefinition& map, const engine::Rect2& region, double age) const {
  // An empty region would make the scale below divide by zero.
  if (!map.scenery_enabled || region.size.x <= 0.0f || region.size.y <= 0.0f) return;
  const Vec2 scale{static_cast<float>(engine::CANVAS_WIDTH) / region.size.x,
                   static_cast<float>(engine::CANVAS_HEIGHT) / region.size.y};
  view.set_draw_transform({});
  for (const SceneryFrame& entry : sample(map, age)) {
    const auto strip = textures.find(entry.texture);
    if (strip == textures.end()) continue;
    // With a 640 x 400 region at (20, 10) the scale is 2, so a piece at (100, 50) lands at (160,
    // 80).
    const Vec2 corner = entry.position - region.position;
    const engine::Rect2 target{{corner.x * scale.x, corner.y * scale.y}, {entry.cell.x * scale.x, entry.cell.y * scale.y}};
    // Frames lie side by side: frame 3 of a 64 px cell starts at x 192.
    const engine::Rect2 source{{static_cast<float>(entry.frame) * entry.cell.x, 0.0f}, entry.cell};
    view.draw_texture_region(*strip->second, target, source);
  }
}
