/*
 * Checks how pictures are written to PNG and read back, and what is refused. Small encoded
 * pictures are altered in memory, by rewriting header fields, flipping a byte or cutting the end,
 * then handed to the size reader and the decoder. A second decoder built on libpng's simplified
 * API supplies reference pixels, both for generated files in several formats and for the PNG files
 * in the package directory. The last test goes through files on disk and reads the log captured
 * from stderr.
 */
#include "engine/core/image.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "engine/core/files.hpp"
#include "temp_dir.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Bitwise CRC-32 with the reflected polynomial, the checksum PNG stores after each chunk. It works
// one byte at a time without a table, which is enough for the 17 bytes hashed here.
uint32_t crc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the polynomial
    // is mixed in only when the bit shifted out was 1.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Writes the most significant byte first, as PNG stores its integers. It overwrites in place and
// never grows the string, so at + 4 must not pass the end.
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
  // The checksum covers type and data but not the length: 4 + 13 = 17 bytes from offset 12, so it
  // is stored at 12 + 17 = 29. Left stale, it would get the file refused for its checksum instead
  // of its size.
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

// The 24-byte case ends exactly after the height field (8 + 4 + 4 + 4 + 4), and one byte less
// leaves the height incomplete. The sides are tested at 0, at the limit, one above it, and with
// the top bit set, which would turn negative in a signed 32-bit int.
TEST(Image, ThePngSizeIsReadFromTheHeaderAlone) {
  const std::string good = *Image(37, 5).encode_png();
  std::string renamed = good;
  renamed.replace(12, 4, "IDAT");
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::pair<int, int>> size;
  };
  const Case cases[] = {
      {"picture", good, std::pair{37, 5}},
      {"pixels_cut_off", good.substr(0, 24), std::pair{37, 5}},  // what a later decode refuses
      {"header_cut_off", good.substr(0, 23), std::nullopt},
      {"no_signature", "GIF89a" + good.substr(6), std::nullopt},
      {"first_chunk_not_the_header", renamed, std::nullopt},
      {"zero_wide", png_claiming(0, 5), std::nullopt},
      {"largest_side", png_claiming(static_cast<uint32_t>(Image::MAX_SIDE), 1), std::pair{Image::MAX_SIDE, 1}},
      {"side_over_the_limit", png_claiming(static_cast<uint32_t>(Image::MAX_SIDE) + 1, 1), std::nullopt},
      {"sign_bit", png_claiming(0x80000001u, 1), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // png_size also takes a path, and a std::string converts to either, so the explicit
    // string_view selects the reader of bytes in memory.
    const auto size = Image::png_size(std::string_view(c.bytes));
    ASSERT_EQ(size.has_value(), c.size.has_value());
    if (size) {
      EXPECT_EQ(size->width, c.size->first);
      EXPECT_EQ(size->height, c.size->second);
    }
  }
  const fs::path dir = unique_temp_dir("image-size");
  fs::create_directories(dir);
  ASSERT_TRUE(Image(9, 4).save_png(dir / "a.png"));
  const auto from_file = Image::png_size(dir / "a.png");
  ASSERT_TRUE(from_file);
  EXPECT_EQ(from_file->width, 9);
  EXPECT_EQ(from_file->height, 4);
  EXPECT_FALSE(Image::png_size(dir / "missing.png"));
  fs::remove_all(dir);
}

// Each case must fail with its own reason, so a file refused by the wrong check also fails the
// test. The 8000 x 8000 claim passes the side limit but would need 256,000,000 bytes as RGBA, far
// beyond what under 100 bytes of file can inflate to. Cutting 20 bytes removes the 12-byte end
// chunk and 8 bytes of the chunk before it.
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

// The general reader every picture went through before the direct one: its pixels are the
// reference the direct reader must match exactly.
std::optional<Image> general_read(const std::string& bytes) {
  // The simplified API requires a zeroed struct with the version set before the first call.
  // Reading the header fills in width and height, which size the image before the pixels are read.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
  png.format = PNG_FORMAT_RGBA;
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  // A row stride of 0 means tightly packed rows, so the image's buffer must be contiguous RGBA of
  // width x height x 4 bytes.
  const bool read = png_image_finish_read(&png, nullptr, image.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return read ? std::optional<Image>(std::move(image)) : std::nullopt;
}

// A 5 x 3 picture with every alpha from opaque to clear, written in `format`.
std::string written_as(png_uint_32 format) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = 5;
  png.height = 3;
  png.format = format;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
  // The cast wraps the pattern at 256: index 7 gives 7 * 37 + 11 = 270, stored as 14. For the
  // 16-bit format two such bytes make up one component.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37 + 11);
  // All 256 entries are filled because the wrapped pixel bytes serve as palette indices, and any
  // byte value must name an existing entry. Four bytes per entry suffice for RGBA, and RGB uses
  // only the first 768.
  std::vector<uint8_t> colormap(256 * 4);
  for (size_t i = 0; i < colormap.size(); ++i) colormap[i] = static_cast<uint8_t>(i * 13 + (i % 4 == 3 ? 0 : 5));
  png.colormap_entries = (format & PNG_FORMAT_FLAG_COLORMAP) != 0 ? 256 : 0;
  png_alloc_size_t size = 0;
  const void* map = png.colormap_entries != 0 ? colormap.data() : nullptr;
  // With a null buffer libpng only reports the size needed; the second call passes that size as
  // capacity and gets back the count written. An empty string signals failure of either call.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data(), 0, map)) return {};
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, pixels.data(), 0, map)) return {};
  out.resize(size);
  return out;
}

TEST(Image, EveryFormatDecodesAsTheGeneralReaderDoes) {
  struct Case {
    const char* name;
    png_uint_32 format;
  };
  const Case cases[] = {
      {"RGBA", PNG_FORMAT_RGBA},
      {"RGB", PNG_FORMAT_RGB},
      {"grey", PNG_FORMAT_GRAY},
      {"grey and alpha", PNG_FORMAT_GA},
      {"sixteen bits", PNG_FORMAT_LINEAR_RGB_ALPHA},
      {"palette with alpha", PNG_FORMAT_RGBA_COLORMAP},
      {"palette", PNG_FORMAT_RGB_COLORMAP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = written_as(c.format);
    ASSERT_FALSE(bytes.empty());
    const auto expected = general_read(bytes);
    ASSERT_TRUE(expected);
    const auto decoded = Image::decode_png(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, *expected);
  }
}

// The two readers must also agree on refusal, so a packaged file neither can read does not fail
// the test by itself.
TEST(Image, EveryPackagedPictureDecodesAsTheGeneralReaderDoes) {
  int pictures = 0;
  for (const auto& entry : fs::recursive_directory_iterator(files::package_dir())) {
    if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
    SCOPED_TRACE(entry.path().string());
    const auto bytes = files::read(entry.path(), Image::FILE_LIMIT);
    ASSERT_TRUE(bytes);
    const auto decoded = Image::decode_png(*bytes);
    const auto expected = general_read(*bytes);
    ASSERT_EQ(decoded.has_value(), expected.has_value());
    if (decoded) {
      EXPECT_TRUE(*decoded == *expected);
    }
    ++pictures;
  }
  // Without this lower bound the test would pass when the package directory holds no pictures and
  // the loop compares nothing.
  EXPECT_GT(pictures, 100);
}

TEST(Image, AFlippedByteInThePixelDataIsRefusedByItsChunkChecksum) {
  Image picture(32, 32);
  for (int i = 0; i < 32; ++i) picture.set_pixel(i, i, {200, 100, 50, 255});
  std::string bytes = *picture.encode_png();
  const size_t data = bytes.find("IDAT");
  ASSERT_NE(data, std::string::npos);
  // The find gives the offset of the chunk type, so 4 bytes on is the start of the data and 8
  // bytes on is its fifth byte. One bit flips there while the stored checksum stays as it was.
  bytes[data + 8] = static_cast<char>(bytes[data + 8] ^ 0x10);
  std::string error;
  EXPECT_FALSE(Image::decode_png(bytes, &error));
  EXPECT_NE(error.find("damaged picture data"), std::string::npos) << error;
}

TEST(Image, ALoadFailureIsLoggedWithThePath) {
  const fs::path dir = unique_temp_dir("image-test");
  const fs::path huge = dir / "huge.png";
  ASSERT_TRUE(files::write_atomic(huge, png_claiming(1'000'000, 1'000'000)));
  // Capture starts after the file is written, so the log holds what the two loads print. load_png
  // has no error argument here: its reason reaches the caller only through the log line, prefixed
  // with the path.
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
