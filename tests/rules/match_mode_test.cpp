/*
 * Checks what jewel mode changes in a match: a fall makes a mobile wait and come back instead of
 * losing, and the score decides the end. The tests get a match with an empty event list from
 * started, then cause falls, pick return columns or set scores by hand. They call check_end or let
 * tick run the turns, and compare the order of the event types with the state left on the actors.
 * Several cases repeat a call to show that the second one has no effect.
 */
#include "rules/match_mode.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/actor_state.hpp"
#include "rules/match.hpp"
#include "rules/terrain.hpp"

namespace match_mode_test {
namespace {

std::vector<std::string> types_of(const std::vector<MatchEvent>& events) {
  std::vector<std::string> types;
  for (const auto& event : events) types.push_back(event.type);
  return types;
}

Match started(std::string_view mode) {
  Match match;
  match.start(2, 1, 17, "", "original", nullptr, {}, {}, {}, Match::PLAYER, -1, {}, mode);
  // The start reports events of its own. Without them the tests can compare the complete list with
  // what they caused.
  match.events.clear();
  return match;
}

// Works only on a match started in jewel mode, as solo matches hold no jewel_state to write to.
void set_scores(Match& match, int64_t player_side, int64_t cpu_side) {
  match.jewel_state->scores = {player_side, cpu_side};
}

TEST(MatchMode, OnlyTheExactWordPlaysJewelMode) {
  struct Case { const char* value; const char* want; };
  // The comparison is exact, including case, and whatever doesn't match falls back to "solo", even
  // the empty string.
  const Case cases[] = {{"jewel", "jewel"}, {"Jewel", "solo"}, {"", "solo"}, {"solo", "solo"}, {"gem", "solo"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Match match = started(c.value);
    EXPECT_EQ(match.mode, c.want);
    const bool jewel = std::string(c.want) == "jewel";
    for (const auto& actor : match.actors) {
      EXPECT_EQ(actor.jewel_mode, jewel);
      EXPECT_FALSE(actor.jewel_waiting);
      EXPECT_EQ(actor.jewel_respawn_turn, -1);
      EXPECT_EQ(actor.jewel_respawn_x, 0.0);
    }
    EXPECT_EQ(match.jewel_state.has_value(), jewel);
  }
}

TEST(MatchMode, AComputerKnockedOutReturnsTwoTurnsLaterWhereItFell) {
  Match match = started("jewel");
  // The fraction shows the rounding: a fall at x 901.6 selects column 901, and the return position
  // is given with y 0.
  match.actors[Match::CPU].pos = engine::Vec2(901.6f, 900.0f);
  const int64_t fell_in = match.total_turns;
  const auto hp_before = match.actors[Match::CPU].hp;
  match.kill_by_fall(Match::CPU);
  EXPECT_EQ(types_of(match.events), (std::vector<std::string>{"jewel_waiting", "jewel_return_selected"}));
  EXPECT_EQ(match.events[1]["position"].as_vec2(), engine::Vec2(901.0f, 0.0f));
  // In jewel mode a fall takes no hp; the mobile is made invulnerable while it waits.
  EXPECT_EQ(match.actors[Match::CPU].hp, hp_before);
  EXPECT_TRUE(match.actors[Match::CPU].invulnerable);
  EXPECT_EQ(match.actors[Match::CPU].jewel_respawn_turn, fell_in + 2);

  // Both values are lowered by hand, as otherwise the refill at the return could not be told from
  // hp that was never lost.
  match.actors[Match::CPU].hp = 3;
  match.actors[Match::CPU].shield = 0;
  match.events.clear();
  while (match.total_turns < fell_in + 2) match.tick(0.1);
  const auto types = types_of(match.events);
  ASSERT_GE(types.size(), 2u);
  const auto returned = std::find(types.begin(), types.end(), "jewel_return");
  ASSERT_NE(returned, types.end());
  EXPECT_EQ(std::count(types.begin(), types.end(), "jewel_return"), 1);
  EXPECT_EQ(types.back(), "turn");
  // Counting from the return onward finds a single "turn" event, so the mobile is back before its
  // turn is announced.
  EXPECT_EQ(std::count(returned, types.end(), "turn"), 1);
  const auto& cpu = match.actors[Match::CPU];
  EXPECT_FALSE(cpu.jewel_waiting);
  EXPECT_FALSE(cpu.invulnerable);
  EXPECT_EQ(cpu.hp, cpu.max_hp);
  EXPECT_EQ(cpu.shield, cpu.max_shield);
  EXPECT_FLOAT_EQ(cpu.pos.x, 901.0f);
}

TEST(MatchMode, AFallIsAKnockOutOnlyOnce) {
  Match match = started("jewel");
  match.kill_by_fall(Match::PLAYER);
  match.kill_by_fall(Match::PLAYER);
  // The second fall adds nothing while the mobile waits. No return is selected either, since the
  // player has to choose the column, unlike the computer.
  EXPECT_EQ(types_of(match.events), (std::vector<std::string>{"jewel_waiting"}));
  EXPECT_TRUE(match.actors[Match::PLAYER].jewel_waiting);

  Match solo = started("solo");
  // In solo mode the function returns false and reports nothing, leaving the fall to the ordinary
  // rules.
  EXPECT_FALSE(match_mode::fall(solo, Match::PLAYER));
  EXPECT_TRUE(solo.events.empty());
}

TEST(MatchMode, TheReturnColumnIsClampedAndChosenOnce) {
  struct Case { double x; double want; };
  // The column is cut to a whole number and kept within 24 to 1256: 3.7 becomes 24, 1300 becomes
  // 1256 and 640.99 becomes 640.
  const Case cases[] = {{3.7, 24.0}, {1300.0, 1256.0}, {640.99, 640.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    Match match = started("jewel");
    match.kill_by_fall(Match::PLAYER);
    EXPECT_TRUE(match.choose_respawn(Match::PLAYER, c.x));
    EXPECT_DOUBLE_EQ(match.actors[Match::PLAYER].jewel_respawn_x, c.want);
    const auto count = match.events.size();
    // The first choice is final. A later one is refused without an event, even for a valid column.
    EXPECT_FALSE(match.choose_respawn(Match::PLAYER, 500.0));
    EXPECT_EQ(match.events.size(), count);
  }
}

TEST(MatchMode, ReturnChoicesAreRefusedOutOfPlace) {
  Match jewel = started("jewel");
  EXPECT_FALSE(jewel.choose_respawn(Match::PLAYER, 300.0));  // in play
  // Indices on either side of the two mobiles, 2 and -1, are turned down before any actor is
  // looked up.
  EXPECT_FALSE(jewel.choose_respawn(2, 300.0));
  EXPECT_FALSE(jewel.choose_respawn(-1, 300.0));
  jewel.kill_by_fall(Match::PLAYER);
  // The player is waiting by now, so the finished phase is the only reason left to refuse the
  // choice.
  jewel.phase = std::string(Match::PHASE_FINISHED);
  EXPECT_FALSE(jewel.choose_respawn(Match::PLAYER, 300.0));

  Match solo = started("solo");
  EXPECT_FALSE(solo.choose_respawn(Match::PLAYER, 300.0));
  EXPECT_TRUE(solo.events.empty());
}

TEST(MatchMode, AKnockedOutMobilePassesAtOnceAndNeverReturnsUnchosen) {
  Match match = started("jewel");
  match.kill_by_fall(Match::PLAYER);
  // Nobody fires or chooses here, so the turns must move on by themselves. The cap of 2000 ticks
  // keeps a stuck match from looping forever.
  for (int i = 0; i < 2000 && match.total_turns < 6; ++i) match.tick(0.1);
  EXPECT_GE(match.total_turns, 6);
  EXPECT_TRUE(match.actors[Match::PLAYER].jewel_waiting);
}

TEST(MatchMode, JewelEndTestByScore) {
  struct Case { int64_t player_side, cpu_side; bool over; int64_t want_winner; };
  // A side needs 100 points, so 99 to 99 goes on with winner -1. If both have reached it, as with
  // 120 to 120, side 0 wins.
  const Case cases[] = {{100, 40, true, 0}, {60, 100, true, 1}, {120, 120, true, 0}, {99, 99, false, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.player_side << ":" << c.cpu_side);
    Match match = started("jewel");
    // An effect is planted so the test can see that the end of the match clears the list.
    match.battle_effects.push_back(BattleEffect{.kind = "zoraz"});
    set_scores(match, c.player_side, c.cpu_side);
    EXPECT_EQ(match.check_end(), c.over);
    EXPECT_EQ(match.winner, c.want_winner);
    if (!c.over) continue;
    EXPECT_EQ(match.phase, Match::PHASE_FINISHED);
    EXPECT_TRUE(match.battle_effects.empty());
    EXPECT_TRUE(match.jewel_state->finished);
    // Asking again after the end still answers true but must not report "finished" a second time,
    // which the event list below confirms.
    EXPECT_TRUE(match.check_end());
    EXPECT_EQ(types_of(match.events), (std::vector<std::string>{"finished"}));
    EXPECT_EQ(match.events[0]["winner"].as_int(), c.want_winner);
  }
}

TEST(MatchMode, AJewelMatchEndsInTheIdleStepThatReachesTheScore) {
  Match match = started("jewel");
  set_scores(match, 0, 100);
  // A single idle tick has to notice the score, with no shot or turn change in between.
  match.tick(0.05);
  EXPECT_EQ(match.phase, Match::PHASE_FINISHED);
  EXPECT_EQ(match.winner, 1);
}

}  // namespace

}  // namespace match_mode_test
