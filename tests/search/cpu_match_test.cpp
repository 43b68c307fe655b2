// Whole matches of the computer against itself, headless: the computer's side is played by
// the turn driver with its worker task, the player's side by the same planner run in place.
// Every match must end with a winner or a draw well within the turn cap. (Two mobiles that
// cannot reach each other would play on for ever: solo matches have no turn limit.)
#include <array>
#include <chrono>
#include <ostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/rng.hpp"
#include "rules/aim_search_plan.hpp"
#include "rules/cpu_turn.hpp"
#include "rules/maps.hpp"
#include "rules/match.hpp"
#include "rules/terrain.hpp"

#ifndef SKV_CPU_MATCHES
#define SKV_CPU_MATCHES 200
#endif

namespace {

constexpr int64_t SHARDS = 8;
constexpr int64_t MATCHES = SKV_CPU_MATCHES;
constexpr double FRAME = 0.1;
constexpr int64_t TURN_CAP = 600;
constexpr int64_t FRAME_CAP = 2000000;

struct MatchSetup {
  int64_t player = 1;
  int64_t cpu = 2;
  // The steadiest aim keeps the 200 matches short (at difficulty 0 a match between mobiles whose
  // shields regrow fast can take hundreds of turns).
  int64_t difficulty = 2;
  int64_t seed = 0;
  std::string map;
};

int64_t draw_mobile(engine::Rng& rng) { return rng.randi_range(1, 16); }

MatchSetup draw_setup(engine::Rng& rng, const std::vector<std::string>& maps) {
  MatchSetup s;
  s.player = draw_mobile(rng);
  s.cpu = draw_mobile(rng);
  s.seed = rng.randi_range(0, 1 << 30);
  s.map = maps[static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(maps.size()) - 1))];
  return s;
}

// The test's stand-in for the human: the planner's whole turn on the calling thread.
void play_player_turn(Match& m) {
  AimSearchPlan plan = m.begin_cpu_plan();
  Match::search_cpu_plan(plan);
  const ShotChoice shot = m.finish_cpu_plan(plan);
  if (!m.fire(shot.angle, shot.power, shot.weapon)) m.pass_turn();
}

void hand_out(Match& m, CpuTurn& driver) {
  for (const MatchEvent& event : m.events) {
    if (event.type == "turn") driver.begin_turn();
  }
  m.events.clear();
}

// How a match ended, or where it stood when the caps stopped it.
struct Outcome {
  bool finished = false;
  int64_t turns = 0;
  int64_t winner = -1;
  std::array<int64_t, 2> hp{};
  std::string phase;
  int64_t active = 0;
  size_t mines = 0;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << (o.finished ? "finished" : "still running") << " after " << o.turns << " turns, winner " << o.winner
             << ", hp " << o.hp[0] << "/" << o.hp[1] << ", phase " << o.phase << ", active "
             << o.active << ", mines " << o.mines;
}

Outcome outcome_of(const Match& m) {
  return {m.phase == Match::PHASE_FINISHED, m.total_turns, m.winner, {m.actors[0].hp, m.actors[1].hp},
          m.phase, m.active, m.mines.size()};
}

// Plays one match to its end or to the caps.
Outcome play(const MatchSetup& s) {
  Match m;
  if (!m.start(s.player, s.difficulty, s.seed, s.map, "original", std::make_unique<Terrain>(), {}, {}, {},
               Match::RANDOM_OPENING, s.cpu)) {
    return {};
  }
  CpuTurn driver;
  driver.reset();
  hand_out(m, driver);
  for (int64_t frame = 0; frame < FRAME_CAP && m.total_turns <= TURN_CAP; ++frame) {
    if (m.phase == Match::PHASE_FINISHED) break;
    if (m.phase == Match::PHASE_AIM && m.active == Match::PLAYER && !m.actors[Match::PLAYER].jewel_waiting) {
      play_player_turn(m);
    }
    m.tick(FRAME);
    hand_out(m, driver);
    if (driver.searching() && driver.wait() - FRAME <= 0.0) {
      while (!driver.search_finished()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    driver.tick(m, FRAME);
  }
  return outcome_of(m);
}

class CpuAgainstCpu : public ::testing::TestWithParam<int64_t> {};

}  // namespace

TEST_P(CpuAgainstCpu, EveryMatchEndsWithAWinnerOrADraw) {
  std::vector<std::string> maps = maps::available_ids();
  maps.push_back("");  // procedural ground
  ASSERT_FALSE(maps.empty());
  const int64_t shard = GetParam();
  engine::Rng rng(static_cast<uint64_t>(1000 + shard));
  const int64_t count = MATCHES / SHARDS + (shard < MATCHES % SHARDS ? 1 : 0);
  for (int64_t i = 0; i < count; ++i) {
    const MatchSetup s = draw_setup(rng, maps);
    SCOPED_TRACE(testing::Message() << "player " << s.player << " cpu " << s.cpu << " difficulty " << s.difficulty
                                    << " seed " << s.seed << " map '" << s.map << "'");
    const Outcome outcome = play(s);
    EXPECT_TRUE(outcome.finished) << outcome;
    if (outcome.finished) {
      EXPECT_TRUE(outcome.winner >= -1 && outcome.winner <= 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, CpuAgainstCpu, ::testing::Range<int64_t>(0, SHARDS));
