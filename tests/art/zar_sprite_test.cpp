/*
 * A small package of frame tables and opaque pictures is written for each sprite, which is then
 * asked for frames and layers directly or made to draw on a recording canvas. The recorded
 * commands are told apart by blend mode: mix is the body, add is light. Light goes through passes,
 * so begin_hull_glow or begin_projectiles has to be called on a view before the draws whose light
 * should show there.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/effect_entry.hpp"
#include "art/zar_sprite.hpp"
#include "classic_fixture.hpp"
#include "engine/render/recording_canvas.hpp"
#include "rules/shell_state.hpp"
#include "rules/weapon_rules.hpp"

namespace {

using engine::BlendMode;
using engine::DrawCommand;
using engine::Vec2;

// Zar's folder with its light, shell and flame sheets as opaque pictures; `ss_frames` is the
// special shot's frame count.
std::string zar_table(int ss_frames) {
  // The special states differ on purpose, 4 and 5 on one sheet and 6 and 7 on the other, so a
  // frame number also tells which table it was read from. The light sheets have no states and
  // follow the frame of their body sheet.
  return R"({"cell": [74, 57], "origin": [37, 50], "poses": {"idle": [0]}, "sheets": {
    "CharacterSpritesheetLight.png": {"cell": [74, 57], "origin": [37, 50], "columns": 20, "frames": 392},
    "Bullet1.png": {"cell": [8, 8], "origin": [4, 4], "columns": 4, "frames": 8, "states": {"normal": [0, 1], "special": [4, 5]}},
    "Bullet1Light.png": {"cell": [8, 8], "origin": [4, 4], "columns": 4, "frames": 8},
    "Bullet2.png": {"cell": [8, 8], "origin": [4, 4], "columns": 4, "frames": 8, "states": {"normal": [0, 1], "special": [6, 7]}},
    "Bullet2Light.png": {"cell": [8, 8], "origin": [4, 4], "columns": 4, "frames": 8},
    "Bullet3.png": {"cell": [16, 16], "origin": [8, 8], "columns": 2, "frames": )" +
         std::to_string(ss_frames) + R"(},
    "Flame1.png": {"cell": [16, 16], "origin": [8, 8], "columns": 5, "frames": 20}}})";
}

class ZarSpriteTest : public ::testing::Test {
 protected:
  // The files are written before the sprite is built on their library. With ss_frames 0 the
  // special shot's sheet exists but has no frames.
  std::unique_ptr<ZarSprite> sprite(int ss_frames = 4) {
    const rig_fixture::RigPackage& files = package_.files();
    files.write("quorvelle/zar/frames.json", zar_table(ss_frames));
    files.write("quorvelle/zar/RiderPivot.json", "[[3, -4]]");
    // The sizes follow the table: 20 by 20 cells hold the 392 body frames, Bullet3 has 2 by 2
    // cells for its 4 frames, and Flame1 has 5 by 4 for its 20.
    for (const auto& [name, w, h] : {std::tuple{"CharacterSpritesheet.png", 74 * 20, 57 * 20},
                                     std::tuple{"CharacterSpritesheetLight.png", 74 * 20, 57 * 20},
                                     std::tuple{"Bullet1.png", 32, 16}, std::tuple{"Bullet1Light.png", 32, 16},
                                     std::tuple{"Bullet2.png", 32, 16}, std::tuple{"Bullet2Light.png", 32, 16},
                                     std::tuple{"Bullet3.png", 32, 32}, std::tuple{"Flame1.png", 80, 64}}) {
      files.write_png("quorvelle/zar/" + std::string(name),
                      rig_fixture::boxes(w, h, {{0, 0, static_cast<float>(w), static_cast<float>(h)}}));
    }
    auto s = std::make_unique<ZarSprite>(package_.files_library());
    s->original_art = true;
    return s;
  }
  static ShellState shell(int64_t weapon, engine::Vec2i fp_velocity = {256, 0}) {
    ShellState s;
    s.launched = true;
    s.weapon = weapon;
    s.fp_velocity = fp_velocity;
    // Both velocities describe the same flight, so a heading comes out alike from either.
    s.velocity = {static_cast<float>(fp_velocity.x), static_cast<float>(fp_velocity.y)};
    s.hit_pos = {30, 10};
    return s;
  }
  static SpritePose pose(double facing, int64_t frame) {
    SpritePose p;
    p.position = {200, 100};
    p.width = 51.0;
    p.facing = facing;
    p.frame = frame;
    return p;
  }
  static std::vector<DrawCommand> with_blend(const std::vector<DrawCommand>& all, BlendMode blend) {
    std::vector<DrawCommand> out;
    for (const DrawCommand& c : all) {
      // Commands without a texture are left out, so the counts are of pictures only. The drawing
      // order is kept.
      if (c.blend == blend && c.texture != 0) out.push_back(c);
    }
    return out;
  }

  // A member of the fixture, so it outlives the sprites, which are locals of the test bodies.
  classic_fixture::ClassicPackage package_;
};

TEST_F(ZarSpriteTest, FramesFollowTheSequencesWithTheIdleBubbleInTheLastSecondOfSix) {
  const auto zar = sprite();
  // The idle rows fit 20 steps a second in a cycle of 6 s. At 4.99 s that is step 99, and 99 mod
  // 20 = 19. From 5.0 s the bubble runs from 301, and 0.95 s later it is at 301 + 19 = 320. At 6.0
  // s the cycle starts again, so 11.0 s equals 5.0 s.
  const struct {
    const char* pose;
    double age;
    int64_t weapon;
    bool low;
    int64_t frame;
  } cases[] = {
      {"idle", 4.99, 0, false, 19},   {"idle", 5.0, 0, false, 301},   {"idle", 5.95, 0, false, 320},
      {"idle", 6.0, 0, false, 0},     {"idle", 11.0, 0, false, 301},  {"recoil", 10.0, 1, false, 300},
      {"idle", 0.0, 0, true, 38},     {"moving", 0.0, 0, true, 58},   {"charging", 0.0, 2, false, 374},
      {"destroyed", 10.0, 0, false, 192},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zar->frame_index(c.pose, c.age, c.weapon, c.low), c.frame) << c.pose << " at " << c.age;
  }
  // Two whole cycles, so both bubble seconds, 5 to 6 and 11 to 12, are covered. Steps of 0.25 are
  // exact in binary and hit 5.0 and 11.0 themselves. The low idle has the 20 frames 38 to 57; 58
  // already belongs to the low movement.
  for (double age = 0.0; age < 12.0; age += 0.25) {  // the bubble never shows at low health
    const int64_t f = zar->frame_index("idle", age, 0, true);
    EXPECT_TRUE(f >= 38 && f <= 57) << age;
  }
  const GeloPoseDefinition gelo = gelo_effects::pose(ZarSprite::VEHICLE);
  // front() on an empty list would be undefined behaviour, hence the fatal check.
  ASSERT_FALSE(gelo.frames.empty());
  EXPECT_EQ(zar->frame_index("gelo", 0.0, 0, false), gelo.frames.front());
  EXPECT_EQ(zar->rider_offset(0), Vec2(8, 0));
}

TEST_F(ZarSpriteTest, ABodyFacingRightIsDrawnAsOthersFacingLeftWithItsHullLightExactlyOverIt) {
  auto zar = sprite();
  const auto commands = rig_fixture::record([&](engine::Canvas& view) {
    // Has to come before draw, or the body would be recorded without its light.
    zar->begin_hull_glow(view);
    zar->draw(view, pose(1.0, 250));
  });
  const auto body = with_blend(commands, BlendMode::mix);
  const auto light = with_blend(commands, BlendMode::add);
  ASSERT_FALSE(body.empty());
  ASSERT_EQ(light.size(), 1u);
  EXPECT_FLOAT_EQ(body.front().transform.a, 1.0f);  // facing left on another sprite: x not mirrored
  EXPECT_FLOAT_EQ(light.front().transform.a, 1.0f);
  // Both sheets use the same cell and origin, so one frame has to give the same rectangles and the
  // same place. Any difference would let the light slip off the hull.
  EXPECT_EQ(body.front().target, light.front().target);
  EXPECT_EQ(body.front().source, light.front().source);
  EXPECT_EQ(body.front().transform.origin(), light.front().transform.origin());
}

TEST_F(ZarSpriteTest, TheHullLightShowsOnlyInTheViewThePassWasLastBegunFor) {
  auto zar = sprite();
  // This binds the pass to the room's view. The battle view drawn next therefore gets the body but
  // no light.
  rig_fixture::record([&](engine::Canvas& room) { zar->begin_hull_glow(room); });
  const auto battle = rig_fixture::record([&](engine::Canvas& view) { zar->draw(view, pose(-1.0, 3)); });
  EXPECT_TRUE(with_blend(battle, BlendMode::add).empty());
  EXPECT_FALSE(with_blend(battle, BlendMode::mix).empty());
  const auto begun = rig_fixture::record([&](engine::Canvas& view) {
    zar->begin_hull_glow(view);
    zar->draw(view, pose(-1.0, 3));
  });
  EXPECT_EQ(with_blend(begun, BlendMode::add).size(), 1u);
  zar->clear_hull_glow();
  EXPECT_EQ(zar->hull_view(), 0u);
  // Frames 0 to 391 exist, so 392 is the first one past the end. It and -1 both give an empty
  // result.
  EXPECT_FALSE(zar->hull_light_layer(pose(-1.0, 392)));  // past the light sheet's frames
  EXPECT_FALSE(zar->hull_light_layer(pose(-1.0, -1)));
}

TEST_F(ZarSpriteTest, ShellsChangeFramesUnderGroundAndTheSpecialShotMirrorsOnlyFlyingLeft) {
  auto zar = sprite();
  ShellState s = shell(1);
  EXPECT_EQ(zar->shell_layers(s, 1)[0].frame, 0);
  s.underground = true;
  // 6 is the first special frame of Bullet2; Bullet1 would have given 4. The light layer, at index
  // 1, has to change along with the body.
  EXPECT_EQ(zar->shell_layers(s, 1)[0].frame, 6);
  EXPECT_EQ(zar->shell_layers(s, 1)[1].frame, 6);
  EXPECT_TRUE(zar->shell_layers(s, 1)[1].additive);
  s.underground = false;
  // One step at 20 a second, hence the second normal frame.
  s.age = 0.05;
  EXPECT_EQ(zar->shell_layers(s, 1)[0].frame, 1);

  // Only a negative x mirrors. Straight up and straight down have x = 0 and stay as they are.
  const struct {
    engine::Vec2i velocity;
    bool mirror;
  } headings[] = {{{-256, 0}, true}, {{0, 256}, false}, {{0, -256}, false}, {{256, 0}, false}};
  for (const auto& h : headings) {
    const auto layer = zar->ss_layer(shell(2, h.velocity), {});
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->mirror, h.mirror) << h.velocity.x << "," << h.velocity.y;
  }
  // Shot 1 puts its body on the view and its light in the pass; the special shot is all light.
  const auto shot = rig_fixture::record([&](engine::Canvas& view) {
    zar->begin_projectiles(view);
    zar->draw_projectile(view, shell(0), WeaponRules{}, {});
    zar->draw_projectile(view, shell(2), WeaponRules{}, {});
  });
  // The one mix command is the body of shot 0. The two add commands are its light and the special
  // shot.
  EXPECT_EQ(with_blend(shot, BlendMode::mix).size(), 1u);
  EXPECT_EQ(with_blend(shot, BlendMode::add).size(), 2u);
  ShellState unlaunched = shell(0);
  unlaunched.launched = false;
  EXPECT_TRUE(rig_fixture::record([&](engine::Canvas& view) { zar->draw_projectile(view, unlaunched, WeaponRules{}, {}); })
                  .empty());
}

TEST_F(ZarSpriteTest, AFlameOfTwentyFramesPlaysOverTwoThirdsOfASecond) {
  auto zar = sprite();
  EXPECT_EQ(zar->effect_capacity(0), 20);
  EffectEntry blast;
  blast.vehicle = 3;
  blast.pos = {50, 60};
  // 20 frames in two thirds of a second are 30 a second: 0.66 * 30 = 19.8 still shows frame 19,
  // while 0.667 * 30 = 20.01 is past the end.
  for (const auto& [age, drawn] : {std::pair{0.0, true}, std::pair{0.66, true}, std::pair{0.667, false}}) {
    blast.age = age;
    const auto commands = rig_fixture::record([&](engine::Canvas& view) { zar->draw_effect(view, blast, {}); });
    EXPECT_EQ(with_blend(commands, BlendMode::mix).size(), drawn ? 1u : 0u) << age;
  }
  blast.age = 0.66;
  const auto last = rig_fixture::record([&](engine::Canvas& view) { zar->draw_effect(view, blast, {}); });
  ASSERT_EQ(last.size(), 1u);
  // 19 = 3 * 5 + 4, so column 4 and row 3, at x 64 and y 48.
  EXPECT_EQ(last.front().source, engine::Rect2(64, 48, 16, 16));  // frame 19 of five columns
}

TEST_F(ZarSpriteTest, AWeaponOutsideTheTablesOrASheetWithoutFramesDrawsNothing) {
  auto zar = sprite(0);
  // Weapons 0 to 2 have tables. An index on either side of them gives a capacity of 0 and is not
  // looked up.
  EXPECT_EQ(zar->effect_capacity(3), 0);
  EXPECT_EQ(zar->effect_capacity(-1), 0);
  EffectEntry blast;
  blast.weapon = 3;
  EXPECT_TRUE(rig_fixture::record([&](engine::Canvas& view) { zar->draw_effect(view, blast, {}); }).empty());
  EXPECT_TRUE(rig_fixture::record([&](engine::Canvas& view) { zar->draw_projectile(view, shell(3), WeaponRules{}, {}); })
                  .empty());
  EXPECT_FALSE(zar->ss_layer(shell(2), {}));  // a special-shot sheet of no frames
  EXPECT_TRUE(rig_fixture::record([&](engine::Canvas& view) {
                // The pass is begun here, so a missing pass cannot be the reason that nothing is
                // recorded.
                zar->begin_projectiles(view);
                zar->draw_projectile(view, shell(2), WeaponRules{}, {});
              }).empty());
}

TEST_F(ZarSpriteTest, OffersTheHullGlowAndShellPassesOnly) {
  auto zar = sprite();
  // Each pass has to offer both its begin and its clear.
  for (const SpriteOperation op : {SpriteOperation::begin_hull_glow, SpriteOperation::clear_hull_glow,
                                   SpriteOperation::begin_projectiles, SpriteOperation::clear_projectiles}) {
    EXPECT_TRUE(zar->offers(op));
  }
  for (const SpriteOperation op : {SpriteOperation::setup, SpriteOperation::leaves_trail, SpriteOperation::pose_duration}) {
    EXPECT_FALSE(zar->offers(op));
  }
}

}  // namespace
