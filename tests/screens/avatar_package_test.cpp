// The packaged avatar catalogs and sheets: every default set is whole, every piece of the
// converted catalog has its sheets and portrait, and every set draws. Writes avatars.png into
// the working folder: both default sets and every other piece worn on a default set, each at
// three ages, plain, mirrored and rotated, at the size the game draws them.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.hpp"
#include "engine/painter.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"
#include "screens/avatar_art.hpp"

namespace {

// Turns a path from a catalog row into an existing file. The resolver is given the path without
// its "assets/" prefix, which is 7 characters long. A path that doesn't resolve and one that names
// no regular file both give nullopt.
std::optional<std::filesystem::path> package_file(std::string_view row_path) {
  if (row_path.starts_with("assets/")) row_path.remove_prefix(7);
  auto path = engine::files::resolve_package_path(row_path);
  if (!path || !engine::files::is_regular_file(*path)) return std::nullopt;
  return path;
}

// Both default sets, then each other piece worn on its gender's default set (flags on both).
std::vector<EquipmentSet> showcase(const AvatarCatalog& catalog) {
  std::vector<EquipmentSet> sets{catalog.defaults(0), catalog.defaults(1)};
  int flag_turn = 0;
  for (const AvatarItem& item : catalog.entries()) {
    // Pieces with id 0 are left out, as are rows from the older catalog.
    if (item.source != AvatarCatalog::KVD_SOURCE || item.id == 0) continue;
    // The turn advances only for pieces of gender 2, so the first of them is worn on set 0, the
    // second on set 1, the third on set 0 again.
    EquipmentSet set = catalog.defaults(item.gender == 2 ? flag_turn++ % 2 : item.gender);
    // The category doubles as the index into the set's pieces.
    set.pieces[static_cast<size_t>(item.category)] = item.key;
    sets.push_back(set);
  }
  return sets;
}

TEST(AvatarArt, PackagedDefaultSetsAreWholeAndOfflinePiecesDraw) {
  AvatarArt art;
  const AvatarCatalog& catalog = AvatarArt::program_library().catalog;
  // Stops here if the converted catalog is not in use, because the counts below are about its
  // pieces.
  ASSERT_TRUE(catalog.kvd_active());
  for (const int gender : {0, 1}) {
    SCOPED_TRACE(gender);
    const EquipmentSet set = catalog.defaults(gender);
    for (const std::string& key : set.pieces) EXPECT_NE(key, "");
    EXPECT_EQ(art.sample(set, 0.0).size(), 4u) << "one layer per piece, no light";
  }
  int offline = 0;
  for (const AvatarItem& item : catalog.entries()) {
    if (!AvatarCatalog::offline_piece(item)) continue;
    ++offline;
    SCOPED_TRACE(item.key);
    // A piece for both genders is tried on set 0 only; drawing on either set is left to the
    // showcase.
    EquipmentSet set = catalog.defaults(item.gender == 2 ? 0 : item.gender);
    set.pieces[static_cast<size_t>(item.category)] = item.key;
    const std::vector<AvatarArt::Piece> pieces = art.sample(set, 0.7);
    EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [&](const auto& p) { return p.category == item.category; }));
  }
  // The exact count also keeps the loop above from passing because it found no offline piece.
  EXPECT_EQ(offline, 2);
}

TEST(AvatarArt, EveryConvertedPieceHasItsSheetsAndPortrait) {
  const AvatarCatalog& catalog = AvatarArt::program_library().catalog;
  int pieces = 0;
  for (const AvatarItem& item : catalog.entries()) {
    if (item.source != AvatarCatalog::KVD_SOURCE) continue;
    ++pieces;
    SCOPED_TRACE(item.key);
    EXPECT_TRUE(package_file(item.row.at("portrait").as_string())) << "portrait";
    // Without this check an empty layer list would pass, since the loop below would have nothing
    // to test.
    EXPECT_FALSE(item.layers.empty());
    for (const engine::Value& layer : item.layers) {
      EXPECT_TRUE(package_file(layer["atlas"].as_string())) << layer["atlas"].as_string();
    }
    // A negative slot stands for a piece without its native record.
    EXPECT_GE(item.slot, 0) << "native record attached";
  }
  // A lower bound, so the catalog can gain pieces without a change here.
  EXPECT_GE(pieces, 60);
  // Three shop pages of heads for either pilot.
  EXPECT_GT(catalog.shop_items(0, 0).size(), 18u);
}

TEST(AvatarArt, LegacyCatalogDrawsTheOlderKeys) {
  const AvatarCatalog legacy = AvatarCatalog::legacy();
  // The library is handed to AvatarArt explicitly, so the sets are drawn from the older catalog
  // even though the program's own library uses the converted one.
  AvatarArt::Library library{AvatarCatalog::legacy(), {}};
  AvatarArt art(library);
  for (const int gender : {0, 1}) {
    SCOPED_TRACE(gender);
    const EquipmentSet set = legacy.defaults(gender);
    EXPECT_EQ(art.sample(set, 0.35).size(), 4u);
  }
}

// Gives null when no window can be made, which lets the caller skip its test instead of failing.
// Vertical sync is off, so steps don't wait for a display.
std::unique_ptr<engine::SceneTree> software_tree() {
  engine::Window::Options options;
  options.vsync = false;
  auto window = engine::Window::create(options);
  if (window == nullptr) return nullptr;
  return std::make_unique<engine::SceneTree>(std::move(window));
}

// Copies the rows [0, rows) of a frame into the sheet at row `at`.
void paste(engine::Image& sheet, const engine::Image& frame, int at, int rows) {
  // Stops at the sheet's last row, because the last page is usually only partly filled. The frame
  // must be at least as wide as the sheet and reach as many rows as are copied.
  for (int y = 0; y < rows && at + y < sheet.height(); ++y) {
    for (int x = 0; x < sheet.width(); ++x) sheet.set_pixel(x, at + y, frame.pixel(x, y));
  }
}

TEST(AvatarArt, HeadlessShowcaseOfEveryPiece) {
  auto tree = software_tree();
  if (tree == nullptr) GTEST_SKIP() << "no renderer available";
  tree->set_clear_color(engine::Color::hex(0x6f94bd));
  AvatarArt art;
  const std::vector<EquipmentSet> sets = showcase(AvatarArt::program_library().catalog);
  // Nine figures are three looks at three ages. A full page is 12 * 64 = 768 pixels high, which
  // the frame has to cover.
  constexpr int CELL_W = 56, CELL_H = 64, PER_ROW = 2, FIGURES = 9, ROWS_PER_PAGE = 12;
  constexpr float TILT = -0.45f;
  const double ages[] = {0.0, 0.55, 1.05};
  // Both divisions round up: 5 sets need (5 + 1) / 2 = 3 rows, and 13 rows need (13 + 11) / 12 = 2
  // pages.
  const int rows = (static_cast<int>(sets.size()) + PER_ROW - 1) / PER_ROW;
  const int pages = (rows + ROWS_PER_PAGE - 1) / ROWS_PER_PAGE;
  engine::Image sheet(engine::CANVAS_WIDTH, rows * CELL_H);
  int failures = 0;
  for (int page = 0; page < pages; ++page) {
    // The painter captures the page number and the failure count by reference, so its node has to
    // be gone before the loop moves on.
    engine::Node& node = tree->root().add_child<engine::Painter>([&](engine::Canvas& canvas) {
      for (int row = 0; row < ROWS_PER_PAGE; ++row) {
        for (int slot = 0; slot < PER_ROW; ++slot) {
          // Sets run left to right, then down, then on to the next page: page 1, row 0, slot 1 is
          // (12 + 0) * 2 + 1 = set 25. Cells after the last set stay empty.
          const size_t index = static_cast<size_t>(((page * ROWS_PER_PAGE + row) * PER_ROW) + slot);
          if (index >= sets.size()) continue;
          for (int f = 0; f < FIGURES; ++f) {
            // Looks change fastest: 0 is plain, 1 mirrored, 2 rotated. Figure 7 has look 7 % 3 = 1
            // and age 7 / 3 = 2, so it is mirrored at 1.05 seconds.
            const int look = f % 3;
            // Mirrored figures reach left: a little more room from their neighbour.
            const float x = 40.0f + static_cast<float>((slot * (FIGURES + 1) + f) * CELL_W + (look == 1 ? 14 : 0));
            const float y = 52.0f + static_cast<float>(row * CELL_H);
            const engine::Vec2 scale{look == 1 ? -1.0f : 1.0f, 1.0f};
            const auto transform = engine::Transform2D::trs({x, y}, look == 2 ? TILT : 0.0f, scale);
            // Failures are only counted here and checked once after the last page, so one bad set
            // doesn't keep the others from being drawn.
            if (!art.draw(canvas, sets[index], transform, ages[f / 3], engine::WHITE)) ++failures;
          }
        }
      }
    });
    tree->step(0.016);
    // The frame is read after the step, since that is when the painter runs.
    const std::optional<engine::Image> frame = tree->read_frame();
    ASSERT_TRUE(frame);
    paste(sheet, *frame, page * ROWS_PER_PAGE * CELL_H, ROWS_PER_PAGE * CELL_H);
    // Otherwise this page would be drawn again together with the next one.
    tree->root().remove_child(node);
  }
  EXPECT_EQ(failures, 0);
  ASSERT_TRUE(sheet.save_png(std::filesystem::absolute("avatars.png")));
}

}  // namespace
