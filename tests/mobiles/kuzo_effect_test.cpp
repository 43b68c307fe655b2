#include "mobiles/kuzo_effect.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobiles/mobiles.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace {

using engine::Vec2;
using namespace vehicle_ids;

ActorState mobile(int64_t vehicle, Vec2 pos) {
  ActorState actor;
  actor.vehicle = vehicle;
  actor.pos = pos;
  actor.hp = 1000;
  actor.max_hp = 1000;
  return actor;
}

BattleEffect crystal(int64_t weapon, Vec2 at) {
  ShellState shell;
  shell.weapon = weapon;
  shell.vehicle = KUZO;
  return kuzo_effect::create(shell, at, 0);
}

// An empty 600 x 400 px world; `wall_from` px and right of it solid in every row when >= 0.
Terrain world(int64_t wall_from = -1) {
  Terrain terrain;
  terrain.WIDTH = 300;
  terrain.HEIGHT = 200;
  terrain.cells.assign(static_cast<size_t>(terrain.WIDTH * terrain.HEIGHT), 0);
  if (wall_from >= 0) {
    for (int64_t y = 0; y < terrain.HEIGHT; ++y) {
      for (int64_t x = wall_from / 2; x < terrain.WIDTH; ++x) terrain.cells[static_cast<size_t>(y * terrain.WIDTH + x)] = 1;
    }
  }
  terrain.ground_cells = {0, 0, terrain.WIDTH, terrain.HEIGHT};
  terrain.masks_changed();
  return terrain;
}

// Steps until the crystal ends; the number of steps taken.
int64_t run(BattleEffect& effect, std::vector<ActorState>& mobiles, std::vector<MineRecord>& mines,
            const Terrain& terrain, std::vector<MatchEvent>& events) {
  int64_t steps = 0;
  bool alive = true;
  while (alive && steps < 100) {
    alive = kuzo_effect::step(effect, mobiles, mines, terrain, events, nullptr);
    ++steps;
  }
  return steps;
}

}  // namespace

TEST(KuzoEffect, ReachAndBurnOfEveryMobile) {
  struct Row { int64_t vehicle, pull, push, burn; };
  const std::vector<Row> rows = {{1, 75, 85, 12},  {2, 90, 102, 14}, {3, 90, 102, 13},  {4, 90, 102, 12},
                                 {5, 60, 68, 12},  {6, 60, 68, 12},  {7, 90, 102, 12},  {8, 75, 85, 12},
                                 {9, 75, 85, 13},  {10, 75, 85, 13}, {11, 60, 68, 12},  {12, 60, 68, 10},
                                 {13, 60, 68, 12}, {14, 60, 68, 12}, {15, 90, 102, 0},  {16, 90, 102, 13}};
  const BattleEffect pull = crystal(kuzo_effect::PULL, {});
  const BattleEffect push = crystal(kuzo_effect::PUSH, {});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.vehicle);
    const ActorState actor = mobile(row.vehicle, {});
    EXPECT_EQ(kuzo_effect::radius_for(pull, actor), row.pull);
    EXPECT_EQ(kuzo_effect::radius_for(push, actor), row.push);
    EXPECT_EQ(kuzo_effect::ss_damage(actor), row.burn);
  }
  // Defence points lower the factor: 20 points take 16 off Zar's 94, 78 x 14 / 100 = 10.
  ActorState defended = mobile(ZAR, {});
  defended.attributes[2] = 20;
  EXPECT_EQ(kuzo_effect::ss_damage(defended), 10);
  // A vehicle the tables do not know counts factor 100 and no flags.
  EXPECT_EQ(kuzo_effect::ss_damage(mobile(99, {})), 14);
  EXPECT_EQ(kuzo_effect::radius_for(push, mobile(99, {})), 68);
}

// The push lives while its step counter is at most 20: 22 steps, each burning a Dodav held
// in reach by a wall 12 px, 264 in all.
TEST(KuzoEffect, AWallBlocksThePushButTheMobileStillBurns) {
  const float half = mobiles::definition(DODAV).box.x * 0.5f;
  const Terrain terrain = world(static_cast<int64_t>(std::ceil(150.0f + half)) + 1);
  std::vector<ActorState> mobiles = {mobile(DODAV, {150.0f, 300.0f})};
  std::vector<MineRecord> mines;
  std::vector<MatchEvent> events;
  BattleEffect effect = crystal(kuzo_effect::PUSH, {100.0f, 300.0f});
  EXPECT_EQ(run(effect, mobiles, mines, terrain, events), 22);
  EXPECT_EQ(mobiles[0].pos.x, 150.0f);
  EXPECT_EQ(mobiles[0].hp, 1000 - 264);
  EXPECT_EQ(effect.ticks, 22);
  EXPECT_DOUBLE_EQ(effect.age, 22 * 0.05);
  EXPECT_EQ(effect.state, "work");
  EXPECT_FALSE(effect.active);
}

TEST(KuzoEffect, APushDrivesAMobileOutOfReach) {
  const Terrain terrain = world();
  std::vector<ActorState> mobiles = {mobile(DODAV, {150.0f, 300.0f}), mobile(DAVARA, {40.0f, 300.0f}),
                                     mobile(DODAV, {400.0f, 300.0f})};
  std::vector<MineRecord> mines;
  std::vector<MatchEvent> events;
  ShellState shell;
  shell.weapon = kuzo_effect::PUSH;
  shell.vehicle = KUZO;
  BattleEffect effect = kuzo_effect::create(shell, {100.0f, 300.0f}, 2);
  ASSERT_TRUE(kuzo_effect::step(effect, mobiles, mines, terrain, events, nullptr));
  EXPECT_EQ(mobiles[0].pos.x, 152.0f);
  EXPECT_EQ(mobiles[1].pos.x, 38.0f);  // pushed the other way, never burnt
  EXPECT_EQ(mobiles[1].hp, 1000);
  // Every mobile the push reaches, burnt or not, records the crystal's owner; one out of reach does not.
  EXPECT_EQ(mobiles[0].last_attacker, 2);
  EXPECT_EQ(mobiles[1].last_attacker, 2);
  EXPECT_EQ(mobiles[2].last_attacker, -1);
  run(effect, mobiles, mines, terrain, events);
  // 52 + 2 per step until the Dodav stands 68 px away: 9 steps in reach in all, then one idle
  // step for the Davara, still in its 102-px reach until it too is out.
  EXPECT_GE(mobiles[0].pos.x - 100.0f, 68.0f);
  EXPECT_LT(mobiles[0].hp, 1000);
  EXPECT_EQ((1000 - mobiles[0].hp) % 12, 0);
}

TEST(KuzoEffect, APullLeavesWhatIsRightAboveItAndEndsAtOnce) {
  const Terrain terrain = world();
  std::vector<ActorState> mobiles = {mobile(ZAR, {102.0f, 250.0f})};
  std::vector<MineRecord> mines;
  std::vector<MatchEvent> events;
  BattleEffect effect = crystal(kuzo_effect::PULL, {100.0f, 300.0f});
  EXPECT_FALSE(kuzo_effect::step(effect, mobiles, mines, terrain, events, nullptr));
  EXPECT_EQ(mobiles[0].pos.x, 102.0f);
  EXPECT_EQ(effect.state, "normal");
  EXPECT_TRUE(events.empty());
}

TEST(KuzoEffect, SlopeSetsTheMotionPerTick) {
  struct Case { double tilt_degrees; std::vector<float> xs; };
  // The crystal lies right of the mobile, so the pull moves it right; a tilt of +30.5 degrees (30 whole) is
  // 30 degrees uphill: 110 hundredths per tick, 1 px on most ticks. -30 is downhill: 290.
  const std::vector<Case> cases = {{30.5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}}, {-30.5, {2, 5, 8, 11, 14}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tilt_degrees);
    const Terrain terrain = world();
    std::vector<ActorState> mobiles = {mobile(ZAR, {100.0f, 300.0f})};
    mobiles[0].tilt = c.tilt_degrees * 3.14159265358979323846 / 180.0;
    std::vector<MineRecord> mines;
    std::vector<MatchEvent> events;
    BattleEffect effect = crystal(kuzo_effect::PULL, {150.0f, 300.0f});
    for (float want : c.xs) {
      kuzo_effect::step(effect, mobiles, mines, terrain, events, nullptr);
      EXPECT_EQ(mobiles[0].pos.x, 100.0f + want);
    }
  }
}

TEST(KuzoEffect, MinesArePulledOrMarkedToGoOff) {
  const Terrain terrain = world();
  std::vector<ActorState> mobiles;
  std::vector<MatchEvent> events;
  std::vector<MineRecord> mines(2);
  mines[0].pos = {140.0f, 300.0f};
  mines[1].pos = {200.0f, 300.0f};
  BattleEffect pull = crystal(kuzo_effect::PULL, {100.0f, 300.0f});
  EXPECT_TRUE(kuzo_effect::step(pull, mobiles, mines, terrain, events, nullptr));
  EXPECT_EQ(mines[0].pos, (Vec2{138.0f, 300.0f}));
  EXPECT_EQ(mines[1].pos, (Vec2{200.0f, 300.0f}));
  BattleEffect push = crystal(kuzo_effect::PUSH, {100.0f, 300.0f});
  // Marking a mine is not work: with nothing else in reach the push ends at once.
  EXPECT_FALSE(kuzo_effect::step(push, mobiles, mines, terrain, events, nullptr));
  EXPECT_TRUE(mines[0].kuzo_detonate);
  EXPECT_FALSE(mines[1].kuzo_detonate);
}

// In a match: the crystal follows the explosion of a "crystal" shell, a second one of the same
// Kuzo replaces the first at once, and the flight lasts until the crystal has ended.
TEST(KuzoEffect, TheMatchPlacesOneCrystalPerKuzoAndStepsItToItsEnd) {
  Match::static_setup();
  Match match;
  match.start(KUZO, 1, 3, "");
  match.weather.columns.clear();
  ShellState shell = match.projectile_parameters(Match::PLAYER, 45.0, 50.0, 2).front();
  ASSERT_EQ(shell.flight, "crystal");
  match.explode({500.0f, 300.0f}, -1, &shell);
  match.explode({620.5f, 310.0f}, -1, &shell);
  ASSERT_EQ(match.battle_effects.size(), 1u);
  const BattleEffect& placed = match.battle_effects[0];
  EXPECT_EQ(placed.kind, "kuzo_crystal");
  EXPECT_EQ(placed.pos, (Vec2{620.0f, 310.0f}));
  ASSERT_TRUE(placed.projectile.has_value());
  EXPECT_EQ(placed.projectile->weapon, 2);
  match.phase = std::string(Match::PHASE_FLIGHT);
  match.projectiles.clear();
  match.advance_projectile_tick(Match::STEP);
  // Nothing is in reach: the crystal ends at its first step and the flight with it.
  EXPECT_TRUE(match.battle_effects.empty());
  EXPECT_EQ(match.phase, Match::PHASE_SETTLE);
}
