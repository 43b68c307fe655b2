/*
 * Checks the helpers of the map self-check one at a time, then runs the whole pass and expects 66
 * shots without a failure. The nearest endpoint and its distance are carried from one call of
 * observe to the next, so the batches of the first test must stay in their order. The scenery test
 * alters one map definition step by step.
 */
#include "selfcheck/map_smoke.hpp"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/value.hpp"
#include "rules/map_definition.hpp"
#include "rules/maps.hpp"

namespace {

// A negative actor leaves the key out altogether, as for an event that struck nobody.
MatchEvent at(const char* type, engine::Vec2 position, int64_t actor = -1) {
  engine::Dict keys{{"position", engine::Value(position)}};
  if (actor >= 0) keys["collided_actor"] = engine::Value(actor);
  return match_event::make(type, std::move(keys));
}

TEST(MapSmoke, TheNearestEndpointKeepsTheFirstOfEqualDistances) {
  const engine::Vec2 target{100, 100};
  std::optional<ShotPrediction> nearest;
  // Larger than any distance on a map, so the first endpoint is always taken.
  double best = 1e300;
  // The "fire" event lies right on the target and would win at distance 0 if it counted as an
  // endpoint. The explosion and the miss are both 30 away.
  map_smoke::observe(nearest, best, {at("fire", {100, 100}), at("explosion", {130, 100}, 1), at("miss", {70, 100})},
                     target);
  ASSERT_TRUE(nearest.has_value());
  EXPECT_EQ(nearest->position, engine::Vec2(130, 100)) << "a tie does not replace";
  EXPECT_EQ(nearest->actor, 1);
  EXPECT_TRUE(nearest->hit);
  map_smoke::observe(nearest, best, {at("miss", {100, 130})}, target);
  EXPECT_EQ(nearest->position, engine::Vec2(130, 100)) << "a later tie does not either";
  // The miss is 10 away and beats 30; the ricochet on the target is passed over, since the shot
  // does not end there.
  map_smoke::observe(nearest, best, {at("miss", {100, 110}), at("ricochet", {100, 100})}, target);
  EXPECT_EQ(nearest->position, engine::Vec2(100, 110));
  EXPECT_EQ(nearest->actor, -1);
  EXPECT_FALSE(nearest->hit) << "a miss is no hit";
}

TEST(MapSmoke, OneMobilePerSideFollowsTheStageIndex) {
  MapDefinition map;
  // The mobile is index % 16 + 1: 15 gives 16, 16 wraps round to 1, and 21 gives 6.
  for (const auto& [index, mobile] : std::vector<std::pair<int64_t, int64_t>>{{0, 1}, {15, 16}, {16, 1}, {21, 6}}) {
    map.stage_index = index;
    EXPECT_EQ(map_smoke::mobiles_for(map, false), std::vector<int64_t>{mobile}) << index;
  }
  EXPECT_EQ(map_smoke::mobiles_for(map, true).size(), 16u);
}

TEST(MapSmoke, SceneryIsCountedOnlyWhenTheMapSwitchesItOn) {
  std::optional<std::string> enabled;
  for (const std::string& id : maps::available_ids()) {
    if (maps::get_map(id).scenery_enabled && !maps::get_map(id).scenery.empty()) enabled = id;
  }
  ASSERT_TRUE(enabled.has_value()) << "the package has a side with scenery";
  // A copy, so the changes below do not reach the packaged definition.
  MapDefinition map = maps::get_map(*enabled);
  EXPECT_TRUE(map_smoke::scenery_packaged(map));
  map.scenery_enabled = false;
  EXPECT_TRUE(map_smoke::scenery_packaged(map)) << "rows listed but off: no textures expected";
  map.scenery_enabled = true;
  map.scenery.push_back(map.scenery.front());
  EXPECT_FALSE(map_smoke::scenery_packaged(map)) << "two rows sharing a strip load one texture";
}

TEST(MapSmoke, EveryPackagedSideFliesAsPredicted) {
  std::vector<std::string> failures;
  const int64_t shots = map_smoke::run([&](bool ok, std::string_view message) {
    if (!ok) failures.emplace_back(message);
  }, false);
  EXPECT_EQ(shots, 66);
  // The message is built only when the check fails, so front() is never called on an empty list.
  EXPECT_TRUE(failures.empty()) << failures.size() << " failures, the first: " << failures.front();
}

}  // namespace
