#include "engine/render/texture.hpp"

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/image.hpp"
#include "temp_dir.hpp"

namespace engine {
namespace {

Image coded(int seed) {
  Image img(64, 32);
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      img.set_pixel(x, y, {static_cast<uint8_t>(x * 4 + seed), static_cast<uint8_t>(y * 8), static_cast<uint8_t>(seed),
                           static_cast<uint8_t>(255 - x)});
    }
  }
  return img;
}

// Pixels decoded ahead and then not read for a whole span go; read again, they are the file's.
TEST(TexturePixels, UnreadPicturesLetTheirPixelsGoAndReadBackTheSame) {
  const std::filesystem::path dir = unique_temp_dir("texture-unread");
  std::filesystem::create_directories(dir);
  const Image left = coded(1), right = coded(2);
  ASSERT_TRUE(left.save_png(dir / "left.png"));
  ASSERT_TRUE(right.save_png(dir / "right.png"));
  auto unread = Texture::load_png(dir / "left.png");
  auto in_use = Texture::load_png(dir / "right.png");
  auto made = Texture::from_image(coded(3));  // no file to come back from
  ASSERT_NE(unread, nullptr);
  ASSERT_NE(in_use, nullptr);

  Texture::let_unread_pixels_go();  // loading counts as a read: the first span keeps everything
  EXPECT_TRUE(unread->holds_pixels());
  EXPECT_TRUE(in_use->holds_pixels());
  (void)in_use->image();
  const int64_t freed = Texture::let_unread_pixels_go();
  EXPECT_FALSE(unread->holds_pixels());
  EXPECT_TRUE(in_use->holds_pixels());
  EXPECT_TRUE(made->holds_pixels());
  EXPECT_GE(freed, static_cast<int64_t>(unread->byte_size()));

  EXPECT_TRUE(unread->image() == left);
  EXPECT_TRUE(in_use->image() == right);
  Texture::let_unread_pixels_go();
  EXPECT_TRUE(unread->holds_pixels());  // read again just now
  Texture::let_unread_pixels_go();
  Texture::let_unread_pixels_go();
  EXPECT_TRUE(made->holds_pixels());
  EXPECT_TRUE(made->image() == coded(3));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
