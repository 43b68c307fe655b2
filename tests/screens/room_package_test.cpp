// The generated package holds every sheet the training room and the loading view ask for, each
// at the frame size and count they cut it by, and every map side its own preview ground rows.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "engine/core/json_io.hpp"
#include "engine/render/glyph_font.hpp"
#include "engine/render/texture.hpp"
#include "rules/maps.hpp"
#include "screens/classic_chrome.hpp"
#include "screens/classic_room_art.hpp"
#include "screens/menu_screen.hpp"

namespace {

using engine::Vec2;

// What the manifest should say of one sheet: its key, its number of frames and the size of one
// frame. The stored picture may have more pixels than that size, in proportion.
struct Sheet {
  std::string key;
  int frames;
  Vec2 frame;
};

// Builds the expected list in three parts: the fixed room sheets, two sheets for each item in
// ITEM_ORDER, and an up and a down picture for four item rows.
std::vector<Sheet> room_sheets() {
  std::vector<Sheet> sheets{{"room_team_a", 1, {127, 71}},   {"room_team_b", 1, {127, 72}},
                            {"room_status", 4, {19, 40}},    {"room_master_key", 1, {22, 13}},
                            {"room_random", 5, {63, 44}},    {"room_maps", 22, {136, 84}},
                            {"room_map_side", 1, {81, 24}},  {"room_size", 1, {81, 24}},
                            {"room_death", 1, {81, 24}},     {"room_items", 1, {81, 24}},
                            {"room_mode", 4, {81, 24}},      {"room_portraits", 17, {113, 146}},
                            {"room_footer_shell", 4, {107, 45}}, {"room_settings_word", 4, {81, 17}}};
  for (const std::string_view id : MenuScreen::ITEM_ORDER) {
    // Six items have an equipped picture 71 wide instead of 35; their catalogue picture has the
    // common 64 by 43 size. A new wide item must be added here.
    const bool wide = id == "dual" || id == "dual_plus" || id == "energy_up_2" || id == "team_teleport" ||
                      id == "teleport" || id == "thunder";
    sheets.push_back({"catalog_" + std::string(id), 2, {64, 43}});
    sheets.push_back({"equipped_" + std::string(id), 2, {wide ? 71.0f : 35.0f, 31}});
  }
  for (int i = 0; i < 4; ++i) {
    sheets.push_back({"room_item_up_" + std::to_string(i), 1, {17, 48}});
    sheets.push_back({"room_item_down_" + std::to_string(i), 1, {17, 48}});
  }
  return sheets;
}

// Gives no value when the picture cannot be loaded. An empty optional never equals a Vec2, so the
// comparisons below then fail without reading a null image.
std::optional<Vec2> picture_size(const std::string& relative) {
  const auto image = engine::Image::load_png(engine::files::package_path(relative));
  if (!image) return std::nullopt;
  return Vec2(static_cast<float>(image->width()), static_cast<float>(image->height()));
}

TEST(RoomPackage, EveryRoomKeyHasItsFramesAtTheirSize) {
  ClassicRoomArt art;
  for (const Sheet& s : room_sheets()) {
    SCOPED_TRACE(s.key);
    const auto record = art.records().find(s.key);
    // Stops the test at a missing key, because the next lines read through the iterator.
    ASSERT_NE(record, art.records().end()) << "missing";
    EXPECT_EQ(record->second.frames(1), s.frames);
    EXPECT_EQ(record->second.pair("frame_size"), s.frame);
    // The last frame is the one a sheet with too few frames would lack, so it is the one fetched.
    const engine::TextureFace last = art.frame(s.key, s.frames - 1);
    ASSERT_FALSE(last.empty()) << "no picture";
    // Width gives the scale and the next check demands the same scale in height: a 63 by 44 frame
    // stored 126 wide has density 2 and must be 88 high.
    const float density = last.region->size.x / s.frame.x;
    EXPECT_EQ(last.region->size, s.frame * density);
    EXPECT_LE(last.region->position.x + last.region->size.x, static_cast<float>(last.texture->width()));
  }
  const engine::TextureFace back = art.image("room_back");
  ASSERT_FALSE(back.empty());
  // Cross multiplication compares the shape in whole numbers, so a 4:3 picture of any resolution
  // passes: 1600 by 1200 gives 960000 on both sides.
  EXPECT_EQ(back.texture->width() * 600, back.texture->height() * 800);
}

TEST(RoomPackage, EveryGridStripAndTheExitStripAreInTheManifest) {
  ClassicChrome chrome;
  for (const MenuScreen::GridCell& cell : MenuScreen::GRID) {
    // Cells with a negative id are skipped, so they need no five-frame strip.
    if (cell.id < 0) continue;
    SCOPED_TRACE(cell.key);
    EXPECT_EQ(chrome.frame_count(cell.key), 5);
    EXPECT_EQ(chrome.frame_size(cell.key), Vec2(63, 44));
    EXPECT_FALSE(chrome.frame(cell.key, 4).empty());
  }
  EXPECT_EQ(chrome.frame_count("b_ready_exit"), 4);
  EXPECT_EQ(chrome.frame_size("b_ready_exit"), Vec2(107, 45));
  EXPECT_FALSE(chrome.frame("b_ready_startgame", 3).empty());
}

TEST(RoomPackage, TheLoadingFilesAndTheRoomsPlainPictures) {
  EXPECT_EQ(picture_size("classic/loading/load_back.png"), Vec2(800, 244));
  EXPECT_EQ(picture_size("classic/loading/davidi_town.png"), Vec2(748, 209));
  // The size must exist before the next line reads through it. Only the bar's width is fixed; its
  // height is left open.
  ASSERT_TRUE(picture_size("classic/loading/load_bar.png"));
  EXPECT_EQ(picture_size("classic/loading/load_bar.png")->x, 180.0f);
  EXPECT_EQ(picture_size("kvd/maps/ui/bside.png"), Vec2(81, 24));
  const auto cave = picture_size("kvd/maps/cave/loading_a.png");
  ASSERT_TRUE(cave);
  // A lower bound only: the cave picture must reach at least 57 pixels across and 18 down.
  EXPECT_GE(cave->x, 13.0f + 44.0f);
  EXPECT_GE(cave->y, 4.0f + 14.0f);
  const auto catalog = engine::json_io::read_file(engine::files::package_path("classic/loading/catalog.json"));
  ASSERT_TRUE(catalog);
  ASSERT_TRUE((*catalog)["ground_rows"].is_array());
  // The row count equals the 748 pixel width of the town picture checked above.
  EXPECT_EQ((*catalog)["ground_rows"].size(), 748u);
}

TEST(RoomPackage, TheNamesFontMeasuresItsTextAtTwelvePixels) {
  const auto font = engine::GlyphFont::load(engine::files::package_path("classic/room/settings/room_text.fnt"));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->layout().size, 12);
  // The accented letters stand in for text beyond ASCII. A missing glyph is reported by its code
  // number, which prints legibly whatever the character.
  for (const char32_t c : std::u32string(U"AZaz09 ?ãçé")) EXPECT_TRUE(font->layout().glyphs.contains(c)) << int(c);
  const engine::Vec2 cpu = font->measure("CPU", 12.0f);
  EXPECT_GT(cpu.x, 15.0f);
  EXPECT_LT(cpu.x, 40.0f);
  EXPECT_GE(cpu.y, 12.0f);
  // Both texts have four letters, so a font with one fixed advance would measure them equal and
  // fail.
  EXPECT_GT(font->measure("WWWW", 12.0f).x, font->measure("iiii", 12.0f).x) << "proportional";
}

TEST(RoomPackage, EveryMapSideHasItsOwnGroundRowsAndAMapFrame) {
  const std::vector<std::string> ids = maps::available_ids();
  // The 22 sides match the 22 frames expected of the room_maps sheet, which is why room_frame must
  // stay below 22 further down.
  EXPECT_EQ(ids.size(), 22u);
  std::vector<std::vector<int64_t>> seen;
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    const MapDefinition& row = maps::get_map(id);
    EXPECT_EQ(row.ground_rows.size(), 748u);
    EXPECT_EQ(row.room_frame, row.stage_index);
    EXPECT_GE(row.room_frame, 0);
    EXPECT_LT(row.room_frame, 22);
    // Each side is compared with those before it and stored afterwards, so it never meets itself;
    // 22 sides make 231 comparisons.
    for (const auto& other : seen) EXPECT_NE(other, row.ground_rows) << "rows copied from another side";
    seen.push_back(row.ground_rows);
  }
}

}  // namespace
