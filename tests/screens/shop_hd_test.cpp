// The 4x shop sprite lookup on a fixture package.
#include "screens/shop_hd.hpp"

#include <string>

#include <gtest/gtest.h>

#include "engine/render/texture.hpp"
#include "shop_art_fixture.hpp"

namespace {

TEST(ShopHd, DimensionsArePairsOfWholePositiveNumbers) {
  struct Case {
    const char* json;
    engine::Vec2i want;
  };
  // An empty want means the value is refused. 2.0 counts as whole and gives 2, while 2.5 does not.
  // 1e300 is whole as well but far too large for an int, so it is refused and not converted.
  const Case cases[] = {{"[2, 3]", {2, 3}}, {"[2.0, 3]", {2, 3}}, {"[0, 3]", {}},   {"[-2, 3]", {}},
                        {"[2.5, 3]", {}},   {"[2]", {}},          {"[2, 3, 4]", {}}, {"\"2x3\"", {}},
                        {"[2, \"3\"]", {}}, {"[1e300, 3]", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(ShopHd::dimensions(nlohmann::json::parse(c.json)), c.want);
  }
}

TEST(ShopHd, ASpriteIsGivenOnlyAtFourTimesItsNativeSize) {
  FrameArtPackage package("skv-shop-hd");
  package.write(ShopHd::PATH, R"({"version": 1, "scale": 4, "sprites": {
    "good": {"native_size": [2, 3], "size": [8, 12], "file": "hd/shop/good.png"},
    "same_file": {"native_size": [2, 3], "size": [8, 12], "file": "hd/shop/good.png"},
    "not_four_times": {"native_size": [2, 3], "size": [8, 13], "file": "hd/shop/tall.png"},
    "picture_off": {"native_size": [2, 4], "size": [8, 16], "file": "hd/shop/good.png"},
    "missing": {"native_size": [2, 3], "size": [8, 12], "file": "hd/shop/none.png"},
    "outside": {"native_size": [2, 3], "size": [8, 12], "file": "../good.png"},
    "text": "hd/shop/good.png"}})");
  package.picture("hd/shop/good.png", 8, 12);
  package.picture("hd/shop/tall.png", 8, 13);
  // Built after the catalog and the pictures are written, so they are in place whenever it looks
  // for them.
  ShopHd hd;
  const auto good = hd.texture("good");
  ASSERT_NE(good, nullptr);
  // The two entries share a file, and comparing the pointers shows that the picture is loaded once
  // and shared.
  EXPECT_EQ(hd.texture("same_file"), good) << "one picture per file";
  // Each key breaks one rule. "not_four_times" has a height of 13 where 3 * 4 is 12. "picture_off"
  // is consistent at 4 * 4 = 16, but its file is 12 high. "outside" leaves the package, and "text"
  // is a string instead of an object.
  for (const char* key : {"not_four_times", "picture_off", "missing", "outside", "text", "absent"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(hd.texture(key), nullptr);
  }
}

TEST(ShopHd, ACatalogOfAnotherScaleHasNoSprites) {
  FrameArtPackage package("skv-shop-hd-scale");
  package.write(ShopHd::PATH, R"({"version": 1, "scale": 2, "sprites": {
    "good": {"native_size": [2, 3], "size": [8, 12], "file": "hd/shop/good.png"}}})");
  package.picture("hd/shop/good.png", 8, 12);
  // The sprite's own sizes are four times apart and its file exists, so only the catalog's scale
  // of 2 can be the reason it is dropped.
  ShopHd hd;
  EXPECT_TRUE(hd.sprites().empty());
  EXPECT_EQ(hd.texture("good"), nullptr);
}

}  // namespace
