// The map catalog: any text gives rows (or none) whose numbers stay within what the pictures
// allow, the cell mask of a picture follows any row's crop, and its scenery rows give frames
// that each sit at a position of their own row.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "art/scenery_frame.hpp"
#include "engine/core/image.hpp"
#include "quiet_log.hpp"
#include "rules/maps.hpp"
#include "rules/terrain.hpp"

namespace {

// A picture as big as the row's world, up to a size that keeps the runs quick, with ground in
// a pattern.
engine::Image picture_for(const MapDefinition& map) {
  const engine::Vec2 world = map.world_size.value_or(engine::Vec2(64, 48));
  const int w = std::clamp(static_cast<int>(world.x), 0, 160);
  const int h = std::clamp(static_cast<int>(world.y), 0, 120);
  engine::Image picture(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      picture.set_pixel(x, y, {0, 0, 0, static_cast<uint8_t>((x * 7 + y * 3) % 5 == 0 ? 0 : 255)});
    }
  }
  return picture;
}

void check_scenery(const MapDefinition& map) {
  for (const double age : {0.0, 0.37, 1e6}) {
    const std::vector<SceneryFrame> frames = scenery_frames(map.scenery, age);
    if (frames.size() > map.scenery.size()) std::abort();
    for (const SceneryFrame& f : frames) {
      if (f.frame < 0 || f.cell.x <= 0.0f || f.cell.y <= 0.0f) std::abort();
    }
  }
}

void check_row(const MapDefinition& map) {
  check_scenery(map);
  for (const char* key : {"mask", "background", "preview", "particle"}) {
    const engine::Vec2i size = maps::expected_size(map, key);
    if (size.x < 0 || size.y < 0) std::abort();
  }
  (void)maps::foreground_rect(map);
  (void)maps::native_weather(map);
  const double width = map.world_size ? map.world_size->x : 0.0;
  (void)maps::spawn_points(map, true, width);
  (void)maps::spawn_points(map, false, width);
  const engine::Image picture = picture_for(map);
  const GridBox crop{map.crop.x, map.crop.y, map.crop.x + map.crop.w, map.crop.y + map.crop.h};
  const auto cells = Terrain::build_cells(picture, crop);
  const auto cell_count = static_cast<size_t>(picture.width() / 2) * static_cast<size_t>(picture.height() / 2);
  if (cells.size() != cell_count) std::abort();
  const GridBox box = Terrain::crop_cells(crop, picture.width() / 2, picture.height() / 2);
  for (int64_t y = 0; y < picture.height() / 2; ++y) {
    for (int64_t x = 0; x < picture.width() / 2; ++x) {
      const bool inside = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
      if (!inside && cells[static_cast<size_t>(y * (picture.width() / 2) + x)] != 0) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silence_log();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const MapDefinition& map : maps::parse_catalog(std::string_view(reinterpret_cast<const char*>(data), size))) {
    if (map.id.empty()) std::abort();
    check_row(map);
  }
  return 0;
}
