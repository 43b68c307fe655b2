/*
 * Drives a shell through weather columns one contact step at a time and checks its damage, its
 * marks and the events the match gathers. The fixture keeps one match and one shell; a test places
 * columns, then moves the shell with `at`, which runs the contact rule once per call. The marks in
 * `shell.inside` and the event list carry over between calls, so the order of positions is part of
 * each test. An expected hit count is therefore a running total since the last `SetUp`.
 */
#include "rules/weather_contact.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"
#include "rules/weather_column.hpp"

namespace {

int hits_of(const Match& m) {
  int count = 0;
  for (const auto& event : m.events) count += event.type == "weather_hit" ? 1 : 0;
  return count;
}

// A match on procedural ground whose columns the test places; a Zar shell of damage 300.
class WeatherContact : public ::testing::Test {
 protected:
  void SetUp() override {
    match.start(3, 1, 5, "");
    // Starting the match may leave columns and events of its own; both go, so that a test meets
    // just the columns it adds and hit counts start at zero.
    match.weather.columns.clear();
    match.events.clear();
    shell = ShellState{};
    shell.vehicle = 3;
    shell.damage = 300;
  }

  // Half-width 25 (width 100), at x.
  void column(int64_t id, const std::string& type, int64_t x) {
    match.weather.columns.push_back(WeatherColumn{id, type, x, 100, 100.0 / 128.0, ""});
  }

  // Sets the position outright, so a test can skip any distance between two contact steps. The
  // default height of 200 stays the same unless a test passes another.
  void at(float x, float y = 200.0f) {
    shell.pos = {x, y};
    weather_contact::apply(match, shell);
  }

  Match match;
  ShellState shell;
};

}  // namespace

TEST_F(WeatherContact, ForceStrengthensOnceAndEveryEntryReports) {
  column(0, "force", 500);
  column(1, "force", 700);
  at(400.0f);
  EXPECT_EQ(hits_of(match), 0);
  at(500.0f);
  EXPECT_EQ(shell.damage, 370);
  EXPECT_EQ(hits_of(match), 1);
  at(500.0f);
  EXPECT_EQ(hits_of(match), 1);  // still inside: no new entry
  // The column spans 475 to 525 and its outer span ends at 535, so 530 lies between the two, where
  // an exit is noticed.
  at(530.0f);                    // left sideways, within the outer span: the mark goes
  EXPECT_FALSE(shell.inside.contains(0));
  at(500.0f);
  EXPECT_EQ(shell.damage, 370);
  EXPECT_EQ(hits_of(match), 2);
  // The second force column reports its own entry, but the shell already lists "force" in
  // `influenced`, so damage stays at 370.
  at(700.0f);
  EXPECT_EQ(shell.damage, 370);
  EXPECT_EQ(hits_of(match), 3);
  EXPECT_EQ(shell.influenced, (std::vector<std::string>{"force"}));
  const MatchEvent& hit = match.events.back();
  EXPECT_EQ(hit["weather"].as_string(), "force");
  EXPECT_EQ(hit["position"].as_vec2(), (engine::Vec2{700.0f, 200.0f}));
  EXPECT_EQ(hit["extra"].as_string(), "");
}

TEST_F(WeatherContact, EntryEffectsByKindAndShell) {
  struct Case {
    const char* name;
    std::string kind;
    int64_t vehicle;
    bool beacon;
    int64_t damage;
    std::vector<std::string> influenced;
    int64_t want_damage;
    bool want_electric;
    bool want_tornado;
    int want_hits;
    std::vector<std::string> want_influenced;
  };
  const Case cases[] = {
      {"damage 1 becomes 11", "force", 3, false, 1, {}, 11, false, false, 1, {"force"}},
      {"a beacon keeps damage 0", "force", 3, true, 0, {}, 0, false, false, 1, {"force"}},
      {"an electrified beacon", "electricity", 3, true, 0, {}, 0, true, false, 1, {"electricity"}},
      {"a Thunder shell is not charged again", "electricity", 3, false, 300, {"electricity"}, 300, false, false, 1,
       {"electricity"}},
      {"a tornado catches without marking the kind", "tornado", 3, false, 300, {}, 300, false, true, 1, {}},
      {"a Roza shell is left to its walk", "force", 1, false, 300, {}, 300, false, false, 0, {}},
      {"a Vevavuv shell is left to its walk", "electricity", 2, false, 300, {}, 300, false, false, 0, {}},
      {"a Razaz shell is left to its walk", "tornado", 16, false, 300, {}, 300, false, false, 0, {}},
      {"a Roza beacon takes the column", "electricity", 1, true, 0, {}, 0, true, false, 1, {"electricity"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets match and shell by hand, as the framework calls this once per test and not per table
    // row. Without it, marks and hits of one case would leak into the next.
    SetUp();
    column(7, c.kind, 500);
    shell.vehicle = c.vehicle;
    shell.beacon = c.beacon;
    shell.damage = c.damage;
    shell.influenced = c.influenced;
    at(500.0f);
    // The mark is set in every case, even those that expect no hit event and no effect.
    EXPECT_TRUE(shell.inside.contains(7));
    EXPECT_EQ(shell.damage, c.want_damage);
    EXPECT_EQ(shell.electric, c.want_electric);
    EXPECT_EQ(shell.tornado.has_value(), c.want_tornado);
    EXPECT_EQ(hits_of(match), c.want_hits);
    EXPECT_EQ(shell.influenced, c.want_influenced);
    if (c.want_tornado) {
      // The capture takes the column's id 7, its centre 500 and its half-width 25.
      EXPECT_EQ(*shell.tornado, (TornadoCapture{true, 7, 0, 500, 25}));
    }
  }
}

TEST_F(WeatherContact, AJumpBeyondTheOuterSpanKeepsTheMarkForGood) {
  column(0, "force", 500);
  at(500.0f);
  // The exit is never seen at 600, so the mark stays and the return to 500 counts as still inside:
  // one hit in total.
  at(600.0f);  // past 500 + 25 + 10 in one tick
  EXPECT_TRUE(shell.inside.contains(0));
  at(500.0f);
  EXPECT_EQ(hits_of(match), 1);
  // Leaving above the world's top also keeps it.
  shell = ShellState{};
  shell.vehicle = 3;
  at(500.0f);
  at(530.0f, -20.0f);
  EXPECT_TRUE(shell.inside.contains(0));
}

TEST_F(WeatherContact, ATornadoMarkIsNeverClearedAndTheFirstCaptureHolds) {
  column(0, "tornado", 500);
  column(1, "tornado", 700);
  at(500.0f);
  ASSERT_TRUE(shell.tornado.has_value());
  at(530.0f);
  EXPECT_TRUE(shell.inside.contains(0));
  // Entering the second tornado is reported as a hit, yet the capture still names column 0 and its
  // centre 500.
  at(700.0f);
  EXPECT_EQ(shell.tornado->column, 0);
  EXPECT_EQ(shell.tornado->center, 500);
  EXPECT_EQ(hits_of(match), 2);
}
