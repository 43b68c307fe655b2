/*
 * Checks the shell's flight rules at two levels. Most cases call the rurada_flight functions
 * directly on a bare ShellState, seeding it first where a curve is involved, while two also run a
 * started match to see the same rules through Match. The direct cases call
 * classic_ballistics::warmup first and stop if it reports failure. Remainder, tick counters and
 * curve state live in the shell or are handed back by the caller, so the order of calls matters.
 */
#include "mobiles/rurada_flight.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "rules/classic_ballistics.hpp"

namespace {

TEST(RuradaFlight, FallDriftCarriesTheRemainder) {
  ASSERT_TRUE(classic_ballistics::warmup().ok);
  struct Case {
    const char* name;
    int64_t force, angle;
    std::vector<int32_t> want_pixels, want_remainders;
  };
  // Each step adds three times the force to the remainder and pays out whole hundreds as pixels.
  // With force 26 the sum goes 78, then 156, which gives 1 px and leaves 56. Leftward drift
  // mirrors this with negative remainders, so division must truncate toward zero: -156 gives -1
  // and -56.
  const Case cases[] = {
      {"force 26 to the right", 26, 0, {0, 1, 1, 1, 0, 1, 1}, {78, 56, 34, 12, 90, 68, 46}},
      {"force 10 to the right", 10, 0, {0, 0, 0, 1}, {30, 60, 90, 20}},
      {"force 26 to the left", 26, 180, {0, -1, -1, -1, 0, -1, -1}, {-78, -56, -34, -12, -90, -68, -46}},
      {"straight up drifts nothing", 26, 90, {0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int64_t remainder = 0;
    for (size_t i = 0; i < c.want_pixels.size(); ++i) {
      const auto step = rurada_flight::fall_wind_step(remainder, c.force, c.angle);
      EXPECT_EQ(step.x, c.want_pixels[i]) << "step " << i;
      EXPECT_EQ(step.y, c.want_remainders[i]) << "step " << i;
      // The new remainder comes back in step.y and has to be fed into the next call, or drifts
      // below 100 would never add up to a pixel.
      remainder = step.y;
    }
  }
}

}  // namespace

#include "flight_fixture.hpp"
#include "rules/shell_state.hpp"

namespace {

using engine::Vec2;

TEST(RuradaFlight, SpecialShotHoldsThroughTicks36To45AndComesOutDoubled) {
  ASSERT_TRUE(classic_ballistics::warmup().ok);
  ShellState s;
  s.rurada = true;
  s.rurada_ss = true;
  s.damage = 350;
  s.rurada_diameter = 46;
  for (int64_t t = 1; t <= 50; ++t) {
    SCOPED_TRACE(t);
    const bool moves = rurada_flight::advance_state(s);
    EXPECT_EQ(moves, t < 36 || t > 45);
    // The hold has its own counter, running from 0 on tick 36 to 9 on tick 45.
    if (t >= 36 && t <= 45) {
      EXPECT_EQ(s.ss_state, "change");
      EXPECT_EQ(s.ss_state_tick, t - 36);
    }
    if (t == 35) {
      EXPECT_EQ(s.damage, 350);
    }
  }
  EXPECT_EQ(s.ss_state, "cnormal");
  // The counter restarts with the new state: tick 46 is 0, so tick 50 is 4.
  EXPECT_EQ(s.ss_state_tick, 4);
  EXPECT_EQ(s.damage, 700);
  EXPECT_EQ(s.rurada_diameter, 55);
  // The blast radius follows the enlarged diameter, 55 / 2, while the damage is what doubles.
  EXPECT_DOUBLE_EQ(s.blast_radius, 27.5);
}

TEST(RuradaFlight, SpecialShotStandsStillInTheMatchWhileItHolds) {
  auto m = flight_fixture::started(6);
  ASSERT_TRUE(m->fire(45.0, 60.0, 2));
  for (int i = 0; i < 200 && !m->projectiles.front().launched; ++i) m->advance_projectiles(Match::STEP);
  ShellState& s = m->projectiles.front();
  // The shell is moved only once it has launched, and high enough that no ground ends the flight
  // before the hold is over.
  flight_fixture::place(s, flight_fixture::sky(*m) + Vec2{0.0f, 300.0f}, {64, 0}, {0, 0});
  s.rurada_curve = false;
  std::vector<Vec2> at(60);
  for (int i = 0; i < 50 && !m->projectiles.empty(); ++i) {
    m->advance_projectiles(Match::STEP);
    // Positions are filed by the shell's own flight_ticks, not by the loop index, since the shell
    // has already flown before it is moved.
    at[static_cast<size_t>(m->projectiles.front().flight_ticks)] = m->projectiles.front().pos;
  }
  ASSERT_EQ(m->projectiles.size(), 1u);
  for (size_t t = 36; t <= 45; ++t) EXPECT_EQ(at[t], at[35]) << "tick " << t;
  EXPECT_NE(at[46], at[35]);
}

TEST(RuradaFlight, CurveOnlyAgainstTheWindAndAStraightLiftOtherwise) {
  ASSERT_TRUE(classic_ballistics::warmup().ok);
  struct Case { const char* name; engine::Vec2i velocity, acceleration; bool curve; };
  // Head wind means that horizontal velocity and acceleration have opposite signs. A zero on
  // either side, as in no wind or a shot straight up, does not count as one.
  const Case cases[] = {
      {"tail wind", {1000, -1000}, {20, 250}, false},
      {"no wind", {1000, -1000}, {0, 250}, false},
      {"head wind", {1000, -1000}, {-20, 250}, true},
      {"head wind to the left", {-1000, -1000}, {20, 250}, true},
      {"straight up", {0, -1000}, {-20, 250}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShellState s;
    s.rurada = true;
    classic_ballistics::seed(s, {0, 0}, c.velocity, c.acceleration);
    rurada_flight::seed(s);
    EXPECT_EQ(s.rurada_curve, c.curve);
    ASSERT_TRUE(rurada_flight::begin_tick(s, true, false));
    if (!c.curve) {
      EXPECT_EQ(s.rurada_angle, 0);
      EXPECT_EQ(s.fp_velocity.x, c.velocity.x);
      EXPECT_EQ(s.fp_velocity.y, c.velocity.y - 128);  // the lift
    } else {
      EXPECT_NE(s.rurada_direction, 0);
    }
  }
}

TEST(RuradaFlight, CurveTurnsOneDegreePerTickAndLevelsOffAt90) {
  ASSERT_TRUE(classic_ballistics::warmup().ok);
  ShellState s;
  s.rurada = true;
  classic_ballistics::seed(s, {0, 0}, {1000, -1732}, {-20, 0});
  rurada_flight::seed(s);
  ASSERT_TRUE(rurada_flight::begin_tick(s, true, false));
  const int64_t start = s.rurada_angle;
  ASSERT_LT(start, 90);
  EXPECT_EQ(s.rurada_direction, 1);
  int ticks = 0;
  while (s.rurada_direction != 0 && ticks < 200) {
    // finish_tick overwrites the vertical speed, so it is set again before each call.
    s.fp_velocity.y = -1000;  // still climbing
    rurada_flight::finish_tick(s, true);
    ++ticks;
  }
  EXPECT_EQ(ticks, 90 - start);
  EXPECT_EQ(s.rurada_angle, 90);
  EXPECT_EQ(s.fp_velocity.y, 0);
}

TEST(RuradaFlight, EveryShellLeavesFromTheArmWhateverTheAim) {
  ASSERT_TRUE(classic_ballistics::warmup().ok);
  const Vec2 body{500.0f, 300.0f};
  // Facing 1 and -1 must mirror the muzzle about the body's x at the same height.
  const Vec2 right = rurada_flight::muzzle(body, 1, 0.0);
  const Vec2 left = rurada_flight::muzzle(body, -1, 0.0);
  EXPECT_EQ(right.y, left.y);
  EXPECT_EQ(right.x - body.x, body.x - left.x);
  EXPECT_GT(right.x, body.x);
  EXPECT_LT(right.y, body.y + 23.0f);
  auto m = flight_fixture::started(6);
  const Vec2 a = m->muzzle(0, 20.0, 0);
  const Vec2 b = m->muzzle(0, 70.0, 2);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, rurada_flight::muzzle(m->actors[0].pos, m->actors[0].facing, m->body_rotation(0)));
}

}  // namespace
