// The sequence sprites of Vevavuv and Roza: their pose tables, and their legacy hull, shell and
// explosion strips when the high-resolution art declines.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/effect_entry.hpp"
#include "rig_fixture.hpp"
#include "rules/shell_state.hpp"
#include "rules/weapon_rules.hpp"
#include "sequence_fixture.hpp"

namespace sequence_sprite_test {
namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

// pos and hit_pos are set to the same point, so a draw lands on (300, 200) plus its offset
// whichever of the two it reads. The trail is left empty, so a test that counts draw commands sees
// the shell alone; the laser test fills the trail itself.
ShellState flying(int64_t weapon, double age, double phase = 0.0) {
  ShellState shell;
  shell.launched = true;
  shell.weapon = weapon;
  shell.age = age;
  shell.phase = phase;
  shell.pos = shell.hit_pos = {300, 200};
  shell.velocity = {0, 5};
  return shell;
}

EffectEntry blast(int64_t weapon, double age) {
  EffectEntry effect;
  effect.weapon = weapon;
  effect.age = age;
  effect.pos = {500, 400};
  return effect;
}

// frame_index picks a sequence from the pose together with the weapon or the low-health flag, then
// adds a step counted from the age to the first frame of that sequence. A loop wraps the step, a
// one-shot sequence stops on its last frame, and a pose with no sequence falls back to idle.
TEST(SequenceSprite, PosesLoopOrHoldTheirLastFrame) {
  struct Case {
    const char* sprite;
    const char* pose;
    double age;
    int64_t weapon;
    bool low;
    int64_t frame;
  };
  // Ages such as 24.0 / 17.0 sit exactly on a frame boundary, where the product with the frame
  // rate can round to just under a whole number. The 0.00001 added before the floor keeps them on
  // the intended step.
  const Case cases[] = {
      {"vevavuv_sprite", "idle", 0.05, 0, false, 1},           // step floor(0.05 x 20 + 0.00001)
      {"vevavuv_sprite", "idle", 1.0, 0, false, 0},            // 20 steps wrap the 20 frames
      {"vevavuv_sprite", "moving", 24.0 / 17.0, 0, true, 89},  // moving_low: 65 + 24
      {"vevavuv_sprite", "recoil", 0.5, 2, false, 284},        // recoil_2 at step 10
      {"vevavuv_sprite", "recoil", 5.0, 2, false, 293},        // held on its last frame
      {"vevavuv_sprite", "charging", 20.0 / 14.0, 2, false, 254},
      {"vevavuv_sprite", "gelo", 0.3, 0, false, 6},            // no such pose: idle
      {"roza_sprite", "idle", 0.5, 0, true, 49},               // idle_low: 40 + 9
      {"roza_sprite", "charging", 0.5, 2, false, 398},         // 391 + 7
      {"roza_sprite", "recoil", 19.0 / 21.0, 1, false, 119},   // recoil_1 at 21 fps: its last
      {"roza_sprite", "hurt_2", 9.0, 0, false, 390},
      {"roza_sprite", "destroyed", 2.0, 0, false, 203},
      {"roza_sprite", "unable", 21.0 / 19.0, 0, false, 81},    // 21 steps wrap the 20 frames
  };
  const sequence_fixture::LegacyPackage legacy;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + " " + c.pose + " at " + std::to_string(c.age));
    const auto sprite = sequence_fixture::make_sprite(c.sprite);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->frame_index(c.pose, c.age, c.weapon, c.low), c.frame);
  }
}

TEST(SequenceSprite, WithoutTheAtlasesBothSpritesDrawTheirLegacyStrips) {
  // This has to be constructed before the sprites: a sprite made while it lives finds no
  // high-resolution atlases.
  const sequence_fixture::LegacyPackage legacy;
  const WeaponRules rules;
  for (const char* name : {"vevavuv_sprite", "roza_sprite"}) {
    SCOPED_TRACE(name);
    const auto sprite = sequence_fixture::make_sprite(name);
    // Both sources of high-resolution art must be absent, or the draws below would not reach the
    // strips and the expected source rectangles would mean nothing.
    ASSERT_FALSE(sprite->hd_rig()->available());
    ASSERT_FALSE(sprite->projectile_art()->available(sprite->hd_rig()->kind()));
    SpritePose request;
    request.position = {200, 300};
    // The legacy hull takes its cell straight from this number, so pose and age can stay at their
    // defaults.
    request.frame = 212;
    const auto hull = rig_fixture::record([&](engine::Canvas& view) { sprite->draw(view, request); });
    ASSERT_FALSE(hull.empty());
    EXPECT_EQ(hull.front().texture, sprite->paint_texture()->id()) << "the hull sheet, not the rig";
    EXPECT_EQ(hull.front().source, sprite->frame_rect(212));
  }

  VevavuvSprite vevavuv;
  // Counting cells from zero, x 126 is cell 2 of a 63 px strip, x 162 is cell 9 of an 18 px strip,
  // and 345 - 276 = 69 is cell 1 of a 69 px strip.
  for (const auto& [weapon, age, source] : {std::tuple{0, 0.12, Rect2(126, 0, 63, 40)},
                                            std::tuple{1, 0.47, Rect2(162, 0, 18, 15)},
                                            std::tuple{2, 0.31, Rect2(345 - 69 * 4, 0, 69, 35)}}) {
    // The init-captures copy the structured bindings into ordinary variables, because not every
    // compiler lets a lambda capture the bindings themselves.
    const auto commands = rig_fixture::record([&, weapon = weapon, age = age](engine::Canvas& view) {
      vevavuv.draw_projectile(view, flying(weapon, age), rules, {4, 0});
    });
    ASSERT_EQ(commands.size(), 1u) << "weapon " << weapon;
    EXPECT_EQ(commands[0].source, source);
    // The quad is centred on its own origin and the transform alone places it: a 63 x 40 cell
    // spans -31.5 to 31.5 by -20 to 20, and the shell's x of 300 plus the offset of 4 gives 304.
    EXPECT_EQ(commands[0].target, Rect2(source.size * -0.5f, source.size));
    EXPECT_EQ(commands[0].transform.origin(), Vec2(304, 200));
  }
  // Explosions advance at 30 frames a second, so an age of 0.1 shows frame 3.
  const auto flame = rig_fixture::record([&](engine::Canvas& view) { vevavuv.draw_effect(view, blast(1, 0.1), {}); });
  ASSERT_EQ(flame.size(), 1u);
  EXPECT_EQ(flame[0].source, *vevavuv.effect_source(1, 3));
  // This is the first age after the strip has run out: with N frames, frame N - 1 ends at N / 30
  // seconds. From here the effect draws nothing instead of holding its last frame.
  const double ended = static_cast<double>(vevavuv.effect_capacity(1)) / 30.0;
  EXPECT_TRUE(rig_fixture::record([&](engine::Canvas& view) { vevavuv.draw_effect(view, blast(1, ended), {}); }).empty());

  RozaSprite roza;
  const auto orb = rig_fixture::record([&](engine::Canvas& view) { roza.draw_projectile(view, flying(2, 0.8), rules, {}); });
  ASSERT_EQ(orb.size(), 1u);
  EXPECT_EQ(orb[0].source, Rect2(54 * 1, 0, 54, 54)) << "frame 16 of 15 wraps to 1";
  // A quarter of the way through, the alpha has lost a quarter: 1 - 0.25 = 0.75. Taking the
  // duration from effect_capacity keeps the check independent of the number of frames in the
  // strip.
  const double duration = static_cast<double>(roza.effect_capacity(2)) / 30.0;
  const auto emp = rig_fixture::record([&](engine::Canvas& view) { roza.draw_effect(view, blast(2, duration / 4), {}); });
  ASSERT_EQ(emp.size(), 1u);
  EXPECT_NEAR(emp[0].color.a, 0.75, 1e-5);
  EXPECT_EQ(emp[0].source, *roza.effect_source(2, roza.effect_frame(2, duration / 4)));
}

// The trail is stored oldest point first and is drawn in that order, with the head last and
// therefore on top. Four points give five commands, and the offset's y of 2 moves the points from
// y 10 to 12.
TEST(SequenceSprite, ARozaLaserTrailFadesInFromItsOldestPoint) {
  const sequence_fixture::LegacyPackage legacy;
  RozaSprite roza;
  ShellState shell = flying(1, 0.1, 1.5);
  shell.trail = {{10, 10}, {20, 10}, {30, 10}, {40, 10}};
  const auto commands = rig_fixture::record([&](engine::Canvas& view) { roza.draw_projectile(view, shell, {}, {0, 2}); });
  ASSERT_EQ(commands.size(), 5u);
  // These fit 2.4 cells for each place behind the head, rounded down: 9.6, 7.2, 4.8 and 2.4. The
  // strip has eight 16 px cells to a row, so frame 9 is column 1 of row 1, at (16, 16). Thirty
  // places back gives 72, where the clamp checked below sets in.
  const int frames[] = {9, 7, 4, 2};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(commands[i].source, Rect2(16.0f * (frames[i] % 8), 16.0f * (frames[i] / 8), 16, 16));
    EXPECT_NEAR(commands[i].color.a, 0.2 * (i + 1), 1e-5);
    EXPECT_EQ(commands[i].transform.origin(), Vec2(10.0f * (i + 1), 12));
  }
  const engine::DrawCommand& head = commands[4];
  EXPECT_EQ(head.source, Rect2(48, 0, 16, 16)) << "cell floor(0.1 x 30) of the first row";
  EXPECT_EQ(head.color, Color::hex(0x99a5de)) << "weapon 1 past phase 1";
  EXPECT_EQ(RozaSprite::trail_frame(0, 30), 72);
  EXPECT_EQ(RozaSprite::trail_frame(0, 31), 72) << "clamped to the strip's last frame";
}

TEST(SequenceSprite, ExplosionFramesHoldOnTheLastAndFollowTheirCells) {
  const sequence_fixture::LegacyPackage legacy;
  RozaSprite roza;
  VevavuvSprite vevavuv;
  for (int64_t weapon = 0; weapon < 3; ++weapon) {
    SCOPED_TRACE(weapon);
    EXPECT_EQ(roza.effect_cell(weapon), RozaSprite::EFFECT_CELLS[static_cast<size_t>(weapon)]);
    EXPECT_EQ(vevavuv.effect_cell(weapon), VevavuvSprite::EFFECT_CELLS[static_cast<size_t>(weapon)]);
    const int64_t capacity = roza.effect_capacity(weapon);
    ASSERT_GT(capacity, 0);
    // The frame is clamped at both ends, so an age before the start or long after the end still
    // gives an index inside the strip.
    EXPECT_EQ(roza.effect_frame(weapon, -1.0), 0);
    EXPECT_EQ(roza.effect_frame(weapon, 0.1), 3);
    EXPECT_EQ(roza.effect_frame(weapon, 100.0), capacity - 1);
  }
  // Weapons run from 0 to 2; a number past them yields a zero cell and must not index
  // EFFECT_CELLS.
  EXPECT_EQ(roza.effect_cell(3), Vec2());
}

// No LegacyPackage is alive here, so the same draw calls must take their textures from the
// atlases.
TEST(SequenceSprite, ThePackagedSpritesPreferTheirHighResolutionArt) {
  VevavuvSprite vevavuv;
  RozaSprite roza;
  const WeaponRules rules;
  const auto shell = rig_fixture::record([&](engine::Canvas& view) { vevavuv.draw_projectile(view, flying(1, 0.2), rules, {}); });
  ASSERT_EQ(shell.size(), 1u);
  EXPECT_EQ(shell[0].texture, vevavuv.projectile_art()->sheet().paint()->id());
  const auto burst = rig_fixture::record([&](engine::Canvas& view) { roza.draw_effect(view, blast(2, 0.2), {}); });
  ASSERT_EQ(burst.size(), 1u);
  EXPECT_EQ(burst[0].texture, roza.emp()->paint()->id());
  const auto fire = rig_fixture::record([&](engine::Canvas& view) { roza.draw_effect(view, blast(0, 0.1), {}); });
  // The fire may need more than one command, so only the first is examined. Its row is 3 plus the
  // weapon, here 3 + 0.
  ASSERT_FALSE(fire.empty());
  EXPECT_EQ(fire[0].texture, roza.hd_effects()->paint()->id());
  EXPECT_EQ(fire[0].source, roza.hd_effects()->region(3, 0)) << "Roza's rows begin at 3";
  EXPECT_TRUE(vevavuv.hd_rig()->available()) << "the hull is drawn by the rig";
  EXPECT_GT(vevavuv.effect_sizes()[0].x, 0.0f);
}

}  // namespace

}  // namespace sequence_sprite_test
