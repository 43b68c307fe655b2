/*
 * Checks how a weather column becomes a stack of textured quads and how those quads are drawn. The
 * static quads function turns a column, a tick and a floor height into geometry, texture
 * coordinates and a blend name. The drawing test then goes through a canvas, where ages in seconds
 * become ticks and electricity is kept in a separate list for additive blending.
 */
#include "art/roza_weather_art.hpp"

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "weather_view_fixture.hpp"

namespace {

using engine::Vec2;

WeatherColumn column(const char* type, int64_t x, int64_t width, int64_t id = 1) {
  WeatherColumn c;
  c.id = id;
  c.type = type;
  c.x = x;
  c.native_width = width;
  return c;
}

// The frame a quad shows, from its first texture coordinate.
int frame_of(const ColumnQuad& quad) {
  // The sheet has two columns and four rows. Texture coordinates are inset slightly, so the column
  // is decided at a quarter, well away from both cell edges, and the added 0.01 keeps a row that
  // falls just short of its boundary from rounding down.
  const int col = quad.uv[0].x >= 0.25f ? 1 : 0;
  const int row = static_cast<int>(quad.uv[0].y / 0.25f + 0.01f);
  return row * 2 + col;
}

TEST(RozaWeatherArt, AForceColumnStacksFramedQuadsFromTheTopPastTheFloor) {
  const std::vector<ColumnQuad> quads = RozaWeatherArt::quads(column("force", 400, 100), 0, 200.0);
  ASSERT_EQ(quads.size(), 4u);
  for (size_t i = 0; i < quads.size(); ++i) {
    SCOPED_TRACE(i);
    const float top = 64.0f * static_cast<float>(i);
    EXPECT_EQ(quads[i].points[0], (Vec2{350, top}));
    // The right edge is 449, not 450: a width of 100 covers the pixels 350 to 449.
    EXPECT_EQ(quads[i].points[2], (Vec2{449, top + 64}));
    EXPECT_EQ(frame_of(quads[i]), static_cast<int>(i));
    EXPECT_EQ(quads[i].blend, "mix");
    EXPECT_EQ(quads[i].texture, "assets/kvd/weather/FirewallTexture.png");
  }
  EXPECT_EQ(quads.back().points[3].y, 256.0f);
  // Force insets its cells by a hair on every side.
  EXPECT_FLOAT_EQ(quads[0].uv[0].x, 0.00001f);
  EXPECT_FLOAT_EQ(quads[0].uv[2].x, 0.49997f);
}

TEST(RozaWeatherArt, ThePatternRisesAndStepsFramesWithTheTick) {
  struct Case {
    const char* type;
    int64_t tick;
    float top;
    int frame;
  };
  // The electricity tops, -62 at tick 31 here and -16 at tick 40 in the drawing test, fit a rise
  // of 2 px a tick wrapped at the 64 px quad height: 80 - 64 = 16. A tick below zero looks like
  // tick 0.
  const Case cases[] = {{"force", 33, -2.0f, 1}, {"tornado", 65, -6.0f, 1}, {"electricity", 31, -62.0f, 7},
                        {"tornado", -5, 0.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const auto quads = RozaWeatherArt::quads(column(c.type, 300, 128), c.tick, 100.0);
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads[0].points[0].y, c.top);
    EXPECT_EQ(frame_of(quads[0]), c.frame);
    // Each quad shows the frame after the one above it, and frame 7 is followed by frame 0, as in
    // the electricity case.
    EXPECT_EQ(frame_of(quads[1]), (c.frame + 1) % 8);
  }
  EXPECT_TRUE(RozaWeatherArt::quads(column("wind", 300, 128), 0, 100.0).empty());
}

class RozaWeatherArtDrawing : public WeatherViewFixture {};

TEST_F(RozaWeatherArtDrawing, ElectricityGlowsInItsOwnListAndTheOthersDrawPlainly) {
  RozaWeatherArt art;
  const std::vector<WeatherColumn> columns{column("force", 200, 100, 1), column("electricity", 600, 100, 2),
                                           column("tornado", 900, 100, 3)};
  // Two seconds old: tick 40.
  const std::map<int64_t, double> ages{{2, 2.0}};
  frame([&](engine::Canvas& c) { art.draw(c, columns, ages, {10, -20}, 200.0); });
  const auto glowing = listed(RozaWeatherArt::DRAW_INDEX);
  const auto plain = own();
  ASSERT_EQ(glowing.size(), 4u);  // tick 40: from y -16, by 64, past 200
  ASSERT_EQ(plain.size(), 8u);    // four force quads, four tornado quads
  for (const auto& c : glowing) EXPECT_EQ(c.blend, engine::BlendMode::add);
  for (const auto& c : plain) EXPECT_EQ(c.blend, engine::BlendMode::mix);
  // 600 less half the width is 550, plus 10 is 560; the top of -16 moved by -20 is -36.
  EXPECT_EQ(vertices(glowing[0])[0].pos, (Vec2{560, -36}));
  EXPECT_EQ(vertices(plain[0])[0].pos, (Vec2{160, -20}));
  // Every list is emptied at the next draw and by clear.
  frame([&](engine::Canvas& c) { art.draw(c, {}, {}, {}, 200.0); });
  EXPECT_TRUE(listed(RozaWeatherArt::DRAW_INDEX).empty());
  art.clear();
  EXPECT_EQ(art.canvases().canvases().size(), 1u);
}

}  // namespace
