// The forged body sheets of the eleven data-driven mobiles: their frame tables, pilot seats
// and 4x set agree with each other and with the lengths the battle shows each pose for.
#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/sha256.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "mobiles/gelo_effects.hpp"
#include "mobiles/mobiles.hpp"

namespace {

using engine::json_io::Json;

struct Folder {
  int64_t vehicle;
  const char* path;
};

constexpr Folder FOLDERS[] = {
    {2, "quorvelle/vevavuv/original"}, {4, "quorvelle/vadir"}, {5, "quorvelle/dodav"}, {6, "quorvelle/rurada"},
    {7, "quorvelle/vovo"},             {9, "quorvelle/kuzo"},  {10, "quorvelle/zoraz"}, {11, "quorvelle/gelo"},
    {12, "quorvelle/rorero"},          {14, "quorvelle/serpo"}, {15, "quorvelle/davara"},
};
constexpr int COLUMNS = 20;
constexpr double STEP = 0.05;

std::string file_of(const Folder& folder, const char* name) { return std::string(folder.path) + "/" + name; }

Json read_json(const std::string& relative) {
  return engine::json_io::read_file(engine::files::package_path(relative)).value_or(Json());
}

int64_t ticks(const Json& durations) {
  int64_t sum = 0;
  for (const Json& d : durations) sum += std::max<int64_t>(1, d.get<int64_t>());
  return sum;
}

class MobileSheets : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::files::exists(engine::files::package_path(file_of(FOLDERS[0], "frames.json")))) {
      GTEST_SKIP() << "the mobiles' art has not been forged";
    }
    classic_shot_timing::prewarm();
  }
};

TEST_F(MobileSheets, PoseLengthsMatchWhatTheBattleShows) {
  for (const Folder& folder : FOLDERS) {
    SCOPED_TRACE(folder.path);
    const Json table = read_json(file_of(folder, "frames.json"));
    const Json& poses = table.at("poses");
    const Json& durations = table.at("pose_durations");
    ASSERT_EQ(poses.size(), 17u);
    for (const auto& [key, frames] : poses.items()) EXPECT_EQ(durations.at(key).size(), frames.size()) << key;
    for (int64_t weapon = 0; weapon < 3; ++weapon) {
      const std::string key = "recoil_" + std::to_string(weapon);
      EXPECT_NEAR(ticks(durations.at(key)) * STEP, classic_shot_timing::pose_duration(folder.vehicle, weapon), 1e-9)
          << key;
    }
    const MobileDefinition& definition = mobiles::definition(folder.vehicle);
    EXPECT_NEAR(ticks(durations.at("destroyed")) * STEP, definition.death, 1e-9);
    EXPECT_NEAR(ticks(durations.at("hurt")) * STEP, definition.hurt, 1e-9);
    EXPECT_NEAR(ticks(durations.at("hurt_2")) * STEP, definition.hurt, 1e-9);
    const GeloPoseDefinition gelo = gelo_effects::pose(folder.vehicle);
    double gelo_ticks = 0.0;
    for (const double d : gelo.durations) gelo_ticks += d;
    EXPECT_NEAR(gelo_ticks * STEP, definition.hurt, 1e-9) << "the iced run lasts the hurt time";
  }
}

TEST_F(MobileSheets, SheetsSeatsAndIcedRunsCoverTheSameFrames) {
  for (const Folder& folder : FOLDERS) {
    SCOPED_TRACE(folder.path);
    const Json table = read_json(file_of(folder, "frames.json"));
    const int cell_w = table.at("cell")[0], cell_h = table.at("cell")[1];
    const auto sheet = engine::Image::load_png(engine::files::package_path(file_of(folder, "CharacterSpritesheet.png")));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->width(), COLUMNS * cell_w);
    ASSERT_EQ(sheet->height() % cell_h, 0);
    const int cells = COLUMNS * (sheet->height() / cell_h);
    EXPECT_LE(cells, 300) << "a few hundred frames keep start-up quick";
    int64_t used = 0;
    for (const auto& [key, frames] : table.at("poses").items()) {
      for (const Json& f : frames) used = std::max<int64_t>(used, f.get<int64_t>() + 1);
    }
    for (const int64_t f : gelo_effects::pose(folder.vehicle).frames) used = std::max(used, f + 1);
    EXPECT_GT(used, cells - COLUMNS) << "no empty row at the end of the sheet";
    const Json seats = read_json(file_of(folder, "RiderPivot.json"));
    EXPECT_EQ(static_cast<int64_t>(seats.size()), used) << "one seat for every frame drawn";
    const int ox = table.at("origin")[0], oy = table.at("origin")[1];
    for (const Json& seat : seats) {
      EXPECT_TRUE(seat[0].get<int>() > -ox && seat[0].get<int>() < cell_w - ox && seat[1].get<int>() > -oy &&
                  seat[1].get<int>() < cell_h - oy)
          << seat.dump() << " lies outside the cell";
    }
  }
}

// Mean alpha of the 4 x 4 block of a 4x picture over native pixel (x, y).
double block_alpha(const engine::Image& big, int x, int y) {
  int sum = 0;
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) sum += big.alpha(4 * x + i, 4 * y + j);
  }
  return sum / 16.0;
}

TEST_F(MobileSheets, VevavuvsFourTimesAtlasIsDrawnFromTheSameFiguresAndSignsTheTable) {
  const Folder& vevavuv = FOLDERS[0];
  const std::string root = "hd/classic/mobiles_smooth_4x/vevavuv/";
  const Json catalog = read_json(root + "catalog.json");
  const auto bytes = engine::files::read(engine::files::package_path(file_of(vevavuv, "frames.json")));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(catalog.at("frames_json").at("sha256"), engine::sha256::of_bytes(*bytes));
  const auto native = engine::Image::load_png(engine::files::package_path(file_of(vevavuv, "CharacterSpritesheet.png")));
  const auto big = engine::Image::load_png(engine::files::package_path(root + "CharacterSpritesheet.png"));
  ASSERT_TRUE(native && big);
  ASSERT_EQ(big->width(), 4 * native->width());
  ASSERT_EQ(big->height(), 4 * native->height());
  // Outlines drawn at four times keep their coverage but gain inner detail: a blown-up copy
  // would have uniform blocks everywhere, a different drawing would not cover the same pixels.
  int edges = 0, uneven = 0, mismatched = 0, opaque = 0;
  for (int y = 0; y < native->height(); y += 2) {
    for (int x = 0; x < native->width(); x += 2) {
      const double coarse = native->alpha(x, y), fine = block_alpha(*big, x, y);
      if (coarse > 0 || fine > 0) ++opaque;
      if (std::abs(coarse - fine) > 96.0) ++mismatched;
      if (coarse > 32 && coarse < 224) {
        ++edges;
        const uint8_t first = big->alpha(4 * x, 4 * y);
        for (int k = 1; k < 16; ++k) {
          if (big->alpha(4 * x + k % 4, 4 * y + k / 4) != first) {
            ++uneven;
            break;
          }
        }
      }
    }
  }
  ASSERT_GT(opaque, 0);
  EXPECT_LT(mismatched, opaque / 20) << "the 4x atlas shows other shapes than the native sheet";
  EXPECT_GT(uneven, edges / 2) << "the 4x atlas looks blown up from the native sheet";
}

}  // namespace
