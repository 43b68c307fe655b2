/*
 * Checks the simple hull figure used for a mobile: its colour by kind, its mirrored outline, and
 * that fill and outline both reach the canvas when a scene node draws it.
 */
#include "art/plain_sprite.hpp"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/recording_canvas.hpp"
#include "engine/scene/scene_tree.hpp"
#include "mobiles/mobiles.hpp"

namespace {

TEST(PlainSprite, TakesTheCatalogColourOfItsKindAndMirrorsByFacing) {
  PlainSprite sprite;
  EXPECT_EQ(sprite.color(), PlainSprite::NEUTRAL);
  sprite.setup("gelo");
  EXPECT_EQ(sprite.color(), engine::Color::hex(mobiles::definition(11).color));
  // Set after a known kind on purpose: an unknown one must return to the neutral colour and not
  // keep the last.
  sprite.setup("no_such_kind");
  EXPECT_EQ(sprite.color(), PlainSprite::NEUTRAL);

  const auto right = PlainSprite::hull_points(52.0f, 1.0f);
  const auto left = PlainSprite::hull_points(52.0f, -1.0f);
  ASSERT_EQ(right.size(), left.size());
  // Facing negates x and keeps y. A width of 52 allows 26 px to either side of the ground point.
  for (size_t i = 0; i < right.size(); ++i) {
    EXPECT_FLOAT_EQ(left[i].x, -right[i].x);
    EXPECT_FLOAT_EQ(left[i].y, right[i].y);
    EXPECT_LE(right[i].y, 0.0f);  // above the ground point
    EXPECT_LE(std::abs(right[i].x), 26.0f);
  }
}

TEST(PlainSprite, DrawsAnOutlinedHullInItsColour) {
  auto recorder = std::make_unique<engine::RecordingCanvas>();
  // Taken before the recorder is moved into the tree. Moving the unique_ptr does not move the
  // object, so the reference stays valid while the tree lives.
  engine::RecordingCanvas& rec = *recorder;
  engine::SceneTree tree(std::move(recorder));
  struct Figure final : engine::Node {
    PlainSprite sprite;
    void draw(engine::Canvas& canvas) override { SpritePose pose;
      pose.position = {300, 300};
      pose.width = 52.0;
      pose.facing = -1.0;
      sprite.draw(canvas, pose); }
  };
  auto& figure = tree.root().add_child<Figure>();
  // The colour has to be set before the step, because draw() runs inside it.
  figure.sprite.setup("zar");
  tree.step(0.0);
  bool hull = false;
  bool outline = false;
  // Colours are looked for in the vertices and in the commands, so the test does not depend on
  // which of the two carries a shape's colour.
  for (const engine::Vertex& v : rec.last_frame().vertices) {
    if (v.color == figure.sprite.color()) hull = true;
    if (v.color == PlainSprite::OUTLINE) outline = true;
  }
  for (const engine::DrawCommand& c : rec.commands()) {
    if (c.color == figure.sprite.color()) hull = true;
    if (c.color == PlainSprite::OUTLINE) outline = true;
  }
  EXPECT_TRUE(hull);
  EXPECT_TRUE(outline);
}

}  // namespace
