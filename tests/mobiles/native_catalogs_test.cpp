/*
 * Checks that the five native JSON catalogs are validated as they load. The packaged files must
 * pass; copies damaged one key at a time must be refused with a message naming the exact path of
 * the bad key. check_of gives the differently typed parsers one signature, so a single table
 * drives both tests. The last test follows a refusal up to Match::start, which has to fail when a
 * catalog is broken.
 */
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/files.hpp"
#include "mobiles/gelo_effects.hpp"
#include "mobiles/razaz_combat.hpp"
#include "mobiles/rorurizuz_combat.hpp"
#include "mobiles/roza_combat.hpp"
#include "mobiles/zuva_combat.hpp"
#include "rules/match.hpp"
#include "rules/terrain.hpp"
#include "temp_dir.hpp"

namespace {

using Json = nlohmann::json;
// A catalog check: the problem text, empty when the text is accepted.
using Check = std::function<std::string(const std::string&)>;

// Wraps a parser whose result converts to bool and which writes its complaint into the second
// argument. The parser is captured by value because the Check outlives this call. The complaint is
// returned only on failure, so text left behind by a successful parse is ignored.
template <typename Parse>
Check check_of(Parse parse) {
  return [parse](const std::string& text) {
    std::string problem;
    return parse(text, problem) ? std::string() : problem;
  };
}

// A file that cannot be read gives a null Json, which the is_object assertion in the first test
// then reports.
Json packaged(const char* relative) {
  const auto text = engine::files::read(engine::files::package_path(relative));
  return text ? Json::parse(*text) : Json();
}

struct Catalog {
  const char* file;
  Check check;
};

// The order matters: the cases below pick a catalog by its index here, from 0 for razaz to 4 for
// gelo. Append new catalogs at the end, or renumber the cases.
const Catalog CATALOGS[] = {
    {razaz_combat::CATALOG_FILE, check_of(razaz_combat::parse_catalog)},
    {roza_combat::CATALOG_FILE, check_of(roza_combat::parse_catalog)},
    {zuva_combat::CATALOG_FILE, check_of(zuva_combat::parse_catalog)},
    {rorurizuz_combat::CATALOG_FILE, check_of(rorurizuz_combat::parse_catalog)},
    {gelo_effects::CATALOG_FILE, check_of(gelo_effects::parse_catalog)},
};

TEST(NativeCatalogs, PackagedCatalogsAreAccepted) {
  for (const Catalog& catalog : CATALOGS) {
    const Json json = packaged(catalog.file);
    ASSERT_TRUE(json.is_object()) << catalog.file;
    EXPECT_EQ(catalog.check(json.dump()), "") << catalog.file;
  }
}

TEST(NativeCatalogs, ABrokenCatalogIsRefusedNamingTheKey) {
  // damage edits a parsed copy in place, and blamed is the whole expected message, compared
  // exactly.
  struct Case {
    size_t catalog;
    std::function<void(Json&)> damage;
    const char* blamed;
  };
  // Paths use dots for object keys and brackets for array positions. A missing parent is blamed
  // itself, not its children: erasing body 16 reports bodies.16. A null value counts as present
  // but not a number, and 1e300 is a number but out of range. List lengths are exact, so one entry
  // too many is refused like one too few.
  const Case cases[] = {
      {0, [](Json& j) { j["bodies"]["16"].erase("bottom"); }, "bodies.16.bottom: missing"},
      {0, [](Json& j) { j["bodies"].erase("16"); }, "bodies.16: missing"},
      {0, [](Json& j) { j["bodies"]["3"]["width"] = "wide"; }, "bodies.3.width: not a number"},
      {0, [](Json& j) { j["tilt"]["y"].push_back(7); }, "tilt.y: needs 6 entries, has 7"},
      {0, [](Json& j) { j["tilt"]["x_large"].erase(0); }, "tilt.x_large: needs 7 entries, has 6"},
      {0, [](Json& j) { j["t1"]["aspect"] = 0; }, "t1.aspect: must be above 0"},
      {0, [](Json& j) { j.erase("t1"); }, "t1: missing"},
      {0, [](Json& j) { j["bodies"]["2"]["vulnerability"] = 1e300; }, "bodies.2.vulnerability: out of range"},
      {1, [](Json& j) { j["weapons"][2].erase("emp"); }, "weapons[2].emp: missing"},
      {1, [](Json& j) { j["weapons"].erase(1); }, "weapons: needs 3 entries, has 2"},
      {2, [](Json& j) { j["weapons"][0]["aspect"] = -5; }, "weapons[0].aspect: must be above 0"},
      {2, [](Json& j) { j = Json::array(); }, "document: not a JSON object"},
      {3, [](Json& j) { j["weapons"][1].erase("shock_radius"); }, "weapons[1].shock_radius: missing"},
      {4, [](Json& j) { j["attack_masks"].erase("9"); }, "attack_masks.9: missing"},
      {4, [](Json& j) { j["attack_masks"]["16"].push_back(1); }, "attack_masks.16: needs 3 entries, has 4"},
      {4, [](Json& j) { j["weapons"][2].erase("effect_radius"); }, "weapons[2].effect_radius: missing"},
      {4, [](Json& j) { j["weapons"][1]["power"] = nullptr; }, "weapons[1].power: not a number"},
      {4, [](Json& j) { j.erase("poses"); }, "poses: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blamed);
    // Loaded afresh for each case, so that one case's damage cannot leak into the next.
    Json json = packaged(CATALOGS[c.catalog].file);
    c.damage(json);
    EXPECT_EQ(CATALOGS[c.catalog].check(json.dump()), c.blamed);
  }
  // Text that breaks off midway is no JSON at all, yet it gets the same message as a valid
  // document of the wrong type.
  EXPECT_EQ(CATALOGS[1].check("{\"weapons\": ["), "document: not a JSON object");
}

TEST(NativeCatalogs, FractionsAreTruncatedTowardZero) {
  Json json = packaged(roza_combat::CATALOG_FILE);
  json["weapons"][0]["power"] = 199.9;
  json["weapons"][0]["flags"] = -4.7;
  std::string problem;
  const auto rows = roza_combat::parse_catalog(json.dump(), problem);
  ASSERT_TRUE(rows) << problem;
  // The two values separate truncation from its neighbours: rounding would give 200 and -5, and
  // flooring would also turn -4.7 into -5.
  EXPECT_EQ((*rows)[0].power, 199);
  EXPECT_EQ((*rows)[0].flags, -4);
}

// The one-time set-up runs once per process, so the broken package is tried in a fresh child
// process that has never loaded the catalogs.
TEST(NativeCatalogsDeathTest, AMatchRefusesToStartOnABrokenCatalog) {
  // The threadsafe style runs the test binary again for the child. A plain fork would inherit
  // catalogs that earlier tests had already loaded, and the broken file would never be read.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const auto package = unique_temp_dir("skv-broken-catalog");
        for (const char* file : {"quorvelle/physics/native-sine-f32.bin", "quorvelle/physics/native-angle-i16.bin",
                                 razaz_combat::CATALOG_FILE, roza_combat::CATALOG_FILE, rorurizuz_combat::CATALOG_FILE,
                                 gelo_effects::CATALOG_FILE}) {
          // These files are copied unchanged so that zuva's catalog is the only possible cause of
          // the refusal. The package directory is switched after the last intact file is read and
          // before the match starts. The temporary directory is removed by hand because std::exit
          // runs no local destructors. Exit code 7 requires both a failed start and an empty actor
          // list.
          engine::files::write_atomic(package / file, *engine::files::read(engine::files::package_path(file)));
        }
        Json zuva = packaged(zuva_combat::CATALOG_FILE);
        zuva["weapons"][1].erase("dimension");
        engine::files::write_atomic(package / zuva_combat::CATALOG_FILE, zuva.dump());
        ::setenv(engine::files::PACKAGE_DIR_ENV, package.c_str(), 1);
        Match match;
        const bool started = match.start(2, 1, 3, "");
        std::filesystem::remove_all(package);
        std::exit(!started && match.actors.empty() ? 7 : 0);
      },
      ::testing::ExitedWithCode(7), "zuva/combat_native.json refused: weapons\\[1\\].dimension: missing");
}

}  // namespace
