#include <algorithm>
#include <map>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/maps.hpp"
#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"
#include "rules/weather_column.hpp"

namespace {

int count_of_type(const std::vector<MatchEvent>& events, std::string_view type) {
  int count = 0;
  for (const auto& event : events) count += event.type == type ? 1 : 0;
  return count;
}

bool within_a_range(const std::vector<engine::Vec2i>& ranges, int64_t x) {
  return std::any_of(ranges.begin(), ranges.end(), [x](engine::Vec2i r) { return x >= r.x && x < std::max(r.y, r.x + 1); });
}

// What a headless match showed, turn by turn.
struct Record {
  std::set<std::string> weather;   // kinds of the "weather" events
  std::set<std::string> hits;      // kinds of the "weather_hit" events
  std::set<std::string> columns;   // kinds of the columns that stood
  std::map<std::string, int> counts;
  int turns = 0;
  bool columns_in_ranges = true;
};

// Plays turns on the default map with every weather: each mobile fires when its turn comes,
// with a power that changes from turn to turn; nobody can lose.
Record play(int turns, uint64_t seed) {
  Match match;
  match.start(3, 1, static_cast<int64_t>(seed), "davidi_town_a", "all", nullptr, {}, {}, {}, Match::PLAYER, 3);
  for (ActorState& actor : match.actors) actor.hp = actor.max_hp = 1000000;
  Record record;
  while (match.total_turns <= turns && match.phase != Match::PHASE_FINISHED) {
    for (const WeatherColumn& column : match.weather.columns) {
      record.columns.insert(column.type);
      if (!within_a_range(match.weather.spawn_ranges.at(column.type), column.x)) record.columns_in_ranges = false;
    }
    const double power = 55.0 + static_cast<double>((match.total_turns * 7) % 30);
    EXPECT_TRUE(match.fire(45.0, power, 0));
    const int64_t turn = match.total_turns;
    for (int frame = 0; frame < 4000 && match.total_turns == turn && match.phase != Match::PHASE_FINISHED; ++frame) {
      match.tick(Match::STEP);
    }
    for (const MatchEvent& event : match.events) {
      record.counts[event.type] += 1;
      if (event.type == "weather") record.weather.insert(event["weather"].as_string());
      if (event.type == "weather_hit") record.hits.insert(event["weather"].as_string());
    }
    match.events.clear();
    record.turns += 1;
  }
  return record;
}

}  // namespace

TEST(MatchWeather, FortyTurnsWithEveryWeatherShowEveryKind) {
  const Record record = play(40, 0);
  EXPECT_EQ(record.turns, 40);
  EXPECT_EQ(record.weather, (std::set<std::string>{"force", "tornado", "electricity", "wind", "orvath",
                                                   "protection", "ignorance"}));
  // Every column kind stood inside the map's ranges for it and acted on shells; shells of
  // Orvath periods drew its strikes, charged shells the lightning.
  EXPECT_EQ(record.columns, (std::set<std::string>{"force", "tornado", "electricity"}));
  EXPECT_TRUE(record.columns_in_ranges);
  EXPECT_EQ(record.hits, (std::set<std::string>{"force", "tornado", "electricity"}));
  EXPECT_GT(record.counts.at("orvath"), 0);
  EXPECT_GT(record.counts.at("rorurizuz"), 0);
  EXPECT_EQ(record.counts.at("weather"), 21);  // turns 1, 3, ..., 41 (the last shot begins turn 41)
}

TEST(MatchWeather, AMapsColumnRangesBecomeTheSpawnRanges) {
  Match match;
  match.start(3, 1, 1, "davidi_town_a");
  const MapDefinition& map = maps::get_map("davidi_town_a");
  ASSERT_FALSE(map.column_ranges.empty());
  ASSERT_EQ(match.weather.spawn_ranges.size(), map.column_ranges.size());
  for (const auto& [kind, pairs] : map.column_ranges) {
    SCOPED_TRACE(kind);
    const auto& ranges = match.weather.spawn_ranges.at(kind);
    ASSERT_EQ(ranges.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
      EXPECT_EQ(ranges[i], (engine::Vec2i{static_cast<int32_t>(pairs[i][0]), static_cast<int32_t>(pairs[i][1])}));
    }
  }
  match.start(3, 1, 1, "");
  EXPECT_TRUE(match.weather.spawn_ranges.empty());
}

// The package carries no native weather stage record: the match reads none and plays on.
TEST(MatchWeather, NoNativeStageRecordIsPackaged) {
  EXPECT_TRUE(Match::NATIVE_STAGE().is_null());
  Match match;
  match.start(3, 1, 1, "davidi_town_a");
  EXPECT_EQ(match.phase, Match::PHASE_AIM);
}

namespace {

// A match on procedural ground, high above which a Zar shell flies right at 300 fixed-point
// units per tick under the given acceleration, toward a column of the given kind at x 600
// (half-width 20).
class ShellInColumn : public ::testing::Test {
 protected:
  void fly_into(const std::string& kind, engine::Vec2i acceleration) {
    match.start(3, 1, 5, "");
    match.wind = {};
    ASSERT_TRUE(match.fire(45.0, 50.0, 0));
    ShellState shell = match.projectiles.front();
    const engine::Vec2 start{570.0f, 100.0f};
    Physics_seed(shell, start, acceleration);
    match.projectiles = {shell};
    match.weather.columns = {WeatherColumn{3, kind, 600, 80, 80.0 / 128.0, ""}};
    match.events.clear();
  }

  static void Physics_seed(ShellState& shell, engine::Vec2 start, engine::Vec2i acceleration);

  void step() { match.advance_projectiles(Match::STEP); }

  Match match;
};

}  // namespace


void ShellInColumn::Physics_seed(ShellState& shell, engine::Vec2 start, engine::Vec2i acceleration) {
  shell.pos = start;
  shell.hit_pos = start;
  shell.fp_ready = false;
  classic_ballistics::seed(shell, classic_ballistics::position_fp(start), {300, 0}, acceleration);
}

// Caught, the shell bounces between the column's edges at the vertical speed it came with,
// and its third exit sets it free to fall.
TEST_F(ShellInColumn, ATornadoCatchesTheShellAndBouncesIt) {
  fly_into("tornado", {0, 40});
  auto caught = [this] { return !match.projectiles.empty() && match.projectiles.front().tornado.has_value(); };
  for (int i = 0; i < 40 && !caught(); ++i) step();
  ASSERT_TRUE(caught());
  const int32_t vy = match.projectiles.front().fp_velocity.y;
  float lowest = 600.0f;
  float highest = 600.0f;
  int reversals = 0;
  int32_t last_vx = 300;
  int ticks = 0;
  for (; caught() && ticks < 400; ++ticks) {
    const ShellState& shell = match.projectiles.front();
    lowest = std::min(lowest, shell.pos.x);
    highest = std::max(highest, shell.pos.x);
    EXPECT_EQ(shell.fp_velocity.y, vy);  // no gravity while caught
    if ((shell.fp_velocity.x > 0) != (last_vx > 0)) ++reversals;
    last_vx = shell.fp_velocity.x;
    step();
  }
  ASSERT_FALSE(match.projectiles.empty());
  const ShellState& freed = match.projectiles.front();
  EXPECT_FALSE(freed.tornado.has_value());
  EXPECT_EQ(reversals, 2);
  EXPECT_GT(lowest, 600.0f - 20.0f - 3.0f);
  EXPECT_LT(highest, 600.0f + 20.0f + 3.0f);
  EXPECT_GT(ticks, 60);
  EXPECT_EQ(count_of_type(match.events, "weather_hit"), 1);
  // Free again, gravity acts.
  step();
  ASSERT_FALSE(match.projectiles.empty());
  EXPECT_EQ(match.projectiles.front().fp_velocity.y, vy + 40);
}

TEST_F(ShellInColumn, AChargedShellCallsLightningWhereItLands) {
  fly_into("electricity", {0, 60});
  for (int i = 0; i < 400 && match.phase == Match::PHASE_FLIGHT; ++i) step();
  EXPECT_EQ(count_of_type(match.events, "weather_hit"), 1);
  EXPECT_EQ(count_of_type(match.events, "explosion"), 1);
  EXPECT_EQ(count_of_type(match.events, "rorurizuz"), 1);
}

TEST_F(ShellInColumn, AForceColumnStrengthensTheShellInFlight) {
  fly_into("force", {0, 0});
  const int64_t before = match.projectiles.front().damage;
  for (int i = 0; i < 40; ++i) step();
  ASSERT_FALSE(match.projectiles.empty());
  EXPECT_EQ(match.projectiles.front().damage, static_cast<int64_t>(static_cast<double>(before) * 1.2 + 10.0));
  EXPECT_EQ(match.projectiles.front().influenced, (std::vector<std::string>{"force"}));
}
