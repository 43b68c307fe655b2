/*
 * Sprites are drawn onto a recording canvas, and the recorded commands are compared by texture,
 * blend mode, transform and rectangle. The fixture first writes a small sprite table and its PNG
 * sheets into a package, then builds a sprite over that package's library and sets it up. Tests
 * that expect an additive light begin the projectile or hull glow pass inside the recording before
 * they draw, because the pass belongs to the view that began it. The last test leaves drawing
 * aside and asks the game services for sprites by class name.
 */
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_services.hpp"
#include "art/classic_roza_sprite.hpp"
#include "art/mobile_looks.hpp"
#include "art/plain_sprite.hpp"
#include "art/razaz_sprite.hpp"
#include "art/rorurizuz_sprite.hpp"
#include "art/zar_sprite.hpp"
#include "art/zuva_sprite.hpp"
#include "classic_fixture.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/render/texture.hpp"
#include "rules/shell_state.hpp"
#include "rules/weapon_rules.hpp"

namespace special_sprites_test {
namespace {

using engine::BlendMode;
using engine::DrawCommand;
using engine::Vec2;
using engine::Vec2i;

// Shell sheets of 8 px cells and their lights; `hull_light` adds Zuva's light grid of 200 frames.
std::string table(bool hull_light) {
  // The origin [4, 4] is the centre of a shell cell, and eight frames in four columns make a sheet
  // of 32 by 16 px, the size the fixture writes.
  std::string sheets;
  for (int n = 1; n <= 3; ++n) {
    for (const char* suffix : {"", "Light"}) {
      // A comma goes before every entry but the first, since JSON allows no trailing one.
      if (!sheets.empty()) sheets += ",";
      sheets += "\"Bullet" + std::to_string(n) + suffix +
                ".png\": {\"cell\": [8, 8], \"origin\": [4, 4], \"columns\": 4, \"frames\": 8, \"states\": {\"normal\": [0, 1]}}";
    }
  }
  std::string text = R"({"cell": [20, 20], "origin": [10, 10], "contact_feet": 4, "poses": {"idle": [0]}, "sheets": {)" + sheets + "}";
  if (hull_light) text += R"(, "hull_light": {"cell": [20, 20], "origin": [10, 10], "columns": 20, "frames": 200})";
  return text + "}";
}

class SpecialSprites : public ::testing::Test {
 protected:
  // Writes the files before the sprite is made and set up, so that set-up finds the table and
  // sheets in place. The package is a fixture member and so outlives the sprites a test holds as
  // locals.
  template <class Sprite>
  std::unique_ptr<Sprite> sprite(std::string_view kind, std::string_view folder, bool hull_light = false) {
    package_.mobile(folder, table(hull_light), {20, 20}, 20, 13);
    const std::string base = "quorvelle/" + std::string(folder) + "/";
    for (int n = 1; n <= 3; ++n) {
      for (const char* suffix : {"", "Light"}) {
        package_.files().write_png(base + "Bullet" + std::to_string(n) + suffix + ".png",
                                   rig_fixture::boxes(32, 16, {{0, 0, 32, 16}}));
      }
    }
    if (hull_light) {
      // 20 columns by 10 rows of 20 px cells give the 200 frames named in the table.
      package_.files().write_png(base + "CharacterSpritesheetLight.png", rig_fixture::boxes(400, 200, {{0, 0, 400, 200}}));
    }
    auto s = std::make_unique<Sprite>(package_.files_library());
    s->setup(kind);
    s->original_art = true;
    return s;
  }
  // Both velocities hold the same numbers, so a heading comes out the same from either one. The
  // tests add their draw offset to the hit position: (30, 10) with (5, 5) gives (35, 15).
  static ShellState shell(int64_t weapon, Vec2i fp_velocity) {
    ShellState s;
    s.launched = true;
    s.weapon = weapon;
    s.fp_velocity = fp_velocity;
    s.velocity = {static_cast<float>(fp_velocity.x), static_cast<float>(fp_velocity.y)};
    s.hit_pos = {30, 10};
    return s;
  }
  // Keeps the draw order, which the test of a shell lying over its light relies on, and drops
  // commands without a texture, whose id is 0.
  static std::vector<DrawCommand> textured(const std::vector<DrawCommand>& all, BlendMode blend) {
    std::vector<DrawCommand> out;
    for (const DrawCommand& c : all) {
      if (c.blend == blend && c.texture != 0) out.push_back(c);
    }
    return out;
  }
  // The angle of the transformed x axis in radians, between -pi and pi.
  static double turn_of(const engine::Transform2D& t) { return std::atan2(t.b, t.a); }
  // A plain turn has a positive determinant; mirroring one axis makes it negative, whatever the
  // heading.
  static bool mirrored(const engine::Transform2D& t) { return t.a * t.d - t.b * t.c < 0.0f; }

  classic_fixture::ClassicPackage package_;
};

class RazazSpriteTest : public SpecialSprites {};
class RorurizuzSpriteTest : public SpecialSprites {};
class ZuvaSpriteTest : public SpecialSprites {};
class ClassicRozaSpriteTest : public SpecialSprites {};

TEST_F(RazazSpriteTest, ShellLayersTurnByTheHeadingAndMirrorOnlyLeftwardShotsTwoAndSpecial) {
  auto razaz = sprite<RazazSprite>("razaz", "razaz");
  auto rorurizuz = sprite<RorurizuzSprite>("rorurizuz", "rorurizuz");
  // A RorurizuzSprite goes through the same RazazSprite pointer, so the rows show where the two
  // differ: leftward weapons 1 and 2 flip for razaz, none flips for rorurizuz, and only
  // rorurizuz's weapon 2 has an additive body. Straight up or down does not count as leftward.
  const struct {
    RazazSprite* sprite;
    int64_t weapon;
    Vec2i velocity;
    bool flip;
    bool body_additive;
  } cases[] = {
      {razaz.get(), 0, {-256, 0}, false, false},     {razaz.get(), 1, {-256, 0}, true, false},
      {razaz.get(), 2, {-256, 0}, true, false},      {razaz.get(), 2, {0, 256}, false, false},
      {razaz.get(), 2, {0, -256}, false, false},     {razaz.get(), 1, {256, 0}, false, false},
      {rorurizuz.get(), 1, {-256, 0}, false, false}, {rorurizuz.get(), 2, {-256, 0}, false, true},
      {rorurizuz.get(), 0, {-256, 0}, false, false},
  };
  for (const auto& c : cases) {
    const ShellState s = shell(c.weapon, c.velocity);
    SCOPED_TRACE(c.sprite->mobile_kind() + " weapon " + std::to_string(c.weapon) + " heading " +
                 std::to_string(RazazSprite::heading(s)));
    const std::vector<SpriteLayer> layers = c.sprite->projectile_layers(s, c.weapon, {5, 5});
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].sheet, "Bullet" + std::to_string(c.weapon + 1) + ".png");
    EXPECT_EQ(layers[0].additive, c.body_additive);
    EXPECT_TRUE(layers[1].additive);
    // The heading is in degrees and runs against the transform's angle, hence the minus: heading
    // 180 expects -pi.
    const double expected = -static_cast<double>(RazazSprite::heading(s)) * std::numbers::pi / 180.0;
    for (const SpriteLayer& layer : layers) {
      EXPECT_EQ(layer.flip_y, c.flip);
      EXPECT_EQ(mirrored(layer.transform), c.flip);
      EXPECT_EQ(layer.transform.origin(), Vec2(35, 15));
      if (!c.flip) {
        // atan2 may give pi where -pi is expected; the remainder by a full turn makes that
        // difference of 2 pi zero.
        EXPECT_NEAR(std::remainder(turn_of(layer.transform) - expected, 2 * std::numbers::pi), 0.0, 1e-4);
      }
    }
  }
  EXPECT_EQ(RazazSprite::heading(shell(0, {-256, 0})), 180);
  // Weapon 3 is past the three bullet sheets and yields an empty list, and so does a shell that is
  // not launched.
  EXPECT_TRUE(razaz->projectile_layers(shell(3, {256, 0}), 3, {}).empty());
  ShellState waiting = shell(0, {256, 0});
  waiting.launched = false;
  EXPECT_TRUE(razaz->projectile_layers(waiting, 0, {}).empty());
}

TEST_F(RazazSpriteTest, BodiesLieOnTheViewAndLightsInTheOwnGlowPass) {
  auto razaz = sprite<RazazSprite>("razaz", "razaz");
  auto rorurizuz = sprite<RorurizuzSprite>("rorurizuz", "rorurizuz");
  const struct {
    RazazSprite* sprite;
    int64_t weapon;
    // Textured commands expected in mix and in add: a body and its light give 1 and 1, while
    // rorurizuz's additive weapon 2 body joins its light for 0 and 2.
    size_t plain, glowing;
  } cases[] = {{razaz.get(), 0, 1, 1}, {razaz.get(), 2, 1, 1}, {rorurizuz.get(), 0, 1, 1}, {rorurizuz.get(), 2, 0, 2}};
  for (const auto& c : cases) {
    const auto commands = rig_fixture::record([&](engine::Canvas& view) {
      c.sprite->begin_projectiles(view);
      c.sprite->draw_projectile(view, shell(c.weapon, {-256, 0}), WeaponRules{}, {});
    });
    EXPECT_EQ(textured(commands, BlendMode::mix).size(), c.plain) << c.sprite->mobile_kind() << " " << c.weapon;
    EXPECT_EQ(textured(commands, BlendMode::add).size(), c.glowing) << c.sprite->mobile_kind() << " " << c.weapon;
  }
  EXPECT_EQ(razaz->rider_adjust(), Vec2(8, 0));
}

TEST_F(RorurizuzSpriteTest, ADestroyedRorurizuzShowsItsHullWithoutPilot) {
  auto rorurizuz = sprite<RorurizuzSprite>("rorurizuz", "rorurizuz");
  SpritePose request;
  request.position = {100, 100};
  request.width = 60.0;
  request.frame = 21;
  request.facing = -1.0;
  request.pose = "destroyed";
  const auto destroyed = rig_fixture::record([&](engine::Canvas& view) { rorurizuz->draw(view, request); });
  ASSERT_EQ(textured(destroyed, BlendMode::mix).size(), 1u);
  EXPECT_EQ(destroyed.front().source, rorurizuz->frame_rect(21));
  // The cell is 20 wide with its origin at 10, so it starts at x -10, and its top is 24 - 14 = 10.
  // The position (100, 100) does not enter, as the rectangle is in the figure's own space.
  EXPECT_EQ(destroyed.front().target, engine::Rect2(-10, 10, 20, 20));  // ground 24, contact 14 below the top
  request.pose = "idle";
  const auto idle = rig_fixture::record([&](engine::Canvas& view) { rorurizuz->draw(view, request); });
  EXPECT_GT(textured(idle, BlendMode::mix).size(), 1u);  // the rider strips in front
  EXPECT_FALSE(RorurizuzSprite::rider_visible("destroyed"));
  EXPECT_TRUE(RorurizuzSprite::rider_visible("hurt"));
}

TEST_F(ZuvaSpriteTest, TheHullLightFollowsTheHullFrameInTheViewThatBeganItsPass) {
  auto zuva = sprite<ZuvaSprite>("zuva", "zuva", true);
  ASSERT_NE(zuva->hull_light(), nullptr);
  // A frame outside the 200 of the light grid is held to the nearest end, so the request for frame
  // 250 below is lit by frame 199.
  EXPECT_EQ(zuva->light_frame(250), 199);
  EXPECT_EQ(zuva->light_frame(-3), 0);
  SpritePose request;
  request.position = {100, 100};
  request.frame = 250;
  const auto lit = rig_fixture::record([&](engine::Canvas& view) {
    zuva->begin_hull_glow(view);
    zuva->draw(view, request);
  });
  const auto glow = textured(lit, BlendMode::add);
  ASSERT_EQ(glow.size(), 1u);
  // 199 is column 19 of row 9, and 19 * 20 = 380, 9 * 20 = 180.
  EXPECT_EQ(glow.front().source, engine::Rect2(380, 180, 20, 20));  // frame 199 of 20 columns
  const auto body = textured(lit, BlendMode::mix);
  ASSERT_FALSE(body.empty());
  EXPECT_EQ(glow.front().target, body.front().target);  // the light lies over the body cell
  zuva->clear_hull_glow();
  const auto cleared = rig_fixture::record([&](engine::Canvas& view) { zuva->draw(view, request); });
  EXPECT_TRUE(textured(cleared, BlendMode::add).empty());
  // The pass now begins on another recording's canvas, so drawing into the next view must add no
  // light to it.
  rig_fixture::record([&](engine::Canvas& room) { zuva->begin_hull_glow(room); });
  const auto elsewhere = rig_fixture::record([&](engine::Canvas& view) { zuva->draw(view, request); });
  EXPECT_TRUE(textured(elsewhere, BlendMode::add).empty());
  EXPECT_TRUE(zuva->offers(SpriteOperation::begin_hull_glow));
  EXPECT_TRUE(zuva->offers(SpriteOperation::clear_hull_glow));
}

TEST_F(ZuvaSpriteTest, ASpecialShotFlyingLeftIsMirroredAndItsLightGlows) {
  auto zuva = sprite<ZuvaSprite>("zuva", "zuva");
  // Only weapon 2 with a leftward velocity is mirrored; weapon 1 going left and weapon 2 going
  // right or straight up are not.
  const struct {
    int64_t weapon;
    Vec2i velocity;
    bool mirror;
  } cases[] = {{2, {-256, 0}, true}, {2, {256, 0}, false}, {1, {-256, 0}, false}, {2, {0, -256}, false}};
  for (const auto& c : cases) {
    const auto commands = rig_fixture::record([&](engine::Canvas& view) {
      zuva->begin_projectiles(view);
      zuva->draw_projectile(view, shell(c.weapon, c.velocity), WeaponRules{}, {});
    });
    const auto body = textured(commands, BlendMode::mix);
    const auto light = textured(commands, BlendMode::add);
    ASSERT_EQ(body.size(), 1u);
    ASSERT_EQ(light.size(), 1u);
    EXPECT_EQ(mirrored(body.front().transform), c.mirror) << c.weapon << " " << c.velocity.x;
    EXPECT_EQ(light.front().transform, body.front().transform);
  }
  EXPECT_FALSE(zuva->hull_light());  // no hull_light entry: no hull light at all
}

TEST_F(ClassicRozaSpriteTest, AnUnlaunchedShellDrawsNothingAndTheSpecialShotLiesOverItsLight) {
  auto roza = sprite<ClassicRozaSprite>("roza", "roza/original");
  for (int64_t weapon = 0; weapon < 3; ++weapon) {
    ShellState s = shell(weapon, {256, 0});
    s.launched = false;
    // A trail is given so that an empty recording shows that not even the trail is drawn before
    // launch.
    s.trail = {{0, 0}, {10, 0}, {20, 0}};
    EXPECT_TRUE(rig_fixture::record([&](engine::Canvas& view) { roza->draw_projectile(view, s, WeaponRules{}, {}); }).empty());
  }
  const auto commands = rig_fixture::record([&](engine::Canvas& view) {
    roza->begin_projectiles(view);
    roza->draw_projectile(view, shell(2, {256, 0}), WeaponRules{}, {});
  });
  const auto plain = textured(commands, BlendMode::mix);
  // Both pictures blend normally here, so their order decides what shows: the light first, the
  // shell over it.
  ASSERT_EQ(plain.size(), 2u);
  ASSERT_NE(roza->placed("Bullet3Light.png"), nullptr);
  EXPECT_EQ(plain[0].texture, roza->placed("Bullet3Light.png")->id());
  EXPECT_EQ(plain[1].texture, roza->placed("Bullet3.png")->id());
  EXPECT_TRUE(textured(commands, BlendMode::add).empty());
}

TEST_F(ClassicRozaSpriteTest, TheServicesMakeEverySpriteOfTheLooksTableByItsClassName) {
  const GameServices services = plain_services();
  // The null pointer only carries the type to test for. dynamic_cast also accepts a derived class,
  // so this checks for the named class or one built on it.
  const auto is = [&](std::string_view name, auto* type) {
    auto made = services.sprite(name);
    return dynamic_cast<std::remove_pointer_t<decltype(type)>*>(made.get()) != nullptr;
  };
  EXPECT_TRUE(is(MobileLooks::classic_sprite, static_cast<ClassicSprite*>(nullptr)));
  EXPECT_TRUE(is(MobileLooks::classic_roza_sprite, static_cast<ClassicRozaSprite*>(nullptr)));
  EXPECT_TRUE(is(MobileLooks::razaz_sprite, static_cast<RazazSprite*>(nullptr)));
  EXPECT_TRUE(is(MobileLooks::rorurizuz_sprite, static_cast<RorurizuzSprite*>(nullptr)));
  EXPECT_TRUE(is(MobileLooks::zuva_sprite, static_cast<ZuvaSprite*>(nullptr)));
  EXPECT_TRUE(is(MobileLooks::zar_sprite, static_cast<ZarSprite*>(nullptr)));
  for (const MobileLook& look : MobileLooks::LOOKS()) {
    EXPECT_EQ(dynamic_cast<PlainSprite*>(services.sprite(look.sprite).get()), nullptr) << look.kind;
  }
}

}  // namespace

}  // namespace special_sprites_test
