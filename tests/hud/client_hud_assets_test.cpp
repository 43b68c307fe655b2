/*
 * Checks that a sheet is handed out only when its catalog entry agrees with the picture: version,
 * archive hash, folder, size and pixel hash. A good package is written to a temporary place, one
 * thing about it is changed, and a new reader is asked for the sheet. The fallback has another
 * width, so the texture that comes back shows which way the reader decided. Further tests cover
 * the remembered refusal, a missing catalog and the path a record must name.
 */
#include "hud/client_hud_assets.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "avatar_fixture.hpp"
#include "engine/core/image.hpp"
#include "hud/client_hud_source.hpp"

namespace {

using Json = nlohmann::json;

// Neighbouring pixels differ in red or green, with values up to 200 and 180, so a picture shifted
// by one pixel would not hash the same.
engine::Image sample_sheet() {
  engine::Image image(6, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) image.set_pixel(x, y, {uint8_t(40 * x), uint8_t(60 * y), 200, 255});
  }
  return image;
}

// The hash is taken over the pixels and not over the file's bytes. In the JSON literal, pairs that
// begin with a string become object members, while the two numbers of the size stay an array.
Json record_of(const engine::Image& image, std::string file) {
  return {{"file", std::move(file)}, {"size", {image.width(), image.height()}}, {"rgba_sha256", image.pixel_sha256()}};
}

// The catalog that the reader accepts; the cases start from it and spoil one part.
Json good_catalog(const engine::Image& image) {
  return {{"version", 1},
          {"archive_sha256", std::string(client_hud::ARCHIVE_SHA)},
          {"files", {{"NativeSkip.png", record_of(image, "assets/kvd/hud/NativeSkip.png")}}}};
}

struct CatalogCase {
  // Also becomes the end of the test's name, so it must be unique and use just letters, digits and
  // underscores.
  const char* name;
  // Gets the package too, so that a case can replace or add picture files and not just edit the
  // catalog.
  std::function<void(Json& catalog, const FixturePackage& package)> change;
  bool accepted;
  friend void PrintTo(const CatalogCase& c, std::ostream* os) { *os << c.name; }
};

class ClientHudAssetsTest : public ::testing::TestWithParam<CatalogCase> {};

TEST_P(ClientHudAssetsTest, AcceptsOnlyAVerifiedSheet) {
  FixturePackage package("client_hud_assets");
  const engine::Image image = sample_sheet();
  package.write("kvd/hud/NativeSkip.png", *image.encode_png());
  Json catalog = good_catalog(image);
  // The change runs after the good picture is written and before the catalog is, so a case can
  // overwrite the one and edit the other. The reader is created last and sees the final state of
  // both.
  GetParam().change(catalog, package);
  package.write("kvd/hud/catalog.json", catalog.dump());

  ClientHudAssets assets;
  EXPECT_EQ(assets.has("NativeSkip.png"), GetParam().accepted);
  const std::shared_ptr<const engine::Texture> fallback = engine::Texture::from_image(engine::Image(1, 1));
  const auto shown = assets.texture("NativeSkip.png", fallback);
  ASSERT_NE(shown, nullptr);
  // The sheet is 6 wide and the fallback 1, so the width tells which of them was returned.
  EXPECT_EQ(shown->width(), GetParam().accepted ? 6 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    ClientHudAssets, ClientHudAssetsTest,
    ::testing::Values(
        CatalogCase{"valid", [](Json&, const FixturePackage&) {}, true},
        CatalogCase{"version_two", [](Json& c, const FixturePackage&) { c["version"] = 2; }, false},
        CatalogCase{"version_one_written_as_real", [](Json& c, const FixturePackage&) { c["version"] = 1.0; }, true},
        CatalogCase{"other_archive",
                    [](Json& c, const FixturePackage&) { c["archive_sha256"] = std::string(64, 'a'); }, false},
        CatalogCase{"files_not_an_object", [](Json& c, const FixturePackage&) { c["files"] = Json::array(); }, false},
        CatalogCase{"file_in_another_folder",
                    [](Json& c, const FixturePackage& p) {
                      // A good picture really lies at the other path, so the refusal comes from
                      // the folder and not from a missing file.
                      p.write("kvd/other/NativeSkip.png", *sample_sheet().encode_png());
                      c["files"]["NativeSkip.png"]["file"] = "assets/kvd/other/NativeSkip.png";
                    },
                    false},
        CatalogCase{"file_climbing_out",
                    [](Json& c, const FixturePackage&) {
                      // Once resolved, this path leads to the right picture. It is refused for the
                      // way it is written.
                      c["files"]["NativeSkip.png"]["file"] = "assets/kvd/hud/../hud/NativeSkip.png";
                    },
                    false},
        CatalogCase{"one_pixel_byte_changed",
                    [](Json&, const FixturePackage& p) {
                      engine::Image changed = sample_sheet();
                      auto pixel = changed.pixel(3, 2);
                      // Flipping the lowest bit turns the green of this pixel from 120 into 121.
                      // The size still agrees, which leaves the pixel hash to notice it.
                      pixel.g ^= 1;
                      changed.set_pixel(3, 2, pixel);
                      p.write("kvd/hud/NativeSkip.png", *changed.encode_png());
                    },
                    false},
        CatalogCase{"other_size",
                    [](Json& c, const FixturePackage&) { c["files"]["NativeSkip.png"]["size"] = {6, 5}; }, false},
        CatalogCase{"size_not_a_pair",
                    [](Json& c, const FixturePackage&) { c["files"]["NativeSkip.png"]["size"] = {6}; }, false},
        CatalogCase{"image_missing",
                    [](Json& c, const FixturePackage&) {
                      c["files"]["NativeMissing.png"] = c["files"]["NativeSkip.png"];
                      c["files"]["NativeMissing.png"]["file"] = "assets/kvd/hud/NativeMissing.png";
                      c["files"].erase("NativeSkip.png");
                    },
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// The blank picture has the recorded size but other pixels, so the first question is refused. The
// reader keeps that answer after the right picture is written; a change on disk is seen by a new
// reader.
TEST(ClientHudAssets, ARefusalIsRememberedAfterTheFileIsMended) {
  FixturePackage package("client_hud_assets_memo");
  const engine::Image image = sample_sheet();
  package.write("kvd/hud/catalog.json", good_catalog(image).dump());
  package.write("kvd/hud/NativeSkip.png", *engine::Image(6, 4).encode_png());

  ClientHudAssets assets;
  EXPECT_FALSE(assets.has("NativeSkip.png"));
  package.write("kvd/hud/NativeSkip.png", *image.encode_png());
  EXPECT_FALSE(assets.has("NativeSkip.png"));
  EXPECT_TRUE(ClientHudAssets().has("NativeSkip.png"));  // a new reader looks again
}

TEST(ClientHudAssets, AMissingCatalogGivesNoSheetAndEveryFallback) {
  FixturePackage package("client_hud_assets_none");
  package.write("kvd/hud/NativeSkip.png", *sample_sheet().encode_png());
  ClientHudAssets assets;
  EXPECT_TRUE(assets.files().as_dict().empty());
  EXPECT_FALSE(assets.has("NativeSkip.png"));
  // With no fallback given, a refused sheet comes back as null, so a caller that passes none has
  // to check for it.
  EXPECT_EQ(assets.texture("NativeSkip.png"), nullptr);
}

TEST(ClientHudAssets, RecordPathsNameTheSheetAsPng) {
  EXPECT_EQ(ClientHudAssets::package_path("NativeShot1.png"), "assets/kvd/hud/NativeShot1.png");
  // The extension is replaced, not added, so a name ending in .xes still leads to a .png record.
  EXPECT_EQ(ClientHudAssets::package_path("NativeTimerDot.xes"), "assets/kvd/hud/NativeTimerDot.png");
}

}  // namespace
