// The high-resolution shells and explosions: when they decline, how a shell and an explosion
// look at an age, and the sizes they are fitted to.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "app/effect_entry.hpp"
#include "art/projectile_art.hpp"
#include "avatar_fixture.hpp"
#include "engine/core/image.hpp"
#include "rig_fixture.hpp"
#include "rules/shell_state.hpp"
#include "sequence_fixture.hpp"

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

// The velocity {3, 4} has length 5, so the heading is exactly (0.6, 0.8); the flame tip test below
// depends on it. pos and hit_pos start equal, so the tests can expect positions from (300, 200)
// whichever of the two a look is taken from.
ShellState flying(int64_t weapon, double age, double phase = 0.0) {
  ShellState shell;
  shell.launched = true;
  shell.weapon = weapon;
  shell.age = age;
  shell.phase = phase;
  shell.pos = shell.hit_pos = {300, 200};
  shell.velocity = {3, 4};
  return shell;
}

// The order of construction matters: the first ProjectileArt is built on the packaged art, the
// second after LegacyPackage has put a package without hd/ atlases in its place. A kind that
// declines must return false from draw and leave the canvas untouched, not half drawn.
TEST(ProjectileArt, OnlyTheKindsWithAShellStyleAndCataloguedAtlasesDrawIt) {
  const ProjectileArt packaged;
  EXPECT_FALSE(packaged.available("zar")) << "Zar has no shell style";
  EXPECT_TRUE(packaged.available("vevavuv"));
  EXPECT_TRUE(packaged.available("roza"));
  const sequence_fixture::LegacyPackage legacy;
  const ProjectileArt missing;
  EXPECT_FALSE(missing.available("vevavuv"));
  EXPECT_FALSE(missing.available("roza"));
  const auto commands = rig_fixture::record([&](engine::Canvas& view) {
    EXPECT_FALSE(missing.draw(view, "roza", flying(0, 0.1), 0, {}));
  });
  EXPECT_TRUE(commands.empty());
}

TEST(ProjectileArt, FittingKeepsTheSourcesShapeAboutTheOrigin) {
  // The smaller of the two side ratios is the scale: min(14/20, 11/10) = 0.7 gives 14 x 7, centred
  // on the origin. The source's own position (3, 4) has no effect on the result. The tall source
  // takes 11/20 = 0.55 instead, and a source without width gives an empty rectangle.
  EXPECT_EQ(ProjectileArt::fit_rect({14, 11}, Rect2(3, 4, 20, 10)), Rect2(-7, -3.5, 14, 7));
  EXPECT_EQ(ProjectileArt::fit_rect({14, 11}, Rect2(3, 4, 10, 20)), Rect2(-2.75, -5.5, 5.5, 11));
  EXPECT_EQ(ProjectileArt::fit_rect({14, 11}, Rect2(3, 4, 0, 10)), Rect2());
}

TEST(ProjectileArt, AnExplosionGrowsFastThenFadesThroughSixPhases) {
  struct Case {
    double age, duration;
    int64_t first, second;
    double blend, scale, alpha;
  };
  // The phase position is 5 * age / duration: 0.35 gives 1.75, so phases 1 and 2 with a blend of
  // 0.75. From the full duration on, both indices stay at 5, which keeps the lookup inside the six
  // columns. A duration of 0 counts as already finished.
  const Case cases[] = {
      {0.0, 1.0, 0, 1, 0.0, 0.08, 1.0},
      {0.35, 1.0, 1, 2, 0.75, 1.0, 1.0},
      {0.5, 1.0, 2, 3, 0.5, 1.0, 1.0},
      {1.0, 1.0, 5, 5, 0.0, 1.0, 0.0},
      {3.0, 1.0, 5, 5, 0.0, 1.0, 0.0},
      {0.5, 0.0, 5, 5, 0.0, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("age " + std::to_string(c.age) + " of " + std::to_string(c.duration));
    const ProjectileArt::EffectSample s = ProjectileArt::effect_sample(c.age, c.duration);
    EXPECT_EQ(s.first, c.first);
    EXPECT_EQ(s.second, c.second);
    EXPECT_NEAR(s.blend, c.blend, 1e-9);
    EXPECT_NEAR(s.scale, c.scale, 1e-9);
    EXPECT_NEAR(s.alpha, c.alpha, 1e-9);
  }
  // Past the middle of the fade: 1 - smoothstep(0.55, 1, 0.775) = 0.5.
  EXPECT_NEAR(ProjectileArt::effect_sample(0.775, 1.0).alpha, 0.5, 1e-9);
}

TEST(ProjectileArt, AnExplosionBlendsTwoPhasesAndEndsWithoutDrawing) {
  const ProjectileArt art;
  const HdSheet atlas("hd/effects.png", 6, 6);
  const HdSheet emp("hd/emp.png", 1, 1);
  ASSERT_TRUE(atlas.catalog_valid());
  EffectEntry effect;
  effect.pos = {400, 300};
  // Each call rewrites the age of the one shared effect and records a single frame. The result
  // must be true even when nothing is drawn, so a finished explosion still counts as handled.
  const auto drawn = [&](double age, const HdSheet* with_emp) {
    effect.age = age;
    bool handled = false;
    const auto commands = rig_fixture::record([&](engine::Canvas& view) {
      handled = ProjectileArt::draw_effect(view, effect, atlas, 4, {150, 140}, 0.6, {10, 0}, with_emp);
    });
    EXPECT_TRUE(handled);
    return commands;
  };
  // 0.15 s of 0.6 s is a quarter of the life, and 5 * 0.25 = 1.25. The nearer phase therefore
  // weighs 0.75 and the next 0.25, drawn in that order, and the offset {10, 0} moves the origin
  // from 400 to 410.
  const auto middle = drawn(0.15, nullptr);  // phase 1.25: rows (4, 1) and (4, 2)
  ASSERT_EQ(middle.size(), 2u);
  EXPECT_EQ(middle[0].source, atlas.region(4, 1));
  EXPECT_EQ(middle[1].source, atlas.region(4, 2));
  EXPECT_NEAR(middle[0].color.a, 0.75, 1e-5);
  EXPECT_NEAR(middle[1].color.a, 0.25, 1e-5);
  EXPECT_EQ(middle[0].transform.origin(), Vec2(410, 300));
  EXPECT_EQ(drawn(0.0, nullptr).size(), 1u) << "a weight of 0 is skipped";
  EXPECT_TRUE(drawn(0.6, nullptr).empty());
  EXPECT_TRUE(drawn(0.6, &emp).empty());
  // At half its life the explosion would blend phases 2 and 3, but with the extra sheet given a
  // single picture from that sheet replaces both. That sheet does not outlive the explosion
  // either: at 0.6 s nothing is drawn with it.
  const auto turning = drawn(0.3, &emp);
  ASSERT_EQ(turning.size(), 1u);
  EXPECT_EQ(turning[0].source, emp.region(0, 0));
}

TEST(ProjectileArt, TheLargestOpaqueSizeOverWholeCells) {
  // Cells of 20 x 20: a 5 x 8 mark, a 12 x 3 mark, and a part cell whose mark does not count.
  const engine::Image picture =
      rig_fixture::boxes(50, 20, {Rect2(2, 3, 5, 8), Rect2(24, 10, 12, 3), Rect2(40, 0, 10, 20)});
  // Width and height are maximised separately, so the result can belong to no single mark: 12
  // comes from the second cell and 8 from the first. The 10 px left over at the right would
  // otherwise raise the height to 20.
  EXPECT_EQ(ProjectileArt::effect_size(picture, {20, 20}), Vec2(12, 8));
  EXPECT_EQ(ProjectileArt::effect_size(picture, {0, 20}), Vec2());
  EXPECT_EQ(ProjectileArt::effect_size(engine::Image(10, 10), {20, 20}), Vec2()) << "no whole cell";
}

TEST(ProjectileArt, AShellsLookFollowsItsStyleWeaponAndPhase) {
  const ProjectileArt art;
  const Color red = Color::hex(0xd43e70), blue = Color::hex(0x99a5de), base = Color::hex(0xdcd2ff);
  // The colour switches exactly at phase 1.0, with 0.99 still on the first colour. Among the
  // ribbon looks checked here, weapon 0 keeps the base colour even at phase 1.0.
  EXPECT_EQ(art.sample("roza", 1, flying(1, 0.2, 0.99)).tint, red);
  EXPECT_EQ(art.sample("roza", 1, flying(1, 0.2, 1.0)).tint, blue);
  EXPECT_EQ(art.sample("roza", 0, flying(0, 0.2, 1.0)).tint, base);
  EXPECT_EQ(art.sample("vevavuv", 1, flying(1, 0.2, 0.5)).tint, base) << "only ribbon shells change colour";

  const ProjectileArt::ShellSample v0 = art.sample("vevavuv", 0, flying(0, 0.0));
  EXPECT_NEAR(v0.flame_length, 22.0, 1e-9);
  EXPECT_NEAR(v0.rotation, std::atan2(4.0, 3.0), 1e-6);
  EXPECT_FALSE(v0.ribbon);
  // The flame's tip lies behind the shell along its heading: 22 + 14 / 2 back.
  EXPECT_NEAR(v0.flame_tip.x, 300 - 29 * 0.6, 1e-3);
  EXPECT_NEAR(v0.flame_tip.y, 200 - 29 * 0.8, 1e-3);
  EXPECT_NEAR(art.sample("vevavuv", 2, flying(2, 0.025)).flame_length, 27.0 + 3.0, 1e-9);
  // A length of exactly 0 means no flame, which holds for weapon 1 of the flame style as well as
  // for the ribbon style.
  EXPECT_EQ(art.sample("vevavuv", 1, flying(1, 0.025)).flame_length, 0.0);
  EXPECT_EQ(art.sample("roza", 0, flying(0, 0.025)).flame_length, 0.0);
  EXPECT_TRUE(art.sample("roza", 2, flying(2, 0.0)).ribbon);
  EXPECT_NEAR(art.sample("roza", 2, flying(2, 0.5)).ring_angle, 1.1, 1e-9);
  // Heads fitted into their weapon's box.
  const Rect2 orb = art.sample("roza", 2, flying(2, 0.0)).body;
  EXPECT_LE(orb.size.x, 28.0f + 1e-4f);
  EXPECT_LE(orb.size.y, 28.0f + 1e-4f);
  // The two upper bounds alone would accept a head that is far too small. Requiring one side to
  // reach 28 shows that the head is scaled up until it touches its box.
  EXPECT_TRUE(std::abs(orb.size.x - 28.0f) < 1e-3f || std::abs(orb.size.y - 28.0f) < 1e-3f);
}

TEST(ProjectileArt, ARibbonShellDrawsItsTrailGlowAndTintedHead) {
  const ProjectileArt art;
  ShellState shell = flying(1, 0.3, 0.2);
  shell.trail = {{280, 170}, {290, 185}};
  const auto commands = rig_fixture::record([&](engine::Canvas& view) {
    EXPECT_TRUE(art.draw(view, "roza", shell, 1, {5, 6}));
  });
  ASSERT_FALSE(commands.empty());
  // The head is the last command, so it lies over the trail and the glow. In the sheet the row
  // stands for the style and the column for the weapon, here (1, 1), and the origin is the shell's
  // position plus the offset {5, 6}.
  const engine::DrawCommand& head = commands.back();
  EXPECT_EQ(head.texture, art.sheet().paint()->id());
  EXPECT_EQ(head.source, art.sheet().region(1, 1));
  EXPECT_EQ(head.color, Color::hex(0xd43e70));
  EXPECT_EQ(head.transform.origin(), Vec2(305, 206));
  // Two lines (tint, then white core) over the three points, before the glow and the head.
  EXPECT_EQ(commands.size(), 2u * 2u + 2u);

  ShellState waiting = shell;
  waiting.launched = false;
  const auto none = rig_fixture::record([&](engine::Canvas& view) { EXPECT_TRUE(art.draw(view, "roza", waiting, 1, {})); });
  EXPECT_TRUE(none.empty()) << "a shell not launched is handled by drawing nothing";
}

TEST(ProjectileArt, AFlameShellDrawsItsTailBehindTheHead) {
  const ProjectileArt art;
  const auto commands = rig_fixture::record([&](engine::Canvas& view) {
    EXPECT_TRUE(art.draw(view, "vevavuv", flying(0, 0.0), 0, {}));
  });
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].texture, art.flames().paint()->id());
  EXPECT_EQ(commands[0].source, art.flames().components().at("t1_flame"));
  EXPECT_NEAR(commands[0].target.size.x, 22.0f, 1e-4);
  // Both targets are compared in the same local frame, where the tail's right edge must touch the
  // head's left edge. A gap or an overlap would show as a seam in flight.
  EXPECT_NEAR(commands[0].target.end().x, commands[1].target.position.x, 1e-4) << "the tail meets the head";
  EXPECT_EQ(commands[1].source, art.sheet().region(0, 0));
}

}  // namespace
