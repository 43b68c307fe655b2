// The match's jewel glue: the mode sets the jewels up from the match seed, turn starts drop
// new ones, every idle and flight step moves them under the match's wind, and a whole match
// of scripted shots ends by score.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "jewel_fixture.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/jewel_combat.hpp"
#include "rules/jewel_rules.hpp"
#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace match_jewels_test {
namespace {

using engine::Vec2;

constexpr int64_t KUZO = 9;

// Uses EXPECT_TRUE because the ASSERT macros return without a value and so can't stand in a
// function that returns a Match.
Match jewel_match(int64_t seed) {
  Match match;
  EXPECT_TRUE(match.start(KUZO, 1, seed, "", "original", nullptr, {}, {}, {}, Match::PLAYER, KUZO, {}, "jewel"));
  return match;
}

int64_t count_of(const std::vector<MatchEvent>& events, std::string_view type) {
  return std::count_if(events.begin(), events.end(), [type](const MatchEvent& e) { return e.type == type; });
}

TEST(MatchJewels, AJewelMatchStartsWithTheJewelsOfItsSeedAndDropsFromTheSecondTurn) {
  Match match = jewel_match(46);
  ASSERT_TRUE(match.jewel_state);
  // The jewels are worked out again from the terrain and the seed, so the start must depend on
  // nothing else.
  EXPECT_EQ(*match.jewel_state, jewel_rules::initial(*match.terrain, match.match_seed()));
  EXPECT_EQ(match.total_turns, 1);

  // With fewer than six established jewels the second turn start draws a drop.
  JewelState& state = *match.jewel_state;
  // Only the entities go; the state keeps its random generator, which the prediction below relies
  // on.
  state.entities.clear();
  // The copy carries the same generator state, so running next_turn on it foretells the drop that
  // pass_turn must make. The reference named state sees the real change.
  JewelState expected = state;
  jewel_rules::next_turn(expected, *match.terrain);
  match.pass_turn();
  EXPECT_EQ(match.total_turns, 2);
  ASSERT_EQ(state.entities.size(), 1u);
  EXPECT_TRUE(state.entities[0].drop);
  EXPECT_EQ(state.entities[0].pos, expected.entities[0].pos);
  EXPECT_EQ(state.rng, expected.rng);
}

TEST(MatchJewels, EachStepRunsUnderTheMatchsWindAndHandsOnTheJewelEvents) {
  struct Case { Vec2 wind; int64_t force, angle; };
  // Force is the length of the wind as a whole number and the angle is in degrees, with upward
  // positive although y grows downward. For (3, 3) the length 4.24 gives 4 and the angle is -45. A
  // wind straight to the left reads -180, not 180, and a tiny one counts as force 0.
  const Case cases[] = {{{26.0f, 0.0f}, 26, 0},  {{0.0f, -10.0f}, 10, 90}, {{-3.0f, 0.0f}, 3, -180},
                        {{3.0f, 3.0f}, 4, -45},  {{0.000001f, 0.0f}, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wind.x << "," << c.wind.y);
    Match match = jewel_match(46);
    match.wind = c.wind;
    match.step_jewels(0.05);
    EXPECT_EQ(match.jewel_state->wind, c.force);
    EXPECT_EQ(match.jewel_state->wind_angle, c.angle);
  }

  Match match = jewel_match(46);
  match.events.clear();
  JewelEntity& jewel = match.jewel_state->entities[0];
  // Damage equal to the resistance is already enough to destroy the jewel at the next step, and
  // the owner set below is the side credited with it.
  jewel.damage = jewel.resistance;
  jewel.owner = Match::CPU;
  match.step_jewels(0.05);
  std::vector<std::string> types;
  for (const auto& event : match.events) types.push_back(event.type);
  // The order matters: the removal is reported before the score it brings.
  EXPECT_EQ(types, (std::vector<std::string>{"jewel_removed", "jewel_score"}));
  // The jewel events are moved to the match, not copied, so the next step can't report them again.
  EXPECT_TRUE(match.jewel_state->events.empty());
}

TEST(MatchJewels, SoloMatchesHaveNoJewelsToStep) {
  Match match;
  ASSERT_TRUE(match.start(KUZO, 1, 46, "", "original"));
  match.events.clear();
  // Without a jewel state the step must simply do nothing.
  match.step_jewels(0.05);
  EXPECT_FALSE(match.jewel_state);
  EXPECT_TRUE(match.events.empty());
}

// The scripted side's target: the established jewel worth most points (never kind 3).
const JewelEntity* best_target(const Match& match) {
  // The result points into the match's entities, so it holds only until they change. It is null
  // when no jewel qualifies.
  const JewelEntity* best = nullptr;
  for (const JewelEntity& jewel : match.jewel_state->entities) {
    // Jewels that are gone, still dropping or falling are passed over, since a shell placed above
    // them could miss.
    if (jewel.removed || jewel.drop || jewel.fall != 0 || jewel.type == 3) continue;
    const auto points = [](const JewelEntity& j) { return jewel_rules::POINTS[static_cast<size_t>(j.type)]; };
    // The strict comparison keeps the first of several jewels with equal points, which makes the
    // choice repeatable.
    if (!best || points(jewel) > points(*best)) best = &jewel;
  }
  return best;
}

// Fires the active mobile's first weapon; when a jewel is worth shooting, its shells are put
// at rest a little above that jewel, so they fall onto it.
void scripted_shot(Match& match) {
  // The target is picked before the shot, while the jewels are in the state the turn began with.
  const JewelEntity* target = best_target(match);
  ASSERT_TRUE(match.fire(45.0, 60.0, 0));
  if (!target) return;
  // A jewel's position is its foot and its box reaches 20 px up, so a start 30 px above the foot
  // leaves a fall of about 10 px.
  const Vec2 above(static_cast<float>(target->pos.x), static_cast<float>(target->pos.y - 30));
  for (ShellState& shell : match.projectiles) {
    // The shell starts again with zero velocity but keeps its own acceleration, so gravity and
    // wind still act on it.
    classic_ballistics::seed(shell, classic_ballistics::position_fp(above), {0, 0}, shell.fp_acceleration);
    // The previous positions are moved too, or the shell would still carry points from its path
    // out of the muzzle.
    shell.hit_pos = above;
    shell.previous_hit_pos = above;
    shell.previous_draw_pos = above;
    shell.trail.clear();
  }
}

TEST(MatchJewels, AShellInFlightStopsOnAJewelAsOnAMobile) {
  Match match = jewel_match(46);
  const JewelEntity* target = best_target(match);
  ASSERT_NE(target, nullptr);
  // Foot and slot are copied now, because the pointer leads into data that the flight changes.
  const engine::Vec2i foot = target->pos;
  const int64_t slot = target->slot;
  scripted_shot(match);
  match.events.clear();
  // Two seconds of flight at most, ample for such a short fall.
  for (int i = 0; i < 40 && match.phase == Match::PHASE_FLIGHT; ++i) match.advance_projectiles(0.05);
  const auto explosion = std::find_if(match.events.begin(), match.events.end(),
                                      [](const MatchEvent& e) { return e.type == "explosion"; });
  ASSERT_NE(explosion, match.events.end());
  const Vec2 at = (*explosion)["position"].as_vec2();
  // The top of the jewel's box, not the ground 20 px below it.
  EXPECT_NEAR(at.y, static_cast<float>(foot.y - 20), 1.0f);
  EXPECT_NEAR(at.x, static_cast<float>(foot.x), 10.0f);
  EXPECT_GT(match.jewel_state->entities[static_cast<size_t>(slot)].damage, 0);
  EXPECT_EQ(match.jewel_state->entities[static_cast<size_t>(slot)].owner, Match::PLAYER);
}

struct Played {
  std::vector<MatchEvent> events;
  int64_t turns = 0;
  bool over = false;
};

Played play_scripted(int64_t seed) {
  Match match = jewel_match(seed);
  Played played;
  for (int frame = 0; frame < 60000 && match.phase != Match::PHASE_FINISHED; ++frame) {
    const bool aiming = match.phase == Match::PHASE_AIM;
    const ActorState& active = match.actors[static_cast<size_t>(match.active)];
    // The player's return column has to be chosen from outside. The computer picks its own, so its
    // waiting turns need no action here.
    if (aiming && active.jewel_waiting && match.active == Match::PLAYER) {
      match.choose_respawn(Match::PLAYER, 640.0);
    } else if (aiming && !active.jewel_waiting) {
      scripted_shot(match);
    }
    match.tick(0.05);
    // Events are collected after the tick, so those of the finishing tick are in the log when the
    // loop ends.
    played.events.insert(played.events.end(), match.events.begin(), match.events.end());
    match.events.clear();
  }
  played.turns = match.total_turns;
  played.over = match.phase == Match::PHASE_FINISHED;
  EXPECT_TRUE(played.over);
  EXPECT_EQ(match.winner, match.jewel_state->winner);
  EXPECT_GE(match.jewel_state->scores[static_cast<size_t>(match.winner)], jewel_rules::WINNING_SCORE);
  // The sides are 0 and 1, so 1 - winner is the loser, who must still be below the winning score.
  EXPECT_LT(match.jewel_state->scores[static_cast<size_t>(1 - match.winner)], jewel_rules::WINNING_SCORE);
  EXPECT_TRUE(match.jewel_state->finished);
  // Full hp at the end shows that shots at jewels cost neither mobile anything, even over a whole
  // match.
  EXPECT_EQ(match.actors[0].hp, match.actors[0].max_hp);
  EXPECT_EQ(match.actors[1].hp, match.actors[1].max_hp);
  return played;
}

TEST(MatchJewels, AWholeMatchOfScriptedShotsEndsWithAWinnerAtOneHundredPoints) {
  const Played played = play_scripted(46);
  ASSERT_TRUE(played.over);
  EXPECT_EQ(count_of(played.events, "finished"), 1);
  EXPECT_GT(count_of(played.events, "jewel_score"), 4);
  EXPECT_GT(played.turns, 2);
  EXPECT_EQ(count_of(played.events, "damage"), 0);
  // The final jewel event is the silent one that reached the score.
  const auto last_removed = std::find_if(played.events.rbegin(), played.events.rend(),
                                         [](const MatchEvent& e) { return e.type == "jewel_removed"; });
  ASSERT_NE(last_removed, played.events.rend());
  EXPECT_FALSE((*last_removed)["sound"].as_bool());
  EXPECT_EQ(played.events.back().type, "finished");

  // The same seed and the same shots replay the same match.
  const Played again = play_scripted(46);
  // Whole event lists are compared, so one differing value anywhere in the match fails the replay.
  EXPECT_EQ(again.events, played.events);
}

}  // namespace

}  // namespace match_jewels_test
