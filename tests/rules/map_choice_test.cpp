/*
 * Checks how a map id and a random generator become a map with one spawn point for each side. The
 * helpers side_groups and draw work out the expected candidates and draws on their own, and two
 * generators with the same seed then run side by side. Comparing the spawns and the final
 * generator states shows that the draws match in order and in number. The last test leaves the
 * expected values aside and checks every available map for ground to stand on.
 */
#include "rules/map_choice.hpp"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "rules/maps.hpp"
#include "rules/terrain.hpp"
#include "rules/terrain_fixture.hpp"

namespace {

using Groups = std::vector<std::vector<engine::Vec2>>;

// The spawn candidates of a side, found by climbing each column of each range to the top of
// its solid run.
Groups side_groups(const MapDefinition& map, const Terrain& terrain, bool left) {
  // An independent model of the candidates, built only from terrain queries. The order of its
  // groups and points matters, since draw picks them by index.
  Groups groups;
  const double width = terrain.world_size().x;
  for (const auto& range : map.spawn_ranges) {
    std::vector<engine::Vec2> group;
    // Fractions are cut off and the range is clamped to the world before the walk, so a range that
    // reaches past an edge yields only columns that exist.
    for (int64_t x = std::max<int64_t>(0, static_cast<int64_t>(range.x_min));
         x <= std::min<int64_t>(static_cast<int64_t>(width) - 1, static_cast<int64_t>(range.x_max)); ++x) {
      // The middle column belongs to the right side: in a world 1800 wide, x 899 is left and x 900
      // is right.
      if ((static_cast<double>(x) < width / 2) != left) continue;
      // The search starts at the range's y, or at the top of the world when it has none. Starting
      // inside solid ground finds a point within the run, which the loop below then climbs, one 2
      // px cell at a time, up to its top.
      double y = terrain.surface_at(static_cast<double>(x), range.y.value_or(0.0));
      while (y >= 2 && terrain.cell_solid(x / 2, static_cast<int64_t>(y) / 2 - 1)) y -= 2;
      // A column without ground gives no point.
      if (!terrain.is_void(y)) group.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    // Empty groups are left out, so a later draw cannot land on a group with nothing to choose
    // from.
    if (!group.empty()) groups.push_back(group);
  }
  return groups;
}

// Spends two draws, one for the group and one for the point in it, so a small group is as likely
// as a large one. The upper bound is inclusive, hence size - 1, and groups must not be empty.
engine::Vec2 draw(const Groups& groups, engine::Rng& rng) {
  const auto& group = groups[static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(groups.size()) - 1))];
  return group[static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(group.size()) - 1))];
}

// 16 by 16 px: a ledge over a gap, a floor with a well in column 4 (x 8, 9) and no ground at
// all in column 7 (x 14, 15). The middle of the world is x = 8.
Terrain ledge_and_floor() {
  // Each character is a cell of 2 px. The ledge in columns 2 and 3 covers x 4 to 7 with its top at
  // y 2, the floor begins at y 8, and the well's floor lies at y 14.
  return terrain_from_rows({
      "........",
      "..##....",
      "..##....",
      "........",
      "####.##.",
      "####.##.",
      "####.##.",
      "#######.",
  });
}

using Points = std::vector<engine::Vec2>;

// One range with the groups it should give on each side. An empty list means the side has no group
// at all, not a group without points.
struct CandidateCase {
  const char* name;
  SpawnRange range;
  Groups left, right;
};

TEST(MapChoice, SpawnCandidatesClimbToTheTopOfTheSolidRunTheirSearchMeets) {
  // For x 4, a search from y 5 starts inside the ledge and climbs to 2, while one from y 6.5
  // starts in the gap below it and meets the floor at 8. The same column thus has two valid spawn
  // heights, and the range's y decides between them.
  const Terrain t = ledge_and_floor();
  const CandidateCase cases[] = {
      {"from the top of the world", {4, 5, std::nullopt}, {Points{{4, 2}, {5, 2}}}, {}},
      {"a y inside solid ground gives the top of that run", {4, 4, 5.0}, {Points{{4, 2}}}, {}},
      {"a y above a gap gives the floor below it", {4, 4, 6.5}, {Points{{4, 8}}}, {}},
      {"a well shows its floor", {8, 9, std::nullopt}, {}, {Points{{8, 14}, {9, 14}}}},
      {"a range across the middle gives each side a group", {6, 9, std::nullopt}, {Points{{6, 2}, {7, 2}}},
       {Points{{8, 14}, {9, 14}}}},
      {"columns without ground give nothing; the range is clamped to the world", {12, 400, std::nullopt}, {},
       {Points{{12, 8}, {13, 8}}}},
      {"a range starting left of the world starts at 0; fractions truncate", {-30, 1.9, std::nullopt},
       {Points{{0, 8}, {1, 8}}}, {}},
      {"a range wholly outside the world gives nothing", {20, 40, std::nullopt}, {}, {}},
      {"a range with no ground gives no group", {14, 15, 0.0}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const map_choice::SpawnCandidates got = map_choice::spawn_candidates({c.range}, t);
    EXPECT_EQ(got.left, c.left);
    EXPECT_EQ(got.right, c.right);
  }
  {
    SCOPED_TRACE("one group per range and side, in range order");
    // The middle range covers only the column without ground. It leaves no empty group behind, so
    // the third range becomes the second group.
    const map_choice::SpawnCandidates got =
        map_choice::spawn_candidates({{0, 1, std::nullopt}, {14, 15, std::nullopt}, {4, 4, 6.5}}, t);
    EXPECT_EQ(got.left, (Groups{Points{{0, 8}, {1, 8}}, Points{{4, 8}}}));
    EXPECT_TRUE(got.right.empty());  // such a map has no spawn on its right side
  }
}

// The built-in points of the default map stand on the top of our ground, open sky above them.
TEST(MapChoice, EveryListedPointOfTheDefaultMapStandsOnItsGround) {
  Terrain terrain;
  ASSERT_TRUE(terrain.load_map(maps::DEFAULT, false));
  const MapDefinition& map = maps::get_map(maps::DEFAULT);
  ASSERT_EQ(map.spawns.size(), 11u);
  for (const engine::Vec2& p : map.spawns) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
    const double ground = terrain.surface_at(p.x, 0.0);
    // The listed points are not exact surface heights, so a difference of up to two cells, 4 px,
    // is accepted.
    EXPECT_LE(std::abs(ground - p.y), 4.0);
  }
}

// The default map picks straight from its listed points: one draw for the left side, then one for
// the right, with no group draw as on the other maps.
TEST(MapChoice, DefaultMapDrawsOneListedPointPerSide) {
  const MapDefinition& map = maps::get_map(maps::DEFAULT);
  for (uint64_t seed : {1u, 7u, 99u, 12345u}) {
    SCOPED_TRACE(seed);
    engine::Rng rng(seed), expected(seed);
    const auto context = map_choice::resolve(maps::DEFAULT, rng);
    ASSERT_TRUE(context);
    const auto left = maps::spawn_points(map, true, 1800.0);
    const auto right = maps::spawn_points(map, false, 1800.0);
    // The left and right draws are separate statements because their order decides the result; the
    // evaluation order of function arguments would not be fixed.
    const auto l = left[static_cast<size_t>(expected.randi_range(0, static_cast<int64_t>(left.size()) - 1))];
    const auto r = right[static_cast<size_t>(expected.randi_range(0, static_cast<int64_t>(right.size()) - 1))];
    EXPECT_EQ(context->map_id, maps::DEFAULT);
    EXPECT_EQ(context->world_width, 1800);
    EXPECT_EQ(context->spawns, (std::vector<engine::Vec2>{l, r}));
    EXPECT_LT(context->spawns[0].x, 900.0f);
    EXPECT_GE(context->spawns[1].x, 900.0f);
    // Equal states show that resolve made exactly these two draws. An additional one would shift
    // everything drawn afterwards from the same generator.
    EXPECT_EQ(rng.state(), expected.state());
  }
}

// Four draws are expected: left group, left point, right group, right point.
TEST(MapChoice, OtherMapsDrawGroupThenPointForEachSide) {
  const MapDefinition& map = maps::get_map("meta_mine_b");
  Terrain terrain;
  ASSERT_TRUE(terrain.load_map(map.id, false));
  const Groups left = side_groups(map, terrain, true);
  const Groups right = side_groups(map, terrain, false);
  // Without these checks an empty side would give draw the range 0 to -1.
  ASSERT_FALSE(left.empty());
  ASSERT_FALSE(right.empty());
  for (uint64_t seed : {3u, 8u, 2024u}) {
    SCOPED_TRACE(seed);
    engine::Rng rng(seed), expected(seed);
    const auto context = map_choice::resolve(map.id, rng);
    ASSERT_TRUE(context);
    const engine::Vec2 l = draw(left, expected);
    const engine::Vec2 r = draw(right, expected);
    EXPECT_EQ(context->spawns, (std::vector<engine::Vec2>{l, r}));
    EXPECT_EQ(rng.state(), expected.state());
  }
}

// A random choice costs one draw for the map and then continues exactly as if that map had been
// named.
TEST(MapChoice, RandomDrawsTheMapFirst) {
  const auto ids = maps::available_ids();
  ASSERT_FALSE(ids.empty());
  for (uint64_t seed : {5u, 6u, 77u, 31337u}) {
    SCOPED_TRACE(seed);
    engine::Rng rng(seed), expected(seed);
    const auto context = map_choice::resolve(map_choice::RANDOM, rng);
    ASSERT_TRUE(context);
    const std::string& id = ids[static_cast<size_t>(expected.randi_range(0, static_cast<int64_t>(ids.size()) - 1))];
    EXPECT_EQ(context->map_id, id);
    // Sets up a second generator at the point right after the map draw. Resolving the drawn id
    // from there must give the same spawns and end in the same state.
    engine::Rng replay(expected.get_seed());
    replay.set_state(expected.state());
    const auto again = map_choice::resolve(id, replay);
    ASSERT_TRUE(again);
    EXPECT_EQ(context->spawns, again->spawns);
    EXPECT_EQ(rng.state(), replay.state());
  }
}

// An id that cannot be resolved must not touch the generator, so a caller can try another map
// without disturbing the sequence.
TEST(MapChoice, UnavailableMapsResolveToNothing) {
  engine::Rng rng(4);
  const uint64_t state = rng.state();
  EXPECT_FALSE(map_choice::resolve("no_such_map", rng));
  EXPECT_FALSE(map_choice::resolve("", rng));
  EXPECT_EQ(rng.state(), state);
}

// Every side of the package gives two spawn points standing on its ground.
TEST(MapChoice, EverySideSpawnsBothMobilesOnGround) {
  for (const auto& id : maps::available_ids()) {
    Terrain terrain;
    ASSERT_TRUE(terrain.load_map(id, false));
    const double half = terrain.world_size().x / 2.0;
    // Spawns are drawn at random, so several seeds are tried for each map to reach more than one
    // candidate.
    for (uint64_t seed = 0; seed < 6; ++seed) {
      SCOPED_TRACE(id + " seed " + std::to_string(seed));
      engine::Rng rng(seed);
      const auto context = map_choice::resolve(id, rng);
      ASSERT_TRUE(context);
      ASSERT_EQ(context->spawns.size(), 2u);
      EXPECT_LT(context->spawns[0].x, half);
      EXPECT_GE(context->spawns[1].x, half);
      for (const auto& p : context->spawns) {
        // The match searches from 80 px above a listed point, from the point itself elsewhere.
        const double from = id == maps::DEFAULT ? std::max(0.0, p.y - 80.0) : p.y;
        const double ground = terrain.surface_at(p.x, from);
        // Stops here when no ground was found, since the checks below use the height as a real
        // position.
        ASSERT_FALSE(terrain.is_void(ground));
        EXPECT_LE(std::abs(ground - p.y), 4.0);
        EXPECT_TRUE(terrain.is_solid({p.x, static_cast<float>(ground)}));
        // One cell higher must be open: the point lies on the surface, not inside a solid run.
        EXPECT_FALSE(terrain.is_solid({p.x, static_cast<float>(ground) - 2.0f}));
        // Room to stand: open sky over the mobile's body.
        for (double up = 2.0; up <= 40.0; up += 2.0) {
          // Steps of 2 px visit every cell of the 40 px above the ground, so not even a single
          // solid cell there goes unnoticed.
          EXPECT_FALSE(terrain.is_solid({p.x, static_cast<float>(ground - up)})) << up;
        }
      }
    }
  }
}

}  // namespace
