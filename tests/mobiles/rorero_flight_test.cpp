/*
 * Checks the side-to-side wave of a shell's flight: how its amplitude changes tick by tick, and
 * how a phase angle turns that amplitude into an offset across the direction of travel.
 */
#include "mobiles/rorero_flight.hpp"

#include <gtest/gtest.h>

#include "rules/classic_ballistics.hpp"
#include "rules/shell_state.hpp"

namespace {

using engine::Vec2;

TEST(RoreroFlight, WaveGrowsForTenTicksThenFades) {
  ASSERT_TRUE(classic_ballistics::warmup().ok);
  struct Case { int ticks; int64_t amplitude, step; };
  // From tick 10 to tick 55 the amplitude loses 900, or 20 a tick on average, while the step runs
  // down from 45 to 0. By tick 300 both rest at zero and do not go negative.
  const Case cases[] = {{10, 3000, 45}, {55, 2100, 0}, {300, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticks);
    ShellState s;
    s.flight = std::string(rorero_flight::MODE);
    s.launch_velocity_fp = engine::Vec2i{1000, -1000};
    s.fp_velocity = {1000, -1000};
    s.trail = {Vec2{100.0f, 100.0f}};
    rorero_flight::prepare(s, 180);
    for (int i = 0; i < c.ticks; ++i) {
      s.trail.push_back(Vec2{100.0f, 100.0f});
      rorero_flight::finish_tick(s);
      EXPECT_LE(s.water_sides.size(), s.trail.size());
    }
    EXPECT_EQ(s.wave_amplitude, c.amplitude);
    EXPECT_EQ(s.wave_step, c.step);
    EXPECT_EQ(s.wave_counter, c.ticks);
  }
}

TEST(RoreroFlight, OffsetSwingsAcrossTheFlightAndTheTwoShellsStartOpposite) {
  ASSERT_TRUE(classic_ballistics::warmup().ok);
  const engine::Vec2i right{2560, 0};
  EXPECT_EQ(rorero_flight::offset_fp(right, 0, 3000), (engine::Vec2i{0, 0}));
  const engine::Vec2i up = rorero_flight::offset_fp(right, 90, 3000);
  const engine::Vec2i down = rorero_flight::offset_fp(right, 270, 3000);
  EXPECT_NEAR(up.x, 0, 1);
  // An amplitude of 3000 stands for 30 px, so 100 units make one pixel before the scaling by 256.
  EXPECT_NEAR(std::abs(up.y), 30 * 256, 2);  // 30 px across a horizontal flight
  EXPECT_EQ(up.x, -down.x);
  EXPECT_EQ(up.y, -down.y);
}

}  // namespace
