/*
 * Positions and ribbon triangles are checked as plain results of static functions, without any
 * files. For the drawing tests a catalog and its pictures are written to a throw-away package
 * before the art is built, and the recorded commands are compared. The last test leaves the
 * catalog out or breaks it and counts the lines in the error log.
 */
#include "art/zoraz_art.hpp"

#include <string>

#include <gtest/gtest.h>

#include "classic_fixture.hpp"
#include "rules/satellite_record.hpp"
#include "rules/shell_state.hpp"

namespace {

using engine::Vec2;

// Cells of 24 by 16 in 4 columns fill the 96 by 32 picture with frames 0 to 7.
constexpr std::string_view ION = R"({"cell": [24, 16], "origin": [12, 8], "columns": 4,
  "states": {"normal": [0, 1], "move": [2], "fire1": [4, 5, 6], "fire2": [7]},
  "durations": {"normal": [2, 2], "fire1": [1, 1, 1]}})";

class ZorazArtTest : public ::testing::Test {
 protected:
  void write_ion(std::string_view json) const {
    package_.files().write("quorvelle/zoraz/ion.json", json);
    package_.files().write_png("quorvelle/zoraz/Ion.png", rig_fixture::boxes(96, 32, {{0, 0, 96, 32}}));
    package_.files().write_png("quorvelle/roza/original/LaserEffect.png", rig_fixture::boxes(64, 64, {{0, 0, 64, 64}}));
  }
  static SatelliteRecord satellite(std::string state, int64_t idle_tick) {
    SatelliteRecord s;
    s.previous_pos = {100, 200};
    s.pos = {120, 240};
    s.state = std::move(state);
    s.idle_tick = idle_tick;
    return s;
  }
  static ShellState child() {
    ShellState s;
    s.launched = true;
    s.child = true;
    // Three points make two stretches of ribbon with four vertices each, hence the 8 vertices
    // expected later.
    s.trail = {{0, 0}, {10, 0}, {20, 0}};
    return s;
  }
  classic_fixture::ClassicPackage package_;
};

TEST_F(ZorazArtTest, TheSatelliteBlendsItsStepsAndBobsOnlyWhileIdle) {
  // normal and move share tick 25, so only the state explains the 4 pixels. Halfway is 100 + 0.5 *
  // 20 = 110 and 200 + 0.5 * 40 = 220.
  const struct {
    const char* state;
    int64_t idle_tick;
    double fraction;
    Vec2 at;
  } cases[] = {
      {"normal", 29, 1.0, {120, 240}},   // BOB[7] = 0
      {"normal", 25, 1.0, {120, 236}},   // BOB[3] = -4
      {"move", 25, 1.0, {120, 240}},
      {"move", 0, 0.5, {110, 220}},      // halfway
      {"fire1", 0, 0.0, {100, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.idle_tick));
    EXPECT_EQ(ZorazArt::satellite_position(satellite(c.state, c.idle_tick), c.fraction), c.at);
  }
}

TEST_F(ZorazArtTest, TheSatelliteDrawsTheCellOfItsStateTurnedByItsAngle) {
  write_ion(ION);
  const ZorazArt art;
  SatelliteRecord s = satellite("fire1", 0);
  // fire1 shows 4, 5 and 6 for one tick each, so tick 2 is frame 6.
  s.state_tick = 2;
  s.angle = 270;
  const auto commands = rig_fixture::record([&](engine::Canvas& view) { art.draw_satellite(view, s, {10, 20}); });
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].source, engine::Rect2(48, 16, 24, 16)) << "frame 6: column 2, row 1";
  EXPECT_EQ(commands[0].target, engine::Rect2(-12, -8, 24, 16));
  // The satellite's position of 120, 240 plus the view offset of 10, 20.
  EXPECT_EQ(commands[0].transform.origin(), Vec2(130, 260));
  // The sine of -270 degrees is 1; a turn the other way would give -1.
  EXPECT_NEAR(commands[0].transform.b, 1.0f, 1e-6) << "minus 270 degrees";
}

TEST_F(ZorazArtTest, ChildrenAreGreenForShotOneAndYellowOtherwise) {
  for (const auto& [weapon, green, red] : {std::tuple{0, 1.0f, 0.0f}, std::tuple{1, 1.0f, 1.0f}, std::tuple{2, 1.0f, 1.0f}}) {
    SCOPED_TRACE(weapon);
    const ribbon::Triangles data = ZorazArt::triangle_data(child(), weapon);
    ASSERT_EQ(data.vertices.size(), 8u);
    for (const engine::Vertex& v : data.vertices) {
      EXPECT_EQ(v.color.r, red);
      EXPECT_EQ(v.color.g, green);
      EXPECT_EQ(v.color.b, 0.0f);
    }
    // Vertex 4 is the first of the second quad.
    EXPECT_FLOAT_EQ(data.vertices[4].color.a, 239.0f / 255.0f) << "the older quad fades";
  }
}

TEST_F(ZorazArtTest, AMissingOrBrokenIonCatalogDrawsNothingAndSaysSoOnce) {
  const struct {
    const char* name;
    const char* json;  // null: no file
  } cases[] = {
      {"missing", nullptr},
      {"a list", "[1, 2]"},
      {"no columns", R"({"cell": [24, 16], "origin": [12, 8], "columns": 0, "states": {"normal": [0]}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new package for each case, so no catalog is left over from the one before.
    classic_fixture::ClassicPackage package;
    package.files().write_png("quorvelle/zoraz/Ion.png", rig_fixture::boxes(96, 32, {{0, 0, 96, 32}}));
    package.files().write_png("quorvelle/roza/original/LaserEffect.png", rig_fixture::boxes(64, 64, {{0, 0, 64, 64}}));
    if (c.json != nullptr) package.files().write("quorvelle/zoraz/ion.json", c.json);
    // Capture starts before the art is built, so a message from the constructor would be counted
    // as well as one from drawing.
    testing::internal::CaptureStderr();
    const ZorazArt art;
    const auto commands = rig_fixture::record([&](engine::Canvas& view) {
      // Three draws but one logged line: the failure is remembered. The child stays undrawn too,
      // although its own picture is there.
      art.draw_satellite(view, satellite("normal", 0), {});
      art.draw_satellite(view, satellite("move", 0), {});
      art.draw_child(view, child(), 0, {});
    });
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(classic_fixture::error_lines(log), 1) << log;
  }
}

}  // namespace
