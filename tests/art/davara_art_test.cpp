/*
 * Checks the art against a small catalog and plain 40 x 20 pictures that are written into a
 * package fixture before the art object is built. Layers are computed first, from a satellite or
 * shell state and an offset, and then handed to draw, which puts bodies on the view and additive
 * layers into a separate pass. The last test feeds in unusable catalogs and counts both the drawn
 * commands and the logged error lines.
 */
#include "art/davara_art.hpp"

#include <string>

#include <gtest/gtest.h>

#include "art/additive_sprite_art.hpp"
#include "classic_fixture.hpp"
#include "rules/satellite_record.hpp"
#include "rules/shell_state.hpp"

namespace {

using engine::Rect2;
using engine::Vec2;

// Two columns of 20 x 10 cells fill a 40 x 20 picture with four slots, but only three frames are
// listed, so slot 3 is inside the picture and outside the sheet.
constexpr std::string_view CATALOG = R"({"columns": 2, "sheets": {
  "Ion.png": {"cell": [20, 10], "origin": [10, 5], "frames": 3, "states": {"normal": [0, 1], "fire1": [2]},
              "durations": {"normal": [2, 2]}},
  "IonLight.png": {"cell": [20, 10], "origin": [10, 5], "frames": 3},
  "Child.png": {"cell": [8, 8], "origin": [4, 4], "frames": 2, "states": {"normal": [0, 1]}}}})";

class DavaraArtTest : public ::testing::Test {
 protected:
  void write(std::string_view catalog) const {
    if (!catalog.empty()) package_.files().write("quorvelle/davara/davara_ion.json", catalog);
    for (const char* name : {"Ion.png", "IonLight.png", "Child.png"}) {
      package_.files().write_png(std::string("quorvelle/davara/") + name, rig_fixture::boxes(40, 20, {{0, 0, 40, 20}}));
    }
  }
  // Both positions are the same, so the expected place holds whichever of them, or a blend of
  // them, is used.
  static SatelliteRecord ion() {
    SatelliteRecord s;
    s.kind = "davara";
    s.pos = s.previous_pos = {300, 100};
    s.state = "fire1";
    return s;
  }
  classic_fixture::ClassicPackage package_;
};

TEST_F(DavaraArtTest, CellsStayInsideTheirSheet) {
  write(CATALOG);
  const DavaraArt art;
  // Index 2 in two columns is column 0, row 1, so its source starts at (0, 10); the target starts
  // at minus the origin.
  const struct {
    const char* name;
    int64_t index;
    std::optional<std::pair<Rect2, Rect2>> cell;
  } cases[] = {
      {"Ion.png", 2, std::pair{Rect2(0, 10, 20, 10), Rect2(-10, -5, 20, 10)}},
      {"Ion.png", 3, std::nullopt},
      {"Ion.png", -1, std::nullopt},
      {"Absent.png", 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
    EXPECT_EQ(art.cell(c.name, c.index), c.cell);
  }
}

TEST_F(DavaraArtTest, TheIonsBodyIsDrawnAndItsLightGoesToThePass) {
  write(CATALOG);
  const DavaraArt art;
  const auto layers = art.ion_layers(ion(), {5, 5});
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_FALSE(layers[0].additive);
  EXPECT_TRUE(layers[1].additive);
  EXPECT_EQ(layers[0].transform.origin(), Vec2(305, 105));
  EXPECT_EQ(layers[0].source, Rect2(0, 10, 20, 10)) << "fire1's frame 2";
  AdditiveSpriteArt pass;
  const auto commands = rig_fixture::record([&](engine::Canvas& view) {
    pass.begin(view);
    art.draw(view, layers, pass);
  });
  ASSERT_EQ(commands.size(), 2u);
  // The body stays in list 0, while the light is recorded under another list.
  EXPECT_EQ(commands[0].list, 0u);
  EXPECT_NE(commands[1].list, 0u);

  ShellState child;
  child.launched = true;
  child.child = true;
  child.hit_pos = {40, 50};
  const auto shot = art.child_layers(child, {});
  ASSERT_EQ(shot.size(), 1u) << "Child.png has no light sheet";
  EXPECT_EQ(shot[0].transform.origin(), Vec2(40, 50));
}

TEST_F(DavaraArtTest, AMissingOrBrokenCatalogDrawsNothingAndSaysSoOnce) {
  for (const std::string_view catalog : {std::string_view{}, std::string_view("[1, 2]"),
                                         std::string_view(R"({"columns": 0, "sheets": {"Ion.png": {"cell": [20, 10], "frames": 3, "states": {"normal": [0]}}}})")}) {
    SCOPED_TRACE(catalog);
    classic_fixture::ClassicPackage package;
    if (!catalog.empty()) package.files().write("quorvelle/davara/davara_ion.json", catalog);
    package.files().write_png("quorvelle/davara/Ion.png", rig_fixture::boxes(40, 20, {{0, 0, 40, 20}}));
    // Capturing starts before the art is built, so a message logged while constructing is counted
    // too.
    testing::internal::CaptureStderr();
    const DavaraArt art;
    AdditiveSpriteArt pass;
    const auto commands = rig_fixture::record([&](engine::Canvas& view) {
      pass.begin(view);
      art.draw(view, art.ion_layers(ion(), {}), pass);
      // The second draw would raise the error count to two if the failure were reported on every
      // draw.
      art.draw(view, art.ion_layers(ion(), {}), pass);
    });
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(classic_fixture::error_lines(log), 1) << log;
  }
}

}  // namespace
