/*
 * Follows mines from planting to their end, through the match and through direct calls to the
 * flight code. A fired shot shows how shells become mine records; the other tests plant mines by
 * hand from a made-up shell and then start a turn, detonate or crawl. Results are read from the
 * match's mine list, hit points and event list, so events are cleared just before the step under
 * test wherever they are examined.
 */
#include <vector>

#include <gtest/gtest.h>

#include "flight_fixture.hpp"
#include "mobiles/classic_flight.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/combat.hpp"
#include "rules/mine_record.hpp"

namespace {

using engine::Vec2;
using namespace flight_fixture;

// Fills just the fields these tests rely on. The "mine" flight is what makes the shell plant at
// all.
ShellState mine_shell(int64_t owner, int64_t weapon) {
  ShellState s;
  s.flight = "mine";
  s.owner = owner;
  s.vehicle = vehicle_ids::VOVO;
  s.weapon = weapon;
  s.mine_damage = 200;
  s.mine_radius = 21.0;
  return s;
}

TEST(MineBridge, VovoShotTwoPlantsTwoMinesAndExplodesNothingWhereTheyLand) {
  auto m = started(vehicle_ids::VOVO);
  ASSERT_TRUE(m->fire(45.0, 60.0, 1));
  m->events.clear();
  // The cap of 400 ticks keeps a shell that never lands from hanging the test; the phase check
  // after it then reports the failure.
  for (int i = 0; i < 400 && m->phase == Match::PHASE_FLIGHT; ++i) m->advance_projectiles(Match::STEP);
  ASSERT_EQ(m->phase, Match::PHASE_SETTLE);
  EXPECT_EQ(count_type(*m, "mine_plant"), 2u);
  EXPECT_EQ(count_type(*m, "explosion"), 0u);
  ASSERT_EQ(m->mines.size(), 2u);
  for (const MineRecord& mine : m->mines) {
    EXPECT_EQ(mine.owner, 0);
    EXPECT_EQ(mine.vehicle, vehicle_ids::VOVO);
    EXPECT_EQ(mine.weapon, 1);
    EXPECT_EQ(mine.damage, 200);
    EXPECT_FALSE(mine.crawl);
    // Facing a mobile within 90 px makes a mine "active".
    EXPECT_EQ(mine.state, mine.target >= 0 ? "active" : "normal");
    // A mine rests on a whole pixel column.
    EXPECT_EQ(mine.pos.x, std::floor(mine.pos.x));
  }
}

// Mines 0 and 2 lie under the computer's mobile; mine 1 lies beside mine 2, inside its blast
// but under nobody.
std::unique_ptr<Match> mined_match() {
  auto m = started(vehicle_ids::VOVO);
  // The y axis points down, so subtracting 5 gives a point above the box centre. The outer mines
  // are planted 3 px to either side of it, which keeps their positions distinct enough to tell the
  // explosions apart.
  const Vec2 centre = combat::box_center(m->actors[1]);
  const Vec2 under = centre - Vec2{0.0f, 5.0f};
  classic_flight::plant_mine(*m, mine_shell(0, 1), under - Vec2{3.0f, 0.0f});
  classic_flight::plant_mine(*m, mine_shell(0, 1), under + Vec2{60.0f, 0.0f});
  classic_flight::plant_mine(*m, mine_shell(0, 1), under + Vec2{3.0f, 0.0f});
  // Set directly and last, because it is measured from where mine 2 ended up after planting.
  m->mines[1].pos = m->mines[2].pos + Vec2{15.0f, -30.0f};
  return m;
}

TEST(MineBridge, MinesUnderAMobileGoOffAtTheTurnStartLastFirstWithoutAChainAndBeforeTurn) {
  auto m = mined_match();
  ASSERT_EQ(m->mines.size(), 3u);
  // Copied before begin_turn, which removes the exploded mines and shifts the rest of the list.
  const Vec2 last = m->mines[2].pos;
  const Vec2 first = m->mines[0].pos;
  const MineRecord beside = m->mines[1];
  const int64_t hp = m->actors[1].hp;
  m->events.clear();
  m->active = 1;
  m->begin_turn();
  const auto explosions = events_of(*m, "explosion");
  // Exactly two: a chain reaction would have set off the mine beside them as well.
  ASSERT_EQ(explosions.size(), 2u);
  // The explosion is reported 10 px above the mine's own position.
  const Vec2 lift{0.0f, 10.0f};
  EXPECT_EQ((*explosions[0])["position"].as_vec2(), last - lift);
  EXPECT_EQ((*explosions[1])["position"].as_vec2(), first - lift);
  for (const MatchEvent* e : explosions) {
    EXPECT_TRUE((*e)["vovo_mine"].as_bool());
    // The blast is credited to the mine's owner, and -1 says that no mobile was struck directly.
    EXPECT_EQ((*e)["actor"].as_int(), 0);
    EXPECT_EQ((*e)["collided_actor"].as_int(), -1);
  }
  ASSERT_EQ(m->mines.size(), 1u);
  // The survivor only turned toward its target at the turn start.
  EXPECT_EQ(m->mines[0].pos, beside.pos);
  EXPECT_EQ(m->mines[0].owner, beside.owner);
  EXPECT_LT(m->actors[1].hp, hp);
  // Starts at the list's size as "not found", so the assertion after the loop also fails if there
  // was no turn event.
  size_t turn_at = m->events.size();
  for (size_t i = 0; i < m->events.size(); ++i) {
    if (m->events[i].type == "turn") turn_at = i;
  }
  ASSERT_LT(turn_at, m->events.size());
  // The event pointers point into m->events itself, so subtracting its start gives an index. This
  // holds only while nothing is added to the list after events_of.
  EXPECT_GT(turn_at, static_cast<size_t>(explosions[1] - m->events.data()));
}

TEST(MineBridge, AMineBlastCanHitItsOwnOwner) {
  auto m = started(vehicle_ids::VOVO);
  const Vec2 under = combat::box_center(m->actors[0]) - Vec2{0.0f, 5.0f};
  classic_flight::plant_mine(*m, mine_shell(0, 1), under);
  const int64_t hp = m->actors[0].hp;
  // Called directly, so the owner's loss comes from the blast alone and not from turn handling.
  classic_flight::detonate_mine(*m, 0);
  EXPECT_TRUE(m->mines.empty());
  EXPECT_LT(m->actors[0].hp, hp);
}

TEST(MineBridge, LostMinesDisappearWithoutAnEvent) {
  auto m = started(vehicle_ids::VOVO);
  classic_flight::plant_mine(*m, mine_shell(0, 2), {300.0f, 100.0f});
  classic_flight::plant_mine(*m, mine_shell(1, 1), {600.0f, 100.0f});
  // Weapon 2 plants a crawling mine and weapon 1 a resting one, so the owner of the survivor tells
  // which of the two was dropped.
  ASSERT_TRUE(m->mines[0].crawl);
  EXPECT_EQ(m->mines[0].state, "active");
  m->mines[0].lost = true;
  m->events.clear();
  classic_flight::crawl_mines(*m, Match::STEP);
  ASSERT_EQ(m->mines.size(), 1u);
  EXPECT_EQ(m->mines[0].owner, 1);
  EXPECT_TRUE(m->events.empty());
}

TEST(MineBridge, OnlyMineShellsPlant) {
  auto m = started(vehicle_ids::VOVO);
  ShellState plain = mine_shell(0, 1);
  // The flight name alone decides; every other field still describes a mine.
  plain.flight = "";
  classic_flight::plant_mine(*m, plain, {300.0f, 100.0f});
  EXPECT_TRUE(m->mines.empty());
}

}  // namespace

namespace {

TEST(MineBridge, ATurnStartMineThatDestroysAMobileEndsTheMatchInsteadOfTheTurn) {
  auto m = mined_match();
  // With one hit point and no shield a single blast is enough, so begin_turn finishes the match
  // before it announces a turn.
  m->actors[1].hp = 1;
  m->actors[1].shield = 0;
  m->events.clear();
  m->active = 1;
  m->begin_turn();
  EXPECT_EQ(m->phase, Match::PHASE_FINISHED);
  EXPECT_EQ(count_type(*m, "turn"), 0u);
  EXPECT_EQ(count_type(*m, "finished"), 1u);
  EXPECT_EQ(m->winner, 0);
}

}  // namespace
