// The frame catalog reader on fixture packages: which picture each key gives (native, 4x
// substitute or none), the bitmap font's glyph cuts and fallback, and the digit and price
// layouts.
#include "screens/classic_shop_art.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/canvas.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/painter.hpp"
#include "shop_art_fixture.hpp"

namespace {

using engine::Vec2;
using Placed = ClassicShopArt::Placed;

constexpr const char* CATALOG = "kvd/test/catalog.json";
// Ends in a slash because the tests append file names to it directly.
constexpr const char* HD = "hd/test/";

// Each numfont record sets up one situation: 1 and 2 share a file, 3 records a height of 4 for a
// picture that is 5 high, and 4 points outside the package. The entry states 5 frames while four
// are recorded, which shows where frame_count() takes its number from.
constexpr const char* NATIVE_CATALOG = R"({"version": 1,
  "frames": {
    "numfont:1": {"file": "kvd/test/one.png", "size": [3, 4], "pivot": [2, 1], "sha256": "abc123"},
    "numfont:2": {"file": "kvd/test/one.png", "size": [3, 4], "sha256": "abc123"},
    "numfont:3": {"file": "kvd/test/tall.png", "size": [3, 4], "sha256": "t"},
    "numfont:4": {"file": "../outside.png", "size": [3, 4]},
    "font:0": {"file": "kvd/test/font.png", "size": [128, 96], "sha256": "f0"}
  },
  "entries": {"numfont": {"frames": 5}, "font": {"frames": 1}}})";

// Builds the catalog of the 4x folder. `width` is the width the record claims for numfont:1, not
// that of the picture on disk, and `sha` is the digest of the native file it says it replaces. The
// font's record stays valid except for what `scale` changes.
std::string substitutes(int scale, const char* sha, int width) {
  return R"({"version": 1, "scale": )" + std::to_string(scale) + R"(, "frames": {
    "numfont:1": {"file": "one4.png", "size": [)" + std::to_string(width) + R"(, 16],
                  "source": {"file": "kvd/test/one.png", "sha256": ")" + sha + R"("}},
    "font:0": {"file": "font4.png", "size": [512, 384], "source": {"file": "kvd/test/font.png", "sha256": "f0"}}}})";
}

class ClassicShopArtTest : public ::testing::Test {
 protected:
  // Writes both sets of pictures but no catalog into the 4x folder, so a test sees native art
  // until it writes that catalog itself. The digests in the catalogs are short labels, not hashes
  // of these pictures: what counts is that the two catalogs agree.
  ClassicShopArtTest() : package_("skv-shop-art") {
    package_.write(CATALOG, NATIVE_CATALOG);
    package_.picture("kvd/test/one.png", 3, 4);
    package_.picture("kvd/test/tall.png", 3, 5);
    package_.picture("kvd/test/font.png", 128, 96);
    package_.picture(std::string(HD) + "one4.png", 12, 16);
    package_.picture(std::string(HD) + "font4.png", 512, 384);
  }

  FrameArtPackage package_;
};

TEST_F(ClassicShopArtTest, NativeFramesGiveSizePivotCountAndOnePicturePerFile) {
  ClassicShopArt art(CATALOG, HD);
  EXPECT_EQ(art.size("numfont:1"), Vec2(3.0f, 4.0f));
  EXPECT_EQ(art.pivot("numfont:1"), Vec2(2.0f, 1.0f));
  // Frame 2 has no pivot in its record, which reads as zero, and an unknown key likewise gives a
  // zero size instead of failing.
  EXPECT_EQ(art.pivot("numfont:2"), Vec2());
  EXPECT_EQ(art.size("numfont:99"), Vec2());
  // 5 is the number in the entry, not the count of numfont records, which is four. A name without
  // an entry gives 0.
  EXPECT_EQ(art.frame_count("numfont"), 5);
  EXPECT_EQ(art.frame_count("store_back"), 0);
  const auto one = art.native_texture("numfont:1");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(art.native_texture("numfont:2"), one) << "two frames of one file share its picture";
  EXPECT_TRUE(art.has("numfont:1"));
}

TEST_F(ClassicShopArtTest, NativePicturesOfAnotherSizeOrOutsideThePackageAreRefused) {
  const auto outside = engine::files::package_dir().parent_path() / "outside.png";
  // The picture exists and has the recorded 3 x 4 size, so the refusal below must come from its
  // path and not from a missing file or a wrong size.
  package_.picture("../outside.png", 3, 4);
  ClassicShopArt art(CATALOG, HD);
  EXPECT_EQ(art.native_texture("numfont:3"), nullptr) << "a picture one pixel taller than its record";
  EXPECT_FALSE(art.has("numfont:3"));
  EXPECT_EQ(art.native_texture("numfont:4"), nullptr) << "a file that climbs out of the package";
  // The picture lies beside the package folder, so the test deletes it itself. The checks above
  // are EXPECTs, which lets this line run even when one of them fails.
  std::filesystem::remove(outside);
}

TEST_F(ClassicShopArtTest, SubstitutesAreTakenOnlyWhenEveryCheckHolds) {
  struct Case {
    const char* name;
    std::string catalog;
    bool use_hd;
    bool accepted;
  };
  // Every row after the first departs from the verified one in a single value. The last claims a
  // width of 13 where 3 x 4 = 12 is needed.
  const Case cases[] = {
      {"verified", substitutes(4, "abc123", 12), true, true},
      {"switched_off", substitutes(4, "abc123", 12), false, false},
      {"digest_one_character_off", substitutes(4, "abc124", 12), true, false},
      {"scale_2", substitutes(2, "abc123", 12), true, false},
      {"record_not_four_times", substitutes(4, "abc123", 13), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    package_.write(std::string(HD) + "catalog.json", c.catalog);
    ClassicShopArt art(CATALOG, HD);
    art.use_hd = c.use_hd;
    // Fetched first as the yardstick: a refused substitute must give this same picture back, not
    // merely one of equal size.
    const auto native = art.native_texture("numfont:1");
    ASSERT_NE(native, nullptr);
    const auto shown = art.texture("numfont:1");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown != native, c.accepted);
    EXPECT_EQ(art.density("numfont:1"), c.accepted ? 4 : 1);
    EXPECT_EQ(shown->width(), c.accepted ? 12 : 3);
  }
}

TEST_F(ClassicShopArtTest, ASubstitutePictureOnePixelOffFourTimesFallsBackToTheNative) {
  package_.write(std::string(HD) + "catalog.json", substitutes(4, "abc123", 12));
  // The record still says 12 x 16, exactly four times 3 x 4, so the catalog checks pass and the
  // mismatch shows only in the picture itself.
  package_.picture(std::string(HD) + "one4.png", 12, 17);
  ClassicShopArt art(CATALOG, HD);
  EXPECT_EQ(art.hd_texture("numfont:1"), nullptr);
  EXPECT_EQ(art.texture("numfont:1"), art.native_texture("numfont:1"));
}

TEST_F(ClassicShopArtTest, ACatalogOfAnotherVersionHasNoFramesAndDrawsNothing) {
  // The frame and the entry are well formed and the picture exists, so the version number alone
  // must empty the catalog.
  package_.write(CATALOG, R"({"version": 2, "frames": {"numfont:1": {"file": "kvd/test/one.png", "size": [3, 4]}},
                             "entries": {"numfont": {"frames": 5}}})");
  ClassicShopArt art(CATALOG, HD);
  EXPECT_TRUE(art.frames().empty());
  EXPECT_EQ(art.size("numfont:1"), Vec2());
  EXPECT_EQ(art.frame_count("numfont"), 0);
  EXPECT_EQ(art.texture("numfont:1"), nullptr);

  auto recording = std::make_unique<engine::RecordingCanvas>();
  const engine::RecordingCanvas& canvas = *recording;
  engine::SceneTree tree(std::move(recording));
  // The painter runs this during step(), not here. It holds `art` by reference, which works
  // because `art` is declared before the tree and so is destroyed after it.
  tree.root().add_child<engine::Painter>([&](engine::Canvas& c) {
    art.draw(c, "numfont:1", {0.0f, 0.0f});
    art.draw_text(c, "GOLD", {0.0f, 0.0f}, engine::WHITE);
  });
  tree.step(0.016);
  EXPECT_TRUE(canvas.commands().empty());
}

// Draws through a recording canvas and gives the commands of the frame.
class ClassicShopArtFont : public ClassicShopArtTest {
 protected:
  std::vector<engine::DrawCommand> record(ClassicShopArt& art, const std::string& text, Vec2 at) {
    auto recording = std::make_unique<engine::RecordingCanvas>();
    const engine::RecordingCanvas& canvas = *recording;
    engine::SceneTree tree(std::move(recording));
    tree.root().add_child<engine::Painter>([&](engine::Canvas& c) { art.draw_text(c, text, at, engine::WHITE); });
    tree.step(0.016);
    // Returned as a copy, since the canvas goes away with the tree at the end of this function.
    return canvas.commands();
  }
};

// The native sheet of 128 x 96 holds 16 columns and 8 rows of 8 x 12 cells. The pen moves 6 pixels
// per character, so neighbouring cells overlap by 2: 'A' lands at 10 and '~' at 16. With the 4x
// sheet the source of 'A' grows to (32, 192, 32, 48) while its target stays the same.
TEST_F(ClassicShopArtFont, GlyphsAreCutFromTheSheetAtItsDensity) {
  package_.write(std::string(HD) + "catalog.json", substitutes(4, "abc123", 12));
  for (const bool hd : {false, true}) {
    SCOPED_TRACE(hd ? "4x sheet" : "native sheet");
    ClassicShopArt art(CATALOG, HD);
    art.use_hd = hd;
    const float d = hd ? 4.0f : 1.0f;
    const auto commands = record(art, "A~", {10.0f, 20.0f});
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].texture, art.texture("font:0")->id());
    // 'A' is 65: column 1, row 4; '~' is 126: column 14, row 7.
    EXPECT_EQ(commands[0].source, engine::Rect2(8.0f * d, 48.0f * d, 8.0f * d, 12.0f * d));
    EXPECT_EQ(commands[0].target, engine::Rect2(10.0f, 20.0f, 8.0f, 12.0f));
    EXPECT_EQ(commands[1].source, engine::Rect2(112.0f * d, 84.0f * d, 8.0f * d, 12.0f * d));
    EXPECT_EQ(commands[1].target, engine::Rect2(16.0f, 20.0f, 8.0f, 12.0f));
  }
}

TEST_F(ClassicShopArtFont, CharactersOutsideTheSheetGoToTheFallbackFontInTheirCell) {
  std::unique_ptr<engine::Font> font = engine::Font::find("Noto Sans", 400, 16);
  ASSERT_NE(font, nullptr);
  ClassicShopArt art(CATALOG, HD);
  // The reader gets a plain pointer and the test keeps ownership; `font` is declared before `art`
  // and therefore outlives it.
  art.set_fallback_font(font.get());
  const uint64_t sheet = art.texture("font:0")->id();
  // A control character lies inside the sheet's grid but is not one of the sheet's glyphs.
  const auto commands = record(art, "Sé\x01o", {10.0f, 20.0f});
  // One command per character: é is two bytes in UTF-8 but takes a single cell, and the control
  // character still draws through the fallback font. The cells start at 10, 16, 22 and 28.
  ASSERT_EQ(commands.size(), 4u);
  std::vector<float> from_sheet, from_font;
  for (const engine::DrawCommand& command : commands) {
    (command.texture == sheet ? from_sheet : from_font).push_back(command.target.position.x);
    if (command.texture != sheet) {
      EXPECT_LT(command.target.position.y, 30.0f) << "baseline 10 below the cell top";
    }
  }
  EXPECT_EQ(from_sheet, (std::vector<float>{10.0f, 28.0f})) << "the first and fourth 6-pixel cells";
  ASSERT_EQ(from_font.size(), 2u);
  // Sorted so that the check does not depend on the order in which the fallback glyphs are
  // recorded. The tolerance of 1 leaves room for a glyph that does not begin exactly at its cell's
  // edge.
  std::sort(from_font.begin(), from_font.end());
  EXPECT_NEAR(from_font[0], 16.0f, 1.0f);
  EXPECT_NEAR(from_font[1], 22.0f, 1.0f);
}

TEST(ClassicShopArtLayouts, DigitsAndPricesLineUp) {
  // Six characters of 6 pixels each. The é below counts as one character, not as its two bytes.
  EXPECT_EQ(ClassicShopArt::text_width("GOLD :"), 36.0f);
  EXPECT_EQ(ClassicShopArt::text_width("é"), 6.0f);
  // The blank yields no picture but keeps its cell, so the 7 moves from 10 to 10 + 8 = 18. A key
  // is the base number plus the digit.
  EXPECT_EQ(ClassicShopArt::digits_layout(0, " 7", {10.0f, 5.0f}, 8.0f, 2),
            (ClassicShopArt::Layout{{"numfont:7", {18.0f, 5.0f}}}));
  // The last argument caps the number of characters: the 3 is dropped, and 1 and 2 become 40 + 1
  // and 40 + 2.
  EXPECT_EQ(ClassicShopArt::digits_layout(40, "123", {0.0f, 0.0f}, 6.0f, 2),
            (ClassicShopArt::Layout{{"numfont:41", {0.0f, 0.0f}}, {"numfont:42", {6.0f, 0.0f}}}));
  // A digit advances 10 pixels and a comma 4: the 1 at 44, the comma at 54, the 5 at 58, the zeros
  // at 68 and 78. Digit keys are 60 plus the digit, while 280 is the comma's own key.
  EXPECT_EQ(ClassicShopArt::price_layout(60, 280, 1500, {0.0f, 3.0f}),
            (ClassicShopArt::Layout{{"numfont:61", {44.0f, 3.0f}},
                                    {"numfont:280", {54.0f, 3.0f}},
                                    {"numfont:65", {58.0f, 3.0f}},
                                    {"numfont:60", {68.0f, 3.0f}},
                                    {"numfont:60", {78.0f, 3.0f}}}));
  // The longest price here has two commas and starts at 4 instead of 44. Each comma follows its
  // digit by 10 and is followed by the next digit after 4, as in 24, 34, 38.
  const ClassicShopArt::Layout nine = ClassicShopArt::price_layout(50, 279, 999999999, {0.0f, 0.0f});
  std::vector<float> digits, commas;
  for (const Placed& placed : nine) (placed.key == "numfont:279" ? commas : digits).push_back(placed.at.x);
  EXPECT_EQ(digits, (std::vector<float>{4, 14, 24, 38, 48, 58, 72, 82, 92}));
  EXPECT_EQ(commas, (std::vector<float>{34, 68}));
}

}  // namespace
