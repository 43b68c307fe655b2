/*
 * Checks how weather pictures and the Orvath frame table are chosen among several folders. A
 * picture counts only when it can be read and has the exact expected size; otherwise the search
 * goes on to the fallback and ends in an empty path and a null texture. The table is tested by
 * damaging one detail of a valid copy per case and by writing it to the preferred and the older
 * place in turn. Each test creates its FixturePackage first, then writes files, then asks.
 */
#include "art/client_weather_assets.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "avatar_fixture.hpp"
#include "engine/core/image.hpp"
#include "hud/client_hud_source.hpp"

namespace {

using Json = nlohmann::json;

// A blank picture of the given size, as PNG bytes. The checks look at dimensions, so its content
// does not matter.
std::string png(int w, int h) { return *engine::Image(w, h).encode_png(); }

TEST(ClientWeatherAssets, PathPrefersTheConvertedSheetOnlyAtItsExactSize) {
  FixturePackage package("client_weather_paths");
  package.write("kvd/orvath/OrvathBody.png", png(2198, 601));
  package.write("quorvelle/razaz/OrvathBody.png", png(2198, 600));
  package.write("kvd/weather/CrashTexture.png", png(256, 256));
  package.write("quorvelle/roza/original/CrashTexture.png", png(256, 256));
  package.write("quorvelle/custom/Crash.png", png(256, 256));
  package.write("quorvelle/custom/Small.png", png(128, 256));

  // The preferred sheet is one row of pixels too tall, 601 instead of 600, and is passed over for
  // the older one.
  EXPECT_EQ(ClientWeatherAssets::path("OrvathBody"), "assets/quorvelle/razaz/OrvathBody.png");
  EXPECT_EQ(ClientWeatherAssets::path("CrashTexture"), "assets/kvd/weather/CrashTexture.png");
  // A candidate of the right size wins even though the preferred file is present and valid.
  EXPECT_EQ(ClientWeatherAssets::path("CrashTexture", "assets/quorvelle/custom/Crash.png"),
            "assets/quorvelle/custom/Crash.png");
  // A wrong candidate replaces only the preferred file: the fallback still applies.
  EXPECT_EQ(ClientWeatherAssets::path("CrashTexture", "assets/quorvelle/custom/Small.png"),
            "assets/quorvelle/roza/original/CrashTexture.png");
  EXPECT_EQ(ClientWeatherAssets::path("Snow"), "");
  EXPECT_EQ(ClientWeatherAssets::texture("Snow"), nullptr);
  EXPECT_EQ(ClientWeatherAssets::path("OrvathLight"), "");  // neither folder has it
  EXPECT_EQ(ClientWeatherAssets::texture("OrvathLight"), nullptr);
  const auto body = ClientWeatherAssets::texture("OrvathBody");
  ASSERT_NE(body, nullptr);
  // The texture comes from the same choice as the path: 600 is the height of the fallback sheet,
  // not of the refused one.
  EXPECT_EQ(body->height(), 600);
}

TEST(ClientWeatherAssets, ValidTextureRefusesEmptyMissingBrokenAndOutsidePaths) {
  FixturePackage package("client_weather_valid");
  package.write("kvd/weather/Broken.png", "not a picture");
  package.write("kvd/weather/Good.png", png(4, 4));
  EXPECT_TRUE(ClientWeatherAssets::valid_texture("assets/kvd/weather/Good.png", {4, 4}));
  // Both sides must match exactly; one pixel of height is enough for a refusal.
  EXPECT_FALSE(ClientWeatherAssets::valid_texture("assets/kvd/weather/Good.png", {4, 5}));
  EXPECT_FALSE(ClientWeatherAssets::valid_texture("", {4, 4}));
  EXPECT_FALSE(ClientWeatherAssets::valid_texture("assets/kvd/weather/Missing.png", {4, 4}));
  EXPECT_FALSE(ClientWeatherAssets::valid_texture("assets/kvd/weather/Broken.png", {4, 4}));
  EXPECT_FALSE(ClientWeatherAssets::valid_texture("assets/../weather/Good.png", {4, 4}));
}

// A table that passes the checks, as the base the cases modify. The three states number their
// frames without a gap, 0 to 19, 20 to 39 and 40 to 55, which uses up the 56 frames of both
// sheets, and each frame lasts one tick.
Json orvath_table() {
  auto state = [](int first, int count) {
    Json frames = Json::array(), durations = Json::array();
    for (int i = 0; i < count; ++i) {
      frames.push_back(first + i);
      durations.push_back(1);
    }
    return Json{{"frames", frames}, {"durations", durations}};
  };
  return {{"archive_sha256", std::string(client_hud::ARCHIVE_SHA)},
          {"columns", 14},
          {"sheets",
           {{"OrvathBody.png", {{"cell", {157, 150}}, {"origin", {104, 75}}, {"frames", 56}}},
            {"OrvathLight.png", {{"cell", {175, 126}}, {"origin", {100, 68}}, {"frames", 56}}}}},
          {"states", {{"normal", state(0, 20)}, {"active", state(20, 20)}, {"fire", state(40, 16)}}},
          {"note", "other keys are ignored"}};
}

// `change` edits a fresh valid table in place, so a refusal can be traced to that single edit.
struct TableCase {
  const char* name;
  std::function<void(Json&)> change;
  bool accepted;
  // googletest finds this by argument lookup and prints the case name instead of the raw bytes of
  // the struct.
  friend void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }
};

class ClientWeatherAssetsTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(ClientWeatherAssetsTest, OrvathTableChecks) {
  FixturePackage package("client_weather_orvath");
  Json table = orvath_table();
  GetParam().change(table);
  package.write("kvd/orvath/orvath_native.json", table.dump());
  // The older place is left empty here, so a refused table shows up as an empty result and is not
  // hidden by the fallback.
  const engine::Value found = ClientWeatherAssets::orvath_metadata();
  EXPECT_EQ(found.is_dict() && !found.as_dict().empty(), GetParam().accepted);
}

// Numbers may be written as reals: 14.0 counts as 14, and 43.7 is cut to 43, the value expected at
// position 3 of "fire" (40 + 3). The case names become part of the test names, so they are limited
// to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ClientWeatherAssets, ClientWeatherAssetsTest,
    ::testing::Values(
        TableCase{"valid", [](Json&) {}, true},
        TableCase{"columns_as_real", [](Json& t) { t["columns"] = 14.0; }, true},
        TableCase{"frames_as_reals_truncated", [](Json& t) { t["states"]["fire"]["frames"][3] = 43.7; }, true},
        TableCase{"columns_thirteen", [](Json& t) { t["columns"] = 13; }, false},
        TableCase{"other_archive", [](Json& t) { t["archive_sha256"] = std::string(64, '0'); }, false},
        TableCase{"third_sheet", [](Json& t) { t["sheets"]["OrvathShadow.png"] = t["sheets"]["OrvathBody.png"]; },
                  false},
        TableCase{"body_cell_changed", [](Json& t) { t["sheets"]["OrvathBody.png"]["cell"] = {157, 151}; }, false},
        TableCase{"light_origin_missing", [](Json& t) { t["sheets"]["OrvathLight.png"].erase("origin"); }, false},
        TableCase{"seventeen_fire_frames",
                  [](Json& t) {
                    // Frame and duration are added together, and 56 continues the sequence, so the
                    // lists still agree in length and order and the count is what is wrong.
                    t["states"]["fire"]["frames"].push_back(56);
                    t["states"]["fire"]["durations"].push_back(1);
                  },
                  false},
        TableCase{"frames_out_of_order", [](Json& t) { std::swap(t["states"]["normal"]["frames"][0], t["states"]["normal"]["frames"][1]); },
                  false},
        TableCase{"duration_two", [](Json& t) { t["states"]["active"]["durations"][5] = 2; }, false},
        TableCase{"state_missing", [](Json& t) { t["states"].erase("active"); }, false},
        TableCase{"not_an_object", [](Json& t) { t = Json::array(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClientWeatherAssets, OrvathTableFallsBackToTheOlderConversionThenToNothing) {
  FixturePackage package("client_weather_orvath_fallback");
  // With neither file present the result is still a dictionary, just an empty one, so callers can
  // use as_dict() on it.
  EXPECT_TRUE(ClientWeatherAssets::orvath_metadata().as_dict().empty());

  Json broken = orvath_table();
  broken["columns"] = 12;
  package.write("kvd/orvath/orvath_native.json", broken.dump());
  Json older = orvath_table();
  // "note" does not take part in the checks but is kept in the result, so it can show which of the
  // two files was returned.
  older["note"] = "older";
  package.write("quorvelle/razaz/orvath_native.json", older.dump());
  EXPECT_EQ(ClientWeatherAssets::orvath_metadata()["note"].as_string(), "older");

  package.write("quorvelle/razaz/orvath_native.json", "{ not json");
  // Now both files are refused, one for its columns and one as unreadable text. The second call
  // also sees the rewritten file, so the earlier good answer is not kept.
  EXPECT_TRUE(ClientWeatherAssets::orvath_metadata().as_dict().empty());
}

}  // namespace
