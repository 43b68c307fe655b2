// The battle HUD's world layer: health bars, damage numbers, the countdown balloon, the
// crosshair and the shown shot angle.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/hud_state.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/render/text_cache.hpp"
#include "hud/battle_hud_layout.hpp"
#include "hud/hud_art.hpp"
#include "hud/hud_fixture.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/terrain.hpp"

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

// Tests draw through `view`, which records into `frame`, and then check the recorded commands.
// gtest builds a new object per test, so the match, the HUD state and the recorded frame are not
// carried from one test to the next.
class HudWorld : public ::testing::Test {
 protected:
  // Runs once before the first fixture object exists, so the mobile table and the match's static
  // data are ready when the `match` member is constructed.
  static void SetUpTestSuite() {
    mobiles::ALL();
    Match::static_setup();
  }

  void SetUp() override {
    ASSERT_TRUE(match.start(2, 1, 5, "", "original"));
    match.phase = std::string(Match::PHASE_FLIGHT);
  }

  // Ground falling `slope` px per px toward the right, the player standing on it at x 600, facing right.
  void stand_on_slope(double slope) {
    auto ground = std::make_unique<Terrain>();
    ground->generate();
    std::fill(ground->cells.begin(), ground->cells.end(), 0);
    for (int64_t x = 0; x < ground->WIDTH; ++x) {
      // Rows count downward, so a larger top means lower ground: with slope 0.5 the surface at x
      // 600 is row 200 + 300 = 500, with slope 0 it is row 200 everywhere.
      const auto top = static_cast<int64_t>(200.0 + slope * static_cast<double>(x));
      // A top above the map is clamped to row 0, which keeps the index from going negative; a top
      // at or past HEIGHT leaves the column empty.
      for (int64_t y = std::max<int64_t>(0, top); y < ground->HEIGHT; ++y) {
        ground->cells[static_cast<size_t>(y * ground->WIDTH + x)] = 1;
      }
    }
    ground->native_cells.clear();
    ground->enable_native();
    match.terrain = std::move(ground);
    ActorState& player = match.actors[Match::PLAYER];
    player.facing = 1;
    // `ground` is null after the move, so the surface is read through match.terrain. Subtracting
    // the stance puts the player's position that far above the surface.
    player.pos = {600.0f, static_cast<float>(match.terrain->surface_at(600.0) - match.stance_of(Match::PLAYER))};
  }

  MatchEvent hit(const char* type, int64_t actor, int64_t amount) const {
    return match_event::make(type, {{"actor", actor}, {"amount", amount}});
  }

  // The health bar's rectangles: colour and width, in drawing order.
  std::vector<std::pair<Color, float>> bar_rects() const {
    std::vector<std::pair<Color, float>> found;
    for (const engine::DrawCommand& c : frame.commands) {
      // Untextured and exactly 3 px high is what marks a bar here; textured quads and rectangles
      // of another height are passed over.
      if (c.kind == engine::DrawKind::rect && c.texture == 0 && c.target.size.y == 3.0f) {
        found.emplace_back(c.color, c.target.size.x);
      }
    }
    return found;
  }

  engine::CommandBuffer frame;
  engine::TextCache text;
  engine::Canvas view{frame, text};
  HudFixture fixture;
  Match match;
  HudState state;
};

// `health` and `shield_px` are the expected segment widths in pixels; `rects` repeats them in
// drawing order, shield before health, and is empty where no bar may appear.
struct HealthCase {
  const char* name;
  int64_t hp, max_hp, shield, max_shield;
  int health, shield_px;
  std::vector<std::pair<Color, float>> rects;  // after the black track
};

// Widths are shares of 76 px over maximum health plus maximum shield. 219 of 730 is 22.8 px, shown
// as 22, and at that 30 per cent the bar is already red. 500 health out of 1100 + 100 is 31.67 px,
// shown as 31; 60 shield out of the same 1200 is 3.8 px, shown as 4. A maximum of 0 gives no bar,
// not even the track.
TEST_F(HudWorld, HealthBarsSplitSeventySixPixelsBetweenHealthAndShield) {
  HudArt art;
  const std::vector<HealthCase> cases{
      {"full", 730, 730, 0, 0, 76, 0, {{HudArt::HEALTH_GREEN, 76.0f}}},
      {"low_is_red", 219, 730, 0, 0, 22, 0, {{HudArt::HEALTH_RED, 22.0f}}},
      {"with_shield", 500, 1100, 60, 100, 31, 4, {{HudArt::HEALTH_BLUE, 4.0f}, {HudArt::HEALTH_GREEN, 31.0f}}},
      {"no_maximum", 10, 0, 0, 0, 0, 0, {}},
  };
  // With the computer's mobile at 0 health its bar is not drawn, so bar_rects() holds the player's
  // bar alone.
  match.actors[Match::CPU].hp = 0;
  for (const HealthCase& c : cases) {
    SCOPED_TRACE(c.name);
    ActorState& player = match.actors[Match::PLAYER];
    player.hp = c.hp;
    player.max_hp = c.max_hp;
    player.shield = c.shield;
    player.max_shield = c.max_shield;
    const HudArt::HealthSegments segments = HudArt::health_segments(player);
    EXPECT_EQ(segments.health, c.health);
    EXPECT_EQ(segments.shield, c.shield_px);
    // Commands pile up in the frame across draws; without clearing, the previous case's bar would
    // be counted again.
    frame.clear();
    art.draw_world(view, match, {}, state);
    const auto rects = bar_rects();
    if (c.rects.empty()) {
      EXPECT_TRUE(rects.empty());
      continue;
    }
    ASSERT_EQ(rects.size(), c.rects.size() + 1);
    EXPECT_EQ(rects[0].first, HudArt::HEALTH_BLACK);
    EXPECT_EQ(rects[0].second, 76.0f);
    for (size_t i = 0; i < c.rects.size(); ++i) {
      EXPECT_EQ(rects[i + 1].first, c.rects[i].first);
      EXPECT_EQ(rects[i + 1].second, c.rects[i].second);
    }
  }
  // A mobile at 0 health has neither bar nor nameplate.
  match.actors[Match::PLAYER].hp = 0;
  frame.clear();
  art.draw_world(view, match, {}, state);
  EXPECT_TRUE(frame.commands.empty());
}

TEST_F(HudWorld, HitsOnOneMobileAddUpInOneNumberLeftWhereTheFirstHitWas) {
  fixture.base("FontDamage.png", 154, 19);
  HudArt art;
  art.reset(match);
  const Vec2 first_at = match.actors[Match::CPU].pos;
  art.react(hit("damage", Match::CPU, 120), match);
  ASSERT_EQ(art.damage_numbers.size(), 1u);
  // The count to the target takes 20 steps: -120 / 20 = -6 per step.
  EXPECT_EQ(art.damage_numbers[0].step, -6.0);
  EXPECT_EQ(art.damage_numbers[0].y, first_at.y - 15.0f);

  // Before the first count step the number shows the digit 0 (cell 1 of the damage font).
  art.draw_world(view, match, {}, state);
  const auto zero = drawn_from(frame, art.textures.at("FontDamage.png").get());
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0].source.position.x, 14.0f);

  for (int i = 0; i < 10; ++i) art.tick(0.05, match, nullptr);
  EXPECT_NEAR(art.damage_numbers[0].value, -60.0, 1e-9);
  match.actors[Match::CPU].pos += Vec2{80.0f, 40.0f};  // knocked away
  art.react(hit("shield_damage", Match::CPU, 30), match);
  ASSERT_EQ(art.damage_numbers.size(), 1u);
  // The second hit moves the target to -150, and the 90 still missing from -60 is spread over 20
  // new steps: -4.5 each.
  EXPECT_NEAR(art.damage_numbers[0].step, (-150.0 + 60.0) / 20.0, 1e-9);
  EXPECT_NEAR(art.damage_numbers[0].age, 0.5, 1e-9);  // the rise goes on
  EXPECT_EQ(art.damage_numbers[0].x, first_at.x);
  for (int i = 0; i < 20; ++i) art.tick(0.05, match, nullptr);
  EXPECT_NEAR(art.damage_numbers[0].value, -150.0, 1e-9);
  frame.clear();
  art.draw_world(view, match, {}, state);
  const auto shown = drawn_from(frame, art.textures.at("FontDamage.png").get());
  ASSERT_EQ(shown.size(), 4u);  // "-150"
  EXPECT_EQ(shown[0].source.position.x, 0.0f);
  EXPECT_NEAR((shown[0].target.position.x + shown[3].target.end().x) / 2.0, first_at.x, 1.5);
  // Adding half the 19 px cell turns the top edge into the centre: 15 px above the mobile at the
  // start, 40 more after the rise.
  EXPECT_NEAR(shown[0].target.position.y + 19.0 / 2.0, first_at.y - 15.0 - 40.0, 1e-3);  // risen all the way

  // Three seconds after the last hit it is gone; a hit on the other mobile has its own number.
  art.react(hit("damage", Match::PLAYER, 5), match);
  // The computer's number was last hit 20 ticks ago, so 38 more make 2.9 s and it is still there,
  // although its age is already 3.4 s. Three further ticks make 3.05 s, past the limit with room
  // for rounding, while the player's number is at 2.05 s.
  for (int i = 0; i < 38; ++i) art.tick(0.05, match, nullptr);
  EXPECT_EQ(art.damage_numbers.size(), 2u);
  for (int i = 0; i < 3; ++i) art.tick(0.05, match, nullptr);
  ASSERT_EQ(art.damage_numbers.size(), 1u);
  EXPECT_EQ(art.damage_numbers[0].actor, Match::PLAYER);
}

// The sheet is 7 x 3 cells of 34 x 31, and the cell is 20 minus the remaining seconds rounded up:
// 19.5 gives cell 0, 7.2 gives 20 - 8 = 12, which is row 1, column 5, and 0.0 gives cell 20 in the
// last corner. At 20.5 the rounded value is 21 and no balloon shows.
TEST_F(HudWorld, TheBalloonStepsThroughTheComputersLastTwentySeconds) {
  fixture.base("TurnCounterBalloon.png", 238, 93);
  HudArt art;
  match.phase = std::string(Match::PHASE_AIM);
  match.active = Match::CPU;
  struct Case {
    double turn_time;
    bool shown;
    Rect2 source;
  };
  for (const Case& c : std::vector<Case>{{19.5, true, {0, 0, 34, 31}},
                                         {0.0, true, {204, 62, 34, 31}},
                                         {7.2, true, {34 * 5, 31, 34, 31}},
                                         {20.5, false, {}}}) {
    SCOPED_TRACE(c.turn_time);
    match.turn_time = c.turn_time;
    frame.clear();
    art.draw_world(view, match, {}, state);
    const auto balloon = drawn_from(frame, art.textures.at("TurnCounterBalloon.png").get());
    ASSERT_EQ(balloon.size(), c.shown ? 1u : 0u);
    if (!c.shown) continue;
    EXPECT_EQ(balloon[0].source.position.x, c.source.position.x);
    EXPECT_EQ(balloon[0].source.position.y, c.source.position.y);
    const Vec2 centre = balloon[0].transform.origin();
    EXPECT_NEAR(centre.x, match.actors[Match::CPU].pos.x, 1e-3);
    // The balloon bobs 5 px around a point 120 px above the mobile, driven by the turn time: at
    // 19.5 s the sine is 0.878, so it sits about 115.6 px above.
    EXPECT_NEAR(centre.y, match.actors[Match::CPU].pos.y - 120.0 + 5.0 * std::sin(M_PI / 2 + 20.0 - c.turn_time), 1e-3);
  }
}

TEST_F(HudWorld, TheCrosshairClosesInOverAQuarterSecondThenShowsWedgePointerAndAngle) {
  const std::string wedge = "Crosshair" + mobiles::definition(2).name + "S2Ally.png";
  fixture.base("CrosshairFrame.png", 112, 112);
  fixture.base("CrosshairPointer.png", 8, 12);
  fixture.base("FontCrosshairAngle.png", 110, 12);
  fixture.base(wedge, 112, 112);
  HudArt art;
  stand_on_slope(0.0);
  art.reset(match);
  match.phase = std::string(Match::PHASE_AIM);
  match.active = Match::PLAYER;
  art.react(match_event::turn(Match::PLAYER), match);
  state.weapon = 1;
  state.aim = 45.0;
  state.angle = art.hud_angle(match, state.aim, state.weapon);
  const auto frames_of = [&](const char* name) { return drawn_from(frame, art.textures.at(name).get()); };

  // The ring shrinks from 5 times its size to its own size in the 0.25 s after the turn event.
  // This tick stops it halfway, where it is tinted and the wedge is still hidden.
  art.tick(0.125, match, nullptr);
  art.draw_world(view, match, {}, state);
  auto ring = frames_of("CrosshairFrame.png");
  ASSERT_EQ(ring.size(), 1u);
  EXPECT_NEAR(ring[0].target.size.x, 112 * 3.0, 1e-3);  // halfway: 5 - 4 x 0.5
  EXPECT_NEAR(ring[0].transform.a, -1.0, 1e-6);          // facing right: mirrored
  EXPECT_EQ(ring[0].color, HudArt::CROSSHAIR_FADE);
  EXPECT_TRUE(frames_of(wedge.c_str()).empty());

  art.tick(0.125, match, nullptr);
  frame.clear();
  art.draw_world(view, match, {}, state);
  ASSERT_EQ(frames_of("CrosshairFrame.png").size(), 1u);
  EXPECT_NEAR(frames_of("CrosshairFrame.png")[0].target.size.x, 112.0, 1e-3);
  ASSERT_EQ(frames_of(wedge.c_str()).size(), 1u);
  const auto pointer = frames_of("CrosshairPointer.png");
  ASSERT_EQ(pointer.size(), 1u);
  const Vec2 pivot = match.cannon_pivot(Match::PLAYER);
  const Vec2 from_pivot = pointer[0].transform.origin() - pivot;
  // The pointer sits 29 px from the cannon pivot; the two signs place it ahead of the player and,
  // with y growing downward, above the pivot.
  EXPECT_NEAR(std::hypot(from_pivot.x, from_pivot.y), 29.0, 1e-3);
  EXPECT_GT(from_pivot.x, 0.0f);
  EXPECT_LT(from_pivot.y, 0.0f);
  // The label 26 px ahead and 15 px below the pivot, its top 6 px above that.
  const auto label = frames_of("FontCrosshairAngle.png");
  ASSERT_EQ(label.size(), 2u);
  EXPECT_NEAR((label[0].target.position.x + label[1].target.end().x - 2.0) / 2.0, pivot.x + 26.0, 0.1);
  EXPECT_NEAR(label[0].target.position.y, pivot.y + 15.0 - 6.0, 0.1);
  // The crosshair is drawn mirrored, and a transform left behind would mirror whatever is drawn
  // next.
  EXPECT_EQ(view.draw_transform().a, 1.0f);  // reset to the identity

  // Not while the computer's pause holds, nor on the computer's turn.
  state.paused_cpu = true;
  frame.clear();
  art.draw_world(view, match, {}, state);
  EXPECT_TRUE(frames_of("CrosshairFrame.png").empty());
}

TEST_F(HudWorld, TheShownAngleIsTheLaunchElevationNegativeBelowTheHorizon) {
  fixture.client("NativeAngleMinus.png", 5, 2);
  fixture.client("NativeAngleDigits.png", 80, 10);
  HudArt art;
  stand_on_slope(0.0);
  ASSERT_NEAR(match.body_rotation(Match::PLAYER), 0.0, 1e-9);
  const Vec2 limits = match.aim_limits(Match::PLAYER, 0);
  // An aim of 0 may lie outside the mobile's range, so the nearest reachable angle is used. On
  // flat ground the shown angle is that aim, rounded.
  const double level = std::clamp(0.0, static_cast<double>(limits.x), static_cast<double>(limits.y));
  EXPECT_EQ(art.hud_angle(match, level, 0), std::lround(level));
  EXPECT_EQ(art.hud_angle(match, limits.y + 20.0, 0), std::lround(limits.y));  // clamped to the limits
  match.actors[Match::PLAYER].facing = -1;
  EXPECT_EQ(art.hud_angle(match, limits.y, 0), std::lround(limits.y));

  stand_on_slope(0.5);  // nose down toward the right
  match.actors[Match::PLAYER].facing = 1;
  const double tilt = match.body_rotation(Match::PLAYER) * 180.0 / M_PI;
  // A slope of 0.5 tilts the body by about 26.6 degrees; the tilt is confirmed here before the
  // sign of the shown angle is tested.
  ASSERT_GT(tilt, 20.0);
  state.angle = art.hud_angle(match, limits.x, 0);
  EXPECT_LT(state.angle, 0);
  // With the nose down the tilt is taken off the aim. The tolerance leaves room for rounding to
  // whole degrees.
  EXPECT_NEAR(static_cast<double>(state.angle), limits.x - tilt, 1.5);
  art.draw_screen(view, match, state);
  EXPECT_EQ(drawn_from(frame, art.client_assets.texture("NativeAngleMinus.png").get()).size(), 1u);
}

}  // namespace
