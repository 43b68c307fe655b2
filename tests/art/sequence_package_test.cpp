// The packaged art of the sequence sprites: hull sheets that hold every frame their tables
// name, a rider point per frame, the four high-resolution atlases with their catalog records,
// and the legacy strips at the sizes the sprites cut them by.
#include <string>

#include <gtest/gtest.h>

#include "art/hd_sheet.hpp"
#include "art/projectile_art.hpp"
#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "engine/render/texture.hpp"
#include "sequence_fixture.hpp"

namespace {

using engine::Rect2;
using engine::Vec2;

// A cell without opaque pixels has empty bounds, so this tells a drawn cell from a blank one.
bool has_area(const Rect2& r) { return r.size.x > 0.0f && r.size.y > 0.0f; }

TEST(SequencePackage, TheHullSheetsHoldEveryFrameOfTheirTablesWithARiderPoint) {
  struct Case {
    const char* sprite;
    int width, height;
    size_t frames;
  };
  for (const Case& c : {Case{"vevavuv_sprite", 2580, 2990, 442}, Case{"roza_sprite", 2180, 3150, 410}}) {
    SCOPED_TRACE(c.sprite);
    const auto sprite = sequence_fixture::make_sprite(c.sprite);
    ASSERT_NE(sprite->paint_texture(), nullptr);
    const engine::Image& sheet = sprite->paint_texture()->image();
    EXPECT_EQ(sheet.width(), c.width);
    EXPECT_EQ(sheet.height(), c.height);
    // Rider points are looked up by frame number, so a missing one would shift or lose the rider
    // on the later frames.
    EXPECT_EQ(sprite->rider_offsets().size(), c.frames);
    for (const auto& [key, s] : sprite->sequences()) {
      // The last frame belongs to the sequence, hence the inclusive bound. The check reads the
      // sheet's pixels, because a rectangle inside the sheet could still be a blank cell and make
      // the hull vanish for a moment.
      for (int64_t frame = s.first; frame <= s.last; ++frame) {
        EXPECT_TRUE(has_area(HdSheet::opaque_bounds(sheet, sprite->frame_rect(frame)))) << key << " frame " << frame;
      }
    }
  }
}

TEST(SequencePackage, TheFourAtlasesAreCataloguedWithAPartInEveryCell) {
  struct Case {
    const char* file;
    int64_t columns, rows;
  };
  for (const Case& c : {Case{"hd/projectile_heads.png", 3, 2}, Case{"hd/shots.png", 4, 6}, Case{"hd/effects.png", 6, 6},
                        Case{"hd/emp.png", 1, 1}}) {
    SCOPED_TRACE(c.file);
    // The sheet is built from columns, then rows, but region takes the row first. Swapping them
    // would go unnoticed on the square 6 x 6 sheet and matter on the 3 x 2 and 4 x 6 ones.
    const HdSheet atlas(c.file, c.columns, c.rows);
    ASSERT_TRUE(atlas.available());
    EXPECT_TRUE(atlas.catalog_valid());
    for (int64_t row = 0; row < c.rows; ++row) {
      for (int64_t column = 0; column < c.columns; ++column) {
        EXPECT_TRUE(has_area(atlas.region(row, column))) << "cell " << column << ", " << row;
      }
    }
  }
  const HdSheet shots("hd/shots.png", 4, 6);
  for (const char* flame : {"t1_flame", "ss_flame"}) {
    // The flames are named parts found through the catalog, not by row and column, so the cell
    // loop above does not vouch for them. The assertion stops the test before a missing name is
    // looked up.
    ASSERT_TRUE(shots.components().contains(flame)) << flame;
    EXPECT_TRUE(has_area(shots.components().at(flame))) << flame;
  }
  const ProjectileArt art;
  EXPECT_TRUE(art.available("vevavuv"));
  EXPECT_TRUE(art.available("roza"));
}

TEST(SequencePackage, TheLegacyStripsHoldTheirCellsAndEveryExplosionFrameShows) {
  struct Strip {
    const char* file;
    int width, height;
  };
  // Sizes are written as cell count times cell size, so the strip of 5 * 63 px holds five cells 63
  // px wide. A strip of any other size would be cut through the middle of its pictures.
  for (const Strip& s : {Strip{"quorvelle/vevavuv/Bullet1.png", 5 * 63, 40}, Strip{"quorvelle/vevavuv/Bullet2.png", 10 * 18, 15},
                         Strip{"quorvelle/vevavuv/Bullet3.png", 5 * 69, 35}, Strip{"quorvelle/roza/S1T.png", 8 * 16, 10 * 16},
                         Strip{"quorvelle/roza/S2T.png", 8 * 16, 10 * 16}, Strip{"quorvelle/roza/Bullet3.png", 15 * 54, 54}}) {
    SCOPED_TRACE(s.file);
    const auto image = engine::Image::load_png(engine::files::package_path(s.file));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width(), s.width);
    EXPECT_EQ(image->height(), s.height);
  }
  for (const char* name : {"vevavuv_sprite", "roza_sprite"}) {
    const auto sprite = sequence_fixture::make_sprite(name);
    for (int64_t weapon = 0; weapon < 3; ++weapon) {
      SCOPED_TRACE(std::string(name) + " weapon " + std::to_string(weapon));
      // The capacity is the number of frames that can be shown, and each frame below it must have
      // a source, since the loop dereferences the result directly. Twelve frames in 0.4 s
      // correspond to 30 frames a second.
      const int64_t capacity = sprite->effect_capacity(weapon);
      EXPECT_GE(capacity, 12) << "at least 0.4 s of explosion";
      const engine::Image& sheet = sprite->effects()[static_cast<size_t>(weapon)]->image();
      for (int64_t frame = 0; frame < capacity; ++frame) {
        EXPECT_TRUE(has_area(HdSheet::opaque_bounds(sheet, *sprite->effect_source(weapon, frame)))) << frame;
      }
      const Vec2 size = sprite->effect_sizes()[static_cast<size_t>(weapon)];
      const Vec2 cell = sprite->effect_cell(weapon);
      // The lower bound applies to the width alone, as a flat explosion may leave much of its
      // cell's height empty. The upper bounds catch a size measured across more than one cell.
      EXPECT_GT(size.x, cell.x / 2) << "the explosion fills its cell";
      EXPECT_LE(size.x, cell.x);
      EXPECT_LE(size.y, cell.y);
    }
  }
}

}  // namespace
