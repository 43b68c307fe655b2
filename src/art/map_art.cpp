#include "art/map_art.hpp"

#include <optional>

#include "engine/core/value.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/renderer.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "rules/map_definition.hpp"
#include "rules/maps.hpp"

namespace {

using engine::Value;
using engine::Vec2;

// A scenery row as drawn: every key checked for its type.
struct SceneryRow {
  std::string texture;
  std::vector<int64_t> frames;
  std::vector<int64_t> durations;
  bool loop = true;
  std::vector<std::optional<Vec2>> positions;  // by frame number
  Vec2 cell;
};

std::optional<std::vector<int64_t>> int_list(const Value& value) {
  if (!value.is_list()) return std::nullopt;
  std::vector<int64_t> out;
  for (const Value& item : value.as_list()) {
    if (!item.is_int()) return std::nullopt;
    out.push_back(item.as_int());
  }
  return out;
}

// [x, y] of two numbers.
std::optional<Vec2> point(const Value& value) {
  if (value.is_vec2()) return value.as_vec2();
  if (!value.is_list() || value.as_list().size() != 2) return std::nullopt;
  const Value& x = value.as_list()[0];
  const Value& y = value.as_list()[1];
  if (!x.is_number() || !y.is_number()) return std::nullopt;
  return Vec2(static_cast<float>(x.as_real()), static_cast<float>(y.as_real()));
}

bool plays_only_placed_frames(const SceneryRow& row) {
  for (const int64_t frame : row.frames) {
    if (frame < 0 || frame >= static_cast<int64_t>(row.positions.size())) return false;
    if (!row.positions[static_cast<size_t>(frame)]) return false;
  }
  return true;
}

std::optional<SceneryRow> read_row(const Value& value) {
  if (!value.is_dict() || !value["texture"].is_string()) return std::nullopt;
  SceneryRow row;
  row.texture = value["texture"].as_string();
  const auto frames = int_list(value["frames"]);
  const auto cell = point(value["cell"]);
  if (!frames || frames->empty() || !cell || cell->x <= 0.0f || cell->y <= 0.0f) return std::nullopt;
  row.frames = *frames;
  row.cell = *cell;
  if (value.has("durations")) {
    const auto durations = int_list(value["durations"]);
    if (!durations) return std::nullopt;
    row.durations = *durations;
  }
  if (value.has("loop")) {
    if (!value["loop"].is_bool()) return std::nullopt;
    row.loop = value["loop"].as_bool();
  }
  if (!value["positions"].is_list()) return std::nullopt;
  for (const Value& p : value["positions"].as_list()) row.positions.push_back(point(p));
  if (!plays_only_placed_frames(row)) return std::nullopt;
  return row;
}

}  // namespace

std::vector<SceneryFrame> MapArt::sample(const MapDefinition& map, double age) {
  std::vector<SceneryFrame> out;
  for (const Value& value : map.scenery) {
    const std::optional<SceneryRow> row = read_row(value);
    if (!row) continue;
    const int64_t frame = classic_shot_timing::frame(row->frames, row->durations, age, row->loop);
    out.push_back({frame, *row->positions[static_cast<size_t>(frame)], row->texture, row->cell});
  }
  return out;
}

void MapArt::prepare(const MapDefinition& map) {
  textures.clear();
  if (!map.scenery_enabled) return;
  for (const SceneryFrame& entry : sample(map, 0.0)) {
    if (textures.contains(entry.texture) || !maps::is_packaged(entry.texture)) continue;
    auto strip = engine::Texture::load_png(maps::package_file(entry.texture), engine::TextureFilter::linear);
    if (strip) textures.emplace(entry.texture, std::move(strip));
  }
}

void MapArt::draw(engine::Canvas& view, const MapDefinition& map, const engine::Rect2& region, double age) const {
  if (!map.scenery_enabled || region.size.x <= 0.0f || region.size.y <= 0.0f) return;
  const Vec2 scale{static_cast<float>(engine::CANVAS_WIDTH) / region.size.x,
                   static_cast<float>(engine::CANVAS_HEIGHT) / region.size.y};
  view.set_draw_transform({});
  for (const SceneryFrame& entry : sample(map, age)) {
    const auto strip = textures.find(entry.texture);
    if (strip == textures.end()) continue;
    const Vec2 corner = entry.position - region.position;
    const engine::Rect2 target{{corner.x * scale.x, corner.y * scale.y}, {entry.cell.x * scale.x, entry.cell.y * scale.y}};
    const engine::Rect2 source{{static_cast<float>(entry.frame) * entry.cell.x, 0.0f}, entry.cell};
    view.draw_texture_region(*strip->second, target, source);
  }
}
