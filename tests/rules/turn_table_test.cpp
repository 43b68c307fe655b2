/*
 * Checks the turn-order rules of turn_table, first as pure functions and then on a started match.
 * Table-driven tests feed ready times and timer values straight into order and aiming_seconds. The
 * fixture tests set ready times, phase or hit points on a Match, call one turn_table operation,
 * and read back the active actor, the clock and the emitted events. Costs are written as original
 * delay units divided by 7.5, so expected values can be traced by hand.
 */
#include "rules/turn_table.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/actor_state.hpp"
#include "rules/delay_units.hpp"
#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace {

// ready0 and ready1 belong to actors 0 and 1; first_on_tie and want_first are actor indices as
// well.
struct OrderCase {
  const char* name;
  double ready0, ready1, clock;
  int64_t first_on_tie;
  int64_t want_first;
  double want_first_delay;
};

// Ready times 0.000001 apart count as equal and 0.00002 apart do not, so the tolerance lies
// between them. The delay is the chosen actor's own ready time minus the clock, floored at zero:
// 50.000001 - 40 gives 10.000001 even though the other actor is at 50, and 30 - 40 gives 0.
const OrderCase kOrder[] = {
    {"lower_ready_first", 80.0, 50.0, 40.0, 0, 1, 10.0},
    {"tie_within_epsilon_goes_to_first_on_tie", 50.0, 50.000001, 40.0, 1, 1, 10.000001},
    {"tie_the_other_way", 50.000001, 50.0, 40.0, 0, 0, 10.000001},
    {"just_beyond_epsilon_is_no_tie", 50.0, 50.00002, 40.0, 1, 0, 10.0},
    {"delay_never_negative", 30.0, 90.0, 40.0, 1, 0, 0.0},
};

TEST(TurnTable, OrderAndTieRule) {
  for (const auto& c : kOrder) {
    SCOPED_TRACE(c.name);
    const auto order = turn_table::order({c.ready0, c.ready1}, c.clock, c.first_on_tie);
    // Fatal on purpose, since the checks below index both entries.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].actor, c.want_first);
    EXPECT_EQ(order[1].actor, turn_table::other(c.want_first));
    EXPECT_DOUBLE_EQ(order[0].delay, c.want_first_delay);
    EXPECT_EQ(order[0].ready, c.want_first == 0 ? c.ready0 : c.ready1);
  }
}

struct AimingCase {
  const char* name;
  bool cpu;
  double turn_time_left;
  int64_t want;
};

// For a human the result is the whole seconds used out of 30: 29.6 left means 0.4 used, which
// counts as 0. For the computer it is 2 whatever the timer shows.
const AimingCase kAiming[] = {
    {"under_a_second_counts_none", false, 29.6, 0},
    {"exactly_five_seconds_count_five", false, 25.0, 5},
    {"partial_seconds_drop", false, 30.0 - 4.3, 4},
    {"full_timer", false, 0.0, 30},
    {"computer_always_two", true, 29.9, 2},
    {"computer_slow_still_two", true, 1.0, 2},
};

TEST(TurnTable, AimingSeconds) {
  for (const auto& c : kAiming) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(turn_table::aiming_seconds(c.cpu, c.turn_time_left), c.want);
  }
  // The term is seconds times a per-second rate, converted by 7.5: 4 * 10 / 7.5 is about 5.33.
  EXPECT_DOUBLE_EQ(turn_table::time_term(4, 10), 40 / 7.5);
  EXPECT_DOUBLE_EQ(turn_table::time_term(3, 12), 36 / 7.5);
  EXPECT_DOUBLE_EQ(turn_table::PASS_COST, 200 / 7.5);
}

// A started match on procedural ground: the player (Roza, weapon 0 costs 750) opens against
// Zar (weapon 1 costs 920), both ready at 0.
class TurnTableMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    match.start(1, 1, 11, "", "original", nullptr, {}, {}, {}, Match::PLAYER, 3);
    // Drops the events raised by the start, so each test sees just those its own calls produce.
    match.events.clear();
  }
  // Returns a reference into the match, so assignments through it change the state under test.
  ActorState& actor(int64_t index) { return match.actors[static_cast<size_t>(index)]; }
  Match match;
};

TEST_F(TurnTableMatch, TheWorkedExample) {
  ASSERT_EQ(match.active, Match::PLAYER);
  // The timer counts down, so this stands for 4.3 seconds of aiming, charged as 4.
  match.turn_time = Match::TURN_TIME - 4.3;
  const int64_t player_seconds = turn_table::elapsed_seconds(match);
  EXPECT_EQ(player_seconds, 4);
  const double player_cost = turn_table::shot_cost(match, Match::PLAYER, 0, player_seconds);
  EXPECT_DOUBLE_EQ(player_cost, 100.0 + 40 / 7.5);
  turn_table::schedule(match, Match::PLAYER, player_cost);
  EXPECT_DOUBLE_EQ(actor(Match::PLAYER).ready, 105.33333333333333);
  EXPECT_EQ(match.active, Match::CPU);
  EXPECT_EQ(match.clock, 0.0);

  // Must be read after schedule has made the computer active, because the result depends on whose
  // turn it is.
  const int64_t cpu_seconds = turn_table::elapsed_seconds(match);
  EXPECT_EQ(cpu_seconds, 2);
  turn_table::schedule(match, Match::CPU, turn_table::shot_cost(match, Match::CPU, 1, cpu_seconds));
  // 920 / 7.5 + 20 / 7.5 is 125.33, later than the player's 105.33, so the turn returns to the
  // player and the clock moves to 105.33.
  EXPECT_DOUBLE_EQ(actor(Match::CPU).ready, 125.33333333333333);
  EXPECT_EQ(match.active, Match::PLAYER);
  EXPECT_DOUBLE_EQ(match.clock, 105.33333333333333);
}

TEST_F(TurnTableMatch, ShotCostTakesTheShotDelayPoints) {
  actor(Match::PLAYER).attributes[4] = 30;
  // Zero seconds keeps the time term out, leaving the weapon's cost as lowered by the attribute:
  // 909 / 7.5 is 121.2.
  EXPECT_DOUBLE_EQ(turn_table::shot_cost(match, Match::PLAYER, 2, 0), 909 / 7.5);
}

TEST_F(TurnTableMatch, AnItemAndAPassBothCount) {
  match.clock = 40.0;
  actor(Match::PLAYER).ready = 40.0;
  actor(Match::CPU).ready = 100.0;
  // An item of cost 150 used this turn has raised the ready time already.
  actor(Match::PLAYER).ready += delay_units::from_original(150);
  actor(Match::PLAYER).turn_item = "dual";
  turn_table::pass_turn(match);
  // The pass adds to the raised ready time instead of replacing it: 40 + 20 + 26.67 is 86.67,
  // still below the computer's 100.
  EXPECT_DOUBLE_EQ(actor(Match::PLAYER).ready, 40.0 + 20.0 + 200 / 7.5);
  EXPECT_EQ(actor(Match::PLAYER).turn_item, "");
  ASSERT_FALSE(match.events.empty());
  EXPECT_EQ(match.events.front().type, "pass");
  EXPECT_EQ(match.events.front()["actor"].as_int(-1), Match::PLAYER);
  EXPECT_EQ(match.active, Match::PLAYER) << "still ahead of the computer";
  EXPECT_DOUBLE_EQ(match.clock, actor(Match::PLAYER).ready);
}

TEST_F(TurnTableMatch, PassingOutsideTheAimPhaseDoesNothing) {
  match.phase = std::string(Match::PHASE_FLIGHT);
  turn_table::pass_turn(match);
  EXPECT_TRUE(match.events.empty());
  EXPECT_EQ(actor(Match::PLAYER).ready, 0.0);
  EXPECT_EQ(match.active, Match::PLAYER);
}

TEST_F(TurnTableMatch, ATieHandsTheTurnOver) {
  actor(Match::CPU).ready = 50.0;
  // The player starts at 0, so the cost becomes the ready time, within the tie tolerance of the
  // computer's 50.
  turn_table::schedule(match, Match::PLAYER, 50.000001);
  EXPECT_EQ(match.active, Match::CPU);
  EXPECT_EQ(match.clock, 50.0);
}

TEST_F(TurnTableMatch, InitiativePreview) {
  // Aiming: the index is clamped to the special shot (1300: 173.33...).
  auto order = turn_table::initiative_preview(match, 7);
  EXPECT_EQ(order[0].actor, Match::CPU);
  EXPECT_DOUBLE_EQ(order[1].ready, 1300 / 7.5);
  EXPECT_EQ(actor(Match::PLAYER).ready, 0.0) << "the preview changes nothing";
  // In flight: the fired weapon and its charged seconds.
  match.phase = std::string(Match::PHASE_FLIGHT);
  // The fired weapon overrides the index passed in: weapon 0 with 3 seconds gives 100 + 4 = 104,
  // whereas index 2 would give a different cost.
  match.shot_weapon = 0;
  match.shot_elapsed = 3;
  order = turn_table::initiative_preview(match, 2);
  EXPECT_DOUBLE_EQ(order[1].ready, 100.0 + 30 / 7.5);
  // Between matches: the current order.
  match.phase = std::string(Match::PHASE_MENU);
  EXPECT_EQ(turn_table::initiative_preview(match, 2), turn_table::current_order(match));
}

TEST_F(TurnTableMatch, CheckEnd) {
  EXPECT_FALSE(turn_table::check_end(match));
  actor(Match::CPU).hp = 0;
  EXPECT_TRUE(turn_table::check_end(match));
  EXPECT_EQ(match.winner, Match::PLAYER);
  EXPECT_EQ(match.phase, Match::PHASE_FINISHED);
  EXPECT_TRUE(match.projectiles.empty());
  ASSERT_FALSE(match.events.empty());
  EXPECT_EQ(match.events.back().type, "finished");
  EXPECT_EQ(match.events.back()["winner"].as_int(), Match::PLAYER);
}

TEST_F(TurnTableMatch, BothDownIsADraw) {
  actor(Match::PLAYER).hp = 0;
  actor(Match::CPU).hp = 0;
  EXPECT_TRUE(turn_table::check_end(match));
  // -1 marks a draw, as it matches neither actor index.
  EXPECT_EQ(match.winner, -1);
}

}  // namespace
