/*
 * Works out where two pilots' start points fall on the map preview. roll_spawns picks the world
 * positions, column scales an x to a preview column, and point adds the height from the list that
 * ground_rows supplies.
 */
#include "screens/match_loading.hpp"

#include <algorithm>
#include <cmath>

#include "rules/maps.hpp"
#include "screens/classic_lobby_art.hpp"

namespace match_loading {

namespace {

std::vector<int> as_rows(const engine::Value& list) {
  std::vector<int> rows;
  // Anything but a list gives no rows, which point answers with its fixed fallback height.
  if (!list.is_list()) return rows;
  for (const engine::Value& v : list.as_list()) rows.push_back(static_cast<int>(v.as_int(0)));
  return rows;
}

}  // namespace

std::vector<int> ground_rows(std::string_view map_id) {
  const MapDefinition& row = maps::get_map(map_id);
  if (!row.ground_rows.empty() && map_id != maps::DEFAULT) {
    return std::vector<int>(row.ground_rows.begin(), row.ground_rows.end());
  }
  return as_rows(ClassicLobbyArt::read_catalog(CATALOG)["ground_rows"]);
}

int column(int spawn_x, int world_width) {
  // The product is taken in 64 bits so a large spawn_x cannot overflow; 900 in a world 1800 wide
  // gives 374.
  const int64_t x = static_cast<int64_t>(spawn_x) * PREVIEW_W / std::max(world_width, 1);
  return static_cast<int>(std::clamp<int64_t>(x, 0, PREVIEW_W - 1));
}

engine::Vec2 point(int spawn_x, int world_width, const std::vector<int>& rows) {
  const int x = column(spawn_x, world_width);
  if (rows.empty()) return {static_cast<float>(x), static_cast<float>(EMPTY_MASK_Y)};
  const int row = static_cast<size_t>(x) < rows.size() ? rows[static_cast<size_t>(x)] : MASK_H;
  return {static_cast<float>(x), static_cast<float>(row + LABEL_DROP)};
}

std::vector<engine::Vec2> roll_spawns(engine::Rng& rng, const MapDefinition& map, double world_width) {
  std::vector<engine::Vec2> spawns;
  for (const bool left : {true, false}) {
    const std::vector<engine::Vec2> points = maps::spawn_points(map, left, world_width);
    // A side without points is skipped, so the result can hold fewer than two entries.
    if (points.empty()) continue;
    spawns.push_back(points[static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(points.size()) - 1))]);
  }
  return spawns;
}

}  // namespace match_loading
