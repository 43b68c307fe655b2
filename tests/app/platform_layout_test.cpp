/*
 * Checks the pure geometry that places a 1280 x 800 canvas on a device screen. The main table runs
 * the chain in order: safe_window cuts the usable part out of the window, safe_canvas turns it
 * into view pixels, and fit scales and centres the canvas in it. The other tests take the steps
 * alone, with empty rectangles, offset windows, scaled views and pixel densities.
 */
#include "app/platform_layout.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Rect2;
using engine::Transform2D;
using engine::Vec2;

constexpr Vec2 CANVAS{1280.0f, 800.0f};

// The whole chain a device goes through: display safe area, window and keyboard, then the view
// (identity screen transform), then the fitted canvas.
struct FitCase {
  const char* name;
  Rect2 display_safe;
  Vec2 window;
  Vec2 screen;
  int keyboard;
  float scale;
  Vec2 origin;  // where the canvas's top-left lands in the view
};

// The scale is the smaller of the two side ratios and the rest is split evenly. For 2400 x 1080:
// min(1.875, 1.35) = 1.35, the canvas is 1728 wide and (2400 - 1728) / 2 = 336. A 600 keyboard
// leaves 480 rows: 480 / 800 = 0.6, 768 wide, origin 816. With the cut-out, 120 + (2280 - 1728) /
// 2 = 396.
const FitCase FIT_CASES[] = {
    {"whole_wide_screen_safe", {0, 0, 2400, 1080}, {2400, 1080}, {2400, 1080}, 0, 1.35f, {336, 0}},
    {"keyboard_over_the_lower_600", {0, 0, 2400, 1080}, {2400, 1080}, {2400, 1080}, 600, 0.6f, {816, 0}},
    {"cut_out_on_the_left", {120, 0, 2280, 1080}, {2400, 1080}, {2400, 1080}, 0, 1.35f, {396, 0}},
    {"no_safe_area_uses_the_window", {0, 0, 0, 0}, {2400, 1080}, {2400, 1080}, 0, 1.35f, {336, 0}},
    {"no_screen_size_uses_the_window_corner", {0, 0, 2400, 1080}, {2400, 1080}, {0, 0}, 600, 0.6f, {816, 0}},
    {"negative_keyboard_counts_as_none", {0, 0, 2400, 1080}, {2400, 1080}, {2400, 1080}, -50, 1.35f, {336, 0}},
    {"keyboard_taller_than_the_screen_leaves_the_identity", {0, 0, 2400, 1080}, {2400, 1080}, {2400, 1080}, 2000, 1.0f,
     {0, 0}},
    {"tall_screen_bars_above_and_below", {0, 0, 1280, 2000}, {1280, 2000}, {1280, 2000}, 0, 1.0f, {0, 600}},
};

TEST(PlatformLayout, FitsTheCanvasIntoTheUsableArea) {
  for (const FitCase& c : FIT_CASES) {
    SCOPED_TRACE(c.name);
    const Rect2 usable = platform_layout::safe_window(c.display_safe, {{0, 0}, c.window}, c.screen, c.keyboard);
    const Rect2 safe = platform_layout::safe_canvas(usable, Transform2D{});
    const Transform2D t = platform_layout::fit(c.window, safe, CANVAS);
    EXPECT_NEAR(t.a, c.scale, 1e-5f);
    EXPECT_NEAR(t.d, c.scale, 1e-5f);
    // No shear or rotation: the fit is one uniform scale and an offset.
    EXPECT_EQ(t.b, 0.0f);
    EXPECT_EQ(t.c, 0.0f);
    EXPECT_NEAR(t.tx, c.origin.x, 1e-3f);
    EXPECT_NEAR(t.ty, c.origin.y, 1e-3f);
  }
}

TEST(PlatformLayout, AWideScreenShowsA1728PixelCanvasBetween336PixelBars) {
  const Transform2D t = platform_layout::fit({2400, 1080}, {0, 0, 2400, 1080}, CANVAS);
  const Vec2 left = t.xform({0, 0});
  const Vec2 right = t.xform(CANVAS);
  EXPECT_NEAR(right.x - left.x, 1728.0f, 1e-3f);
  EXPECT_NEAR(left.x, 336.0f, 1e-3f);
  EXPECT_NEAR(2400.0f - right.x, 336.0f, 1e-3f);
  EXPECT_NEAR(right.y, 1080.0f, 1e-3f);
}

// A zero or negative side, in the usable area or in the canvas, would give no usable scale, so fit
// answers the identity.
TEST(PlatformLayout, EmptyRectanglesGiveTheIdentity) {
  EXPECT_EQ(platform_layout::fit({2400, 1080}, {0, 0, 0, 1080}, CANVAS), Transform2D{});
  EXPECT_EQ(platform_layout::fit({2400, 1080}, {0, 0, 2400, -1}, CANVAS), Transform2D{});
  EXPECT_EQ(platform_layout::fit({2400, 1080}, {0, 0, 2400, 1080}, {0, 800}), Transform2D{});
}

TEST(PlatformLayout, SafeWindowIsRelativeToTheWindowAndEmptyWithoutOverlap) {
  // A window at (100, 50) on a 1000 x 800 screen, the display's safe area starting at y 80.
  EXPECT_EQ(platform_layout::safe_window({0, 80, 1000, 720}, {100, 50, 600, 400}, {1000, 800}, 0),
            Rect2(0, 30, 600, 420 - 50));
  // The keyboard covers everything below y 300 of the screen.
  EXPECT_EQ(platform_layout::safe_window({0, 80, 1000, 720}, {100, 50, 600, 400}, {1000, 800}, 500),
            Rect2(0, 30, 600, 220));
  // The safe area starts at x 700 and the window ends at 600: no overlap gives the empty
  // rectangle, not one with a negative width.
  EXPECT_EQ(platform_layout::safe_window({700, 0, 300, 800}, {0, 0, 600, 800}, {1000, 800}, 0), Rect2());
}

TEST(PlatformLayout, ScreenPixelsBecomeViewPixels) {
  // The view is shown at twice its size, 40 pixels in from the screen's left.
  const Transform2D screen{2.0f, 0.0f, 0.0f, 2.0f, 40.0f, 0.0f};
  // The screen transform is undone: (140 - 40) / 2 = 50, 100 / 2 = 50, and the size is halved.
  EXPECT_EQ(platform_layout::safe_canvas({140, 100, 800, 400}, screen), Rect2(50, 50, 400, 200));
  // The way back from view to canvas: (471 - 336) / 1.35 = 100 and 27 / 1.35 = 20.
  const Vec2 canvas = platform_layout::to_canvas({336 + 135, 27}, Transform2D{1.35f, 0, 0, 1.35f, 336, 0});
  EXPECT_NEAR(canvas.x, 100.0f, 1e-3f);
  EXPECT_NEAR(canvas.y, 20.0f, 1e-3f);
}

struct DensityCase {
  const char* name;
  float dpi;
  float screen_scale;
  float per_dp;
};

const DensityCase DENSITY_CASES[] = {
    {"below_160_counts_as_160", 120.0f, 1.0f, 1.0f},
    {"exactly_160", 160.0f, 1.0f, 1.0f},
    {"xhdpi", 320.0f, 1.0f, 2.0f},
    {"view_shown_twice_as_large", 320.0f, 2.0f, 1.0f},
    {"low_density_view_shown_half_size", 100.0f, 0.5f, 2.0f},
};

TEST(PlatformLayout, ViewPixelsPerDp) {
  for (const DensityCase& c : DENSITY_CASES) {
    SCOPED_TRACE(c.name);
    const Transform2D screen = Transform2D::scaling({c.screen_scale, c.screen_scale});
    // Density is raised to at least 160, divided by 160 and then by the view's scale: 320 / 160 /
    // 2 = 1, and 100 counts as 160, so 1 / 0.5 = 2.
    EXPECT_FLOAT_EQ(platform_layout::dp_scale(screen, c.dpi), c.per_dp);
  }
}

}  // namespace
