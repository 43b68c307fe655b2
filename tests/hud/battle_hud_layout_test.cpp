#include "hud/battle_hud_layout.hpp"

#include <gtest/gtest.h>

namespace {

TEST(BattleHudLayout, TheWorldWindowTakesItsStartEdgesAndLeavesItsEndEdgesAndTheJewelPanel) {
  struct Case {
    const char* name;
    engine::Vec2 point;
    const char* mode;
    bool inside;
  };
  const Case cases[] = {
      {"top-left corner", {0.0f, 64.0f}, "solo", true},
      {"header's last row", {10.0f, 63.9f}, "solo", false},
      {"right edge", {1280.0f, 300.0f}, "solo", false},
      {"last row above the footer", {640.0f, 729.5f}, "solo", true},
      {"footer's first row", {640.0f, 729.6f}, "solo", false},
      {"under the jewel panel, solo", {1100.0f, 725.0f}, "solo", true},
      {"under the jewel panel, jewel", {1100.0f, 725.0f}, "jewel", false},
      {"beside the jewel panel, jewel", {1063.9f, 725.0f}, "jewel", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(battle_hud_layout::in_world(c.point, c.mode), c.inside);
  }
}

TEST(BattleHudLayout, TheBandsAndTheWorldTileTheCanvas) {
  using namespace battle_hud_layout;
  EXPECT_EQ(HEADER.end().y, WORLD.position.y);
  EXPECT_FLOAT_EQ(WORLD.end().y, FOOTER.position.y);
  EXPECT_FLOAT_EQ(FOOTER.end().y, 800.0f);
  EXPECT_FLOAT_EQ(JEWEL_PANEL.end().x, 1280.0f);
  EXPECT_FLOAT_EQ(JEWEL_PANEL.end().y, 800.0f);
}

}  // namespace
