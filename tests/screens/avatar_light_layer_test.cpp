// The light conversion of avatar light layers.
#include "screens/avatar_kvd_hd.hpp"

#include <gtest/gtest.h>

#include "engine/render/texture.hpp"

namespace {

TEST(AvatarLightLayer, AlphaFollowsTheBrightestChannelAndColoursStay) {
  engine::Image sheet(4, 1);
  // The region below starts at x = 1, so this pixel would turn up as the first converted one if
  // the offset were ignored.
  sheet.set_pixel(0, 0, {9, 9, 9, 255});  // outside the region
  sheet.set_pixel(1, 0, {51, 153, 0, 255});
  sheet.set_pixel(2, 0, {0, 0, 0, 255});
  sheet.set_pixel(3, 0, {255, 255, 255, 200});
  const engine::Texture texture(sheet);
  const AvatarKvdHd::Light light = AvatarKvdHd::light_layer(texture, {1, 0, 3, 1}, "test/light.png:1");
  ASSERT_NE(light.paint, nullptr);
  // The source is relative to the converted picture, not to the sheet: the region at x = 1 becomes
  // a rectangle at 0.
  EXPECT_EQ(light.source, engine::Rect2(0, 0, 3, 1));
  EXPECT_EQ(light.paint->filter(), engine::TextureFilter::linear);
  // The brightest channel is 153 and the old alpha 255, so the new alpha is 153 * 255 / 255 = 153.
  EXPECT_EQ(light.paint->image().pixel(0, 0), (engine::Rgba8{51, 153, 0, 153}));
  EXPECT_EQ(light.paint->image().pixel(1, 0).a, 0) << "black vanishes";
  // The brightest channel scales the old alpha and does not replace it: 255 * 200 / 255 = 200.
  EXPECT_EQ(light.paint->image().pixel(2, 0), (engine::Rgba8{255, 255, 255, 200})) << "white keeps its alpha";
}

TEST(AvatarLightLayer, EachIdentityIsConvertedOnceForTheProgram) {
  engine::Image bright(2, 2);
  for (int i = 0; i < 4; ++i) bright.set_pixel(i % 2, i / 2, {255, 200, 0, 255});
  const engine::Texture first(bright);
  // A blank sheet, passed below with a smaller region, would give a different source if it were
  // converted.
  const engine::Texture second(engine::Image(2, 2));
  const AvatarKvdHd::Light once = AvatarKvdHd::light_layer(first, {0, 0, 2, 2}, "test/once.png:0");
  // A later call with the same identity gets the first conversion, whatever it passes.
  const AvatarKvdHd::Light again = AvatarKvdHd::light_layer(second, {0, 0, 1, 1}, "test/once.png:0");
  EXPECT_EQ(again.paint, once.paint);
  EXPECT_EQ(again.source, once.source);
  // Only the number after the colon differs, and that is enough for a conversion of its own.
  EXPECT_NE(AvatarKvdHd::light_layer(first, {0, 0, 2, 2}, "test/once.png:1").paint, once.paint);
}

TEST(AvatarLightLayer, ARegionOutsideTheSheetGivesNoPaint) {
  const engine::Texture texture(engine::Image(2, 2));
  // Conversions are kept for the whole program, so each test uses identities that no other test
  // here uses.
  EXPECT_EQ(AvatarKvdHd::light_layer(texture, {5, 5, 2, 2}, "test/outside.png:0").paint, nullptr);
}

}  // namespace
