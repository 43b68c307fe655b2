#include "engine/render/texture_cache.hpp"

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/image.hpp"
#include "engine/render/texture.hpp"
#include "temp_dir.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(TextureCache, APathIsSharedPerFilterWhileHeld) {
  const fs::path dir = unique_temp_dir("texture-cache");
  fs::create_directories(dir);
  ASSERT_TRUE(Image(3, 2).save_png(dir / "sheet.png"));
  TextureCache cache;
  auto nearest = cache.load(dir / "sheet.png");
  auto again = cache.load(dir / "." / "sheet.png");
  auto linear = cache.load(dir / "sheet.png", TextureFilter::linear);
  auto linear_again = cache.load(dir / "sheet.png", TextureFilter::linear);
  ASSERT_TRUE(nearest && linear);
  EXPECT_EQ(nearest, again);
  EXPECT_EQ(linear, linear_again);
  EXPECT_NE(nearest, linear);
  EXPECT_EQ(nearest->filter(), TextureFilter::nearest);
  EXPECT_EQ(linear->filter(), TextureFilter::linear);
  EXPECT_EQ(cache.live_count(), 2u);
  const uint64_t freed = linear->id();
  linear.reset();
  linear_again.reset();
  EXPECT_EQ(cache.live_count(), 1u);
  EXPECT_NE(cache.load(dir / "sheet.png", TextureFilter::linear)->id(), freed);
  EXPECT_FALSE(cache.load(dir / "missing.png"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
