/*
 * Chooses a map and draws one spawn point for each side from the caller's generator. resolve
 * settles the id, loads the terrain, then uses either the default map's listed points or the
 * scanned candidates, which are cached per map id. The left side is drawn before the right, and a
 * failure part way leaves the earlier draws spent.
 */
#include "rules/map_choice.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "rules/maps.hpp"
#include "rules/terrain.hpp"

namespace map_choice {

namespace {

using Group = std::vector<engine::Vec2>;

// The top of the solid run that holds (x, from_y), or the first floor below it.
double ground_top(const Terrain& terrain, int64_t x, double from_y) {
  // Climbs in strides of 2 px: from row 301, with solid ground up to row 296, it stops at 297. A
  // gap between two probed rows goes unnoticed.
  const double wx = static_cast<double>(x);
  double ground = terrain.surface_at(wx, from_y);
  while (ground >= 2.0 && terrain.is_solid({static_cast<float>(wx), static_cast<float>(ground - 2.0)})) ground -= 2.0;
  return ground;
}

}  // namespace

SpawnCandidates spawn_candidates(const std::vector<SpawnRange>& ranges, const Terrain& terrain) {
  SpawnCandidates out;
  const double width = terrain.world_size().x;
  for (const SpawnRange& range : ranges) {
    Group left, right;
    // Clamped to the world before the conversion: catalog numbers may lie far outside it.
    const double last = width - 1.0;
    // The uneven limits make a range outside the world empty: on a width of 1000, 1200..1300
    // becomes 1000..999, and a range left of 0 becomes 0..-1.
    const int64_t from = static_cast<int64_t>(std::trunc(std::clamp(range.x_min, 0.0, width)));
    const int64_t to = static_cast<int64_t>(std::trunc(std::clamp(range.x_max, -1.0, last)));
    for (int64_t x = from; x <= to; ++x) {
      const double ground = ground_top(terrain, x, range.y.value_or(0.0));
      if (terrain.is_void(ground)) continue;
      const engine::Vec2 point(static_cast<float>(x), static_cast<float>(ground));
      (static_cast<double>(x) < width / 2.0 ? left : right).push_back(point);
    }
    // Empty groups are dropped because draw_from_groups draws from its chosen group without
    // checking it.
    if (!left.empty()) out.left.push_back(std::move(left));
    if (!right.empty()) out.right.push_back(std::move(right));
  }
  return out;
}

namespace {

// Built from the uncratered mask once per map id and program run, on the main thread.
const SpawnCandidates& candidates_of(const MapDefinition& map, const Terrain& terrain) {
  // Map nodes do not move, so returned references survive later insertions. The id is the whole
  // key; a repeated id ignores the terrain passed.
  static std::map<std::string, SpawnCandidates, std::less<>> cache;
  auto it = cache.find(map.id);
  if (it == cache.end()) it = cache.emplace(map.id, spawn_candidates(map.spawn_ranges, terrain)).first;
  return it->second;
}

// count must be at least 1, or the range would be 0..-1.
int64_t draw_index(engine::Rng& generator, size_t count) {
  return generator.randi_range(0, static_cast<int64_t>(count) - 1);
}

// Groups are equally likely whatever their size: beside a group of 200 points, one of 10 is still
// picked half the time, giving each of its points 1 in 20.
std::optional<engine::Vec2> draw_from_groups(const std::vector<Group>& groups, engine::Rng& generator) {
  if (groups.empty()) return std::nullopt;
  const Group& group = groups[static_cast<size_t>(draw_index(generator, groups.size()))];
  return group[static_cast<size_t>(draw_index(generator, group.size()))];
}

std::optional<engine::Vec2> draw_listed(const MapDefinition& map, bool left_side, double width,
                                        engine::Rng& generator) {
  const auto points = maps::spawn_points(map, left_side, width);
  if (points.empty()) return std::nullopt;
  return points[static_cast<size_t>(draw_index(generator, points.size()))];
}

}  // namespace

std::optional<loading_context> resolve(std::string_view id, engine::Rng& generator) {
  std::string chosen(id);
  if (id == RANDOM) {
    const auto ids = maps::available_ids();
    if (ids.empty()) return std::nullopt;
    chosen = ids[static_cast<size_t>(draw_index(generator, ids.size()))];
  }
  if (!maps::is_available(chosen)) return std::nullopt;
  Terrain terrain;
  if (!terrain.load_map(chosen, false)) return std::nullopt;
  const MapDefinition& map = maps::get_map(chosen);
  const double width = terrain.world_size().x;
  std::optional<engine::Vec2> left, right;
  if (chosen == maps::DEFAULT) {
    // Separate statements fix the draw order; as arguments of one call the two draws could run in
    // either order.
    left = draw_listed(map, true, width, generator);
    if (!left) return std::nullopt;
    right = draw_listed(map, false, width, generator);
  } else {
    const SpawnCandidates& candidates = candidates_of(map, terrain);
    left = draw_from_groups(candidates.left, generator);
    if (!left) return std::nullopt;
    right = draw_from_groups(candidates.right, generator);
  }
  if (!right) return std::nullopt;
  return loading_context{chosen, static_cast<int64_t>(width), {*left, *right}};
}

}  // namespace map_choice
