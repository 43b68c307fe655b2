/*
 * Checks how a satellite record becomes a frame, a position and a rotation, and how these are
 * drawn as a plain body plus an additive light. Most tests call sample() on a hand-made record;
 * the drawing tests run draw() inside a frame and then read the body from the canvas's own
 * commands and the light from the list at DRAW_INDEX.
 */
#include "art/orvath_native_art.hpp"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "art/client_weather_assets.hpp"
#include "rules/orvath.hpp"
#include "weather_view_fixture.hpp"

namespace {

using engine::Vec2;

// The three positions are equal, so blending between steps changes nothing unless a test moves one
// of them.
Orvath record(const char* state, int64_t state_tick, int64_t idle_tick = 0) {
  Orvath o;
  o.present = o.native = true;
  o.state = state;
  o.state_tick = state_tick;
  o.idle_tick = idle_tick;
  o.pos = o.display_pos = o.previous_display_pos = {500, 120};
  return o;
}

class OrvathNativeArtTest : public WeatherViewFixture {
 protected:
  // Stops here when the table did not load; otherwise the tests would dereference empty samples.
  void SetUp() override { ASSERT_TRUE(art.meta().is_dict() && !art.meta().as_dict().empty()) << "no verified table"; }
  OrvathNativeArt art;
};

// One tick is one frame. Normal loops over 0..19 (45 % 20 = 5), active over 20..39, and fire runs
// 40..55 once, so ticks past 15 stay on 55. An unknown state plays as normal.
TEST_F(OrvathNativeArtTest, FireHoldsItsLastFrameWhileTheOthersLoop) {
  struct Case {
    const char* state;
    int64_t tick;
    int64_t frame;
  };
  const Case cases[] = {{"fire", 0, 40},    {"fire", 15, 55},   {"fire", 16, 55},  {"fire", 300, 55},
                        {"normal", 19, 19}, {"normal", 20, 0},  {"normal", 45, 5}, {"active", 0, 20},
                        {"active", 39, 39}, {"unknown", 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.state << " " << c.tick);
    const auto shown = art.sample(record(c.state, c.tick));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->frame, c.frame);
  }
}

TEST_F(OrvathNativeArtTest, TheIdleBobMovesAllButTheFiringSatellite) {
  struct Case {
    const char* state;
    int64_t idle;
    float y;
  };
  // The base y is 120 and the bob adds -1, 0 or 1 by idle tick. Tick 11 raises y to 121 for normal
  // but leaves fire at 120.
  const Case cases[] = {{"normal", 5, 120}, {"normal", 11, 121}, {"active", 0, 119}, {"fire", 11, 120}, {"normal", 33, 121}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idle);
    EXPECT_EQ(art.sample(record(c.state, 0, c.idle))->position.y, c.y);
  }
}

TEST_F(OrvathNativeArtTest, ThePositionBlendsBetweenStepsAndTheHeadingTurnsTheSheet) {
  // Fire has no bob, so the expected y values come from the blend alone.
  Orvath o = record("fire", 0);
  o.previous_display_pos = {500, 100};
  o.display_pos = {500, 120};
  // 100 + 0.25 * 20 = 105; a fraction above 1 is clamped, so 3.0 gives the current position.
  EXPECT_EQ(art.sample(o, 0.25)->position, (Vec2{500, 105}));
  EXPECT_EQ(art.sample(o, 3.0)->position, (Vec2{500, 120}));
  // The default heading of 270 degrees turns the sheet by -270.
  EXPECT_NEAR(art.sample(Orvath{})->rotation, -270.0 * std::numbers::pi / 180.0, 1e-12);
  o.native_angle = 300;
  EXPECT_NEAR(art.sample(o)->rotation, -300.0 * std::numbers::pi / 180.0, 1e-12);
}

TEST_F(OrvathNativeArtTest, TheBodyDrawsPlainlyAndTheLightGlows) {
  // Active starts at frame 20, so tick 2 shows frame 22, the one both source rectangles below are
  // worked out for.
  const Orvath o = record("active", 2);
  Vec2 at;
  frame([&](engine::Canvas& c) { at = art.draw(c, o, {-100, 10}); });
  EXPECT_EQ(at, (Vec2{400, 129}));  // bob -1 at idle tick 0
  const auto body = own();
  const auto light = listed(OrvathNativeArt::DRAW_INDEX);
  ASSERT_EQ(body.size(), 1u);
  ASSERT_EQ(light.size(), 1u);
  EXPECT_EQ(light[0].blend, engine::BlendMode::add);
  // Frame 22 is the ninth cell of the second row... of 14 columns: column 8, row 1.
  EXPECT_EQ(body[0].source, (engine::Rect2{8 * 157.0f, 150.0f, 157.0f, 150.0f}));
  // The sheet's anchor is halfway down the cell but not halfway across: 104 of the 157 px lie left
  // of the point.
  EXPECT_EQ(body[0].target, (engine::Rect2{-104.0f, -75.0f, 157.0f, 150.0f}));
  EXPECT_EQ(light[0].source, (engine::Rect2{8 * 175.0f, 126.0f, 175.0f, 126.0f}));
  // Placed at the point, turned to the heading.
  EXPECT_NEAR(body[0].transform.tx, 400.0f, 1e-3);
  EXPECT_NEAR(body[0].transform.ty, 129.0f, 1e-3);
  // A frame without a draw after clear() must leave no light in the list.
  art.clear();
  frame([](engine::Canvas&) {});
  EXPECT_TRUE(listed(OrvathNativeArt::DRAW_INDEX).empty());
}

TEST_F(OrvathNativeArtTest, WithoutAVerifiedTableNothingIsDrawnButThePointIsStillGiven) {
  OrvathNativeArt bare{engine::Value(engine::Dict{})};
  Orvath o;
  o.pos = {300, 90};
  EXPECT_FALSE(bare.sample(o));
  Vec2 at;
  frame([&](engine::Canvas& c) { at = bare.draw(c, o, {5, 5}); });
  // The point is pos plus the offset, (300 + 5, 90 + 5), with no sample needed.
  EXPECT_EQ(at, (Vec2{305, 95}));
  EXPECT_TRUE(own().empty());
}

}  // namespace
