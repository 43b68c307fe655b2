#include "engine/core/image.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/files.hpp"
#include "temp_dir.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

uint32_t crc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void put_be32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

// A small real PNG whose header then claims another size, with the header's checksum redone:
// the file stays valid up to its pixel data.
std::string png_claiming(uint32_t width, uint32_t height) {
  Image small(2, 2);
  small.set_pixel(1, 1, {10, 20, 30, 255});
  std::string bytes = *small.encode_png();
  // Signature (8), IHDR length (4) and type (4), then width and height.
  put_be32(bytes, 16, width);
  put_be32(bytes, 20, height);
  put_be32(bytes, 29, crc32(std::string_view(bytes).substr(12, 17)));
  return bytes;
}

TEST(Image, PngRoundTripKeepsEveryPixel) {
  Image picture(3, 2);
  picture.set_pixel(0, 0, {1, 2, 3, 4});
  picture.set_pixel(2, 1, {250, 251, 252, 253});
  const auto decoded = Image::decode_png(*picture.encode_png());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, picture);
}

TEST(Image, DamagedPngsAreRefusedWithAReason) {
  const std::string good = *Image(64, 64).encode_png();
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      // Refused from the header alone, before the pixels are allocated.
      {"a million by a million", png_claiming(1'000'000, 1'000'000), "over the limit of 8192"},
      {"one side over the limit", png_claiming(8193, 1), "over the limit of 8192"},
      {"within the limit, more than the data holds", png_claiming(8000, 8000), "more than its data can hold"},
      {"cut short", good.substr(0, good.size() - 20), "damaged picture data"},
      {"no PNG", "not a picture at all", "not a PNG"},
      {"empty", "", "not a PNG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(Image::decode_png(c.bytes, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  EXPECT_LT(png_claiming(1'000'000, 1'000'000).size(), 100u);
}

TEST(Image, ALoadFailureIsLoggedWithThePath) {
  const fs::path dir = unique_temp_dir("image-test");
  const fs::path huge = dir / "huge.png";
  ASSERT_TRUE(files::write_atomic(huge, png_claiming(1'000'000, 1'000'000)));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Image::load_png(huge));
  EXPECT_FALSE(Image::load_png(dir / "missing.png"));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find(huge.string() + ": the picture claims 1000000 x 1000000 pixels"), std::string::npos) << log;
  EXPECT_NE(log.find((dir / "missing.png").string() + ": cannot be read"), std::string::npos) << log;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
