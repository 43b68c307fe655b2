/*
 * Checks which 4x pictures may stand in for a mobile's native sheets, and how a sprite draws once
 * they do. A frame table from frames() and a catalog from catalog() agree by construction; a case
 * may then spoil one of them, or a picture's size, and lists the sheets that should still be
 * accepted. The files go into a package, after which load_sheets() is called directly and a sprite
 * is set up from the same folder, so both routes must give the same answer. The catalog has to be
 * made before the table's bytes are spoiled, since it holds their digest.
 */
#include "art/mobile_smooth_art.hpp"

#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "classic_fixture.hpp"
#include "engine/core/sha256.hpp"
#include "engine/render/texture.hpp"

namespace mobile_smooth_art_test {
namespace {

using classic_fixture::ClassicPackage;
using engine::Rect2;
using engine::Vec2;
using Json = nlohmann::json;

// Reads use paths that begin with assets/, while the package's writer gets the same paths without
// that prefix, as in base and smooth below. Change both forms together.
constexpr std::string_view FOLDER = "assets/quorvelle/vevavuv/original";
constexpr std::string_view ROOT = "assets/hd/classic/mobiles_smooth_4x/vevavuv";

// Vevavuv's folder: a body sheet of two 10 x 8 cells, a shell sheet and a flame sheet.
Json frames() {
  // In nlohmann::json a braced list whose elements are all pairs starting with a string becomes an
  // object, and other lists become arrays. So {10, 8} is an array, while {{"idle", {0, 1}}} is an
  // object with one key.
  return {{"cell", {10, 8}},
          {"origin", {5, 6}},
          {"poses", {{"idle", {0, 1}}}},
          {"sheets",
           {{"Bullet1.png", {{"cell", {4, 4}}, {"origin", {2, 2}}, {"columns", 2}, {"frames", 2},
                             {"states", {{"normal", {0, 1}}}}, {"durations", {{"normal", {1, 1}}}}}},
            {"Flame1.png", {{"cell", {6, 6}}, {"origin", {3, 3}}, {"columns", 2}, {"frames", 2},
                            {"states", {{"flame", {0, 1}}}}}}}}};
}

struct Native {
  const char* name;
  int width;
  int height;
};
// By the cells in frames() these sheets are two cells wide and one high: 20 / 10, 8 / 4 and 12 /
// 6. Keep sizes whole multiples of the cell, because catalog() divides integers and would drop a
// remainder.
constexpr Native NATIVE[] = {{"CharacterSpritesheet.png", 20, 8}, {"Bullet1.png", 8, 4}, {"Flame1.png", 12, 6}};

Json catalog(const Json& table, const std::string& frames_bytes) {
  Json sheets = Json::object();
  for (const Native& n : NATIVE) {
    // The atlas has no record under "sheets": its cell stands at the top level of the table, and
    // its catalog record must be null.
    const bool atlas = std::string_view(n.name) == mobile_smooth_art::ATLAS;
    // A const subscript does not insert a missing key, so a name added to NATIVE also needs a
    // record in frames().
    const Json cell = atlas ? table["cell"] : table["sheets"][n.name]["cell"];
    sheets[n.name] = {{"source",
                       {{"file", std::string(FOLDER) + "/" + n.name},
                        {"record", atlas ? Json(nullptr) : table["sheets"][n.name]},
                        {"size", {n.width, n.height}}}},
                      {"cell", cell},
                      {"columns", n.width / cell[0].get<int>()},
                      {"rows", n.height / cell[1].get<int>()},
                      {"size", {n.width * 4, n.height * 4}}};
  }
  return {{"version", 1},
          {"scale", 4},
          {"kind", "vevavuv"},
          {"frames_json", {{"file", std::string(FOLDER) + "/frames.json"}, {"sha256", engine::sha256::of_bytes(frames_bytes)}}},
          {"sheets", sheets}};
}

struct Case {
  const char* name;
  std::function<void(Json&)> table_edit;          // the frame table the package holds
  std::function<void(std::string&)> bytes_edit;   // its bytes, after the catalog was made
  std::function<void(Json&)> catalog_edit;
  int bullet_width = 32;                          // of the 4x shell picture
  std::set<std::string> accepted;
};

// A fault in the digest, kind or version refuses all three pictures, while a fault in one sheet's
// entry or picture refuses that sheet and leaves the other two accepted.
TEST(MobileSmoothArt, OnlySubstitutesMadeFromThePackagedSheetsAreAccepted) {
  const std::set<std::string> all{"CharacterSpritesheet.png", "Bullet1.png", "Flame1.png"};
  const Case cases[] = {
      {"every test passed", {}, {}, {}, 32, all},
      {"one byte of frames.json changed", {}, [](std::string& b) { b[b.find("  ") + 1] = '\t'; }, {}, 32, {}},
      {"the catalog of another kind", {}, {}, [](Json& c) { c["kind"] = "vadir"; }, 32, {}},
      {"a version 2 catalog", {}, {}, [](Json& c) { c["version"] = 2; }, 32, {}},
      {"a shell picture 1 px short", {}, {}, {}, 31, {"CharacterSpritesheet.png", "Flame1.png"}},
      {"a sheet record that gained a key", [](Json& t) { t["sheets"]["Bullet1.png"]["extra"] = 1; }, {}, {}, 32,
       {"CharacterSpritesheet.png", "Flame1.png"}},
      {"an atlas entry with a record", {}, {},
       [](Json& c) { c["sheets"]["CharacterSpritesheet.png"]["source"]["record"] = Json::object(); }, 32,
       {"Bullet1.png", "Flame1.png"}},
      {"a wrong grid", {}, {}, [](Json& c) { c["sheets"]["Flame1.png"]["columns"] = 3; }, 32,
       {"CharacterSpritesheet.png", "Bullet1.png"}},
      {"an entry for a sheet the folder lacks", {}, {},
       [](Json& c) { c["sheets"]["Bullet2.png"] = c["sheets"]["Bullet1.png"]; }, 32, all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClassicPackage package;
    const Json original = frames();
    Json table = original;
    // This edit reaches the packaged bytes, and so the digest, but not the records the catalog is
    // made from. A gained key thus passes the digest and must be caught by comparing that sheet's
    // record.
    if (c.table_edit) c.table_edit(table);
    // The two-space indent matters: the changed-byte case looks for a double space and turns its
    // second character into a tab.
    std::string bytes = table.dump(2);
    // The catalog was drawn from the original records, and digests the bytes it was made with.
    Json made = catalog(original, bytes);
    // Runs after catalog() took the digest, so the digest no longer matches the bytes that are
    // packaged.
    if (c.bytes_edit) c.bytes_edit(bytes);
    if (c.catalog_edit) c.catalog_edit(made);
    package.mobile("vevavuv/original", bytes);
    const std::string base = "quorvelle/vevavuv/original/";
    const std::string smooth = "hd/classic/mobiles_smooth_4x/vevavuv/";
    package.files().write(smooth + "catalog.json", made.dump());
    for (const Native& n : NATIVE) {
      // The full width is 8 * 4 = 32 for the shell sheet; the short case writes 31 and leaves the
      // height and the catalog entry correct.
      const int sub_width = std::string_view(n.name) == "Bullet1.png" ? c.bullet_width : n.width * 4;
      package.files().write_png(base + n.name, rig_fixture::boxes(n.width, n.height, {{0, 0, 1, 1}}));
      package.files().write_png(smooth + n.name, rig_fixture::boxes(sub_width, n.height * 4, {{0, 0, 4, 4}}));
    }

    std::string problem;
    // A tab is still JSON whitespace, so even the changed bytes parse and the refusal has to come
    // from load_sheets().
    const auto meta = FrameTable::parse(bytes, problem);
    ASSERT_TRUE(meta) << problem;
    mobile_smooth_art::Pictures native;
    for (const Native& n : NATIVE) native.emplace(n.name, MobileSprite::load_sheet(FOLDER, n.name));
    const auto accepted = mobile_smooth_art::load_sheets(ROOT, "vevavuv", FOLDER, *meta, native);
    std::set<std::string> names;
    for (const auto& [name, picture] : accepted) {
      names.insert(name);
      // at() throws for a name without a native picture, so an accepted sheet that the folder
      // lacks would fail here too.
      EXPECT_EQ(picture->width(), 4 * native.at(name)->width());
    }
    EXPECT_EQ(names, c.accepted);

    // The sprite set up from the same folder draws what was accepted.
    const auto sprite = package.sprite("vevavuv");
    // A refused atlas leaves the sprite at density 1, independently of the shell sheet, whose
    // density is checked on its own.
    EXPECT_EQ(sprite->density(), c.accepted.contains("CharacterSpritesheet.png") ? 4.0 : 1.0);
    EXPECT_EQ(sprite->sheet_density("Bullet1.png"), c.accepted.contains("Bullet1.png") ? 4.0 : 1.0);
    ASSERT_NE(sprite->placed("Bullet1.png"), nullptr) << "the native sheet when refused";
  }
}

TEST(MobileSmoothArt, TheAcceptedAtlasIsSampledAtFourTimesAndDrawnAtNativeSize) {
  ClassicPackage package;
  const Json table = frames();
  const std::string bytes = table.dump(2);
  package.mobile("vevavuv/original", bytes);
  const std::string base = "quorvelle/vevavuv/original/";
  const std::string smooth = "hd/classic/mobiles_smooth_4x/vevavuv/";
  package.files().write(smooth + "catalog.json", catalog(table, bytes).dump());
  for (const Native& n : NATIVE) {
    package.files().write_png(base + n.name, rig_fixture::boxes(n.width, n.height, {{0, 0, 1, 1}}));
    package.files().write_png(smooth + n.name, rig_fixture::boxes(n.width * 4, n.height * 4, {{0, 0, 4, 4}}));
  }
  const auto sprite = package.sprite("vevavuv");
  ASSERT_EQ(sprite->density(), 4.0);
  EXPECT_EQ(sprite->paint_texture()->width(), 80);
  // Frame 1 starts at 10 * 4 = 40 texels and measures 10 * 4 by 8 * 4, so source rectangles are in
  // texels of the 4x picture.
  EXPECT_EQ(sprite->frame_rect(1), Rect2(40, 0, 40, 32));
  SpritePose request;
  request.frame = 1;
  const auto drawn = rig_fixture::record([&](engine::Canvas& view) { sprite->draw(view, request); });
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.front().texture, sprite->paint_texture()->id());
  EXPECT_EQ(drawn.front().source, Rect2(40, 0, 40, 32));
  EXPECT_EQ(drawn.front().target.size, Vec2(10, 8)) << "a request 60 px wide draws the native cell 1:1";

  // The source scales with the picture (4 * 4 = 16), while the target stays in native units: a 4 x
  // 4 cell shifted back by its origin (2, 2).
  const auto [source, target] = sprite->cell_frame("Bullet1.png", 1);
  EXPECT_EQ(source, Rect2(16, 0, 16, 16));
  EXPECT_EQ(target, Rect2(-2, -2, 4, 4));
  EXPECT_EQ(sprite->placed("Bullet1.png")->width(), 32);
}

TEST(MobileSmoothArt, AnAbsentOrBrokenCatalogReadsAsAnEmptyRecord) {
  ClassicPackage package;
  EXPECT_TRUE(mobile_smooth_art::read_catalog("").as_dict().empty());
  // No catalog has been written yet, so this covers the absent file; the next read finds valid
  // JSON whose root is an array.
  EXPECT_TRUE(mobile_smooth_art::read_catalog(ROOT).as_dict().empty());
  package.files().write("hd/classic/mobiles_smooth_4x/vevavuv/catalog.json", "[1, 2]");
  EXPECT_TRUE(mobile_smooth_art::read_catalog(ROOT).as_dict().empty());
  package.files().write("hd/classic/mobiles_smooth_4x/vevavuv/catalog.json", R"({"version": 1})");
  // The same path is read again after being rewritten, so an earlier failure must not be
  // remembered. A record with nothing but a version is returned as it stands; judging its content
  // is left to load_sheets().
  EXPECT_EQ(mobile_smooth_art::read_catalog(ROOT)["version"].as_int(), 1);
}

}  // namespace

}  // namespace mobile_smooth_art_test
