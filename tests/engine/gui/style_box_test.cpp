/*
 * Checks the style boxes by their arithmetic and by the commands they draw. The record helper runs
 * a style's draw inside a Painter node for one frame on a recording canvas, so a test can count
 * the pieces and compare their source and target rectangles. Plain, textured and flat boxes are
 * covered, including rectangles too small for their margins.
 */
#include "engine/gui/style_box.hpp"

#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/gui/style_box_flat.hpp"
#include "engine/gui/style_box_texture.hpp"
#include "engine/painter.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_tree.hpp"

namespace {

using namespace engine;

// Draws `style` over `rect` once and hands back the recorded commands.
std::vector<DrawCommand> record(const StyleBox& style, Rect2 rect) {
  auto recorder = std::make_unique<RecordingCanvas>();
  RecordingCanvas& rec = *recorder;
  SceneTree tree(std::move(recorder));
  // The lambda borrows the style and the rectangle, which is sound because the tree that calls it
  // dies with this function.
  tree.root().add_child<Painter>([&](Canvas& c) { style.draw(c, rect); });
  tree.step(0.016);
  // The returned vector is built before the local tree, and the canvas it owns, are destroyed.
  return rec.commands();
}

TEST(StyleBox, ContentRectKeepsTheMarginsAndNeverGoesNegative) {
  const StyleBox style(Margins{14, 5, 14, 5});
  // 10 + 14 = 24 and 20 + 5 = 25 give the corner; 150 - 28 = 122 and 42 - 10 = 32 give the size.
  EXPECT_EQ(style.content_rect(Rect2(10, 20, 150, 42)), Rect2(24, 25, 122, 32));
  // 20 - 28 and 6 - 10 would be negative, so both sizes stop at 0 while the corner still moves by
  // the margins.
  EXPECT_EQ(style.content_rect(Rect2(0, 0, 20, 6)), Rect2(14, 5, 0, 0));
  EXPECT_EQ(style.minimum_size(), Vec2(28, 10));
  EXPECT_TRUE(record(style, Rect2(0, 0, 50, 50)).empty()) << "the empty style draws nothing";
}

TEST(StyleBox, TextureNineSliceKeepsMarginsAndStretchesTheMiddle) {
  std::shared_ptr<const Texture> texture = Texture::from_image(Image(32, 128));
  StyleBoxTexture style(texture);
  style.set_texture_margins({2, 3, 2, 3});
  const auto commands = record(style, Rect2(0, 0, 150, 42));
  ASSERT_EQ(commands.size(), 9u);
  std::vector<std::pair<Rect2, Rect2>> pieces;
  for (const auto& c : commands) pieces.emplace_back(c.source, c.target);
  // Looks a piece up by its rectangles, so the drawing order does not matter.
  const auto has = [&](Rect2 source, Rect2 target) {
    return std::find(pieces.begin(), pieces.end(), std::make_pair(source, target)) != pieces.end();
  };
  EXPECT_TRUE(has(Rect2(0, 0, 2, 3), Rect2(0, 0, 2, 3))) << "corner keeps its size";
  EXPECT_TRUE(has(Rect2(30, 125, 2, 3), Rect2(148, 39, 2, 3)));
  // The margins take 4 across and 6 down: 28 by 122 of the texture is stretched over 146 by 36.
  EXPECT_TRUE(has(Rect2(2, 3, 28, 122), Rect2(2, 3, 146, 36))) << "middle stretches both ways";
  EXPECT_TRUE(has(Rect2(2, 0, 28, 3), Rect2(2, 0, 146, 3))) << "top edge stretches across";

  style.set_draw_center(false);
  EXPECT_EQ(record(style, Rect2(0, 0, 150, 42)).size(), 8u);
  style.set_region(Rect2(0, 64, 32, 64));
  // Just wide enough for the side margins, 2 + 2, but too low for 3 + 3. The pieces must still
  // read from the region and not pass the right edge.
  const auto framed = record(style, Rect2(0, 0, 4, 4));
  for (const auto& c : framed) {
    EXPECT_GE(c.source.position.y, 64.0f);
    EXPECT_LE(c.target.end().x, 4.0f);
  }
}

TEST(StyleBox, FlatBoxFillsInsideItsBorder) {
  StyleBoxFlat plain(Color{1, 0, 0, 1});
  const auto filled = record(plain, Rect2(0, 0, 100, 40));
  ASSERT_FALSE(filled.empty());

  StyleBoxFlat framed(Color{0, 0, 0, 0});
  framed.set_border_width_all(2);
  framed.set_border_color(Color{1, 0.78f, 0.38f, 1});
  framed.set_corner_radius_all(4);
  const auto ring = record(framed, Rect2(0, 0, 100, 40));
  ASSERT_EQ(ring.size(), 1u) << "a transparent fill draws only the ring";
  EXPECT_EQ(ring[0].kind, DrawKind::triangles);

  // A rectangle without width draws nothing, even with an opaque fill.
  EXPECT_TRUE(record(plain, Rect2(0, 0, 0, 40)).empty());
}

}  // namespace
