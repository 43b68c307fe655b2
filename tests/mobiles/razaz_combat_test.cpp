#include "mobiles/razaz_combat.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "mobiles/mobiles.hpp"
#include "rules/actor_state.hpp"

namespace {

ActorState actor_of(int64_t vehicle) {
  ActorState actor;
  actor.vehicle = vehicle;
  return actor;
}

}  // namespace

// The packaged bodies share the mobile catalog's boxes and stances, and the moon's bonus
// (flag 2) goes to exactly the bionic mobiles.
TEST(RazazCombat, PackagedBodiesMatchTheMobileCatalog) {
  ASSERT_TRUE(razaz_combat::warmup());
  for (const int64_t id : mobiles::PLAYABLE) {
    SCOPED_TRACE(id);
    const MobileDefinition& definition = mobiles::definition(id);
    const NativeBodyDefinition& body = razaz_combat::body(actor_of(id));
    EXPECT_EQ(body.width, static_cast<int64_t>(definition.box.x));
    EXPECT_EQ(body.height, static_cast<int64_t>(definition.box.y));
    EXPECT_EQ(body.origin_y, static_cast<int64_t>(definition.stance));
    EXPECT_EQ((body.flags & 2) != 0, definition.bionic);
    EXPECT_GE(body.bottom, 0);
    EXPECT_GT(body.vulnerability, 0);
  }
}

TEST(RazazCombat, AVehicleWithoutARowUsesRowSixteen) {
  EXPECT_EQ(razaz_combat::body(actor_of(99)), razaz_combat::body(actor_of(16)));
  EXPECT_EQ(razaz_combat::body(actor_of(-1)), razaz_combat::body(actor_of(16)));
}

TEST(RazazCombat, ParsingTheBodies) {
  const auto parsed = razaz_combat::parse_bodies(R"({"bodies": {
      "16": {"origin_y": 25.9, "flags": 8, "width": 40, "height": 34, "bottom": -1.5, "vulnerability": 100},
      "3": {"flags": "two", "width": 46},
      "x": {"flags": 1}, "": {}, "123456": {}}})");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->size(), 2u);
  EXPECT_EQ(parsed->at(16), (NativeBodyDefinition{25, 8, 40, 34, -1, 100}));
  EXPECT_EQ(parsed->at(3), (NativeBodyDefinition{0, 0, 46, 0, 0, 0}));

  const char* refused[] = {"", "[]", "{\"bodies\": []}", "{\"bodies\": {\"1\": {}}}", "{\"bodies\": {\"16\": {}", "nul"};
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(razaz_combat::parse_bodies(text).has_value());
  }
}

TEST(RazazCombat, WalkPointsRunAStrideAhead) {
  using engine::Vec2i;
  EXPECT_EQ(razaz_combat::walk_points({100, 100}, {110, 103}, 8),
            (std::vector<Vec2i>{{100, 102}, {108, 104}, {116, 106}}));
  // Along y, and backward: the minor axis is x.
  EXPECT_EQ(razaz_combat::walk_points({0, 20}, {0, 4}, 8), (std::vector<Vec2i>{{0, 20}, {0, 12}, {0, 4}}));
  EXPECT_EQ(razaz_combat::walk_points({5, 5}, {5, 5}, 8), (std::vector<Vec2i>{{5, 5}}));
  EXPECT_EQ(razaz_combat::walk_points({0, 0}, {4, 0}, 0).size(), 5u);
}
