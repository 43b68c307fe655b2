/*
 * Checks what two beam drawers produce for a given tick, position and direction: the layered
 * triangles of a laser and the stacked tiles of a bolt. laser() and bolt() build the beams, and
 * the first three tests read the geometry straight from static functions. The last test draws
 * whole frames and counts the indices that reach the canvas. Ages are in seconds on a grid of 0.05
 * s per tick, so 0.98 is tick 19.
 */
#include <vector>

#include <gtest/gtest.h>

#include "art/razaz_beam_art.hpp"
#include "art/rorurizuz_beam_art.hpp"
#include "rules/classic_ballistics.hpp"
#include "weather_view_fixture.hpp"

namespace {

using engine::Vec2;

WeatherBeam laser(double age) {
  WeatherBeam beam;
  beam.kind = "orvath";
  beam.native = true;
  beam.from = {500, 100};
  beam.to = beam.position = {500, 600};
  beam.native_angle = 270;
  beam.period = 1000;
  beam.rgb = 0x00FF00;
  beam.age = age;
  return beam;
}

WeatherBeam bolt(Vec2 position, int64_t direction) {
  WeatherBeam beam;
  beam.kind = "mobile_rorurizuz";
  beam.position = position;
  beam.direction = direction;
  return beam;
}

// The left texture edge of a tile tells which of the four strips it shows.
std::vector<float> strips(const std::vector<BoltQuad>& tiles) {
  std::vector<float> out;
  for (const BoltQuad& tile : tiles) out.push_back(tile.uv[0].x);
  return out;
}

class BeamArt : public WeatherViewFixture {
 protected:
  // warmup() runs only while the tables are not loaded. If it fails, googletest skips the test
  // body.
  void SetUp() override { ASSERT_TRUE(classic_ballistics::tables_loaded() || classic_ballistics::warmup().ok); }
};

TEST_F(BeamArt, ALaserShowsItsTwentyTicksAndNothingAfter) {
  const std::vector<WeatherBeam> last{laser(0.98)};
  const RazazBeamArt::TriangleData drawn = RazazBeamArt::triangle_data(last, {10, 20});
  ASSERT_EQ(drawn.points.size(), 8u);  // outer layer, then the core
  // Each layer is a quad of four points and two triangles, so colors[0] belongs to the outer layer
  // and colors[4] to the core.
  ASSERT_EQ(drawn.indices, (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
  // Tick 19: the core's alpha has fallen to 455 - 380 = 75, the outer one's to 255 - 304 -> 1.
  EXPECT_NEAR(drawn.colors[4].a, 75.0f / 255.0f, 1e-6);
  EXPECT_NEAR(drawn.colors[0].a, 1.0f / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(drawn.colors[0].g, 1.0f);
  // Both layers start at the beam's origin, moved by the offset.
  EXPECT_NEAR(drawn.points[0].y, 120.0f, 1.0f);
  EXPECT_NEAR(drawn.points[1].y, 620.0f, 1.0f);
  // 1.0 s is tick 20, one past the last visible tick.
  const std::vector<WeatherBeam> spent{laser(1.0)};
  EXPECT_TRUE(RazazBeamArt::triangle_data(spent).points.empty());
  // An explicit tick wins over the age.
  WeatherBeam fixed = laser(5.0);
  fixed.tick = 0;
  EXPECT_EQ(RazazBeamArt::triangle_data(std::vector<WeatherBeam>{fixed}).points.size(), 8u);
}

TEST_F(BeamArt, BoltTilesClimbFromTheGroundPointToTheTopOfTheWorld) {
  // Tiles are stacked upwards to y 0, so a ground point at or above it leaves no room for one.
  EXPECT_TRUE(RorurizuzBeamArt::quads(bolt({300, 0}, 0), 0).empty());
  EXPECT_TRUE(RorurizuzBeamArt::quads(bolt({300, -40}, 0), 0).empty());
  const auto upright = RorurizuzBeamArt::quads(bolt({300, 600}, 0), 0);
  ASSERT_EQ(upright.size(), 3u);
  // Lower edges step by the tile height of 256. The next would be 88 - 256 = -168, already above
  // the top.
  const float anchors[] = {600, 344, 88};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(upright[i].points[2], (Vec2{331, anchors[i]}));
    EXPECT_EQ(upright[i].points[0], (Vec2{268, anchors[i] - 256}));
  }
  const auto leaning = RorurizuzBeamArt::quads(bolt({900, 700}, 1), 0);
  ASSERT_GE(leaning.size(), 2u);
  // Direction 1 moves each tile by -256 on both axes: 900 - 256 = 644, 700 - 256 = 444. The corner
  // 31 px to the side turns by 45 degrees, and 31 * 0.707 rounds to 22.
  EXPECT_EQ(leaning[1].points[2], (Vec2{644 + 22, 444 - 22}));
  const auto other_way = RorurizuzBeamArt::quads(bolt({900, 700}, -1), 0);
  EXPECT_EQ(other_way[1].points[2], (Vec2{1156 + 22, 444 + 22}));
  // Fading over ten ticks.
  EXPECT_FLOAT_EQ(RorurizuzBeamArt::quads(bolt({300, 600}, 0), 9)[0].alpha, 39.0f / 255.0f);
  EXPECT_TRUE(RorurizuzBeamArt::quads(bolt({300, 600}, 0), 10).empty());
  EXPECT_TRUE(RorurizuzBeamArt::quads(bolt({300, 600}, 0), -1).empty());
}

TEST_F(BeamArt, ABoltKeepsItsStripsForThreeTicks) {
  const WeatherBeam b = bolt({421, 1800}, 0);  // eight tiles
  const std::vector<float> first = strips(RorurizuzBeamArt::quads(b, 3));
  ASSERT_EQ(first.size(), 8u);
  EXPECT_EQ(strips(RorurizuzBeamArt::quads(b, 4)), first);
  EXPECT_EQ(strips(RorurizuzBeamArt::quads(b, 5)), first);
  for (const float u : first) EXPECT_TRUE(u == 0.0f || u == 0.25f || u == 0.5f || u == 0.75f) << u;
  // Over many bolts every strip turns up and the ticks after change them.
  std::vector<int> seen(4, 0);
  int changed = 0;
  for (int x = 0; x < 40; ++x) {
    const WeatherBeam other = bolt({static_cast<float>(x * 37), 1800}, x % 3 - 1);
    const auto now = strips(RorurizuzBeamArt::quads(other, 3));
    // Multiples of a quarter are exact in a float, so u * 4 is exactly 0 to 3.
    for (const float u : now) seen[static_cast<size_t>(u * 4)] += 1;
    // Tick 6 opens the next group of three after ticks 3 to 5.
    changed += now != strips(RorurizuzBeamArt::quads(other, 6)) ? 1 : 0;
  }
  for (const int n : seen) EXPECT_GT(n, 20);
  EXPECT_GT(changed, 30);
}

TEST_F(BeamArt, EachDrawerRebuildsOneArrayOfAllItsBeams) {
  RazazBeamArt lasers;
  RorurizuzBeamArt bolts;
  std::vector<WeatherBeam> two_lasers{laser(0.1), laser(0.2)};
  std::vector<WeatherBeam> two_bolts{bolt({300, 600}, 0), bolt({700, 300}, 0)};
  two_bolts[1].age = 0.26;  // tick 5
  frame([&](engine::Canvas& c) {
    lasers.draw(c, two_lasers, {});
    bolts.draw(c, two_bolts, {0, 10});
  });
  const auto drawn = listed(RazazBeamArt::DRAW_INDEX);
  ASSERT_EQ(drawn.size(), 2u);  // one array per drawer
  // Two lasers of two layers at 6 indices make 24. The bolts have 3 and 2 tiles (300 and 44 for
  // the second), and 5 * 6 = 30.
  EXPECT_EQ(drawn[0].index_count + drawn[1].index_count, 24u + 30u);
  for (const auto& c : drawn) EXPECT_EQ(c.blend, engine::BlendMode::add);
  // Empty lists must clear the arrays of the frame before.
  frame([&](engine::Canvas& c) {
    lasers.draw(c, {}, {});
    bolts.draw(c, {}, {});
  });
  EXPECT_TRUE(listed(RazazBeamArt::DRAW_INDEX).empty());
}

}  // namespace
