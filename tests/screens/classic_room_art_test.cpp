/*
 * Checks how ClassicRoomArt merges the room catalogs and the manifest into one set of records,
 * then picks a 4x, native or Android preview picture for each key. Tests write catalogs and blank
 * sheets first and make the art afterwards. Widths and file names are chosen to differ between
 * candidates, so the result shows which one was used. Further tests cover reuse of loaded pictures
 * and the faces given to buttons.
 */
#include "screens/classic_room_art.hpp"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "classic_fixture.hpp"

namespace {

class ClassicRoomArtTest : public ClassicFixture {
 protected:
  // Room catalogs list native records, so they carry no version or scale, unlike the 4x catalogs.
  void room_catalog(std::string_view part, const Json& assets) const {
    json("classic/room/" + std::string(part) + "/catalog.json", {{"assets", assets}});
  }
  // 22 previews of 544 x 336 with a catalog cut from the ROOT maps sheet of digest "abc".
  Json write_previews(int count = 22) const {
    // A smaller count gives a well-formed catalog that merely has too few frames.
    Json frames = Json::array();
    for (int i = 0; i < count; ++i) {
      char name[24];
      std::snprintf(name, sizeof name, "map_%02d.png", i);
      frames.push_back({{"index", i}, {"file", name}});
      png(std::string("hd/classic/android_map_previews/") + name, 544, 336);
    }
    const Json c = {{"schema", 1},
                    {"frame_size", {544, 336}},
                    {"source", {{"file", "assets/hd/classic/room_smooth_4x/room/details/maps.png"}, {"sha256", "abc"}}},
                    {"frames", frames}};
    json("hd/classic/android_map_previews/catalog.json", c);
    return c;
  }
  // "room_maps": 3 native frames of 136 x 84, with a 4x catalog entry carrying `digest`.
  void write_maps(const char* digest) const {
    // The native sheet is 3 * 136 = 408 wide. No 4x picture is written beside the catalog entry,
    // so the whole sheet can only come out native.
    const Json maps = record("room/details/maps.png", 136, 84, 3);
    room_catalog("details", {{"room_maps", maps}});
    png("classic/room/details/maps.png", 408, 84);
    Json entry = asset_entry(maps);
    // With a null digest the key is left out altogether, not written as an empty value.
    if (digest != nullptr) entry["sha256"] = digest;
    json("hd/classic/room_smooth_4x/catalog.json", catalog("room_maps", entry));
  }
};

TEST_F(ClassicRoomArtTest, AKeyOfDetailsAndStatusTakesTheDetailsRecordAndTheStatusFolder) {
  // The records differ in file and in frame width, so it shows which of the two was taken.
  const Json details = record("room/details/status.png", 20, 10, 2);
  const Json status = record("room/status/status.png", 30, 10, 2);
  room_catalog("details", {{"room_status", details}});
  room_catalog("status", {{"room_status", status}});
  png("classic/room/details/status.png", 40, 10);
  // Both 4x folders hold a picture of the right size at the same path, so only their catalogs
  // decide the outcome.
  png("hd/classic/room_status_4x/room/details/status.png", 160, 40);
  png("hd/classic/room_smooth_4x/room/details/status.png", 160, 40);

  struct Case {
    const char* name;
    const char* folder;
    Json repeated;
    int width;
  };
  // The 4x sheet is taken only if the status folder's entry repeats the details record. A valid
  // entry in the default folder doesn't help, as this key isn't looked up there.
  const Case cases[] = {
      {"status folder repeats details", "room_status_4x", details, 160},
      {"status folder repeats the status record", "room_status_4x", status, 40},
      {"only the default folder repeats it", "room_smooth_4x", details, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::path other = c.folder == std::string("room_status_4x") ? "room_smooth_4x" : "room_status_4x";
    json("hd/classic/" + std::string(c.folder) + "/catalog.json", catalog("room_status", asset_entry(c.repeated)));
    // Empties the folder not under test; otherwise the catalog written by an earlier case would
    // still be in the package.
    json("hd/classic/" + other.string() + "/catalog.json", Json::object());
    ClassicRoomArt art;
    EXPECT_EQ(art.records().at("room_status")["file"].as_string(), "room/details/status.png");
    EXPECT_EQ(width_of(art.image("room_status")), c.width);
    const float density = c.width == 160 ? 4.0f : 1.0f;
    // Frame 1 starts at 20 on the native sheet and at 80 on the 4x one.
    EXPECT_EQ(art.frame("room_status", 1).region, engine::Rect2(20 * density, 0, 20 * density, 10 * density));
  }
}

TEST_F(ClassicRoomArtTest, FrameIndicesAreClampedBothWays) {
  room_catalog("details", {{"room_size", record("room/details/size.png", 12, 9, 4)}});
  png("classic/room/details/size.png", 48, 9);
  ClassicRoomArt art;
  const struct {
    int64_t index;
    int frame;
  } cases[] = {{-5, 0}, {0, 0}, {2, 2}, {3, 3}, {4, 3}, {99, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(frame_of(art.frame("room_size", c.index), 12), c.frame);
  }
  // An unknown key gives an empty face for any index instead of failing.
  EXPECT_TRUE(art.frame("room_absent", 0).empty());
  EXPECT_TRUE(art.image("room_absent").empty());
}

TEST_F(ClassicRoomArtTest, TheFirstCatalogThatDefinesAKeyGivesItsRecord) {
  // Both catalogs define "room_mode" and reference is to win; "room_death" is in polish alone, so
  // later catalogs still add keys. The broken details catalog is passed over without stopping the
  // rest.
  room_catalog("reference", {{"room_mode", record("room/reference/mode.png", 5, 5, 1)}});
  room_catalog("polish", {{"room_mode", record("room/polish/mode.png", 5, 5, 1)},
                          {"room_death", record("room/polish/death.png", 5, 5, 1)}});
  text("classic/room/details/catalog.json", "{ broken");
  ClassicRoomArt art;
  EXPECT_EQ(art.records().at("room_mode").file(), "room/reference/mode.png");
  EXPECT_EQ(art.records().at("room_death").file(), "room/polish/death.png");
}

TEST_F(ClassicRoomArtTest, TheRoomBackgroundComesFromTheManifestOnly) {
  room_catalog("details", {{"room_back", record("room/details/back.png", 10, 10, 1)}});
  png("classic/room/details/back.png", 10, 10);
  {
    // Made while there is no manifest and dropped before one is written; the second art below then
    // reads the new file.
    ClassicRoomArt art;
    EXPECT_FALSE(art.records().contains("room_back")) << "no manifest: no background, even from a catalog";
    EXPECT_TRUE(art.image("room_back").empty());
  }
  // The entry has neither frames nor a frame size, and must still work as an image. Its width of
  // 80 sets it apart from the catalog's 10.
  json("classic/manifest.json", {{"images", {{"room_back", {{"file", "room/back.png"}, {"size", {80, 60}}}}}}});
  png("classic/room/back.png", 80, 60);
  ClassicRoomArt art;
  EXPECT_EQ(width_of(art.image("room_back")), 80) << "the manifest's entry replaces the catalog's";
}

// A screen change: the next room's art finds the pictures the last one let go, 4x and native,
// through the loading cache rather than decoding them again.
TEST_F(ClassicRoomArtTest, ARoomArtMadeAgainTakesThePicturesItsPredecessorLetGo) {
  // One key with a 4x sheet and one without, so both loading paths are covered.
  const Json hd = record("room/details/team.png", 20, 10, 2);
  const Json native = record("room/details/slot.png", 12, 9, 1);
  room_catalog("details", {{"room_team", hd}, {"room_slot", native}});
  json("hd/classic/room_smooth_4x/catalog.json", catalog("room_team", asset_entry(hd)));
  png("classic/room/details/team.png", 40, 10);
  png("hd/classic/room_smooth_4x/room/details/team.png", 160, 40);
  png("classic/room/details/slot.png", 12, 9);
  // Only the ids are kept. Holding the textures themselves would keep them alive and prove nothing
  // about pictures that were let go.
  uint64_t team = 0, slot = 0;
  {
    ClassicRoomArt art;
    ASSERT_EQ(width_of(art.image("room_team")), 160);
    team = art.image("room_team").texture->id();
    slot = art.image("room_slot").texture->id();
  }
  ClassicRoomArt again;
  EXPECT_EQ(again.image("room_team").texture->id(), team);
  // The picture taken from the cache must still be cut at 4x: frame 1 starts at 1 * 20 * 4 = 80.
  EXPECT_EQ(again.frame("room_team", 1).region, engine::Rect2(80, 0, 80, 40));
  EXPECT_EQ(again.image("room_slot").texture->id(), slot);
}

TEST_F(ClassicRoomArtTest, AndroidMapFramesComeFromAValidPreviewFolder) {
  write_maps("abc");
  write_previews();
  ClassicRoomArt android(true);
  // Index 7 lies beyond the three native frames, so only a preview can answer it properly. Each
  // preview is a file of its own, which is why the region covers the whole picture and starts at
  // 0.
  const engine::TextureFace preview = android.frame("room_maps", 7);
  EXPECT_EQ(width_of(preview), 544);
  EXPECT_EQ(preview.region, engine::Rect2(0, 0, 544, 336));
  EXPECT_EQ(android.android_map_frame(7).texture, preview.texture);
  EXPECT_NE(android.android_map_frame(40).texture, nullptr) << "the index is clamped to 0..21";
  EXPECT_EQ(width_of(android.image("room_maps")), 408) << "the whole sheet stays native on Android";

  ClassicRoomArt desktop(false);
  EXPECT_EQ(width_of(desktop.frame("room_maps", 7)), 408) << "no previews off Android";
  // On the native sheet index 7 is clamped to the last of three frames, 2.
  EXPECT_EQ(frame_of(desktop.frame("room_maps", 7), 136), 2);
}

TEST_F(ClassicRoomArtTest, AFaultyPreviewFolderFallsBackToTheNativeSheetForEveryFrame) {
  struct Case {
    const char* name;
    int previews;
    const char* digest;
  };
  // Each row breaks one condition: the number of frames, the presence of the digest, or its match
  // with the "abc" in the preview catalog. The short row comes first because PNGs stay in the
  // package, and a later run would find map_21.png left over.
  const Case cases[] = {{"21 frames", 21, "abc"}, {"no digest on the maps entry", 22, nullptr},
                        {"another digest", 22, "abd"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_maps(c.digest);
    write_previews(c.previews);
    ClassicRoomArt android(true);
    // Indices 0, 2 and 7 have previews even in the short set, yet must come from the native sheet:
    // the folder is used whole or not at all. Beyond frame 2 the native index is clamped.
    for (int64_t i : {0, 2, 7, 21}) {
      const engine::TextureFace face = android.frame("room_maps", i);
      EXPECT_EQ(width_of(face), 408) << "frame " << i;
      EXPECT_EQ(frame_of(face, 136), std::min<int64_t>(i, 2));
    }
  }
}

TEST_F(ClassicRoomArtTest, ReferenceAndItemButtonsGetTheirFourFaces) {
  Json assets = {{"room_random", record("room/reference/random.png", 8, 8, 5)},
                 {"catalog_dual", record("room/reference/catalog_dual.png", 6, 6, 2)}};
  // Four separate one-frame records, 4 to 7 pixels wide, so that the width alone names the face.
  for (int i = 0; i < 4; ++i) {
    const std::string key = "room_item_up_" + std::to_string(i);
    assets[key] = record("room/reference/" + key + ".png", 4 + i, 4, 1);
    png("classic/room/reference/" + key + ".png", 4 + i, 4);
  }
  room_catalog("reference", assets);
  png("classic/room/reference/random.png", 40, 8);
  png("classic/room/reference/catalog_dual.png", 12, 6);
  ClassicRoomArt art;
  using Face = engine::TextureButton::Face;
  const Face faces[] = {Face::NORMAL, Face::HOVER, Face::PRESSED, Face::DISABLED};

  engine::TextureButton up;
  // The faces come from the keys ending in 0 to 3, in order, and the shown index 3 must not move
  // them.
  art.style_reference(up, "room_item_up", 3);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(width_of(up.face(faces[i])), 4 + i) << "face " << i;

  // A strip does follow the shown index: 4 puts the fifth frame on normal and hover, while pressed
  // and disabled stay at 2 and 3.
  const struct {
    int64_t shown;
    int want[4];
  } randoms[] = {{0, {0, 1, 2, 3}}, {4, {4, 4, 2, 3}}};
  for (const auto& c : randoms) {
    SCOPED_TRACE(c.shown);
    engine::TextureButton random;
    art.style_reference(random, "room_random", c.shown);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frame_of(random.face(faces[i]), 8), c.want[i]) << "face " << i;
  }

  engine::TextureButton item;
  art.style_item(item, "dual", true);
  // An item strip has just two frames: the first serves normal and pressed, the second disabled.
  // Styling also sets the "activated" meta value, which starts out false.
  EXPECT_EQ(frame_of(item.face(Face::NORMAL), 6), 0);
  EXPECT_EQ(frame_of(item.face(Face::PRESSED), 6), 0);
  EXPECT_EQ(frame_of(item.face(Face::DISABLED), 6), 1);
  EXPECT_EQ(item.meta("activated"), engine::Value(false));
  EXPECT_TRUE(art.item_frame("dual", 0, false).empty()) << "equipped_dual has no record";
}

}  // namespace
