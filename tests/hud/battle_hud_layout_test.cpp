/*
 * Pins the battle screen's geometry on a 1280 by 800 canvas. The tests call the layout functions
 * with fixed points, kinds and offsets, and compare the layout's constants with each other; they
 * share no state and may run in any order. What ties the numbers together is the scale K, 1.6
 * canvas pixels to a native unit, so a change to K or to one band's edge shows up in several tests
 * at once.
 */
#include "hud/battle_hud_layout.hpp"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(BattleHudLayout, TheWorldWindowTakesItsStartEdgesAndLeavesItsEndEdgesAndTheJewelPanel) {
  struct Case {
    const char* name;
    engine::Vec2 point;
    const char* mode;
    bool inside;
  };
  // The points sit on or just beside an edge: the footer starts at 729.6, which is 456 native
  // units times 1.6. The mode changes the answer only for the point under the jewel panel, which
  // reaches above the footer.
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

// The first point is inside in solo mode and outside in jewel mode, so it tells which default is
// in use.
TEST(BattleHudLayout, TheWorldWindowIsTestedInSoloModeUnlessAModeIsGiven) {
  EXPECT_TRUE(battle_hud_layout::in_world({1100.0f, 725.0f}));
  EXPECT_FALSE(battle_hud_layout::in_world({640.0f, 729.6f}));
}

TEST(BattleHudLayout, ButtonsSitOnTheNativeGridScaledOntoTheCanvas) {
  struct Case {
    const char* kind;
    int64_t index;
    engine::Rect2 rect;
  };
  // In native units a shot button is 35 by 34 and each index moves it 41 to the right: 9.6 + 41 *
  // 1.6 = 75.2. An unknown kind gets the skip button's place, and the index does not move that
  // one.
  const Case cases[] = {
      {"shot", 0, {9.6f, 739.2f, 56.0f, 54.4f}},
      {"shot", 1, {75.2f, 739.2f, 56.0f, 54.4f}},
      {"shot", 2, {140.8f, 739.2f, 56.0f, 54.4f}},
      {"options", 0, {17.6f, 4.8f, 64.0f, 48.0f}},
      {"skip", 0, {1200.0f, 4.8f, 64.0f, 48.0f}},
      {"anything else", 0, {1200.0f, 4.8f, 64.0f, 48.0f}},
      {"skip", 2, {1200.0f, 4.8f, 64.0f, 48.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.index));
    const engine::Rect2 got = battle_hud_layout::button_rect(c.kind, c.index);
    EXPECT_NEAR(got.position.x, c.rect.position.x, 1e-3);
    EXPECT_NEAR(got.position.y, c.rect.position.y, 1e-3);
    EXPECT_NEAR(got.size.x, c.rect.size.x, 1e-3);
    EXPECT_NEAR(got.size.y, c.rect.size.y, 1e-3);
  }
  EXPECT_EQ(battle_hud_layout::button_rect("shot"), battle_hud_layout::button_rect("shot", 0));
}

TEST(BattleHudLayout, TheFooterBarCentreAndTheNativeFooterMeetTheNativeScreen) {
  using namespace battle_hud_layout;
  // Offsets count from the middle of the footer, (729.6 + 800) / 2 = 764.8. An offset of (10, -5)
  // then adds 16 and takes away 8.
  const engine::Vec2 centre = point({0.0f, 0.0f});
  EXPECT_FLOAT_EQ(centre.x, 640.0f);
  EXPECT_NEAR(centre.y, 764.8f, 1e-3);
  const engine::Vec2 moved = point({10.0f, -5.0f});
  EXPECT_NEAR(moved.x, 656.0f, 1e-3);
  EXPECT_NEAR(moved.y, 756.8f, 1e-3);
  EXPECT_NEAR(FOOTER_Y + FOOTER.size.y / K, 500.0, 1e-4);
  EXPECT_NEAR(FOOTER_Y * K, FOOTER.position.y, 1e-3);
  EXPECT_NEAR(STRENGTH.size.x / K, 400.0, 1e-3) << "400 native units are full power";
}

TEST(BattleHudLayout, TheBandsAndTheWorldTileTheCanvas) {
  using namespace battle_hud_layout;
  // Each band must start where the one above ends, or a row would belong to two bands or to none.
  EXPECT_EQ(HEADER.end().y, WORLD.position.y);
  EXPECT_FLOAT_EQ(WORLD.end().y, FOOTER.position.y);
  EXPECT_FLOAT_EQ(FOOTER.end().y, 800.0f);
  EXPECT_FLOAT_EQ(JEWEL_PANEL.end().x, 1280.0f);
  EXPECT_FLOAT_EQ(JEWEL_PANEL.end().y, 800.0f);
}

}  // namespace
