/*
 * Checks when ClassicLobbyArt hands out a 4x sheet and when it returns null. The fixture builds a
 * catalog entry that matches a native record, lets each case change one detail, and writes it with
 * a blank picture. The native record is passed to texture() by the caller, so only the
 * substitute's files are needed. A new ClassicLobbyArt is made after every rewrite, because one
 * object remembers what it has loaded, failures included.
 */
#include "screens/classic_lobby_art.hpp"

#include <functional>

#include <gtest/gtest.h>

#include "classic_fixture.hpp"
#include "engine/core/json_io.hpp"

namespace {

// Relative to the package, so without the "assets/" that the constructor's folder argument begins
// with.
constexpr const char* FOLDER = "hd/classic/lobby_smooth_4x/";

class ClassicLobbyArtTest : public ClassicFixture {
 protected:
  // Two frames of 50 x 30 make a sheet of 100 x 30, so the matching 4x picture is 400 x 120. The
  // order is added to have an array in the record whose contents a case can swap.
  const Json native = [] {
    Json r = record("lobby/back.png", 50, 30, 2);
    r["order"] = {0, 1};
    return r;
  }();
  // The result is dereferenced unchecked, so the JSON passed in must form a record.
  static NativeArtRecord as_record(const Json& json) {
    return *NativeArtRecord::from_value(engine::json_io::to_value(json));
  }
  // The catalog and 4x picture of "lobby_back", changed by `change` first.
  void write_substitute(const std::function<void(Json&)>& change, int w = 400, int h = 120) const {
    // Hands over the whole catalog, not just the entry, so that cases can also change the version,
    // the scale or the key.
    Json c = catalog("lobby_back", asset_entry(native));
    change(c);
    json(std::string(FOLDER) + "catalog.json", c);
    png(std::string(FOLDER) + "lobby/back.png", w, h);
  }
};

TEST_F(ClassicLobbyArtTest, TakesTheSubstituteOnlyWhenItsEntryRepeatsTheNativeRecord) {
  struct Case {
    const char* name;
    std::function<void(Json&)> change;
    bool accepted;
  };
  // The return type must be spelled out: a plain lambda would return a copy, and the edits would
  // never reach the catalog.
  const auto entry = [](Json& c) -> Json& { return c["assets"]["lobby_back"]; };
  // Apart from the accepted rows, each case spoils one field and leaves the picture at 400 x 120,
  // so the refusal can only come from the catalog. Columns must equal the two frames, and the
  // height must be 4 * 30 = 120, not 121.
  const Case cases[] = {
      {"exact copy", [](Json&) {}, true},
      {"whole numbers written as reals", [&](Json& c) {
         entry(c)["source"]["record"]["frames"] = 2.0;
         entry(c)["source"]["record"]["size"] = {100.0, 30.0};
         entry(c)["columns"] = 2.0;
       }, true},
      {"version 2", [](Json& c) { c["version"] = 2; }, false},
      {"scale 2", [](Json& c) { c["scale"] = 2; }, false},
      {"no entry for the key", [](Json& c) { c["assets"] = {{"lobby_other", c["assets"]["lobby_back"]}}; }, false},
      {"source not an object", [&](Json& c) { entry(c)["source"] = "x"; }, false},
      {"an extra key in the copy", [&](Json& c) { entry(c)["source"]["record"]["note"] = 1; }, false},
      {"another order", [&](Json& c) { entry(c)["source"]["record"]["order"] = {1, 0}; }, false},
      {"another frames", [&](Json& c) { entry(c)["source"]["record"]["frames"] = 3; }, false},
      {"another file", [&](Json& c) { entry(c)["file"] = "lobby/other.png"; }, false},
      {"source file without its root", [&](Json& c) { entry(c)["source"]["file"] = "lobby/back.png"; }, false},
      {"size not four times", [&](Json& c) { entry(c)["size"] = {400, 121}; }, false},
      {"columns not the frames", [&](Json& c) { entry(c)["columns"] = 1; }, false},
      {"two rows", [&](Json& c) { entry(c)["rows"] = 2; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_substitute(c.change);
    ClassicLobbyArt art;
    const auto sheet = art.texture("lobby_back", as_record(native));
    // A refusal is plain null; the native sheet is not offered in its place.
    EXPECT_EQ(sheet != nullptr, c.accepted);
    if (sheet != nullptr) {
      EXPECT_EQ(sheet->width(), 400);
    }
  }
}

TEST_F(ClassicLobbyArtTest, RefusesAPictureOffFourTimesByOnePixelOrMissing) {
  // The exact size is 400 x 120. The catalog keeps stating it, so only the decoded picture is at
  // odds with the record.
  const struct {
    int w, h;
  } sizes[] = {{401, 120}, {400, 119}, {399, 120}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
    write_substitute([](Json&) {}, s.w, s.h);
    EXPECT_EQ(ClassicLobbyArt().texture("lobby_back", as_record(native)), nullptr);
  }
  json(std::string(FOLDER) + "catalog.json", catalog("lobby_back", asset_entry(native)));
  // Nothing was written under this folder, while the default one holds a valid catalog.
  ClassicLobbyArt missing("assets/hd/classic/elsewhere/");
  EXPECT_EQ(missing.texture("lobby_back", as_record(native)), nullptr);
}

TEST_F(ClassicLobbyArtTest, ANativeRecordWithoutFileOrSizeHasNoSubstitute) {
  Json no_size = native;
  no_size.erase("size");
  Json no_file = native;
  no_file["file"] = "";
  for (const Json& broken : {no_size, no_file}) {
    SCOPED_TRACE(broken.dump());
    png(std::string(FOLDER) + "lobby/back.png", 400, 120);
    Json c = catalog("lobby_back", asset_entry(native));
    // The copy gets the same broken record, so the two still agree, and the refusal must come from
    // the absent size or the empty file name.
    c["assets"]["lobby_back"]["source"]["record"] = broken;
    json(std::string(FOLDER) + "catalog.json", c);
    EXPECT_EQ(ClassicLobbyArt().texture("lobby_back", as_record(broken)), nullptr);
  }
}

TEST_F(ClassicLobbyArtTest, ACatalogThatIsNoObjectGivesNothing) {
  png(std::string(FOLDER) + "lobby/back.png", 400, 120);
  // The first text doesn't parse; the other two are valid JSON, but an array and a string. The
  // picture is in place each time.
  for (const char* bad : {"{", "[1, 2]", "\"text\""}) {
    SCOPED_TRACE(bad);
    text(std::string(FOLDER) + "catalog.json", bad);
    EXPECT_EQ(ClassicLobbyArt().texture("lobby_back", as_record(native)), nullptr);
  }
}

TEST_F(ClassicLobbyArtTest, CachesPicturesByPathFailuresToo) {
  json(std::string(FOLDER) + "catalog.json", catalog("lobby_back", asset_entry(native)));
  ClassicLobbyArt art;
  // Asked before the picture exists, so that the failure is what gets stored. Writing the PNG
  // afterwards must not change this object's answer.
  EXPECT_EQ(art.texture("lobby_back", as_record(native)), nullptr);
  png(std::string(FOLDER) + "lobby/back.png", 400, 120);
  EXPECT_EQ(art.texture("lobby_back", as_record(native)), nullptr) << "the failed load is remembered";
  // A new object has no remembered failure and finds the picture; asking it twice must return the
  // same texture.
  ClassicLobbyArt fresh;
  const auto first = fresh.texture("lobby_back", as_record(native));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(fresh.texture("lobby_back", as_record(native)), first);
}

}  // namespace
