#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "rules/actor_state.hpp"
#include "rules/cpu_turn.hpp"
#include "rules/match.hpp"
#include "rules/mine_record.hpp"
#include "rules/terrain.hpp"

namespace cpu_turn_test {
namespace {

constexpr double FRAME = 0.05;

// The main node's part of a frame: the match's tick, the "turn" events handed to the driver,
// then the driver's tick. The simulated clock waits for a search whose wait ran out, so the
// timeline does not depend on how fast the worker is.
class Frames {
 public:
  explicit Frames(int64_t opening) {
    EXPECT_TRUE(match.start(2, 1, 9, "davidi_town_a", "original", std::make_unique<Terrain>(), {}, {}, {}, opening, 3));
    driver.reset();
    hand_out();
  }

  // One frame; true when it fired a shot.
  bool step(bool wait_for_search = true) {
    match.tick(FRAME);
    hand_out();
    if (wait_for_search && driver.searching() && driver.wait() - FRAME <= 0.0) {
      while (!driver.search_finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    driver.tick(match, FRAME);
    elapsed += FRAME;
    const bool fired = std::any_of(match.events.begin(), match.events.end(),
                                   [](const MatchEvent& event) { return event.type == "fire"; });
    if (fired) hand_out();
    return fired;
  }

  void hand_out() {
    for (const MatchEvent& event : match.events) {
      if (event.type == "turn") driver.begin_turn();
      types.push_back(event.type);
    }
    match.events.clear();
  }

  Match match;
  CpuTurn driver;
  double elapsed = 0.0;
  std::vector<std::string> types;
};

}  // namespace

TEST(CpuTurn, TheComputerFiresAtTheEarliestAfterOnePointEightFiveSeconds) {
  Frames f(Match::CPU);
  bool charged = false;
  bool fired = false;
  while (!fired && f.elapsed < 10.0) {
    fired = f.step();
    if (f.driver.charging(f.match)) {
      charged = true;
      EXPECT_EQ(f.driver.weapon(-1), f.driver.plan()->weapon);
      EXPECT_FALSE(f.match.cpu_thinking);
    }
  }
  ASSERT_TRUE(fired);
  EXPECT_TRUE(charged);
  EXPECT_GE(f.elapsed, 1.85 - 1e-9);
  EXPECT_LE(f.elapsed, 1.85 + FRAME + 1e-9);
  EXPECT_EQ(f.match.phase, Match::PHASE_FLIGHT);
  EXPECT_FALSE(f.driver.plan().has_value());
  EXPECT_EQ(f.driver.weapon(-1), -1);
}

TEST(CpuTurn, TheFirstAimFrameTurnsTheComputerAndStartsTheSearch) {
  Frames f(Match::CPU);
  f.match.actors[Match::CPU].facing = 1;
  EXPECT_FALSE(f.step(false));
  EXPECT_EQ(f.match.actors[Match::CPU].facing, -1);
  EXPECT_TRUE(f.driver.searching());
  EXPECT_TRUE(f.match.cpu_thinking);
  // The turn timer stands still while the computer searches.
  const double left = f.match.turn_time;
  f.match.tick(1.0);
  EXPECT_EQ(f.match.turn_time, left);
  f.driver.discard();
  EXPECT_FALSE(f.driver.searching());
}

TEST(CpuTurn, ATurnEventDuringASearchJoinsAndDropsIt) {
  Frames f(Match::CPU);
  f.step(false);
  ASSERT_TRUE(f.driver.searching());
  f.match.pass_turn();
  ASSERT_EQ(f.match.active, Match::PLAYER);
  f.hand_out();
  EXPECT_FALSE(f.driver.searching());
  EXPECT_FALSE(f.driver.plan().has_value());
  EXPECT_DOUBLE_EQ(f.driver.wait(), CpuTurn::TURN_WAIT);
  for (int frame = 0; frame < 100; ++frame) EXPECT_FALSE(f.step());
  EXPECT_EQ(f.match.active, Match::PLAYER);
}

TEST(CpuTurn, NoSearchAndNoWaitWhileMinesWalk) {
  Frames f(Match::CPU);
  // Mines walk before the computer's aim: the driver is ticked in that phase alone.
  f.match.phase = std::string(Match::PHASE_MINES);
  for (int frame = 0; frame < 60; ++frame) f.driver.tick(f.match, FRAME);
  EXPECT_FALSE(f.driver.searching());
  EXPECT_DOUBLE_EQ(f.driver.wait(), CpuTurn::TURN_WAIT);
  f.match.phase = std::string(Match::PHASE_AIM);
  f.step(false);
  EXPECT_EQ(f.match.phase, Match::PHASE_AIM);
  EXPECT_TRUE(f.driver.searching());
}

TEST(CpuTurn, ResetAndTheEndJoinARunningSearch) {
  auto f = std::make_unique<Frames>(Match::CPU);
  f->step(false);
  ASSERT_TRUE(f->driver.searching());
  f->driver.reset();
  EXPECT_FALSE(f->driver.searching());
  f->step(false);
  ASSERT_TRUE(f->driver.searching());
  f.reset();  // the driver's end waits for its task
}

TEST(CpuTurn, NothingHappensOnThePlayersTurn) {
  Frames f(Match::PLAYER);
  for (int frame = 0; frame < 80; ++frame) EXPECT_FALSE(f.step());
  EXPECT_FALSE(f.driver.searching());
  EXPECT_FALSE(f.driver.charging(f.match));
}

}  // namespace cpu_turn_test
