// The native contact walk meets jewels as it meets mobiles, in jewel mode only.
#include <gtest/gtest.h>

#include "mobiles/razaz_combat.hpp"
#include "rules/jewel_rules.hpp"
#include "rules/match.hpp"
#include "rules/terrain.hpp"

namespace {

TEST(NativeJewelContact, TheNativeWalkStopsOnAJewelInJewelModeOnly) {
  Match match;
  ASSERT_TRUE(match.start(9, 1, 46, "", "original", nullptr, {}, {}, {}, Match::PLAYER, 9, {}, "jewel"));
  JewelState& state = *match.jewel_state;
  state.entities.clear();
  ASSERT_TRUE(jewel_rules::spawn(state, *match.terrain, 640, 50));
  const engine::Vec2i foot = state.entities[0].pos;
  // Straight down onto the jewel: the walk meets its box 20 px above the ground.
  const engine::Vec2i start{foot.x, foot.y - 60};
  const engine::Vec2i end{foot.x, foot.y + 5};

  const auto hit = razaz_combat::projectile_contact(start, end, *match.terrain, match.actors, nullptr, &match);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->jewel, 0);
  EXPECT_EQ(hit->actor, -1);
  EXPECT_NEAR(hit->position.y, static_cast<float>(foot.y - 20), 1.0f);

  match.mode = "solo";
  const auto ground = razaz_combat::projectile_contact(start, end, *match.terrain, match.actors, nullptr, &match);
  ASSERT_TRUE(ground);
  EXPECT_FALSE(ground->jewel);
  EXPECT_GT(ground->position.y, static_cast<float>(foot.y - 5));
}

}  // namespace
