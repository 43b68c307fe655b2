// The packaged HUD, weather and Orvath sheets: every catalog digest recomputed from the pixels,
// both archive digests against the built-in value, and every sheet at the size its readers cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/client_weather_assets.hpp"
#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "engine/core/json_io.hpp"
#include "hud/client_hud_assets.hpp"
#include "hud/client_hud_source.hpp"
#include "hud/hud_art.hpp"
#include "mobiles/mobiles.hpp"

namespace {

// A file that is missing or does not parse gives an empty Value instead of an error here, so each
// caller asserts is_dict() before it indexes the result.
engine::Value read(std::string_view relative) {
  const auto json = engine::json_io::read_file(engine::files::package_path(relative));
  return json ? engine::json_io::to_value(*json) : engine::Value{};
}

// The path is relative to the package root, so a catalog entry must lose its leading "assets/"
// before it is passed in.
std::optional<engine::Image> picture(std::string_view relative) {
  return engine::Image::load_png(engine::files::package_path(relative));
}

// The catalog is the list of work: each entry is checked for its path, then its pixels and size,
// and last that ClientHudAssets accepts the same name. A sheet on disk without a catalog entry is
// not looked at.
TEST(HudPackage, EveryClientRecordMatchesThePixelsWritten) {
  const engine::Value catalog = read("kvd/hud/catalog.json");
  ASSERT_TRUE(catalog.is_dict());
  EXPECT_EQ(catalog["version"].as_int(), 1);
  EXPECT_EQ(catalog["archive_sha256"].as_string(), client_hud::ARCHIVE_SHA);
  const auto& files = catalog["files"].as_dict();
  // With an empty table the loop below would run zero times and the test would pass without
  // checking a single sheet.
  ASSERT_FALSE(files.empty());
  ClientHudAssets assets;
  for (const auto& [name, record] : files) {
    SCOPED_TRACE(name);
    const std::string file = record["file"].as_string();
    // This is an assertion, not an expectation, because the substr below cuts a fixed seven
    // characters and only makes sense once the path has the expected form.
    ASSERT_EQ(file, ClientHudAssets::package_path(name));
    const auto image = picture(file.substr(std::string_view("assets/").size()));
    ASSERT_TRUE(image.has_value());
    // The digest is taken over the decoded pixels, so encoding the same picture again with other
    // PNG settings does not break the match.
    EXPECT_EQ(image->pixel_sha256(), record["rgba_sha256"].as_string());
    EXPECT_EQ(image->width(), record["size"].as_list()[0].as_int());
    EXPECT_EQ(image->height(), record["size"].as_list()[1].as_int());
    EXPECT_TRUE(assets.has(name));
  }
}

// The name is a view and owns nothing, so the text behind it has to outlive the list; here it
// comes from string literals and from the FONTS table.
struct SheetSize {
  std::string_view name;
  int width, height;
};

TEST(HudPackage, ClientSheetsHaveTheSizesTheirReadersCut) {
  // The digit strips hold ten cells side by side, so their widths follow from the cell: gold 10 x
  // 19 = 190, timer 10 x 28 = 280, tenths 10 x 17 = 170, angle 10 x 8 = 80, wind 10 x 10 = 100.
  // Changing a width here means changing the cell passed to native_digits as well.
  const std::vector<SheetSize> sizes{
      {"NativeHeader.png", 800, 40},       {"NativeFooter.png", 800, 44},
      {"NativeGoldPanel.png", 156, 37},    {"NativeGoldDigits.png", 190, 24},
      {"NativeJewelPanel.png", 135, 49},   {"NativeJewelPanelB.png", 135, 49},
      {"NativeStrength.png", 400, 22},     {"NativePreviousPower.png", 10, 31},
      {"NativeSelector.png", 11, 20},      {"NativeDrag.png", 67, 39},
      {"NativeSlice.png", 67, 39},         {"NativeAngleDigits.png", 80, 10},
      {"NativeAngleMinus.png", 5, 2},      {"NativeMoveExpanded.png", 485, 26},
      {"NativeMoveFrame.png", 485, 16},    {"NativeMoveFill.png", 400, 12},
      {"NativeWeather.png", 217, 27},      {"NativeTimerDigits.png", 280, 45},
      {"NativeTimerFraction.png", 170, 28}, {"NativeTimerDot.png", 6, 6},
      {"NativeWindTexture.png", 256, 256}, {"NativeWindDigits.png", 100, 17},
      {"NativeWindLabel.png", 19, 5},      {"NativeShot1.png", 175, 34},
      {"NativeShot2.png", 175, 34},        {"NativeShot3.png", 175, 34},
      {"NativeOptions.png", 160, 30},      {"NativeSkip.png", 160, 30},
  };
  ClientHudAssets assets;
  for (const SheetSize& s : sizes) {
    SCOPED_TRACE(std::string(s.name));
    const auto sheet = assets.texture(s.name);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->width(), s.width);
    EXPECT_EQ(sheet->height(), s.height);
  }
}

TEST(HudPackage, BaseSheetsAndFontsHaveTheirCells) {
  // Sheets cut into cells are written as cell count times cell size, so the grid can be read from
  // the numbers: the balloon sheet is 7 columns of 34 by 3 rows of 31.
  std::vector<SheetSize> sizes{
      {"ShotSelector.png", 15 * 37, 37},        {"Options.png", 4 * 60, 23},
      {"SkipTurn.png", 4 * 60, 23},             {"TurnCounterBalloon.png", 7 * 34, 3 * 31},
      {"WeatherIcons.png", 10 * 22, 22},        {"StrenghtMetter.png", 400, 22},
      {"MovementMetter.png", 400, 12},          {"PreviousShootingStrenghtPointer.png", 10, 31},
      {"ShotStrenghtSelector.png", 11, 20},
  };
  for (const HudArt::FontSheet& f : HudArt::FONTS) {
    // Division rounded up, for eleven glyphs per font: five columns give (11 + 4) / 5 = 3 rows,
    // and eleven columns give 21 / 11 = 1.
    const int rows = (11 + f.columns - 1) / f.columns;
    sizes.push_back({f.sheet, f.width * f.columns, f.height * rows});
  }
  mobiles::ALL();
  HudArt art;
  for (const SheetSize& s : sizes) {
    SCOPED_TRACE(std::string(s.name));
    // at() throws for a name that was never entered, while a name entered without a picture gives
    // null and is caught by the next line. Both end the test as failed.
    const auto& sheet = art.originals.at(std::string(s.name));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->width(), s.width);
    EXPECT_EQ(sheet->height(), s.height);
  }
  // The turn-order row reads columns 1 and 4, 17 high.
  const auto& row = art.originals.at("SelectedPlayerTurnBG.png");
  ASSERT_NE(row, nullptr);
  EXPECT_GE(row->width(), 5);
  EXPECT_EQ(row->height(), 17);
  EXPECT_NE(art.clock_sound, nullptr);
  // Every base sheet and every crosshair wedge of every mobile, shot and side is there.
  for (const auto& [name, texture] : art.originals) EXPECT_NE(texture, nullptr) << name;
  // The exact count also catches a name that appears in two of the lists, since the map would keep
  // one entry for it and come up short. Each mobile adds six wedges, so a new mobile raises the
  // total by itself.
  EXPECT_EQ(art.originals.size(), HudArt::BASE_SHEETS.size() + HudArt::FONTS.size() + mobiles::ALL().size() * 6);
}

TEST(HudPackage, WeatherSheetsComeFromTheConvertedFolderAndTheOrvathTableVerifies) {
  // Equality with the preferred root and file name shows that no other location was picked for the
  // key.
  for (const auto& sheet : ClientWeatherAssets::FILES) {
    EXPECT_EQ(ClientWeatherAssets::path(sheet.key), std::string(ClientWeatherAssets::PREFERRED_ROOT) +
                                                         std::string(sheet.preferred))
        << sheet.key;
  }
  const engine::Value table = ClientWeatherAssets::orvath_metadata();
  ASSERT_TRUE(table.is_dict());
  EXPECT_EQ(table["archive_sha256"].as_string(), client_hud::ARCHIVE_SHA);
  EXPECT_EQ(table["columns"].as_int(), ClientWeatherAssets::ORVATH_COLUMNS);
}

}  // namespace
