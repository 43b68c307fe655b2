// The forged sheets of the eleven data-driven mobiles: their frame tables, pilot seats, shell,
// light, flame and mark sheets and 4x set agree with each other, with the states the flight
// rules set and with the lengths the battle shows each pose and blast for; and the strips,
// satellites and ion catalogs that their ribbon and satellite art reads.
#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdlib>
#include <set>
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

// Ties a vehicle id to its art folder below the package root. The path has no trailing slash
// because file_of adds the separator.
struct Folder {
  int64_t vehicle;
  const char* path;
};

// Vevavuv must stay first, since the fixture and both tests of the 4x set take FOLDERS[0]. Other
// tests find a folder by vehicle id and dereference the result at once, so any vehicle named in
// their tables has to be listed here.
constexpr Folder FOLDERS[] = {
    {2, "quorvelle/vevavuv/original"}, {4, "quorvelle/vadir"}, {5, "quorvelle/dodav"}, {6, "quorvelle/rurada"},
    {7, "quorvelle/vovo"},             {9, "quorvelle/kuzo"},  {10, "quorvelle/zoraz"}, {11, "quorvelle/gelo"},
    {12, "quorvelle/rorero"},          {14, "quorvelle/serpo"}, {15, "quorvelle/davara"},
};
// The width of the body sheets in cells. The shell, light, flame and mark sheets carry their own
// column count in their entries.
constexpr int COLUMNS = 20;
// Seconds per tick. Frame tables count durations in whole ticks while the battle rules give
// seconds, so 10 ticks compare with 0.5 seconds.
constexpr double STEP = 0.05;

std::string file_of(const Folder& folder, const char* name) { return std::string(folder.path) + "/" + name; }

Json read_json(const std::string& relative) {
  // A file that cannot be read becomes a null value, and the first at() on it throws, which fails
  // the test that asked for it.
  return engine::json_io::read_file(engine::files::package_path(relative)).value_or(Json());
}

int64_t ticks(const Json& durations) {
  int64_t sum = 0;
  // Every frame lasts at least one tick, so durations of 0, 3 and 2 add up to 6 and not 5.
  for (const Json& d : durations) sum += std::max<int64_t>(1, d.get<int64_t>());
  return sum;
}

class MobileSheets : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the first folder decides about skipping. If it is there but another one is incomplete,
    // the tests run and fail.
    if (!engine::files::exists(engine::files::package_path(file_of(FOLDERS[0], "frames.json")))) {
      GTEST_SKIP() << "the mobiles' art has not been forged";
    }
    // Done before any test body asks for a pose duration.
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
    // Poses and durations are parallel lists under the same key. A pose without durations makes
    // at() throw, and a list of another length fails here.
    for (const auto& [key, frames] : poses.items()) EXPECT_EQ(durations.at(key).size(), frames.size()) << key;
    for (int64_t weapon = 0; weapon < 3; ++weapon) {
      const std::string key = "recoil_" + std::to_string(weapon);
      // The recoil animation must fill exactly the time the battle holds the pose for this weapon:
      // 24 ticks would need a pose duration of 1.2 seconds.
      EXPECT_NEAR(ticks(durations.at(key)) * STEP, classic_shot_timing::pose_duration(folder.vehicle, weapon), 1e-9)
          << key;
    }
    const MobileDefinition& definition = mobiles::definition(folder.vehicle);
    EXPECT_NEAR(ticks(durations.at("destroyed")) * STEP, definition.death, 1e-9);
    // Both hurt variants share one time in the definition, so they must be equally long even if
    // their frames differ.
    EXPECT_NEAR(ticks(durations.at("hurt")) * STEP, definition.hurt, 1e-9);
    EXPECT_NEAR(ticks(durations.at("hurt_2")) * STEP, definition.hurt, 1e-9);
    const GeloPoseDefinition gelo = gelo_effects::pose(folder.vehicle);
    double gelo_ticks = 0.0;
    // Summed as they are, without the minimum of one tick that ticks() applies, so a duration
    // below one would shorten the run.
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
    // Has to hold before the division below, which would otherwise drop a partial row without
    // notice.
    ASSERT_EQ(sheet->height() % cell_h, 0);
    // A sheet 300 pixels high with cells of 50 has 6 rows and so 120 cells.
    const int cells = COLUMNS * (sheet->height() / cell_h);
    EXPECT_LE(cells, 300) << "a few hundred frames keep start-up quick";
    int64_t used = 0;
    for (const auto& [key, frames] : table.at("poses").items()) {
      for (const Json& f : frames) used = std::max<int64_t>(used, f.get<int64_t>() + 1);
    }
    // The iced frames come from gelo_effects and not from the pose table, yet they need seats too,
    // so they raise the count before the seats are compared.
    for (const int64_t f : gelo_effects::pose(folder.vehicle).frames) used = std::max(used, f + 1);
    // With 120 cells the count must exceed 100, which puts the last used frame in the final row.
    EXPECT_GT(used, cells - COLUMNS) << "no empty row at the end of the sheet";
    const Json seats = read_json(file_of(folder, "RiderPivot.json"));
    EXPECT_EQ(static_cast<int64_t>(seats.size()), used) << "one seat for every frame drawn";
    const int ox = table.at("origin")[0], oy = table.at("origin")[1];
    for (const Json& seat : seats) {
      // Seats are measured from the cell's origin, not from its corner. With an origin of 20 in a
      // cell 50 wide, x may run from -19 to 29, and the cell's outer lines are excluded.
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
  // Divided by a floating value to keep the fraction: a block with 8 opaque and 8 clear pixels
  // gives 127.5, directly comparable with a native alpha.
  return sum / 16.0;
}

TEST_F(MobileSheets, VevavuvsFourTimesAtlasIsDrawnFromTheSameFiguresAndSignsTheTable) {
  const Folder& vevavuv = FOLDERS[0];
  const std::string root = "hd/classic/mobiles_smooth_4x/vevavuv/";
  const Json catalog = read_json(root + "catalog.json");
  const auto bytes = engine::files::read(engine::files::package_path(file_of(vevavuv, "frames.json")));
  ASSERT_TRUE(bytes);
  // The hash covers the raw bytes and not the parsed values, so even reformatting frames.json
  // calls for a new catalog.
  EXPECT_EQ(catalog.at("frames_json").at("sha256"), engine::sha256::of_bytes(*bytes));
  const auto native = engine::Image::load_png(engine::files::package_path(file_of(vevavuv, "CharacterSpritesheet.png")));
  const auto big = engine::Image::load_png(engine::files::package_path(root + "CharacterSpritesheet.png"));
  ASSERT_TRUE(native && big);
  // Both sizes are asserted because the loops read pixels up to 4x + 3 and 4y + 3 of the big
  // picture.
  ASSERT_EQ(big->width(), 4 * native->width());
  ASSERT_EQ(big->height(), 4 * native->height());
  // Outlines drawn at four times keep their coverage but gain inner detail: a blown-up copy
  // would have uniform blocks everywhere, a different drawing would not cover the same pixels.
  int edges = 0, uneven = 0, mismatched = 0, opaque = 0;
  // Every second pixel in each direction is sampled, a quarter of the sheet, which keeps the
  // comparison short.
  for (int y = 0; y < native->height(); y += 2) {
    for (int x = 0; x < native->width(); x += 2) {
      const double coarse = native->alpha(x, y), fine = block_alpha(*big, x, y);
      // Pixels clear in both pictures are left out, so empty space around the figures cannot
      // dilute the share of mismatches.
      if (coarse > 0 || fine > 0) ++opaque;
      if (std::abs(coarse - fine) > 96.0) ++mismatched;
      // Only partly covered pixels can tell a redrawn outline from an enlarged one, because solid
      // and clear areas give uniform blocks either way.
      if (coarse > 32 && coarse < 224) {
        ++edges;
        const uint8_t first = big->alpha(4 * x, 4 * y);
        // k runs through the other 15 pixels of the block, with k % 4 as column and k / 4 as row,
        // so k = 6 is column 2 of row 1. Leaving at the first difference counts each block once.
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
  // Fewer than one in twenty may differ strongly: with 10000 covered samples, at most 499.
  EXPECT_LT(mismatched, opaque / 20) << "the 4x atlas shows other shapes than the native sheet";
  // A sheet without any partly covered pixel fails here as well, since 0 is not greater than 0.
  EXPECT_GT(uneven, edges / 2) << "the 4x atlas looks blown up from the native sheet";
}

// ---- the shell, light, flame and mark sheets ----

std::optional<engine::Image> picture(const std::string& relative) {
  return engine::Image::load_png(engine::files::package_path(relative));
}

std::set<std::string> keys_of(const Json& record) {
  // A set puts the names in one order, so comparisons do not depend on how the record lists them.
  std::set<std::string> out;
  for (const auto& [key, value] : record.items()) out.insert(key);
  return out;
}

// Cuts the four characters of the extension, so Bullet1.png becomes Bullet1Light.png. The name has
// to end in a four-character extension for this to work.
std::string light_name(const std::string& name) { return name.substr(0, name.size() - 4) + "Light.png"; }

// The grid of one sheet entry against its picture: every frame of every state lies in the sheet
// and every state has one whole tick count per frame.
void expect_grid(const std::string& file, const Json& entry) {
  SCOPED_TRACE(file);
  const auto image = picture(file);
  // A failed assertion leaves only this helper, so the caller still goes on to the remaining
  // sheets.
  ASSERT_TRUE(image) << "listed but not packaged";
  const int cell_w = entry.at("cell")[0], cell_h = entry.at("cell")[1], columns = entry.at("columns");
  const int frames = entry.at("frames");
  // The column count is a divisor below and must be positive first.
  ASSERT_GT(columns, 0);
  EXPECT_EQ(image->width(), columns * cell_w);
  // The row count is rounded up before it is multiplied: 45 frames in 20 columns give (45 + 19) /
  // 20 = 3 rows, the last one partly filled.
  EXPECT_EQ(image->height(), (frames + columns - 1) / columns * cell_h);
  ASSERT_FALSE(entry.at("states").empty());
  for (const auto& [state, list] : entry.at("states").items()) {
    const Json& ticks_of_state = entry.at("durations").at(state);
    EXPECT_EQ(ticks_of_state.size(), list.size()) << state;
    for (const Json& t : ticks_of_state) EXPECT_GE(t.get<int64_t>(), 1) << state;
    for (const Json& f : list) EXPECT_TRUE(f.get<int>() >= 0 && f.get<int>() < frames) << state << " frame " << f;
  }
}

TEST_F(MobileSheets, EveryListedSheetIsPackagedOnItsGridWithItsLight) {
  for (const Folder& folder : FOLDERS) {
    SCOPED_TRACE(folder.path);
    const Json sheets = read_json(file_of(folder, "frames.json")).at("sheets");
    // The least each folder must list, with additions for the vehicles that have child shells or
    // mines. Sheets beyond this set are allowed, and the loop further down checks them on their
    // grid too.
    std::set<std::string> wanted = {"Flame1.png", "Flame2.png", "Flame3.png", "SSFlame.png"};
    for (const char* b : {"Bullet1.png", "Bullet2.png", "Bullet3.png"}) wanted.insert({b, light_name(b)});
    if (folder.vehicle == 12 || folder.vehicle == 14) wanted.insert("SSChild.png");
    if (folder.vehicle == 7) wanted.insert({"Mine.png", "MineSS.png", "MineLight.png", "crystal.png"});
    for (const std::string& name : wanted) EXPECT_TRUE(sheets.contains(name)) << name;
    for (const auto& [name, entry] : sheets.items()) {
      expect_grid(file_of(folder, name.c_str()), entry);
      // a shell's light is cut by the shell's own frame choice, so it plays the same states
      const std::string light = light_name(name);
      // Light sheets are passed over as the starting point, because they are reached through the
      // shell they belong to. Equal states and durations keep a shell and its light on the same
      // frame at the same time.
      if (name.find("Light") == std::string::npos && sheets.contains(light) && name != "Mine.png") {
        EXPECT_EQ(sheets.at(light).at("states"), entry.at("states")) << light;
        EXPECT_EQ(sheets.at(light).at("durations"), entry.at("durations")) << light;
      }
    }
  }
}

// One sheet of one vehicle with the exact states it must offer.
struct StateCase {
  int64_t vehicle;
  const char* sheet;
  std::set<std::string> states;
};

TEST_F(MobileSheets, ShellsAndMarksPlayTheStatesTheirRulesSet) {
  const StateCase cases[] = {
      {4, "Bullet3.png", {"normal", "change", "cnormal"}},  // Vadir's special opens
      {12, "Bullet3.png", {"normal", "change", "split"}},   // Rorero's special bursts
      {6, "Bullet3.png", {"normal", "change", "cnormal"}},  // Rurada's special stops and shrinks
      {6, "Bullet1.png", {"normal"}},
      {14, "SSChild.png", {"normal", "fly"}},
      {12, "SSChild.png", {"normal"}},
      {7, "Mine.png", {"normal", "active", "move"}},
      {7, "MineSS.png", {"normal", "active", "move"}},
      {7, "crystal.png", {"normal", "active", "move"}},
      {9, "Flame1.png", {"flame"}},
      {5, "SSFlame.png", {"flame"}},
  };
  for (const StateCase& c : cases) {
    const Folder& folder = *std::find_if(std::begin(FOLDERS), std::end(FOLDERS),
                                         [&](const Folder& f) { return f.vehicle == c.vehicle; });
    const Json entry = read_json(file_of(folder, "frames.json")).at("sheets").at(c.sheet);
    // Compared as whole sets, so a state too many fails just as a missing one does.
    EXPECT_EQ(keys_of(entry.at("states")), c.states) << folder.path << " " << c.sheet;
  }
  // Rurada's special stands still for ten steps in "change": its frames must last that long
  const Json rurada = read_json("quorvelle/rurada/frames.json").at("sheets").at("Bullet3.png");
  EXPECT_EQ(ticks(rurada.at("durations").at("change")), 10);
}

TEST_F(MobileSheets, FlamesCoverTheirBlastAndEndBeforeTheEffectIsDropped) {
  for (const Folder& folder : FOLDERS) {
    SCOPED_TRACE(folder.path);
    const Json sheets = read_json(file_of(folder, "frames.json")).at("sheets");
    for (int64_t weapon = 0; weapon < 3; ++weapon) {
      const WeaponRules rules = mobiles::weapon(folder.vehicle, weapon);
      // A weapon that also leaves a mine uses the larger of its two radii, and one without a mine
      // counts 0 for it: radii of 20 and 30 give 30.
      const double radius = std::max(rules.radius, rules.mine_radius.value_or(0.0));
      const Json& flame = sheets.at("Flame" + std::to_string(weapon + 1) + ".png");
      const int cell = flame.at("cell")[0];
      // The cell must span the blast's diameter without being far larger: a radius of 30 allows
      // cells from 60 to 106 pixels.
      EXPECT_GE(cell, 2.0 * radius) << "weapon " << weapon;
      EXPECT_LE(cell, 3.0 * radius + 16.0) << "weapon " << weapon;
      // At 0.05 seconds per tick this leaves room for at most 29 ticks, since 30 would reach the
      // limit itself.
      EXPECT_LT(ticks(flame.at("durations").at("flame")) * STEP, 1.5) << "weapon " << weapon;
    }
  }
}

// Lights are added onto the scene: a dark or black pixel in them would show as nothing at best
// and as a hard square at worst, so every visible pixel is bright and the cell edges are clear.
void expect_pure_glow(const std::string& file, const Json& entry) {
  SCOPED_TRACE(file);
  const auto image = picture(file);
  ASSERT_TRUE(image);
  const int cell_w = entry.at("cell")[0], cell_h = entry.at("cell")[1];
  int dark = 0, edge = 0;
  for (int y = 0; y < image->height(); ++y) {
    for (int x = 0; x < image->width(); ++x) {
      const engine::Rgba8 p = image->pixel(x, y);
      // The brightest channel decides, so a pure red or blue counts as bright. Pixels with an
      // alpha of 48 or less are too faint to be judged.
      if (p.a > 48 && std::max({p.r, p.g, p.b}) < 110) ++dark;
      // The remainders are zero in the first column and the first row of each cell. An alpha up to
      // 24 is tolerated there, so a soft fade may reach the line.
      const bool border = x % cell_w == 0 || y % cell_h == 0;
      if (border && p.a > 24) ++edge;
    }
  }
  EXPECT_EQ(dark, 0) << "dark pixels in a light";
  EXPECT_EQ(edge, 0) << "a glow cut by its cell";
}

TEST_F(MobileSheets, LightSheetsAndLightOnlyShellsArePureGlow) {
  // Shells held to the same rule although their names lack the Light suffix, so the name filter in
  // the first loop does not reach them.
  const std::pair<int64_t, std::vector<const char*>> light_only[] = {
      {9, {"Bullet1.png", "Bullet2.png"}}, {10, {"Bullet1.png", "Bullet2.png"}},
      {11, {"Bullet2.png"}},               {15, {"Bullet1.png", "Bullet2.png"}}};
  for (const Folder& folder : FOLDERS) {
    const Json sheets = read_json(file_of(folder, "frames.json")).at("sheets");
    for (const auto& [name, entry] : sheets.items()) {
      if (name.find("Light.png") != std::string::npos) expect_pure_glow(file_of(folder, name.c_str()), entry);
    }
  }
  for (const auto& [vehicle, names] : light_only) {
    // The capture copies the id into a new variable because C++17 does not let a lambda capture a
    // structured binding by name.
    const Folder& folder = *std::find_if(std::begin(FOLDERS), std::end(FOLDERS),
                                         [vehicle = vehicle](const Folder& f) { return f.vehicle == vehicle; });
    const Json sheets = read_json(file_of(folder, "frames.json")).at("sheets");
    for (const char* name : names) expect_pure_glow(file_of(folder, name), sheets.at(name));
  }
}

TEST_F(MobileSheets, VevavuvsFourTimesSetHoldsEverySheetOfItsTable) {
  const Folder& vevavuv = FOLDERS[0];
  const std::string root = "hd/classic/mobiles_smooth_4x/vevavuv/";
  const Json catalog = read_json(root + "catalog.json").at("sheets");
  const Json sheets = read_json(file_of(vevavuv, "frames.json")).at("sheets");
  for (const auto& [name, record] : sheets.items()) {
    SCOPED_TRACE(name);
    // Asserted before at(), which would throw for a sheet the catalog does not list.
    ASSERT_TRUE(catalog.contains(name));
    const Json& entry = catalog.at(name);
    // The whole record is compared, so changing a single duration or state in frames.json also
    // requires a new catalog entry.
    EXPECT_EQ(entry.at("source").at("record"), record) << "the catalog ties the substitute to this very record";
    // The catalog writes its source paths with the assets folder in front, which file_of leaves
    // out.
    EXPECT_EQ(entry.at("source").at("file"), "assets/" + file_of(vevavuv, name.c_str()));
    const auto native = picture(file_of(vevavuv, name.c_str()));
    const auto big = picture(root + name);
    ASSERT_TRUE(native && big);
    // The catalog keeps the size of the native picture, not of the enlarged one.
    EXPECT_EQ(entry.at("source").at("size"), Json::array({native->width(), native->height()}));
    EXPECT_EQ(big->width(), 4 * native->width());
    EXPECT_EQ(big->height(), 4 * native->height());
  }
}

// ---- the strips, satellites and ion catalogs ----

TEST_F(MobileSheets, RibbonStripsHoldOneCellPerPhaseAndRank) {
  // Each strip is listed with its number of columns, one per phase. The number of rows is 16 for
  // both, one per rank.
  const std::pair<const char*, int> strips[] = {{"quorvelle/classic/WaterEffect.png", 8},
                                                {"quorvelle/roza/original/LaserEffect.png", 16}};
  for (const auto& [file, columns] : strips) {
    SCOPED_TRACE(file);
    const auto image = picture(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width() % columns, 0);
    EXPECT_EQ(image->height() % 16, 0);
    // the newest rank is the strongest: the strip fades toward its tail
    const int cell_h = image->height() / 16;
    auto rank_alpha = [&](int rank) {
      int64_t sum = 0;
      for (int y = rank * cell_h; y < (rank + 1) * cell_h; ++y) {
        for (int x = 0; x < image->width(); ++x) sum += image->alpha(x, y);
      }
      return sum;
    };
    EXPECT_GT(rank_alpha(0), rank_alpha(15));
  }
}

TEST_F(MobileSheets, SatelliteCatalogsNameFramesTheirSheetsHold) {
  const Json ion = read_json("quorvelle/zoraz/ion.json");
  ASSERT_TRUE(ion.is_object());
  const auto zoraz = picture("quorvelle/zoraz/Ion.png");
  ASSERT_TRUE(zoraz);
  const int columns = ion.at("columns"), cell_w = ion.at("cell")[0], cell_h = ion.at("cell")[1];
  EXPECT_EQ(zoraz->width(), columns * cell_w);
  // Only whole rows count, so the highest frame a state may name is held - 1.
  const int held = columns * (zoraz->height() / cell_h);
  EXPECT_EQ(keys_of(ion.at("states")), (std::set<std::string>{"normal", "move", "fire1", "fire2"}));
  for (const auto& [state, frames] : ion.at("states").items()) {
    EXPECT_EQ(ion.at("durations").at(state).size(), frames.size()) << state;
    for (const Json& f : frames) EXPECT_LT(f.get<int>(), held) << state;
  }
  const Json davara = read_json("quorvelle/davara/davara_ion.json");
  ASSERT_TRUE(davara.is_object());
  EXPECT_EQ(keys_of(davara.at("sheets")),
            (std::set<std::string>{"Ion.png", "IonLight.png", "Child.png", "ChildLight.png"}));
  for (const auto& [name, entry] : davara.at("sheets").items()) {
    // Works on a copy, because expect_grid looks for the column count inside the entry while this
    // catalog stores it once at the top.
    Json with_columns = entry;
    with_columns["columns"] = davara.at("columns");  // one column count serves every sheet
    expect_grid("quorvelle/davara/" + name, with_columns);
  }
  // These lights are listed in davara_ion.json and not in a frames.json, so the test of the light
  // sheets does not meet them.
  for (const char* light : {"IonLight.png", "ChildLight.png"}) {
    expect_pure_glow(std::string("quorvelle/davara/") + light, davara.at("sheets").at(light));
  }
  for (int shot = 1; shot <= 3; ++shot) {
    const auto bytes = engine::files::read(
        engine::files::package_path("quorvelle/zoraz/Satellite" + std::to_string(shot) + ".wav"));
    ASSERT_TRUE(bytes) << shot;
    // A plain WAV header takes 44 bytes, so a file holding little more than its header is refused.
    EXPECT_GT(bytes->size(), 44u + 4410u) << "a beam shot of a few tenths of a second";
  }
}

}  // namespace
