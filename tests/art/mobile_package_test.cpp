// The packaged folders of the eleven data-driven mobiles, read by their sprites.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "art/classic_sprite.hpp"
#include "art/mobile_looks.hpp"
#include "classic_fixture.hpp"
#include "classic_kinds.hpp"
#include "engine/core/files.hpp"
#include "engine/render/texture.hpp"
#include "mobiles/gelo_effects.hpp"

namespace {

// The packaged frame table of a look row's folder.
std::filesystem::path frames_file(int64_t vehicle) {
  // A row without an assets value falls back to the folder named after its kind.
  const MobileLook look = MobileLooks().look(vehicle);
  return *MobileSprite::folder_file(look.assets.value_or("assets/quorvelle/" + look.kind), FrameTable::FILE);
}

// Whether frame i (20 to a row) lies wholly inside a body sheet of that size.
bool inside(int64_t frame, engine::Vec2 cell, const engine::Texture& sheet) {
  // Negative frames must go first: -1 % 20 is -1 and -1 / 20 is 0, so frame -1 would get a right
  // edge of 0 and pass the size test. A zero cell would likewise fit on every sheet.
  if (frame < 0 || cell.x <= 0.0f || cell.y <= 0.0f) return false;
  // Frame 45 is column 5 of row 2, so the sheet must be at least 6 cells wide and 3 cells high.
  const auto column = static_cast<float>(frame % MobileSprite::COLUMNS);
  const auto row = static_cast<float>(frame / MobileSprite::COLUMNS);
  return (column + 1.0f) * cell.x <= static_cast<float>(sheet.width()) &&
         (row + 1.0f) * cell.y <= static_cast<float>(sheet.height());
}

// Builds one sprite for each classic vehicle, keyed by id, before every test and keeps what their
// setup wrote to stderr.
class MobilePackage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The whole set is checked before anything is built, so one absent frame table skips the test
    // instead of failing it halfway. A skip inside SetUp also keeps the test body from running.
    for (const int64_t id : CLASSIC_VEHICLES) {
      if (!engine::files::exists(frames_file(id))) {
        GTEST_SKIP() << frames_file(id) << " is not in the package: the mobiles' art has not been forged";
      }
    }
    classic_shot_timing::prewarm();
    ASSERT_TRUE(gelo_effects::warmup());
    // The capture starts after the two warm-up calls, so the log holds only what the sprites print
    // while they are set up. It has to be collected before another capture can begin.
    testing::internal::CaptureStderr();
    for (const int64_t id : CLASSIC_VEHICLES) {
      auto sprite = std::make_unique<ClassicSprite>();
      sprite->setup(MobileLooks().look(id).kind);
      sprites.emplace(id, std::move(sprite));
    }
    setup_log = testing::internal::GetCapturedStderr();
  }

  std::map<int64_t, std::unique_ptr<ClassicSprite>> sprites;
  std::string setup_log;
};

TEST_F(MobilePackage, TheElevenSpritesBuildWithoutAnError) {
  EXPECT_EQ(classic_fixture::error_lines(setup_log), 0) << setup_log;
  for (const auto& [id, sprite] : sprites) {
    SCOPED_TRACE(sprite->mobile_kind());
    // An assertion rather than an expectation, because a sprite without a paint texture has
    // nothing worth checking further.
    ASSERT_NE(sprite->paint_texture(), nullptr);
    EXPECT_GT(sprite->cell().x, 0.0f);
    for (const std::string_view key : {"idle", "moving", "charging_0", "charging_1", "charging_2", "recoil_0", "recoil_1",
                                       "recoil_2", "hurt", "hurt_2", "shock", "falling", "unable", "using_item", "destroyed"}) {
      EXPECT_TRUE(sprite->meta().poses.contains(key)) << key;
    }
  }
}

TEST_F(MobilePackage, EveryPoseAndGeloFrameLiesInsideItsBodySheet) {
  for (const auto& [id, sprite] : sprites) {
    SCOPED_TRACE(sprite->mobile_kind());
    const engine::Texture& sheet = *sprite->paint_texture();
    // The cell times the density gives its size in pixels of the loaded sheet, which is the unit
    // that inside compares with the texture's width and height.
    const engine::Vec2 cell = sprite->cell() * static_cast<float>(sprite->density());
    for (const auto& [key, frames] : sprite->meta().poses) {
      for (const int64_t f : frames) EXPECT_TRUE(inside(f, cell, sheet)) << key << " frame " << f;
    }
    const GeloPoseDefinition gelo = gelo_effects::pose(id);
    EXPECT_FALSE(gelo.frames.empty());
    for (const int64_t f : gelo.frames) EXPECT_TRUE(inside(f, cell, sheet)) << "gelo frame " << f;
    for (const double d : gelo.durations) {
      EXPECT_TRUE(d >= 1.0 && d == std::floor(d)) << "gelo duration " << d << " is not a whole number of steps";
    }
    // The other sheets are checked against the frame count in their own entry, not against a
    // picture, so a state may use frames 0 to entry.frames - 1.
    for (const auto& [name, entry] : sprite->meta().sheets) {
      for (const auto& [state, frames] : entry.states) {
        for (const int64_t f : frames) EXPECT_TRUE(f >= 0 && f < entry.frames) << name << " " << state << " frame " << f;
      }
    }
  }
}

TEST_F(MobilePackage, RiderPivotsHoldOnePairPerFrame) {
  for (const auto& [id, sprite] : sprites) {
    SCOPED_TRACE(sprite->mobile_kind());
    const engine::Texture& sheet = *sprite->paint_texture();
    const engine::Vec2 cell = sprite->cell() * static_cast<float>(sprite->density());
    const auto pairs = static_cast<int64_t>(sprite->rider_offsets().size());
    int64_t used = 0;
    for (const auto& [key, frames] : sprite->meta().poses) {
      // Frames count from zero, so the highest index plus one is the number of seats needed: a
      // pose showing frame 57 asks for 58 pairs.
      for (const int64_t f : frames) used = std::max(used, f + 1);
    }
    EXPECT_GE(pairs, used) << "every frame a pose shows has its seat";
    EXPECT_TRUE(inside(pairs - 1, cell, sheet)) << "no seat for a frame beyond the sheet";
    const auto rows = static_cast<int64_t>(std::floor(static_cast<float>(sheet.height()) / cell.y));
    // With three rows there must be more than 40 pairs, so that at least one seat falls in the
    // third row.
    EXPECT_GT(pairs, (rows - 1) * MobileSprite::COLUMNS) << "the sheet's last row has seats too";
  }
}

TEST_F(MobilePackage, VevavuvsFourTimesSetVerifiesAgainstThePackagedTable) {
  // Vehicle 2 is Vevavuv, the one row with a smooth folder, which is why the optional can be
  // dereferenced on the next line.
  const ClassicSprite& vevavuv = *sprites.at(2);
  const auto catalog = MobileSprite::folder_file(*MobileLooks().look(2).smooth, "catalog.json");
  if (!catalog || !engine::files::exists(*catalog)) GTEST_SKIP() << "no 4x set in the package";
  EXPECT_EQ(vevavuv.density(), 4.0) << "the atlas substitute was refused";
  for (const auto& [name, entry] : vevavuv.meta().sheets) {
    // Sheets for which placed returns null are passed over; every other one must have the atlas's
    // density.
    if (vevavuv.placed(name) != nullptr) {
      EXPECT_EQ(vevavuv.sheet_density(name), 4.0) << name;
    }
  }
}

}  // namespace
