/*
 * Checks how the trail of a flying shell becomes a ribbon of quads, ordered from the newest point
 * to the oldest and fading by rank. Most checks call the static segment functions, which return
 * the quads without a canvas, so geometry, colour and texture cell can be read directly. The last
 * test draws water through a recording canvas and counts the commands. The tests share one helper
 * that lays trail points in a row.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "art/classic_projectile_art.hpp"
#include "art/roza_projectile_art.hpp"
#include "classic_fixture.hpp"
#include "rules/shell_state.hpp"

namespace {

using engine::Vec2;

// Points run from oldest to newest, 10 px apart at y = 100, so 28 points end at x = 270. The hit
// position repeats the newest point, which keeps a ribbon that ends on the shell from being bent;
// with no points it falls back to the origin.
ShellState shell_with(int points, int64_t ticks = 0) {
  ShellState s;
  s.launched = true;
  s.flight_ticks = ticks;
  for (int i = 0; i < points; ++i) s.trail.emplace_back(static_cast<float>(10 * i), 100.0f);
  s.hit_pos = s.trail.empty() ? Vec2() : s.trail.back();
  return s;
}

// The middle of a quad's newer edge.
Vec2 newer_point(const ribbon::Quad& q) { return (q.corners[0] + q.corners[1]) * 0.5f; }

TEST(RibbonArt, RozaStrandsFadeByRankAndScrollWithTheFlight) {
  EXPECT_TRUE(RozaProjectileArt::segments(shell_with(1), 0).empty()) << "one point draws no ribbon";
  EXPECT_TRUE(ClassicProjectileArt::water_segments(shell_with(1)).empty());

  const auto long_ribbon = RozaProjectileArt::segments(shell_with(28), 0);
  ASSERT_EQ(long_ribbon.size(), 15u) << "15 quads from the newest 16 points";
  // Alpha falls by 16 of 255 with each rank: 255 - 14 * 16 = 31 for the fifteenth quad.
  EXPECT_FLOAT_EQ(long_ribbon[14].color.a, 31.0f / 255.0f);
  EXPECT_EQ(newer_point(long_ribbon[0]), Vec2(270, 100));
  EXPECT_EQ(newer_point(long_ribbon[14]), Vec2(130, 100)) << "the oldest quad ends on the 16th newest point";

  ShellState strand = shell_with(4, 3);
  strand.roza_component = 1;
  const auto magenta = RozaProjectileArt::segments(strand, 1);
  ASSERT_FALSE(magenta.empty());
  EXPECT_FLOAT_EQ(magenta[0].cell.x, 11.0f / 16.0f);
  EXPECT_EQ(magenta[0].color.r, 1.0f);
  EXPECT_EQ(magenta[0].color.b, 1.0f);
  EXPECT_FLOAT_EQ(magenta[0].color.g, 128.0f / 255.0f);
  strand.roza_component = 0;
  const auto cyan = RozaProjectileArt::segments(strand, 1);
  EXPECT_FLOAT_EQ(cyan[0].color.r, 128.0f / 255.0f) << "its twin strand";
  EXPECT_EQ(cyan[0].color.g, 1.0f);
}

TEST(RibbonArt, TheDrawFractionSlidesTheTrailFromItsPredecessors) {
  for (const auto& [fraction, newest] : {std::pair{0.0, Vec2(20, 100)}, std::pair{1.0, Vec2(30, 100)},
                                         std::pair{0.5, Vec2(25, 100)}}) {
    SCOPED_TRACE(fraction);
    ShellState s = shell_with(4);
    s.draw_fraction = fraction;
    const auto quads = RozaProjectileArt::segments(s, 0);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(newer_point(quads[0]), newest);
    // Each point is drawn between its predecessor and itself. At 0 the points 0, 10, 20, 30 become
    // 0, 0, 10, 20, since the oldest has no predecessor to slide from. The quad of no length this
    // leaves is still counted among the three.
    if (fraction == 0.0) {
      EXPECT_EQ(newer_point(quads[2]), Vec2(0, 100)) << "the oldest two coincide";
    }
  }
}

TEST(RibbonArt, WaterTakesItsColumnAndDropsACoincidingQuadKeepingTheRanks) {
  ShellState s = shell_with(0, 9);
  // The shell's position replaces the newest point, giving 0, 10, 20, 20, 50. The quad between the
  // two equal points has rank 1 and is dropped, and the next one keeps rank 2 with alpha 255 - 2 *
  // 16 = 223.
  s.trail = {{0, 0}, {10, 0}, {20, 0}, {20, 0}, {40, 0}};
  s.hit_pos = {50, 0};
  const auto quads = ClassicProjectileArt::water_segments(s);
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_FLOAT_EQ(quads[0].cell.x, 1.0f / 8.0f) << "flight tick 9: phase 1";
  EXPECT_EQ(newer_point(quads[0]), Vec2(50, 0)) << "shot 1's newest point is the shell's";
  EXPECT_FLOAT_EQ(quads[1].color.a, 223.0f / 255.0f) << "rank 2 keeps its own alpha";
  EXPECT_FLOAT_EQ(quads[1].cell.y, 2.0f / 16.0f);
  EXPECT_FLOAT_EQ(quads[0].corners[1].y - quads[0].corners[0].y, -32.0f) << "16 px to each side";
}

TEST(RibbonArt, ShotTwoWaterIsOneTriangleListAndShotOneAPolygonPerQuad) {
  classic_fixture::ClassicPackage package;
  package.files().write_png("quorvelle/classic/WaterEffect.png", rig_fixture::boxes(64, 128, {{0, 0, 64, 128}}));
  const ClassicProjectileArt art;
  ASSERT_NE(art.texture(), nullptr);
  ShellState shot1 = shell_with(5);
  ShellState shot2 = shell_with(5);
  // One side vector per trail point is what sets the second shell apart; the trails are equal.
  // Five points make four quads either way, here batched as two triangles, or six indices, per
  // quad.
  shot2.water_sides.assign(5, Vec2(0, 12));
  const auto one = rig_fixture::record([&](engine::Canvas& view) { art.draw_water(view, shot1, {5, 5}); });
  const auto two = rig_fixture::record([&](engine::Canvas& view) { art.draw_water(view, shot2, {5, 5}); });
  EXPECT_EQ(one.size(), 4u);
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0].kind, engine::DrawKind::triangles);
  EXPECT_EQ(two[0].index_count, 4u * 6u);
  EXPECT_EQ(two[0].transform.origin(), Vec2(5, 5));
}

}  // namespace
