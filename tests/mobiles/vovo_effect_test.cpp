/*
 * Drives mines over small hand-built terrains and checks how they wake, queue, walk, fall, go off
 * and are drawn. A mine is made from a shell by create_mine; begin_turn then queues mines for
 * walking, and each step_mines call advances them by one tick and returns something once a mine
 * goes off. Falling is tested through settle alone, without actors. The helpers place a mobile by
 * its feet, so distances to the ground row can be read straight from the numbers.
 */
#include "mobiles/vovo_effect.hpp"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "mobiles/mobiles.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/jewel_entity.hpp"
#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace vovo_effect_test {
namespace {

using engine::Vec2;
using namespace vehicle_ids;

constexpr int64_t WIDTH = 600;
constexpr int64_t HEIGHT = 400;
constexpr float GROUND = 300.0f;

// A world whose ground in column x begins at row top(x) in both masks (no ground when >= HEIGHT).
Terrain world(const std::function<int64_t(int64_t)>& top) {
  // Terrain keeps two masks: native_cells has one cell per pixel, cells one per 2x2 pixels. Both
  // must describe the same ground.
  Terrain terrain;
  terrain.WIDTH = WIDTH / 2;
  terrain.HEIGHT = HEIGHT / 2;
  terrain.cells.assign(static_cast<size_t>(terrain.WIDTH * terrain.HEIGHT), 0);
  terrain.native_cells.assign(static_cast<size_t>(WIDTH * HEIGHT), 0);
  for (int64_t x = 0; x < WIDTH; ++x) {
    for (int64_t y = top(x); y < HEIGHT; ++y) terrain.native_cells[static_cast<size_t>(y * WIDTH + x)] = 1;
  }
  for (int64_t cx = 0; cx < terrain.WIDTH; ++cx) {
    for (int64_t cy = 0; cy < terrain.HEIGHT; ++cy) {
      // The coarse mask samples the even column and row of its block, so ground from pixel row 284
      // begins at coarse row 142.
      terrain.cells[static_cast<size_t>(cy * terrain.WIDTH + cx)] = cy * 2 >= top(cx * 2) ? 1 : 0;
    }
  }
  terrain.ground_cells = {0, 0, terrain.WIDTH, terrain.HEIGHT};
  // Called after both masks are written, because the cells were changed directly.
  terrain.masks_changed();
  return terrain;
}

Terrain flat() {
  return world([](int64_t) { return static_cast<int64_t>(GROUND); });
}

// A Zar standing with its feet at (x, foot_y).
ActorState zar_at(float x, float foot_y = GROUND) {
  ActorState actor;
  actor.vehicle = ZAR;
  actor.hp = 1000;
  actor.max_hp = 1000;
  // An actor's position lies above its feet by the vehicle's stance, so the stance is taken off
  // the foot row.
  actor.pos = {x, foot_y - static_cast<float>(mobiles::definition(ZAR).stance)};
  return actor;
}

MineRecord mine_at(float x, int64_t weapon = 1, float y = GROUND) {
  ShellState shell;
  shell.weapon = weapon;
  shell.mine_damage = 200;
  shell.mine_radius = 21.0;
  shell.fp_velocity = {100, 0};
  return vovo_effect::create_mine(shell, {x, y}, 0, VOVO);
}

const std::vector<JewelEntity> NO_JEWELS;

// Ticks all mines until one is set off; the tick it went off on, or -1 within `limit`.
int64_t ticks_to_set_off(std::vector<MineRecord>& mines, const std::vector<ActorState>& actors, const Terrain& terrain,
                         int64_t limit) {
  // Counting from 1 makes the result the number of step_mines calls, including the one that set
  // the mine off.
  for (int64_t tick = 1; tick <= limit; ++tick) {
    if (!vovo_effect::step_mines(mines, actors, terrain, Match::STEP, NO_JEWELS).empty()) return tick;
  }
  return -1;
}

}  // namespace

TEST(VovoEffect, AWalkWaitsTenTicksThenGoesOffWithinEightPxOfAFoot) {
  const Terrain terrain = flat();
  std::vector<ActorState> actors = {zar_at(170.0f)};
  std::vector<MineRecord> mines = {mine_at(100.0f)};
  vovo_effect::begin_turn(mines, actors, 0);
  EXPECT_TRUE(mines[0].queued);
  // One step is one pixel, so 90 steps last 30 moving ticks at 3 px each.
  EXPECT_EQ(mines[0].steps, 90);
  // Ten ticks of waiting, then 3 px per tick until x 163 lies 7 px from the foot at 170.
  EXPECT_EQ(ticks_to_set_off(mines, actors, terrain, 100), 10 + 21);
  // After 20 moves the mine is at 160, still 10 px from the foot and out of reach; the 21st brings
  // it to 163.
  EXPECT_EQ(mines[0].pos.x, 163.0f);
}

// The Zar hovers 60 px up and right of the mine: in its 90-px range, its foot never in reach.
TEST(VovoEffect, AWalkStopsAtAHighStepAtVoidAndAfterNinetyPx) {
  struct Case {
    const char* name;
    std::function<int64_t(int64_t)> top;
    int64_t move_ticks;
    float want_x;  // < 0: anywhere
  };
  const std::vector<Case> cases = {
      {"step of 16 px", [](int64_t x) { return x >= 130 ? 284 : 300; }, 10, 129.0f},
      {"void", [](int64_t x) { return x >= 130 ? HEIGHT : 300; }, 10, 129.0f},
      {"ninety px on flat ground", [](int64_t) { return int64_t{300}; }, 30, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Terrain terrain = world(c.top);
    std::vector<ActorState> actors = {zar_at(160.0f)};
    // Raising the actor to 240 puts it about 85 px from the mine, 60 across and 60 up, which is
    // near enough to queue the walk.
    actors[0].pos.y = 240.0f;
    std::vector<MineRecord> mines = {mine_at(100.0f)};
    vovo_effect::begin_turn(mines, actors, 0);
    ASSERT_TRUE(mines[0].queued);
    EXPECT_EQ(ticks_to_set_off(mines, actors, terrain, 200), -1);
    EXPECT_FALSE(mines[0].queued);
    // Being blocked discards the steps that are left, so all three cases end with none.
    EXPECT_EQ(mines[0].steps, 0);
    EXPECT_EQ(mines[0].state, "active");
    EXPECT_EQ(mines[0].move_ticks, c.move_ticks);
    if (c.want_x >= 0.0f) {
      EXPECT_EQ(mines[0].pos.x, c.want_x);
    }
  }
}

TEST(VovoEffect, TheSupermineGoesOffOnItsHundredthTick) {
  const Terrain terrain = flat();
  const std::vector<ActorState> actors;
  // Weapon 2 makes a mine that crawls and is active from creation. It needs no begin_turn and no
  // target, as the empty actor list shows.
  std::vector<MineRecord> mines = {mine_at(300.0f, 2)};
  EXPECT_TRUE(mines[0].crawl);
  EXPECT_EQ(mines[0].state, "active");
  EXPECT_EQ(ticks_to_set_off(mines, actors, terrain, 200), 100);
  EXPECT_EQ(mines[0].move_ticks, 100);
}

TEST(VovoEffect, AMineFallsFasterEachTickAndBouncesWhenFast) {
  const Terrain terrain = flat();
  MineRecord mine = mine_at(300.0f, 1, 200.0f);
  std::vector<float> drops;
  float y = mine.pos.y;
  for (int i = 0; i < 6; ++i) {
    // settle moves the mine by one tick, and the drop grows by 1 px per call: six calls take it
    // from 200 to 221.
    vovo_effect::settle(mine, terrain);
    drops.push_back(mine.pos.y - y);
    y = mine.pos.y;
  }
  EXPECT_EQ(drops, (std::vector<float>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(mine.falling);
  // Falls on until it meets the ground with a speed of 5 or more: it bounces back up.
  while (mine.falling && mine.fall_speed > 1) vovo_effect::settle(mine, terrain);
  EXPECT_TRUE(mine.falling);
  EXPECT_EQ(mine.fall_speed, 1);
  EXPECT_LT(mine.pos.y, GROUND - 4.0f);
  // The second fall starts low enough to land below the bouncing speed, so the mine comes to rest
  // exactly on the ground row.
  for (int i = 0; i < 20 && mine.falling; ++i) vovo_effect::settle(mine, terrain);
  EXPECT_FALSE(mine.falling);
  EXPECT_EQ(mine.pos.y, GROUND);
}

TEST(VovoEffect, QueuedMinesWalkOneAtATime) {
  const Terrain terrain = flat();
  std::vector<ActorState> actors = {zar_at(300.0f)};
  actors[0].pos.y = 240.0f;
  std::vector<MineRecord> mines = {mine_at(240.0f), mine_at(360.0f)};
  vovo_effect::begin_turn(mines, actors, 0);
  // Both mines lie 60 px to either side of the mobile, so both are queued in the same turn.
  ASSERT_TRUE(mines[0].queued && mines[1].queued);
  while (mines[0].queued) vovo_effect::step_mines(mines, actors, terrain, Match::STEP, NO_JEWELS);
  EXPECT_EQ(mines[1].pos.x, 360.0f);
  // The second mine's wait does not run down while the first is still queued; its ten ticks start
  // only afterwards.
  EXPECT_EQ(mines[1].waiting_ticks, 10);
  EXPECT_NE(mines[0].pos.x, 240.0f);
  vovo_effect::step_mines(mines, actors, terrain, Match::STEP, NO_JEWELS);
  EXPECT_EQ(mines[1].waiting_ticks, 9);
}

TEST(VovoEffect, ANearbyMobileMakesAMineActive) {
  const Terrain terrain = flat();
  std::vector<ActorState> actors = {zar_at(500.0f)};
  std::vector<MineRecord> mines = {mine_at(300.0f)};
  vovo_effect::step_mines(mines, actors, terrain, Match::STEP, NO_JEWELS);
  EXPECT_EQ(mines[0].state, "normal");
  EXPECT_EQ(mines[0].target, -1);
  // The distance drops from 200 px to 50 px, and target becomes the index of the mobile in the
  // actor list.
  actors[0].pos.x = 350.0f;
  vovo_effect::step_mines(mines, actors, terrain, Match::STEP, NO_JEWELS);
  EXPECT_EQ(mines[0].state, "active");
  EXPECT_EQ(mines[0].target, 0);
  EXPECT_EQ(mines[0].pos.x, 300.0f);  // it never walks outside its owner's turn
}

TEST(VovoEffect, DrawTransformTurnsAboutTheBaseAndMirrorsARightWalker) {
  MineRecord mine = mine_at(100.0f);
  mine.slope = 90;
  mine.dir = -1.0;
  // Minus 90 degrees on screen: the local x axis points up.
  const Vec2 left = vovo_effect::draw_transform(mine).xform({1.0f, 0.0f});
  EXPECT_NEAR(left.x, 100.0f, 1e-4f);
  EXPECT_NEAR(left.y, GROUND - 1.0f, 1e-4f);
  mine.slope = 0;
  mine.dir = 1.0;
  // A right walker is mirrored and shifted by one pixel: local x 0 lands on 99, and local x 2 on
  // 99 - 2 = 97.
  EXPECT_EQ(vovo_effect::draw_transform(mine).xform({0.0f, 0.0f}), (Vec2{99.0f, GROUND}));
  EXPECT_EQ(vovo_effect::draw_transform(mine).xform({2.0f, 0.0f}), (Vec2{97.0f, GROUND}));
  // A mine with an empty state must still get a usable visual state.
  mine.state.clear();
  EXPECT_EQ(vovo_effect::visual_state(mine), "normal");
}

}  // namespace vovo_effect_test
