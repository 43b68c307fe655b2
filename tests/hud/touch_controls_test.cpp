/*
 * Checks the layout arithmetic of the touch buttons: where they stand in a safe area, where the
 * selection rows go, and which font size a caption gets. The layout functions return plain values,
 * so the tests need no game and no window, only a real font for the captions. Regions come back as
 * a list of names with rectangles, and the tests check the order of the names as well as the
 * places.
 */
#include "hud/touch_controls.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/fonts.hpp"

namespace {

using engine::Rect2;

std::vector<std::string> names(const TouchRegions& regions) {
  std::vector<std::string> out;
  for (const auto& entry : regions) out.push_back(entry.first);
  return out;
}

// An unknown name is recorded as a failure, and the empty rectangle lets the test run on to its
// other checks.
Rect2 find(const TouchRegions& regions, const std::string& name) {
  for (const auto& [key, rect] : regions) {
    if (key == name) return rect;
  }
  ADD_FAILURE() << "no region " << name;
  return {};
}

TEST(TouchControls, ButtonsHangFromTheSafeAreasCorners) {
  // A safe area of 1200 x 540 dp starting 30 dp in from the left and 10 dp down.
  const TouchRegions regions = touch_controls::regions({30, 10, 1200, 540}, "solo");
  EXPECT_EQ(names(regions), (std::vector<std::string>{"move_left", "move_right", "aim_down", "aim_up", "flip", "camera",
                                                      "weapons", "items", "pause", "charge", "pass"}));
  // Buttons are 48 wide with gaps of 4, so the left row starts at 30 + 8 = 38 and goes on in steps
  // of 52. The right edge of the area is 30 + 1200 = 1230, and pause and charge both end 12 before
  // it, at 1218. The right row lies one step of 52 below the left one, at 110.
  const struct {
    const char* name;
    Rect2 rect;
  } expected[] = {
      {"move_left", {38, 58, 48, 48}}, {"move_right", {90, 58, 48, 48}}, {"aim_down", {142, 58, 48, 48}},
      {"aim_up", {194, 58, 48, 48}},   {"flip", {246, 58, 48, 48}},      {"camera", {1014, 110, 48, 48}},
      {"weapons", {1066, 110, 48, 48}}, {"items", {1118, 110, 48, 48}},  {"pause", {1170, 110, 48, 48}},
      {"charge", {1122, 450, 96, 48}}, {"pass", {1070, 450, 48, 48}},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(find(regions, e.name), e.rect);
  }
}

TEST(TouchControls, SelectionRowsUnderTheButtons) {
  const TouchRegions weapons = touch_controls::selection({30, 10, 1200, 540}, "weapon");
  EXPECT_EQ(names(weapons), (std::vector<std::string>{"weapon_0", "weapon_1", "weapon_2"}));
  // The third button is two steps of 52 along. The row is at 162, one step below the lower button
  // row at 110.
  EXPECT_EQ(find(weapons, "weapon_2"), Rect2(30 + 8 + 104, 162, 48, 48));
  const TouchRegions items = touch_controls::selection({0, 0, 1200, 540}, "item");
  EXPECT_EQ(names(items), (std::vector<std::string>{"item_0", "item_1", "item_2", "item_3", "item_4", "item_5"}));
  // With the area at the origin the row is at 152 instead of 162, so the area's offset is added
  // once. The sixth button is five steps of 52 along.
  EXPECT_EQ(find(items, "item_5"), Rect2(8 + 260, 152, 48, 48));
}

TEST(TouchControls, CaptionsTakeTheLargestSizeThatFits) {
  std::unique_ptr<engine::Font> font = engine::Font::find("Noto Sans", 400, 16);
  ASSERT_NE(font, nullptr);
  const engine::Vec2 square{48, 48};
  // Room enough: the cap itself, one line centred vertically.
  const auto flip = touch_controls::caption_layout(*font, "F", square, 18);
  EXPECT_EQ(flip.lines, (std::vector<std::string>{"F"}));
  EXPECT_EQ(flip.font_size, 18);
  const engine::Font& f18 = font->sized(18);
  EXPECT_FLOAT_EQ(flip.line_height, static_cast<float>(f18.height()));
  // Half of the room left over goes above the line, and the baseline lies the font's ascent below
  // the line's top.
  EXPECT_FLOAT_EQ(flip.baseline, (48.0f - static_cast<float>(f18.height())) * 0.5f + static_cast<float>(f18.ascent()));
  // Two lines that must shrink: the chosen size fits and the next does not.
  const auto camera = touch_controls::caption_layout(*font, "CAMERA\nON", square, 40);
  ASSERT_EQ(camera.lines.size(), 2u);
  // Only a size below the cap was limited by the fit. At the cap the check of the next size up
  // would prove nothing.
  ASSERT_LT(camera.font_size, 40);
  const auto fits = [&](int size) {
    const engine::Font& s = font->sized(size);
    // The square of 48 leaves 38 for the text in each direction. Both lines count for the height,
    // and CAMERA, the wider one, for the width.
    return static_cast<float>(s.height() * 2) <= 38.0f && s.width("CAMERA") <= 38;
  };
  EXPECT_TRUE(fits(camera.font_size));
  // Together with the line above this pins the result to the largest size that fits, not just to
  // one that does.
  EXPECT_FALSE(fits(camera.font_size + 1));
  // Nothing fits or no size at all: size 1, without a test.
  EXPECT_EQ(touch_controls::caption_layout(*font, "A VERY LONG CAPTION", {12, 12}, 18).font_size, 1);
  EXPECT_EQ(touch_controls::caption_layout(*font, "F", square, 0).font_size, 1);
}

}  // namespace
