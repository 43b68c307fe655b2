/*
 * Checks how weather columns act on a shell in flight, by calling the razaz_weather functions on
 * hand-built shells. Sampling compares a position with the columns of the match and writes force,
 * electricity or a tornado capture onto the shell. Finishing then reads that capture and steers
 * the shell until it breaks free. The shell carries the state from one call to the next, while a
 * flag passed in and returned ties together the samples of one walk.
 */
#include "mobiles/razaz_weather.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/classic_ballistics.hpp"
#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"
#include "rules/weather_column.hpp"

namespace razaz_weather_test {
namespace {

ShellState shell_of(int64_t vehicle, int64_t weapon = 0, bool beacon = false) {
  ShellState shell;
  shell.vehicle = vehicle;
  shell.weapon = weapon;
  shell.beacon = beacon;
  return shell;
}

// Counts over the whole event list, so the total keeps growing until a test clears the events.
int hits_of(const Match& m) {
  int count = 0;
  for (const auto& event : m.events) count += event.type == "weather_hit" ? 1 : 0;
  return count;
}

// A shell caught by a column centred at 500 with half-width 20, at pixel x with fixed-point
// horizontal velocity vx.
ShellState caught(int32_t x, int32_t vx) {
  ShellState shell = shell_of(3);
  // Fixed-point values hold 256 units per pixel, so x 500 is stored as 128000.
  shell.fp_pos = {x * 256, 100 * 256};
  shell.fp_velocity = {vx, 37};
  shell.tornado = TornadoCapture{true, 4, 0, 500, 20};
  return shell;
}

}  // namespace

// Vehicle 4 shows that the weapon matters as well as the vehicle: weapon 0 is active and weapon 1
// is not. A beacon is inactive even when its vehicle would qualify.
TEST(RazazWeather, ActiveForNativeShellsOnly) {
  struct Case {
    const char* name;
    ShellState shell;
    bool active;
  };
  const Case cases[] = {
      {"Roza", shell_of(1), true},          {"Vevavuv", shell_of(2, 1), true},
      {"Rurada", shell_of(6, 2), true},     {"Rorurizuz", shell_of(8), true},
      {"Zuva", shell_of(13), true},         {"Razaz", shell_of(16, 1), true},
      {"Vadir's shot 1", shell_of(4, 0), true}, {"Vadir's shot 2", shell_of(4, 1), false},
      {"Zar", shell_of(3), false},          {"a Roza beacon", shell_of(1, 0, true), false},
      {"a shell without a vehicle", ShellState{}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(razaz_weather::active(c.shell), c.active);
  }
}

TEST(RazazWeather, GeometryIsTheCentreAndAQuarterOfTheWidth) {
  // The quarter is cut to a whole pixel: 127 / 4 = 31.75 gives 31.
  EXPECT_EQ(razaz_weather::geometry(WeatherColumn{0, "force", 321, 127, 127.0 / 128.0, ""}), (engine::Vec2i{321, 31}));
  EXPECT_EQ(razaz_weather::geometry(WeatherColumn{0, "force", 40, 64, 0.5, ""}), (engine::Vec2i{40, 16}));
}

TEST(RazazWeather, SamplesRaiseForceOncePerWalkAndReportEachKindOnce) {
  Match match;
  match.start(1, 1, 5, "");
  match.events.clear();
  match.weather.columns = {WeatherColumn{0, "force", 500, 100, 100.0 / 128.0, ""},
                           WeatherColumn{1, "force", 510, 100, 100.0 / 128.0, ""},
                           WeatherColumn{2, "electricity", 700, 100, 100.0 / 128.0, ""},
                           WeatherColumn{3, "tornado", 900, 100, 100.0 / 128.0, ""}};
  ShellState shell = shell_of(1);
  std::vector<int64_t> forces;
  for (int walk = 0; walk < 3; ++walk) {
    bool flag = false;
    // With a width of 100 each column reaches 25 px to both sides, so x 505 lies in 475 to 525 and
    // in 485 to 535. The returned flag goes into the next sample, which keeps the second one from
    // raising the force again.
    flag = razaz_weather::sample(match, shell, {505, 100}, flag);  // inside both force columns
    EXPECT_TRUE(flag);
    flag = razaz_weather::sample(match, shell, {500, 120}, flag);
    forces.push_back(shell.native_force);
  }
  // The first walk sets 20 and each later walk adds 8, yet the single hit below shows that a
  // repeated kind is not reported again.
  EXPECT_EQ(forces, (std::vector<int64_t>{20, 28, 36}));
  EXPECT_EQ(hits_of(match), 1);

  shell.native_contact_stride = 3;
  shell.native_force = 0;
  // Passing false starts a new walk. From zero the force becomes 20 whatever the stride, and the
  // next walk adds the stride: 20 + 3 = 23.
  bool flag = razaz_weather::sample(match, shell, {500, 0}, false);
  EXPECT_EQ(shell.native_force, 20);
  flag = razaz_weather::sample(match, shell, {500, 0}, false);
  EXPECT_EQ(shell.native_force, 23);
  EXPECT_FALSE(razaz_weather::sample(match, shell, {600, 0}, false));  // between columns
  EXPECT_TRUE(flag);

  razaz_weather::sample(match, shell, {700, 0}, false);
  EXPECT_TRUE(shell.electric);
  razaz_weather::sample(match, shell, {880, 0}, false);
  ASSERT_TRUE(shell.tornado.has_value());
  // The capture keeps the column's centre, 900, and its quarter width, 100 / 4 = 25. The sample at
  // x 880 is inside because the column spans 875 to 925.
  EXPECT_EQ(*shell.tornado, (TornadoCapture{true, 3, 0, 900, 25}));
  EXPECT_EQ(shell.influenced, (std::vector<std::string>{"force", "electricity", "tornado"}));
  EXPECT_EQ(hits_of(match), 3);
  const MatchEvent& hit = match.events.back();
  EXPECT_EQ(hit["weather"].as_string(), "tornado");
  EXPECT_EQ(hit["position"].as_vec2(), (engine::Vec2{880.0f, 0.0f}));
}

// A shell with no capture gets true back and keeps its velocity; a caught one gets false.
TEST(RazazWeather, FinishAcceleratesAFreeShell) {
  ShellState shell = shell_of(3);
  shell.fp_velocity = {5, 6};
  EXPECT_TRUE(razaz_weather::finish(shell));
  EXPECT_EQ(shell.fp_velocity, (engine::Vec2i{5, 6}));
}

TEST(RazazWeather, FinishKeepsACaughtShellMovingSideways) {
  struct Case {
    const char* name;
    int32_t vx, want_vx;
  };
  // A caught shell keeps a horizontal speed of at least 200 in its own direction, and zero counts
  // as rightward. So -10 becomes -200, while -700 is already fast enough. The vertical part stays
  // 37.
  const Case cases[] = {{"standing still", 0, 200}, {"slow left", -10, -200}, {"slow right", 199, 200},
                        {"fast", -700, -700}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShellState shell = caught(500, c.vx);
    EXPECT_FALSE(razaz_weather::finish(shell));
    EXPECT_EQ(shell.fp_velocity, (engine::Vec2i{c.want_vx, 37}));
    EXPECT_EQ(shell.tornado->turns, 0);
  }
}

// The span runs from 480 to 520. Each of the first two exits adds a turn and reverses the shell:
// 300, -300, 300. The third drops the capture and leaves the velocity alone, but that call still
// returns false; true comes with the next one.
TEST(RazazWeather, TheThirdExitFreesTheShell) {
  ShellState shell = caught(520, 300);  // the edge itself is inside
  EXPECT_FALSE(razaz_weather::finish(shell));
  EXPECT_EQ(shell.fp_velocity.x, 300);
  shell.fp_pos.x = 521 * 256;
  razaz_weather::finish(shell);
  EXPECT_EQ(shell.tornado->turns, 1);
  EXPECT_EQ(shell.fp_velocity.x, -300);
  shell.fp_pos.x = 479 * 256;
  razaz_weather::finish(shell);
  EXPECT_EQ(shell.tornado->turns, 2);
  EXPECT_EQ(shell.fp_velocity.x, 300);
  shell.fp_pos.x = 521 * 256;
  EXPECT_FALSE(razaz_weather::finish(shell));
  EXPECT_FALSE(shell.tornado.has_value());
  EXPECT_EQ(shell.fp_velocity.x, 300);
  EXPECT_TRUE(razaz_weather::finish(shell));
}

TEST(RazazWeather, ARozaWaveIsTestedAtItsDrawnHitPoint) {
  ShellState shell = caught(500, 300);
  shell.vehicle = 1;
  shell.flight = "roza_wave";
  // The carrier at x 500 is inside the span, but the hit point at 530.5 is past 520, so the turn
  // proves which of the two is tested.
  shell.hit_pos = {530.5f, 90.0f};
  razaz_weather::finish(shell);
  EXPECT_EQ(shell.tornado->turns, 1);
}

}  // namespace razaz_weather_test
