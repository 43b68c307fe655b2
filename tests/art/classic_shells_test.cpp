/*
 * Checks how the classic sprite draws shells, their trails, fading ghosts, flames and mines. Each
 * drawing test writes a small mobile folder with a frame table and plain pictures, sets a sprite
 * up from it, and compares the recorded draw commands by position, source rectangle, alpha and
 * list. The choice of a shell's frame and the turn of a flame are tested through static functions
 * without drawing. Times are seconds on a grid of 0.05 s per tick, and begin_projectiles runs
 * before the shells of a frame are painted.
 */
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "app/effect_entry.hpp"
#include "app/lingering_shell.hpp"
#include "art/classic_sprite.hpp"
#include "classic_fixture.hpp"
#include "engine/render/texture.hpp"
#include "rules/actor_state.hpp"
#include "rules/shell_state.hpp"
#include "rules/weapon_rules.hpp"

namespace {

using classic_fixture::ClassicPackage;
using engine::Rect2;
using engine::Vec2;

// Shell, light, child, flame and mark sheets; `light` adds Bullet1's light sheet.
std::string table(bool light) {
  // The gaps in this table matter to the tests. Bullet1 has no "cnormal" state and its "split" has
  // no durations, there is no Bullet2 or Flame2, and the negative origin of MineSS puts its frame
  // 20 px to the right of the mine's position.
  std::string sheets = R"(
    "Bullet1.png": {"cell": [8, 8], "origin": [4, 4], "columns": 4, "frames": 8,
      "states": {"normal": [0, 1], "change": [2, 3], "split": [4]}, "durations": {"normal": [1, 1], "change": [1, 1]}},
    "SSChild.png": {"cell": [8, 8], "origin": [4, 4], "columns": 4, "frames": 8,
      "states": {"normal": [0, 1], "fly": [5, 6]}, "durations": {"normal": [2, 2], "fly": [1, 1]}},
    "Flame1.png": {"cell": [16, 16], "origin": [8, 8], "columns": 4, "frames": 20,
      "states": {"flame": [0, 1, 2, 3]}, "durations": {"flame": [5, 5, 5, 5]}},
    "SSFlame.png": {"cell": [16, 16], "origin": [8, 8], "columns": 4, "frames": 4, "states": {"flame": [0, 1, 2, 3]}},
    "Mine.png": {"cell": [40, 40], "origin": [20, 30], "columns": 2, "frames": 2, "states": {"normal": [0], "active": [1]}},
    "MineSS.png": {"cell": [10, 10], "origin": [-20, 0], "columns": 1, "frames": 1, "states": {"normal": [0]}})";
  if (light) {
    // The addition starts with its own comma, so the sheet list stays valid JSON with or without
    // it.
    sheets += R"(,
    "Bullet1Light.png": {"cell": [8, 8], "origin": [4, 4], "columns": 4, "frames": 8, "states": {"normal": [0, 1]}})";
  }
  return R"({"cell": [20, 20], "origin": [10, 10], "poses": {"idle": [0]}, "sheets": {)" + sheets + "}}";
}

// The sprites are locals of the tests and are destroyed before package_, whose library they were
// built with. The package is held by pointer so that a test can replace it halfway.
class ClassicShellsTest : public ::testing::Test {
 protected:
  // A mobile folder with every sheet of the table as a picture.
  std::unique_ptr<ClassicSprite> sprite(std::string_view kind, bool light = true) {
    // `light` changes the table only. The picture Bullet1Light.png is written either way, so the
    // cases without a light test a sheet that exists as a file but is not listed.
    package_->mobile(kind, table(light), {20, 20}, 1, 1);
    const std::string base = "quorvelle/" + std::string(kind) + "/";
    for (const auto& [name, w, h] : {std::tuple{"Bullet1.png", 32, 16}, std::tuple{"Bullet1Light.png", 32, 16},
                                     std::tuple{"SSChild.png", 32, 16}, std::tuple{"Flame1.png", 64, 80},
                                     std::tuple{"SSFlame.png", 64, 16}, std::tuple{"Mine.png", 80, 40},
                                     std::tuple{"MineSS.png", 10, 10}}) {
      // Picture sizes follow the table's grids: Flame1 has 20 frames of 16 px in 4 columns, so 5
      // rows, which makes 64 x 80.
      package_->files().write_png(base + name, rig_fixture::boxes(w, h, {{0, 0, static_cast<float>(w), static_cast<float>(h)}}));
    }
    // Setting the sprite up comes last, when the folder is complete.
    return package_->sprite(kind);
  }
  static ShellState shell(int64_t weapon = 0) {
    ShellState s;
    s.launched = true;
    s.weapon = weapon;
    // The velocity points straight down the screen, an angle of pi / 2, while the trails in these
    // tests run along x at angle 0. That tells the two sources of a picture's angle apart.
    s.velocity = {0, 5};
    s.hit_pos = {30, 0};
    return s;
  }
  // Records one frame. The canvas given to `paint` has already been through begin_projectiles,
  // which the shell drawing relies on for its glow pass.
  static std::vector<engine::DrawCommand> drawn(ClassicSprite& s, const std::function<void(engine::Canvas&)>& paint) {
    return rig_fixture::record([&](engine::Canvas& view) {
      s.begin_projectiles(view);
      paint(view);
    });
  }
  // The angle of the transformed x axis, in radians from -pi to pi.
  static double angle_of(const engine::DrawCommand& c) { return std::atan2(c.transform.b, c.transform.a); }

  std::unique_ptr<ClassicPackage> package_ = std::make_unique<ClassicPackage>();
};

TEST_F(ClassicShellsTest, AVovoTrailDrawsItsLevelsOldestFirstThenTheShell) {
  auto vovo = sprite("vovo", false);
  ShellState s = shell();
  s.trail = {{0, 0}, {10, 0}, {20, 0}};
  // At fraction 1.0 the shell is drawn right at hit_pos, (30, 0).
  s.draw_fraction = 1.0;
  const Vec2 offset(100, 50);
  const auto commands = drawn(*vovo, [&](engine::Canvas& view) { vovo->draw_projectile(view, s, WeaponRules{}, offset); });
  ASSERT_EQ(commands.size(), 3u);
  // Each level takes 32 off the alpha: level 2 gives 255 - 64 = 191, level 1 gives 255 - 32 = 223,
  // and the shell itself is opaque. The second picture turns along the step from (0, 0) to (10,
  // 0), so its angle is 0.
  const struct {
    Vec2 at;
    double angle;
    float alpha;
  } want[] = {{Vec2(0, 0) + offset, std::numbers::pi / 2, 191.0f / 255.0f},  // both points the same: the velocity's
              {Vec2(10, 0) + offset, 0.0, 223.0f / 255.0f},
              {Vec2(30, 0) + offset, std::numbers::pi / 2, 1.0f}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(commands[i].transform.origin(), want[i].at);
    EXPECT_NEAR(angle_of(commands[i]), want[i].angle, 1e-5);
    EXPECT_FLOAT_EQ(commands[i].color.a, want[i].alpha);
  }
  EXPECT_TRUE(vovo->leaves_trail(s));
  EXPECT_FALSE(vovo->leaves_trail(shell(1)));
}

TEST_F(ClassicShellsTest, AGhostFadesALevelEveryStep) {
  auto vovo = sprite("vovo", false);
  LingeringShell ghost{shell(), 7, 0.0};
  // Ten points from x 0 to x 90, more than the seven levels can show, so the oldest ones are left
  // out from the start.
  for (int i = 0; i < 10; ++i) ghost.shell.trail.emplace_back(static_cast<float>(10 * i), 0.0f);
  // A tick raises each point by one level, and a point past level 7 disappears. Age 0.33 is tick
  // 6, where just the newest point is left, now at level 7 with alpha 255 - 7 * 32 = 31. At 0.35,
  // tick 7, the ghost is gone.
  const struct {
    double age;
    size_t pictures;
    float first_alpha;
  } cases[] = {{0.0, 7, 31.0f / 255.0f}, {0.05, 6, 31.0f / 255.0f}, {0.33, 1, 31.0f / 255.0f}, {0.35, 0, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.age);
    ghost.age = c.age;
    const auto commands = drawn(*vovo, [&](engine::Canvas& view) { vovo->draw_lingering(view, ghost, {}); });
    ASSERT_EQ(commands.size(), c.pictures);
    // front() and back() must not be called on an empty vector.
    if (c.pictures == 0) continue;
    EXPECT_FLOAT_EQ(commands.front().color.a, c.first_alpha) << "the oldest point at level 7";
    EXPECT_EQ(commands.back().transform.origin(), Vec2(90, 0)) << "the last point stays where it was";
  }
}

TEST_F(ClassicShellsTest, ShellStatesFallBackAsTheirSheetAllows) {
  std::string problem;
  const auto meta = FrameTable::parse(table(false), problem);
  ASSERT_TRUE(meta);
  const SheetEntry& bullet = meta->sheets.at("Bullet1.png");
  const SheetEntry& child = meta->sheets.at("SSChild.png");
  const auto with = [](std::string state, int64_t tick, double age, std::string flight = "") {
    ShellState s;
    s.ss_state = std::move(state);
    s.ss_state_tick = tick;
    s.age = age;
    s.flight = std::move(flight);
    return s;
  };
  // The child's "normal" lasts 2 + 2 = 4 ticks. Age 0.15 is tick 3 and shows its second frame, 1.
  // Age 0.20 is tick 4, which is tick 0 of "fly" and shows 5. Age 0.30 is tick 2 of "fly", whose
  // two ticks have passed, so it wraps to 5.
  const struct {
    const char* name;
    const SheetEntry* sheet;
    ShellState shell;
    int64_t frame;
  } cases[] = {
      {"cnormal without cnormal: the last change frame", &bullet, with("cnormal", 0, 0.0), 3},
      {"... for the rest of the flight", &bullet, with("cnormal", 40, 9.0), 3},
      {"a state the sheet has plays from its state tick", &bullet, with("split", 3, 9.0), 4},
      {"an unknown state plays normal at the shell's age", &bullet, with("spin", 5, 0.05), 1},
      {"a Serpo child opens: tick 3", &child, with("normal", 0, 0.15, "serpo_child"), 1},
      {"then flies from its start", &child, with("normal", 0, 0.20, "serpo_child"), 5},
      {"looping", &child, with("normal", 0, 0.30, "serpo_child"), 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClassicSprite::projectile_frame(*c.sheet, c.shell), c.frame);
  }
  // Works on a copy, because the parsed table is const. With "split" gone, the fallback must drop
  // the state tick 3 too and return the shell's own age.
  SheetEntry no_split = bullet;
  no_split.states.erase("split");
  EXPECT_EQ(ClassicSprite::bullet_state(no_split, 0.07, "split", 3).state, "normal");
  EXPECT_DOUBLE_EQ(ClassicSprite::bullet_state(no_split, 0.07, "split", 3).age, 0.07);
}

TEST_F(ClassicShellsTest, FlamesTurnAndEndWithTheirTicks) {
  EffectEntry rurada;
  rurada.primary_angle = 359;
  rurada.age = 0.05;
  EXPECT_NEAR(ClassicSprite::effect_rotation("rurada", rurada, "Flame1.png"), -std::numbers::pi / 180.0, 1e-12);
  // The same entry and sheet give no turn for vadir, so the kind decides whether a flame rotates.
  EXPECT_EQ(ClassicSprite::effect_rotation("vadir", rurada, "Flame1.png"), 0.0);

  auto vadir = sprite("vadir");
  EXPECT_EQ(vadir->effect_capacity(0), 20);
  EffectEntry blast;
  blast.pos = {40, 40};
  // Four pictures of 5 ticks last 20 ticks, or 1.0 s. Age 0.95 is tick 19, still in the fourth
  // picture at x 3 * 16 = 48, and 1.0 is the first age without one.
  for (const auto& [age, pictures] : {std::pair{0.95, size_t{1}}, std::pair{1.0, size_t{0}}}) {
    SCOPED_TRACE(age);
    blast.age = age;
    const auto commands = drawn(*vadir, [&](engine::Canvas& view) { vadir->draw_effect(view, blast, {}); });
    ASSERT_EQ(commands.size(), pictures);
    if (pictures > 0) {
      EXPECT_EQ(commands[0].source, Rect2(48, 0, 16, 16)) << "the last frame";
    }
  }
}

TEST_F(ClassicShellsTest, MineFramesAreClippedToTheMineCell) {
  auto vovo = sprite("vovo");
  MineRecord mine;
  mine.pos = {50, 60};
  const auto plain = drawn(*vovo, [&](engine::Canvas& view) { vovo->draw_placed(view, {mine}, {}, {}); });
  ASSERT_EQ(plain.size(), 1u);
  // The full frame would cover (-20, -30) to (20, 10) around the mine. The clip keeps (-16, -24)
  // to (16, 8), so the source rectangle moves in by the same 4 and 6 px and nothing is scaled.
  EXPECT_EQ(plain[0].target, Rect2(-16, -24, 32, 32));
  EXPECT_EQ(plain[0].source, Rect2(4, 6, 32, 32));
  mine.crawl = true;  // MineSS.png's frame lies right of the cell
  // This frame starts at x 20, past the clip's right edge at 16, so no command is issued rather
  // than one of zero size.
  EXPECT_TRUE(drawn(*vovo, [&](engine::Canvas& view) { vovo->draw_placed(view, {mine}, {}, {}); }).empty());
}

TEST_F(ClassicShellsTest, LightsGoIntoTheGlowPassOrUnderTheBodyByKind) {
  // Writes the commands as a string, one letter each, so that one comparison covers both their
  // order and their target.
  const auto lists = [](const std::vector<engine::DrawCommand>& commands) {
    std::string out;
    for (const auto& c : commands) out += c.list != 0 ? 'L' : 'V';
    return out;
  };
  const struct {
    const char* kind;
    bool light;
    const char* want;  // V: on the view, L: into the glow pass, in drawing order
  } cases[] = {
      {"vadir", true, "VL"},   // additive: the body, then its light in the pass
      {"kuzo", false, "L"},    // light-only sheet, no light frame: the body itself glows
      {"vovo", true, "VV"},    // plain: the light under the body
      {"vadir", false, "V"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.light ? " with a light sheet" : ""));
    // The old package is destroyed before the new one is built, so the two never exist together.
    // The sprite of the previous round is gone by then.
    package_.reset();  // a fresh folder per case
    package_ = std::make_unique<ClassicPackage>();
    auto s = sprite(c.kind, c.light);
    const auto commands = drawn(*s, [&](engine::Canvas& view) { s->draw_projectile(view, shell(), WeaponRules{}, {}); });
    EXPECT_EQ(lists(commands), c.want);
  }
}

TEST_F(ClassicShellsTest, ADodavSpecialActingOnTheGroundIsHidden) {
  auto dodav = sprite("dodav");
  ShellState s = shell();
  // Tick 0 already counts as acting, and -1 stands for not acting. The visible shell makes two
  // pictures, its body and its light.
  for (const auto& [tick, pictures] : {std::pair{int64_t{0}, size_t{0}}, std::pair{int64_t{-1}, size_t{2}}}) {
    SCOPED_TRACE(tick);
    s.dodav_ss_tick = tick;
    EXPECT_EQ(drawn(*dodav, [&](engine::Canvas& view) { dodav->draw_projectile(view, s, WeaponRules{}, {}); }).size(), pictures);
  }
}

TEST_F(ClassicShellsTest, AShellOrFlameWhoseSheetIsNotListedOrWhoseWaterIsMissingDrawsNothing) {
  auto vadir = sprite("vadir");
  EffectEntry blast;
  blast.weapon = 1;
  blast.pos = {40, 40};
  const auto vadir_commands = drawn(*vadir, [&](engine::Canvas& view) {
    vadir->draw_projectile(view, shell(1), WeaponRules{}, {});
    vadir->draw_effect(view, blast, {});
  });
  EXPECT_TRUE(vadir_commands.empty()) << "Bullet2.png and Flame2.png are not in the table";

  auto rorero = sprite("rorero");
  // Bullet1.png is listed and present for rorero as well, so an empty result shows that this shell
  // does not fall back to it.
  ShellState water = shell(0);
  water.trail = {{0, 0}, {10, 0}, {20, 0}};
  const auto rorero_commands = drawn(*rorero, [&](engine::Canvas& view) { rorero->draw_projectile(view, water, WeaponRules{}, {}); });
  EXPECT_TRUE(rorero_commands.empty()) << "no water strip in this package, and no stand-in shell either";
}

}  // namespace
