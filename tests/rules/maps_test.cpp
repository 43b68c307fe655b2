/*
 * Checks the map catalog, from its text to the rows the game reads, and the pictures those rows
 * point to. One group of tests looks at the packaged data: sizes, order of stages, weather columns
 * and the default map with its built-in values. Another feeds small catalogs to parse_catalog and
 * captures stderr, since a bad row is reported there and dropped while its neighbours stay. The
 * remaining tests cover lookups that fail, fallback paths, cached size answers and the mapping of
 * asset paths into the package.
 */
#include "rules/maps.hpp"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "scoped_env.hpp"
#include "temp_dir.hpp"

namespace {

// Sets only the fields that the expected picture sizes are derived from. The pivot is used for
// both axes, so the particle frames are square.
MapDefinition sized(float world_w, float world_h, int64_t frames, float pivot) {
  MapDefinition map;
  map.id = "sized";
  map.world_size = engine::Vec2(world_w, world_h);
  map.particle_frames = frames;
  map.particle_pivot = {pivot, pivot};
  return map;
}

struct SizeCase {
  const char* name;
  MapDefinition map;
  const char* key;
  engine::Vec2i want;
};

// A particle sheet has 20 frames per row, each twice the pivot wide and high. With 60 frames and
// pivot 24 a frame is 48 px, so the sheet is 20 * 48 = 960 by 3 * 48 = 144. With 21 frames and
// pivot 16 the last frame needs a second row: 640 by 64.
TEST(Maps, ExpectedPictureSizes) {
  const SizeCase cases[] = {
      {"mask_is_the_world", sized(1800, 1800, 60, 24), "mask", {1800, 1800}},
      {"background_of_a_1600_world", sized(1600, 1000, 60, 24), "background", {1200, 1200}},
      {"background_of_other_worlds", sized(2000, 1200, 60, 24), "background", {1300, 1300}},
      {"preview", sized(1800, 1800, 60, 24), "preview", {748, 209}},
      {"particle_60_frames", sized(1800, 1800, 60, 24), "particle", {960, 144}},
      {"particle_partial_row_rounds_up", sized(1800, 1800, 21, 16), "particle", {640, 64}},
      {"particle_one_row", sized(1800, 1800, 20, 10), "particle", {400, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(maps::expected_size(c.map, c.key), c.want);
  }
}

TEST(Maps, EveryPackagedPictureHasItsExpectedSize) {
  for (const auto& id : maps::available_ids()) {
    const MapDefinition& map = maps::get_map(id);
    for (const char* key : {"mask", "background", "preview", "particle"}) {
      SCOPED_TRACE(id + "/" + key);
      // The row holds an asset path; path picks the primary or its fallback, and package_file
      // turns that into a file on disk.
      const auto picture = engine::Image::load_png(maps::package_file(maps::path(map, key)));
      ASSERT_TRUE(picture);
      EXPECT_EQ(engine::Vec2i(picture->width(), picture->height()), maps::expected_size(map, key));
    }
  }
}

// An answer is stored per path and wanted size, so the picture's content is looked at only the
// first time a pair is asked for. Replacing a file during a run therefore does not change an
// answer already given, even a negative one.
TEST(Maps, SizeAnswersAreCachedFalseOnesIncluded) {
  const auto package = unique_temp_dir("maps-size-cache");
  // Points the package at a temporary directory while this object lives, so the test can write its
  // own pictures. The leading "assets/" of a path stands for that directory.
  const ScopedEnv package_dir(engine::files::PACKAGE_DIR_ENV, package.c_str());
  const auto file = package / "kvd" / "picture.png";
  const std::string path = "assets/kvd/picture.png";
  ASSERT_TRUE(engine::Image(4, 4).save_png(file));
  EXPECT_FALSE(maps::picture_fits(path, {8, 8}));
  ASSERT_TRUE(engine::Image(8, 8).save_png(file));
  EXPECT_FALSE(maps::picture_fits(path, {8, 8}));  // the first answer holds for the run
  EXPECT_FALSE(maps::picture_fits(path, {4, 4}));  // a new size is a new question: the file is 8 by 8 now
  // Uses a new file name, because the first path already has a stored false for this size.
  ASSERT_TRUE(engine::Image(4, 4).save_png(package / "kvd" / "fits.png"));
  EXPECT_TRUE(maps::picture_fits("assets/kvd/fits.png", {4, 4}));
  std::filesystem::remove_all(package);
}

// The list has two halves of eleven: all A sides first, then the B sides in the same order. Entry
// i and entry i - 11 are thus two sides of one stage, and the 22 rows carry only 11 names.
TEST(Maps, ThePackageListsItsTwentyTwoSidesInStageOrder) {
  const auto ids = maps::available_ids();
  ASSERT_EQ(ids.size(), 22u);
  std::set<std::string> names;
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(ids[i]);
    const MapDefinition& map = maps::get_map(ids[i]);
    // The stage index runs on across both halves, so it equals the position in the list and is
    // different for the two sides of a stage.
    EXPECT_EQ(map.stage_index, static_cast<int64_t>(i));
    EXPECT_EQ(map.type, i < 11 ? "A" : "B");
    EXPECT_EQ(map.id.back(), i < 11 ? 'a' : 'b');
    EXPECT_EQ(maps::native_weather(map).size(), 7u);
    names.insert(map.name);
    if (i >= 11) {
      // The two sides of a stage are one map.
      EXPECT_EQ(maps::get_map(ids[i - 11]).name, map.name);
    }
  }
  EXPECT_EQ(names.size(), 11u);
  for (const char* named : {"davidi_town_a", "meta_mine_b", "dazivid_a"}) {
    EXPECT_NE(std::find(ids.begin(), ids.end(), named), ids.end()) << named;
  }
}

// Every side gives each column kind one range per slot the weather can draw (eight), all
// inside the world and between the spawn sides, so no column spans the whole width.
TEST(Maps, EverySideGivesEachColumnKindARangePerSlot) {
  for (const std::string& id : maps::available_ids()) {
    SCOPED_TRACE(id);
    const MapDefinition& map = maps::get_map(id);
    ASSERT_TRUE(map.world_size.has_value());
    const auto width = static_cast<int64_t>(map.world_size->x);
    for (const char* kind : {"force", "tornado", "electricity"}) {
      SCOPED_TRACE(kind);
      // Must hold before the lookup below, because at() throws for a missing key.
      ASSERT_TRUE(map.column_ranges.contains(kind));
      const auto& ranges = map.column_ranges.at(kind);
      EXPECT_EQ(ranges.size(), 8u);
      for (const auto& [lo, hi] : ranges) {
        EXPECT_LT(lo, hi);
        // A tenth of the width stays free at each edge: in a world 1800 wide, ranges lie between
        // 180 and 1620.
        EXPECT_GE(lo, width / 10);
        EXPECT_LE(hi, width - width / 10);
      }
    }
  }
}

// The default row is a merge. Name, crop, mask, weather and spawn points are built in and win over
// the catalog, while keys without a built-in value, such as the stage index and the preview, come
// from the catalog.
TEST(Maps, TheDefaultRowTakesTheBuiltInKeysAndKeepsTheCatalogsOthers) {
  const MapDefinition& map = maps::get_map(maps::DEFAULT);
  EXPECT_EQ(map.name, "Davidi Town");
  // A crop is held as x, y, width and height, so this one ends at x 1783 and y 1800, the bottom of
  // the world.
  EXPECT_EQ(map.crop, (CropRect{17, 1344, 1766, 456}));
  EXPECT_EQ(maps::foreground_rect(map), engine::Rect2(17.0f, 1344.0f, 1766.0f, 456.0f));
  EXPECT_EQ(map.mask, "assets/kvd/maps/mos/foreground.png");
  EXPECT_EQ(map.weather.size(), 10u);
  ASSERT_TRUE(map.world_size);
  EXPECT_EQ(*map.world_size, engine::Vec2(1800.0f, 1800.0f));
  EXPECT_EQ(map.stage_index, 0);
  EXPECT_FALSE(map.preview.empty());
  EXPECT_EQ(map.ground_rows.size(), 748u);
  // The 6 left and 5 right points are the 11 listed spawns, divided at the middle of the width
  // passed in.
  EXPECT_EQ(maps::spawn_points(map, true, 1800.0).size(), 6u);
  EXPECT_EQ(maps::spawn_points(map, false, 1800.0).size(), 5u);
  EXPECT_EQ(maps::spawn_points(map, false, 1800.0).front(), engine::Vec2(1041.0f, 1354.0f));
}

// "random" is a choice, not a map, so it is looked up like any unknown id. An unknown id gives an
// empty row instead of an error, and its weather falls back to seven equal weights of 1.
TEST(Maps, UnknownIdsGiveEmptyRows) {
  EXPECT_TRUE(maps::get_map("random").empty());
  EXPECT_FALSE(maps::is_available("random"));
  EXPECT_FALSE(maps::is_available(""));
  EXPECT_EQ(maps::native_weather(maps::get_map("random")), (std::vector<int64_t>(7, 1)));
}

TEST(Maps, PathFallsBackOnlyWhenThePrimaryIsMissing) {
  MapDefinition map;
  map.id = "paths";
  map.mask = "assets/kvd/maps/missing/foreground.png";
  map.background = "assets/kvd/maps/missing/background.png";
  map.fallback["mask"] = "assets/kvd/maps/other/foreground.png";
  // The mask's own file does not exist, so the fallback is returned.
  EXPECT_EQ(maps::path(map, "mask"), "assets/kvd/maps/other/foreground.png");
  // Without a fallback the missing primary path is returned as it is, so a caller can still name
  // the file it failed to find.
  EXPECT_EQ(maps::path(map, "background"), "assets/kvd/maps/missing/background.png");
  // With neither a primary nor a fallback the result is an empty string.
  EXPECT_EQ(maps::path(map, "particle"), "");
  const MapDefinition& packaged = maps::get_map(maps::DEFAULT);
  EXPECT_EQ(maps::path(packaged, "mask"), packaged.mask);
}

TEST(Maps, ParsingTheCatalog) {
  EXPECT_TRUE(maps::parse_catalog("[1, 2]").empty());
  EXPECT_TRUE(maps::parse_catalog("not json").empty());
  // The second "one" row replaces the first as a whole and keeps its position, so "one" stays in
  // front of the default map. The text entry is skipped without harm to the rows around it.
  const auto rows = maps::parse_catalog(R"({"maps": [
      {"id": "one", "weather": [1, 2, 3, 4, 5, 6, 7], "world_size": [1600, 1000], "crop": [10, 20, 110, 220],
       "particle_pivot": [8, 8], "spawn_ranges": [{"x_min": 5, "x_max": 50, "y": null}, {"x_min": 1, "x_max": 2, "y": 30}],
       "column_ranges": {"force": [[10, 20], [30, 40]]}},
      {"id": "davidi_town_a", "name": "Other", "weather": [3, 3, 3, 3, 3, 3, 3], "world_size": [1800, 1800],
       "crop": [0, 0, 1800, 1800], "particle_pivot": [1, 1], "stage_index": 4},
      "not a row",
      {"id": "one", "weather": [], "world_size": [1200, 900], "crop": [0, 0, 2, 2], "particle_pivot": [1, 1]}
  ]})");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, "one");
  EXPECT_EQ(*rows[0].world_size, engine::Vec2(1200.0f, 900.0f));  // the later row replaced it in place
  const MapDefinition& merged = rows[1];
  EXPECT_EQ(merged.name, "Davidi Town");
  EXPECT_EQ(merged.crop, (CropRect{17, 1344, 1766, 456}));
  EXPECT_EQ(merged.stage_index, 4);
  // The catalog's seven weights go to native_weather, separate from the ten built-in entries in
  // weather, so both survive the merge.
  EXPECT_EQ(merged.native_weather, (std::vector<int64_t>(7, 3)));
  EXPECT_EQ(merged.weather.size(), 10u);

  // Parses the first "one" row on its own, since the replacement above has discarded its ranges
  // and crop.
  const auto first = maps::parse_catalog(R"({"maps": [{"id": "one", "weather": [1], "world_size": [1600, 1000],
       "crop": [10, 20, 110, 220], "particle_pivot": [8, 8],
       "spawn_ranges": [{"x_min": 5, "x_max": 50, "y": null}, {"x_min": 1.5, "x_max": 2, "y": 30}],
       "column_ranges": {"force": [[10, 20], [30, 40]]}}]})");
  ASSERT_EQ(first.size(), 1u);
  // The catalog writes a crop as left, top, right, bottom, while the row keeps width and height:
  // 110 - 10 = 100 and 220 - 20 = 200.
  EXPECT_EQ(first[0].crop, (CropRect{10, 20, 100, 200}));
  ASSERT_EQ(first[0].spawn_ranges.size(), 2u);
  // A null y stays unset, which is different from 0: the spawn search then starts from the top of
  // the world.
  EXPECT_FALSE(first[0].spawn_ranges[0].y);
  EXPECT_EQ(first[0].spawn_ranges[1].y, 30.0);
  EXPECT_EQ(first[0].spawn_ranges[1].x_min, 1.5);
  EXPECT_EQ(first[0].column_ranges.at("force").size(), 2u);
}

// One bad value costs the whole row, so no map is offered with a half-read definition. The limits
// are tighter than the number types: 9e18 would still fit a 64-bit integer and is refused all the
// same, while 1e40 is beyond a float altogether. Text is not converted either, so "3" is no stage
// index.
TEST(Maps, ACatalogRowWithAnImpossibleValueIsRefusedWholeAndNamed) {
  struct Case {
    const char* name;
    const char* row;  // the first row; a sound row follows it
    const char* blamed;  // what the warning names after "row 0"
  };
  const Case cases[] = {
      {"world of 1e12", R"({"id": "bad", "world_size": [1e12, 1200]})", R"(key "world_size")"},
      {"world of 1e40", R"({"id": "bad", "world_size": [1e40, 1e40]})", R"(key "world_size")"},
      {"world of 3e9", R"({"id": "bad", "world_size": [1800, 3e9]})", R"(key "world_size")"},
      {"empty world", R"({"id": "bad", "world_size": [0, 1200]})", R"(key "world_size")"},
      {"pivot of 1e30", R"({"id": "bad", "particle_pivot": [1e30, 16]})", R"(key "particle_pivot")"},
      {"crop to 9e18", R"({"id": "bad", "crop": [0, 0, 9e18, 1200]})", R"(key "crop")"},
      {"crop from -9e18", R"({"id": "bad", "crop": [-9e18, 0, 1800, 1200]})", R"(key "crop")"},
      {"short crop", R"({"id": "bad", "crop": [0, 0, 1800]})", R"(key "crop")"},
      {"weight of 1e40", R"({"id": "bad", "weather": [1, 1e40]})", R"(key "weather")"},
      {"frames of -5", R"({"id": "bad", "particle_frames": -5})", R"(key "particle_frames")"},
      {"spawn at 1e40", R"({"id": "bad", "spawns": [[1e40, 0]]})", R"(key "spawns")"},
      {"range to 1e300", R"({"id": "bad", "spawn_ranges": [{"x_min": 0, "x_max": 1e300, "y": null}]})",
       R"(key "spawn_ranges")"},
      {"column range of 9e18", R"({"id": "bad", "column_ranges": {"force": [[0, 9e18]]}})", R"(key "column_ranges")"},
      {"text in a number", R"({"id": "bad", "stage_index": "3"})", R"(key "stage_index")"},
      {"text in a size", R"({"id": "bad", "world_size": ["wide", 1200]})", R"(key "world_size")"},
      {"number for a path", R"({"id": "bad", "mask": 12})", R"(key "mask")"},
      {"no id", R"({"name": "nameless"})", R"(key "id")"},
      {"not an object", R"("bad")", "is not an object"},
      {"a list for a row", R"([1, 2])", "is not an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The sound row comes second, so it survives only if parsing goes on after the bad one.
    const std::string text = std::string(R"({"maps": [)") + c.row +
                             R"(, {"id": "good", "world_size": [1600, 1000], "crop": [10, 20, 110, 220]}]})";
    testing::internal::CaptureStderr();
    // The second argument is only the name that warnings carry, so the reader of a log knows which
    // catalog to look at.
    const auto rows = maps::parse_catalog(text, "pkg/catalog.json");
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, "good");
    EXPECT_EQ(rows[0].crop, (CropRect{10, 20, 100, 200}));
    // The row is named by its position, because a row without an id or one that is no object has
    // nothing else to go by.
    EXPECT_NE(log.find("pkg/catalog.json: row 0"), std::string::npos) << log;
    EXPECT_NE(log.find(c.blamed), std::string::npos) << log;
    EXPECT_NE(log.find("row refused"), std::string::npos) << log;
  }
}

// A crop with no area, reversed, or reaching outside the mask picture (the world's size) would
// leave no ground under the spawns: the row is refused and named, so the map is never offered.
TEST(Maps, ACropMustLieInsideItsPictureWithAnArea) {
  struct Case {
    const char* name;
    const char* world;
    const char* crop;
    bool kept;
  };
  // The right and bottom edges are exclusive. A crop from 1799, 1199 to 1800, 1200 is therefore
  // one pixel and valid, and a right edge of 1801 is one column too many for a width of 1800.
  const Case cases[] = {
      {"whole picture", "[1800, 1200]", "[0, 0, 1800, 1200]", true},
      {"one pixel", "[1800, 1200]", "[1799, 1199, 1800, 1200]", true},
      {"no area", "[1800, 1800]", "[0, 0, 0, 0]", false},
      {"no height", "[1800, 1800]", "[0, 500, 1800, 500]", false},
      {"reversed", "[1800, 1800]", "[1000, 1500, 100, 1400]", false},
      {"below the picture", "[1800, 1200]", "[1700, 1700, 1800, 1800]", false},
      {"one column too wide", "[1800, 1200]", "[0, 0, 1801, 1200]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = std::string(R"({"maps": [{"id": "m", "world_size": )") + c.world + R"(, "crop": )" +
                             c.crop + "}]}";
    testing::internal::CaptureStderr();
    const auto rows = maps::parse_catalog(text, "pkg/catalog.json");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rows.size(), c.kept ? 1u : 0u);
    // A kept row has no warning to look for, so the log checks apply to refused rows only.
    if (c.kept) continue;
    // This row has a readable id, so the warning adds it after the position.
    EXPECT_NE(log.find(R"(pkg/catalog.json: row 0 (m): key "crop")"), std::string::npos) << log;
    EXPECT_NE(log.find("row refused"), std::string::npos) << log;
  }
}

// Two failures of the whole document are told apart: text that is not JSON, and valid JSON whose
// "maps" is no list. Both give an empty catalog and one complaint with the catalog's name, not a
// row number.
TEST(Maps, AnUnreadableCatalogIsNamed) {
  struct Case {
    const char* text;
    const char* complaint;
  };
  for (const Case& c : {Case{"{", "cannot be parsed"}, Case{R"({"maps": 3})", R"(holds no "maps" list)"}}) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(maps::parse_catalog(c.text, "pkg/catalog.json").empty());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(std::string("pkg/catalog.json: ") + c.complaint), std::string::npos) << log;
  }
}

// A path is accepted only if it begins with "assets/", names something after that and does not
// climb out with "..". Anything else gives an empty path, so is_packaged answers false without a
// file being looked up outside the package.
TEST(Maps, PicturePathsLeavingThePackageAreNotPackaged) {
  for (const char* path : {"assets/../etc/passwd", "/etc/passwd", "assets/kvd/../../../etc/passwd", "", "assets/"}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(maps::package_file(path).empty());
    EXPECT_FALSE(maps::is_packaged(path));
  }
  // The accepted form for comparison: the "assets/" prefix is replaced by the package directory,
  // and the rest of the path is kept.
  EXPECT_EQ(maps::package_file("assets/kvd/maps/catalog.json"), engine::files::package_path(maps::CATALOG_FILE));
}

}  // namespace
