/*
 * One list of three layers is drawn through draw_sprite_layers, and the recorded commands show
 * which layer went to the view, which to the glow and which nowhere.
 */
#include "art/sprite_layer.hpp"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "art/additive_sprite_art.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/texture.hpp"
#include "rig_fixture.hpp"

namespace {

using engine::Rect2;

TEST(SpriteLayer, PlainLayersDrawUnderTheirTransformAndAdditiveOnesGoToTheGlow) {
  auto body = engine::Texture::from_image(engine::Image(8, 8));
  auto light = engine::Texture::from_image(engine::Image(8, 8));
  AdditiveSpriteArt glow;
  std::vector<SpriteLayer> layers(3);
  layers[0].texture = body.get();
  layers[0].source = Rect2(0, 0, 8, 8);
  layers[0].target = Rect2(-4, -8, 8, 8);
  layers[0].transform = engine::Transform2D::translation({50, 60});
  layers[1].texture = light.get();
  layers[1].additive = true;
  layers[1].target = Rect2(-4, -8, 8, 8);
  // With no texture set, this layer must produce no command, which is why only two are expected
  // from three layers.
  layers[2].sheet = "Bullet1.png";  // its owner's to draw
  engine::Transform2D after{};
  const auto commands = rig_fixture::record([&](engine::Canvas& view) {
    // A transform other than identity is set first, so that identity afterwards shows that drawing
    // the layers resets it rather than putting the caller's back.
    view.set_draw_transform(engine::Transform2D::translation({1, 1}));
    glow.begin(view);
    draw_sprite_layers(view, layers, glow);
    after = view.draw_transform();
  });
  // The view's own drawing, then the glow list drawn over it.
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].texture, body->id());
  EXPECT_EQ(commands[0].list, 0u);
  EXPECT_EQ(commands[0].transform.origin(), engine::Vec2(50, 60));
  EXPECT_EQ(commands[1].texture, light->id());
  EXPECT_NE(commands[1].list, 0u);
  EXPECT_EQ(after, engine::Transform2D{});
  ASSERT_EQ(glow.canvases().size(), 1u);
  EXPECT_EQ(glow.canvases().begin()->second->command_count(), 1u);
}

}  // namespace
