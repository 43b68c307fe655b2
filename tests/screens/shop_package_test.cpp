// The packaged shop catalog: every frame the shop draws is listed, loads at its recorded size
// and carries the digest of its own file; the font sheet is the one the result window lists.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.hpp"
#include "engine/core/sha256.hpp"
#include "engine/render/texture.hpp"
#include "hud/classic_result.hpp"
#include "screens/classic_shop_art.hpp"

namespace {

// Lists the keys as "entry:frame". It is written out by hand and not read from the catalog, so a
// frame missing from the catalog shows up as a failure.
std::vector<std::string> frames_the_shop_draws() {
  std::vector<std::string> keys{"store_back:0", "store_myavatar:0", "store_myavatar:1", "store_window_back:1",
                                "font:0",       "numfont:279",      "numfont:280"};
  for (int n = 0; n < 8; ++n) keys.push_back("store_avatar:" + std::to_string(n));
  for (int n = 0; n < 24; ++n) keys.push_back("store_icon:" + std::to_string(n));
  // Each family is the first frame of ten digits: family 40 and digit 5 give "numfont:45". The
  // four families make 40 keys.
  for (int family : {0, 40, 50, 60}) {
    for (int d = 0; d < 10; ++d) keys.push_back("numfont:" + std::to_string(family + d));
  }
  for (const char* entry : {"b_store_cap", "b_store_cloth", "b_store_glasse", "b_store_flag", "b_store_up",
                            "b_store_down", "b_store_puton", "b_store_buy", "b_myavatar_sell", "b_myavatar_dry",
                            "b_myavatar_gift", "b_store_exit", "b_store_buddygame", "b_store_cashcharge",
                            "b_scroll_up", "b_scroll_down", "b_storewindow_gold", "b_storewindow_cash",
                            "b_storewindow_cancel"}) {
    // Every button has five faces, 0 to 4, so the 19 entries above give 95 keys.
    for (int face = 0; face < 5; ++face) keys.push_back(std::string(entry) + ":" + std::to_string(face));
  }
  return keys;
}

TEST(ShopPackage, EveryFrameTheShopDrawsIsListedAtItsSizeWithItsFilesDigest) {
  ClassicShopArt art;
  // The 4x sprites are switched off, so the test deals with the native pictures that the catalog
  // records.
  art.use_hd = false;
  ASSERT_FALSE(art.frames().empty()) << "the shop catalog is missing or refused";
  for (const std::string& key : frames_the_shop_draws()) {
    SCOPED_TRACE(key);
    const auto record = art.frames().find(key);
    // This has to be an ASSERT, because the record is dereferenced below and the end iterator must
    // not be.
    ASSERT_NE(record, art.frames().end()) << "missing from the shop catalog";
    const auto picture = art.native_texture(key);
    ASSERT_NE(picture, nullptr) << "no picture of the recorded size";
    EXPECT_EQ(picture->size(), art.size(key));
    const auto path = engine::files::resolve_package_path(record->second.file);
    ASSERT_TRUE(path.has_value());
    // The digest is worked out from the file's bytes, so a picture swapped for another of the same
    // size is still noticed.
    EXPECT_EQ(engine::sha256::of_file(*path), record->second.sha256) << "wrong digest";
  }
  // The loop only compares the catalog with its pictures, and a change to both would pass. These
  // fixed sizes pin down what the screen's layout is built on.
  EXPECT_EQ(art.size("store_back:0"), engine::Vec2(800.0f, 600.0f));
  EXPECT_EQ(art.size("store_avatar:0"), engine::Vec2(160.0f, 156.0f));
  EXPECT_EQ(art.size("store_myavatar:1"), engine::Vec2(176.0f, 17.0f));
  EXPECT_EQ(art.size("store_icon:23"), engine::Vec2(17.0f, 14.0f));
  EXPECT_EQ(art.frame_count("b_store_cap"), 5);
}

TEST(ShopPackage, TheFontSheetIsTheResultWindowsOwn) {
  ClassicShopArt shop;
  // The same reader is pointed at the result window's catalog, without a folder of 4x sprites.
  ClassicShopArt result(ClassicResult::CATALOG, ClassicResult::NO_HD_ROOT);
  // Both lookups are checked first because at() throws on a missing key, which would hide the
  // plain failure message.
  ASSERT_NE(shop.frames().find("font:0"), shop.frames().end());
  ASSERT_NE(result.frames().find("font:0"), result.frames().end());
  EXPECT_EQ(shop.frames().at("font:0").file, result.frames().at("font:0").file);
  EXPECT_EQ(shop.frames().at("font:0").sha256, result.frames().at("font:0").sha256);
}

}  // namespace
