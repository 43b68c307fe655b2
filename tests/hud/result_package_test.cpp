// The packaged result catalog: every frame the window draws is there, loads at its recorded
// size, and carries the digest of its own file.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.hpp"
#include "engine/core/sha256.hpp"
#include "engine/render/texture.hpp"
#include "hud/classic_result.hpp"
#include "screens/classic_shop_art.hpp"

namespace {

std::string frame_key(std::string_view sheet, int frame) {
  std::string key(sheet);
  key += ':';
  key += std::to_string(frame);
  return key;
}

// The list is written out here instead of being read from the catalog, so that a frame lost from
// the catalog is noticed. It holds 56 keys: the font, eight for the two sheets of four, and 47
// cells of numfont.
std::vector<std::string> frames_the_window_draws() {
  std::vector<std::string> keys{"font:0"};
  for (int n = 0; n < 4; ++n) {
    keys.push_back(frame_key("result_back", n));
    keys.push_back(frame_key("b_result_confirm", n));
  }
  for (int n = 80; n <= 124; ++n) keys.push_back(frame_key("numfont", n));
  keys.push_back(frame_key("numfont", 224));
  keys.push_back(frame_key("numfont", 225));
  return keys;
}

TEST(ResultPackage, EveryFrameLoadsAtItsSizeWithTheDigestOfItsFile) {
  ClassicShopArt art(ClassicResult::CATALOG, ClassicResult::NO_HD_ROOT);
  // With an empty catalog the loop below would pass without checking anything.
  ASSERT_FALSE(art.frames().empty());
  for (const auto& [key, record] : art.frames()) {
    SCOPED_TRACE(key);
    const auto picture = art.native_texture(key);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), art.size(key));
    const auto path = engine::files::resolve_package_path(record.file);
    ASSERT_TRUE(path.has_value());
    // The digest is taken from the file on disk, so a picture replaced without its record fails
    // even at the same size.
    EXPECT_EQ(engine::sha256::of_file(*path), record.sha256);
  }
  for (const std::string& key : frames_the_window_draws()) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(art.has(key));
  }
  // 128 by 96 makes 16 columns of 8 and 8 rows of 12, one cell for each of 128 codes.
  EXPECT_EQ(art.size("font:0"), engine::Vec2(128.0f, 96.0f));
  EXPECT_EQ(art.frame_count("result_back"), 4);
  EXPECT_EQ(art.frame_count("b_result_confirm"), 4);
}

TEST(ResultPackage, TheFontSheetHoldsAGlyphInEveryPrintableCellAndNothingElse) {
  ClassicShopArt art(ClassicResult::CATALOG, ClassicResult::NO_HD_ROOT);
  const auto sheet = art.native_texture("font:0");
  ASSERT_NE(sheet, nullptr);
  const engine::Image& image = sheet->image();
  for (int code = 0; code < 128; ++code) {
    int inked = 0;
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Code 65 sits in column 1 of row 4, so its cell starts at (8, 48).
        const engine::Rgba8 p = image.pixel((code % 16) * 8 + x, (code / 16) * 12 + y);
        if (p.a > 0) {
          ++inked;
          // The bitwise AND is 255 only if all three channels are 255.
          EXPECT_EQ(p.r & p.g & p.b, 255) << "white, so tints colour it";
        }
      }
    }
    // The space, code 32, must stay empty, and so must 127 and the control codes.
    const bool printable = code > 32 && code <= 126;
    EXPECT_EQ(inked > 0, printable) << "code " << code;
  }
}

}  // namespace
