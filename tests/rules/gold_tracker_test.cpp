/*
 * Follows a shot's gold record through a match: begin opens it in match.shot_gold, collect adds
 * the damage events of an impact, collect_mine handles a mine's blast, and finish pays the shooter
 * and closes the record. Most tests write the events and hit points by hand on flat ground, so the
 * expected sums can be worked out exactly. The last test fires a real shot and lets the match do
 * these steps itself.
 */
#include "rules/gold_tracker.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/player_attributes.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

using engine::Vec2;

namespace {

using namespace vehicle_ids;

// A match on flat procedural ground (so no mobile tilts), the player at x 400 facing right and
// the computer at x 800.
class GoldMatch : public ::testing::Test {
 protected:
  void SetUp() override { start(ZAR); }

  // Rebuilds the match for the given vehicle. A cell row spans two units of height, so rows from
  // 300 down are solid and the surface lies at y 600; the mobiles stand on it by their own stance.
  // Events are cleared last, so a test sees just those it adds.
  void start(int64_t vehicle) {
    match.start(vehicle, 1, 11, "");
    Terrain& t = *match.terrain;
    for (int64_t cy = 0; cy < t.HEIGHT; ++cy) {
      for (int64_t cx = 0; cx < t.WIDTH; ++cx) t.cells[static_cast<size_t>(cy * t.WIDTH + cx)] = cy * 2 >= 600 ? 1 : 0;
    }
    t.enable_native();
    t.masks_changed();
    for (int64_t index = 0; index < 2; ++index) {
      match.actors[static_cast<size_t>(index)].pos = {index == 0 ? 400.0f : 800.0f,
                                                      static_cast<float>(600.0 - match.stance_of(index))};
    }
    match.events.clear();
  }

  // Opens a shot of the player as `fire` does.
  void open_shot(double angle = 45.0) { match.shot_gold = gold_tracker::begin(match, angle, 50.0, 0); }

  // Adds the event alone and leaves the hit points as they are; a test that needs a kill also sets
  // hp to 0.
  void hit(int64_t actor, int64_t amount, const char* type = "damage") {
    match.events.push_back(match_event::make(type, {{"actor", actor}, {"amount", amount}}));
  }

  // Valid only while a shot is open: the optional is empty before open_shot and again after
  // finish.
  ShotGold& gold() { return *match.shot_gold; }
  ActorState& player() { return match.actors[Match::PLAYER]; }
  ActorState& computer() { return match.actors[Match::CPU]; }

  Match match;
};

}  // namespace

// Headings are measured so that a shot facing right gets 180 minus its angle, 20 giving 160, while
// one facing left keeps its angle.
TEST_F(GoldMatch, BeginTakesTheLaunchHeadingAndTheShooter) {
  struct Case { const char* name; int64_t vehicle, facing; double angle, want; };
  const Case kCases[] = {
      {"right_45", ZAR, 1, 45.0, 135.0},
      {"left_45", ZAR, -1, 45.0, 45.0},
      {"right_20", ZAR, 1, 20.0, 160.0},
      {"vertical", RURADA, 1, 90.0, 90.0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    start(c.vehicle);
    // Set after start, which builds the match anew, and before open_shot, which copies the facing
    // into the record.
    player().facing = c.facing;
    open_shot(c.angle);
    // The heading of the fixed-point launch velocity, within the angle table's grain.
    EXPECT_NEAR(gold().angle, c.want, 0.5);
    EXPECT_EQ(gold().facing, c.facing);
    EXPECT_EQ(gold().start, player().pos);
    EXPECT_EQ(gold().dead, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(gold().enemy_damage + gold().ally_damage + gold().enemy_kills + gold().ally_kills, 0);
  }
  // A mobile already down when the shot opens is marked dead at once, which keeps finish from
  // counting it as a kill.
  computer().hp = 0;
  open_shot();
  EXPECT_EQ(gold().dead, (std::array<bool, 2>{false, true}));
}

TEST_F(GoldMatch, CollectCountsTheImpactsDamageEventsOnly) {
  open_shot();
  hit(1, 999);  // before the impact
  // collect reads events from this index on, so the 999 above stays out. Shield damage counts with
  // plain damage, 30 + 120 = 150, while the pilot_hit of 50 does not.
  const size_t start = match.events.size();
  hit(1, 30, "shield_damage");
  hit(1, 120);
  hit(0, 45);
  match.events.push_back(match_event::make("pilot_hit", {{"actor", int64_t{1}}, {"amount", int64_t{50}}}));
  hit(1, 0);
  ShellState shell;
  shell.age = 3.5;
  shell.influenced = {"tornado", "electricity"};
  gold_tracker::collect(match, start, {900.0f, 590.0f}, &shell);
  EXPECT_EQ(gold().enemy_damage, 150);
  EXPECT_EQ(gold().ally_damage, 45);
  EXPECT_DOUBLE_EQ(gold().travelled, 3.5);
  EXPECT_TRUE(gold().tornado);
  EXPECT_FALSE(gold().mirror);
  EXPECT_FALSE(gold().backward);
  // An impact without damage leaves the flight time and the flags alone.
  ShellState later;
  later.age = 9.0;
  later.influenced = {"mirror"};
  // Starting at the end of the list gives an empty range, so the age of 9.0 and the mirror are
  // ignored.
  gold_tracker::collect(match, match.events.size(), {900.0f, 590.0f}, &later);
  EXPECT_DOUBLE_EQ(gold().travelled, 3.5);
  EXPECT_FALSE(gold().mirror);
  // Nothing is collected between shots.
  match.shot_gold.reset();
  gold_tracker::collect(match, start, {900.0f, 590.0f}, &shell);
  EXPECT_FALSE(match.shot_gold.has_value());
}

// The side of the impact is judged from the player's x of 400 and its facing. Behind the shooter
// sets backward, whatever the heading; in front sets rurada only if the launch heading pointed the
// other way. Both need damage to the enemy.
TEST_F(GoldMatch, HitDirectionFlags) {
  // heading: of the launch, 135 for an ordinary shot facing right and 45 facing left.
  struct Case { const char* name; int64_t facing; double heading; float impact_x; bool enemy; bool rurada, backward; };
  const Case kCases[] = {
      {"in_front_facing_right", 1, 135.0, 900.0f, true, false, false},
      {"behind_facing_right", 1, 135.0, 300.0f, true, false, true},
      {"thrown_back_lands_in_front_facing_right", 1, 45.0, 900.0f, true, true, false},
      {"thrown_back_lands_behind_facing_right", 1, 45.0, 300.0f, true, false, true},
      {"in_front_facing_left", -1, 45.0, 300.0f, true, false, false},
      {"behind_facing_left", -1, 45.0, 900.0f, true, false, true},
      {"thrown_back_lands_in_front_facing_left", -1, 135.0, 300.0f, true, true, false},
      {"only_self_damage_sets_nothing", 1, 45.0, 900.0f, false, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    player().facing = c.facing;
    open_shot();
    // Overwrites the heading that begin worked out from the facing, which is the only way here to
    // get a launch against it.
    gold().angle = c.heading;
    const size_t start = match.events.size();
    hit(c.enemy ? 1 : 0, 100);
    gold_tracker::collect(match, start, {c.impact_x, 590.0f}, nullptr);
    EXPECT_EQ(gold().rurada, c.rurada);
    EXPECT_EQ(gold().backward, c.backward);
  }
}

// 300 damage earns 10 gold, and popularity 10 scales the total: (100 + 10) x 1.1 = 121.
TEST_F(GoldMatch, FinishCountsKillsCreditsWithPopularityAndCloses) {
  player().attributes[player_attributes::POPULARITY] = 10;
  player().gold_state = {100, 0};
  open_shot();
  const size_t start = match.events.size();
  hit(1, 300);
  gold_tracker::collect(match, start, {800.0f, 590.0f}, nullptr);
  gold_tracker::finish(match);
  EXPECT_EQ(player().gold_state, (GoldState{121, 300}));
  EXPECT_FALSE(match.shot_gold.has_value());
  EXPECT_EQ(computer().gold_state, (GoldState{0, 0}));
  gold_tracker::finish(match);  // nothing open: nothing changes
  EXPECT_EQ(player().gold_state, (GoldState{121, 300}));

  // A fall that empties the hit points counts as a kill; a mobile down before the shot does not.
  player().gold_state = {};
  player().attributes[player_attributes::POPULARITY] = 0;
  open_shot();
  // Emptied after the shot is opened, so finish sees a new death and pays 30 for the kill,
  // although no damage was collected. The next shot opens with the computer already down and adds
  // nothing.
  computer().hp = 0;
  gold_tracker::finish(match);
  EXPECT_EQ(player().gold_state.gold, 30);
  open_shot();
  gold_tracker::finish(match);
  EXPECT_EQ(player().gold_state.gold, 30);
}

TEST_F(GoldMatch, AShotThatDestroysOnlyItsShooterCostsGold) {
  open_shot();
  const size_t start = match.events.size();
  hit(0, 400);
  player().hp = 0;
  gold_tracker::collect(match, start, {400.0f, 590.0f}, nullptr);
  gold_tracker::finish(match);
  // 50 is lost for destroying only oneself and 10 more for self damage above 30. The loser's bonus
  // of 1 then makes the reward -59.
  EXPECT_EQ(player().gold_state.gold, -60);
  match.winner = Match::CPU;
  EXPECT_EQ(gold_tracker::player_reward(match, Match::PLAYER), -59);
}

// collect_mine books the kill on the open shot and marks the computer dead, so finish does not
// find the same death again. Without that mark the 30 for a kill would be paid twice.
TEST_F(GoldMatch, AMineKillOfTheShooterIsCountedOnce) {
  open_shot();
  const std::array<bool, 2> dead_before{false, false};
  const size_t start = match.events.size();
  hit(1, 700);
  computer().hp = 0;
  gold_tracker::collect_mine(match, start, Match::PLAYER, dead_before);
  EXPECT_EQ(match.events.back()["shooter"].as_int(), Match::PLAYER);
  EXPECT_EQ(gold().enemy_kills, 1);
  EXPECT_EQ(gold().enemy_damage, 700);
  EXPECT_TRUE(gold().dead[1]);
  EXPECT_EQ(player().gold_state, (GoldState{0, 0}));  // credited with the shot
  gold_tracker::finish(match);
  // 30 for the kill and 15 for the size of the damage; 700 is still short of the first milestone.
  EXPECT_EQ(player().gold_state, (GoldState{30 + 15, 700}));
}

TEST_F(GoldMatch, AnotherMobilesMinePaysItsOwnerAtOnce) {
  open_shot();
  const size_t start = match.events.size();
  hit(0, 300, "shield_damage");
  hit(0, 1100);
  player().hp = 0;
  // The last argument tells who was down before the blast, so the player's death counts as new and
  // is credited to the computer.
  gold_tracker::collect_mine(match, start, Match::CPU, {false, false});
  EXPECT_EQ(match.events[start]["shooter"].as_int(), Match::CPU);
  EXPECT_EQ(match.events[start + 1]["shooter"].as_int(), Match::CPU);
  EXPECT_EQ(computer().gold_state, (GoldState{30 + 15 + 10, 1400}));  // kill, size, first milestone
  EXPECT_EQ(gold().enemy_damage + gold().ally_damage + gold().ally_kills, 0);
  // The player's fall to the computer's mine is not the player's own kill.
  gold_tracker::finish(match);
  EXPECT_EQ(player().gold_state, (GoldState{0, 0}));
  // Between shots every mine pays at once.
  const size_t later = match.events.size();
  hit(1, 200);
  gold_tracker::collect_mine(match, later, Match::PLAYER, {true, false});
  // With no shot open the 200 damage goes straight to the mine's owner and earns 5.
  EXPECT_EQ(player().gold_state, (GoldState{5, 200}));
}

// The result bonus is added to the gold held: 4 for a win, 1 for a loss, nothing while the winner
// is -1. The match's own accessor must agree for the player.
TEST_F(GoldMatch, PlayerReward) {
  struct Case { const char* name; int64_t winner; int64_t want; };
  const Case kCases[] = {{"victory", 0, 61}, {"loss", 1, 58}, {"draw_or_running", -1, 57}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    player().gold_state = {57, 0};
    match.winner = c.winner;
    EXPECT_EQ(gold_tracker::player_reward(match, Match::PLAYER), c.want);
    EXPECT_EQ(match.player_gold_reward(), c.want);
  }
}

TEST(GoldInPlay, AHitOnTheEnemyIsCreditedWhenTheShotSettles) {
  Match m;
  m.start(ZAR, 1, 5, "davidi_town_a", "original", std::make_unique<Terrain>(), {}, {}, {}, Match::PLAYER, ZAR,
          {{540.0f, 0.0f}, {700.0f, 0.0f}});
  // Wind and weather are removed so that they cannot bend the shot away from the computer.
  m.wind = {};
  m.weather.wind_force = 0;
  m.weather.columns.clear();
  const int64_t hp = m.actors[1].hp;
  ASSERT_TRUE(m.fire(25.0, 30.0, 0));
  ASSERT_TRUE(m.shot_gold.has_value());
  // Runs until the match returns to aiming, by which time the record must be closed; the frame
  // limit keeps a stuck match from hanging the test.
  for (int frame = 0; frame < 400 && m.phase != Match::PHASE_AIM; ++frame) m.tick(Match::STEP);
  const int64_t dealt = hp - m.actors[1].hp;
  // More than 150 damage is needed for the smallest size bonus, which makes the final check for at
  // least 5 gold hold.
  ASSERT_GT(dealt, 150);
  EXPECT_FALSE(m.shot_gold.has_value());
  EXPECT_EQ(m.actors[0].gold_state.enemy_damage, dealt);
  EXPECT_GE(m.actors[0].gold_state.gold, 5);
}
