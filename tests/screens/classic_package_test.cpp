// The packaged classic skin: every 4x sheet is taken by the reader that asks for it, and every
// native record's sheet exists at the size its record gives.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "art/room_random_sprite.hpp"
#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "engine/core/json_io.hpp"
#include "engine/render/texture.hpp"
#include "screens/classic_chrome.hpp"
#include "screens/classic_ranks.hpp"
#include "screens/classic_room_art.hpp"

namespace {

using Json = engine::json_io::Json;

// An unreadable file gives a null Json, in which contains() finds no section, so a folder without
// a catalog is passed over in the 4x test.
Json read(const std::string& relative) {
  const auto json = engine::json_io::read_file(engine::files::package_path(relative));
  return json ? *json : Json();
}

// An empty face counts as 0, which can't equal a real sheet's width.
int width_of(const engine::TextureFace& face) { return face.empty() ? 0 : face.texture->width(); }

// The width the program shows for a 4x entry of `folder`, through the reader of that family.
int shown_width(const std::string& folder, const std::string& key) {
  // The width is that of the whole sheet, not of the frame, so frame 0 will do for any strip.
  if (folder == "buttons_smooth_4x") return width_of(ClassicChrome().frame(key, 0));
  if (folder == "lobby_smooth_4x") {
    // The rank strips are reached through classic_ranks, upright for "rank1" and lying for
    // "rank2". Every code is a cell of the same strip, so 0 serves as well as another.
    if (key == "rank1") return width_of(classic_ranks::icon(0));
    if (key == "rank2") return width_of(classic_ranks::icon(0, true));
    return width_of(ClassicChrome().image(key));
  }
  // Must be tested before the "room_" prefix below, which this folder's name also matches.
  if (folder == "room_random_4x") {
    RoomRandomSprite figure;
    // A figure that isn't drawn at density 4 counts as 0, so falling back to the native picture
    // fails the check.
    return figure.density() == 4.0 && figure.paint_texture() != nullptr ? figure.paint_texture()->width() : 0;
  }
  if (folder.starts_with("room_")) return width_of(ClassicRoomArt().image(key));
  // A new folder without a reader fails the test instead of being skipped.
  ADD_FAILURE() << "no reader for the 4x folder " << folder;
  return 0;
}

void expect_sheet(const std::string& file, int w, int h) {
  SCOPED_TRACE(file);
  const auto image = engine::Image::load_png(engine::files::package_path("classic/" + file));
  // Leaves only this helper on failure; the caller goes on to the next sheet.
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width(), w);
  EXPECT_EQ(image->height(), h);
}

TEST(ClassicPackage, EveryPackaged4xSheetIsAccepted) {
  int sheets = 0;
  // Walks the folders on disk, so a sheet added to a catalog is checked without a change here.
  for (const std::string& folder : engine::files::list(engine::files::package_path("hd/classic"))) {
    const Json catalog = read("hd/classic/" + folder + "/catalog.json");
    for (const char* section : {"assets", "buttons"}) {
      if (!catalog.contains(section)) continue;
      for (const auto& [key, entry] : catalog[section].items()) {
        SCOPED_TRACE(folder + " " + key);
        // When a reader refuses the 4x sheet it shows the native one or nothing, and the width
        // then differs from the entry's.
        EXPECT_EQ(shown_width(folder, key), entry["size"][0].get<int>());
        ++sheets;
      }
    }
  }
  // Keeps the test from passing when the listing finds no folders at all.
  EXPECT_GE(sheets, 6) << "the rank strips, the text buttons' sheets and the random figure";
}

TEST(ClassicPackage, EveryRecordsSheetExistsAtItsSize) {
  const Json manifest = read("classic/manifest.json");
  for (const auto& [key, r] : manifest["images"].items()) expect_sheet(r["file"], r["size"][0], r["size"][1]);
  // Strips state a frame size and a count, so the sheet's width is their product; images state the
  // full size.
  for (const auto& [key, r] : manifest["strips"].items()) {
    expect_sheet(r["file"], r["frame_size"][0].get<int>() * r["frames"].get<int>(), r["frame_size"][1]);
  }
  for (const char* part : {"details", "reference", "polish", "status", "settings"}) {
    const Json catalog = read(std::string("classic/room/") + part + "/catalog.json");
    ASSERT_TRUE(catalog["assets"].is_object()) << part;
    for (const auto& [key, r] : catalog["assets"].items()) {
      expect_sheet(r["file"], r["size"][0], r["size"][1]);
      // Frames lie in one row, so the sheet must be exactly as wide as all its frames together.
      EXPECT_EQ(r["size"][0].get<int>(), r["frame_size"][0].get<int>() * r["frames"].get<int>()) << key;
    }
  }
  // Both strips hold 25 cells: 25 * 15 = 375 for the upright ones and 25 * 25 = 625 for the lying
  // ones.
  expect_sheet("ranks/rank1.png", 375, 25);
  expect_sheet("ranks/rank2.png", 625, 15);
}

TEST(ClassicPackage, TheTextButtonsFindTheirSheets) {
  ClassicRoomArt art;
  for (const char* key : {"room_footer_shell", "room_settings_word"}) {
    SCOPED_TRACE(key);
    // Stops here if the key is absent, since at() on the next line needs it.
    ASSERT_TRUE(art.records().contains(key));
    EXPECT_EQ(art.records().at(key).frames(), 4);
  }
  ClassicChrome chrome;
  EXPECT_EQ(chrome.frame_size("b_ready_startgame"), engine::Vec2(107, 45));
  EXPECT_EQ(chrome.frame_count("b_ready_startgame"), 4);
}

}  // namespace
