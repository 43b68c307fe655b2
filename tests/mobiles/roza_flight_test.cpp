/*
 * Checks the phase, the side vectors and the hit point of a shell flying as a wave or as a laser.
 * Preparing sets the phase and the first side; each finished tick then advances the phase and adds
 * sides up to a limit.
 */
#include "mobiles/roza_flight.hpp"

#include <gtest/gtest.h>

#include "rules/classic_ballistics.hpp"
#include "rules/shell_state.hpp"

namespace {

using engine::Vec2;

TEST(RozaFlight, PhaseByComponentIsReducedAndMarksTheSecondBeam) {
  ASSERT_TRUE(classic_ballistics::warmup().ok);
  struct Case { int64_t phase, want, component; };
  // Phases are reduced to 0 up to 359, so -180 becomes 180 and 360 becomes 0. The component
  // follows the reduced value.
  const Case cases[] = {{0, 0, 0}, {180, 180, 1}, {360, 0, 0}, {-180, 180, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    ShellState s;
    s.flight = std::string(roza_flight::WAVE);
    s.launch_velocity_fp = engine::Vec2i{900, -900};
    roza_flight::prepare(s, c.phase);
    EXPECT_EQ(s.roza_phase, c.want);
    EXPECT_EQ(s.roza_component, c.component);
    ASSERT_EQ(s.laser_sides.size(), 1u);
    EXPECT_NEAR(s.laser_sides[0].length(), 8.0, 1.5);
  }
}

TEST(RozaFlight, SidesNeverOutnumberTheTrailNorSixteen) {
  ASSERT_TRUE(classic_ballistics::warmup().ok);
  ShellState s;
  s.flight = std::string(roza_flight::WAVE);
  s.fp_velocity = {900, -300};
  s.trail = {Vec2{}};
  roza_flight::prepare(s, 0);
  for (int tick = 0; tick < 40; ++tick) {
    // The trail stops at 28 points, well above 16, so the final count shows the fixed limit and
    // not the trail's length.
    if (s.trail.size() < 28) s.trail.push_back(Vec2{});
    roza_flight::finish_tick(s);
    EXPECT_LE(s.laser_sides.size(), std::min<size_t>(16, s.trail.size()));
  }
  EXPECT_EQ(s.laser_sides.size(), 16u);
  // Each tick adds 40 degrees: 40 ticks make 1600, which leaves 160.
  EXPECT_EQ(s.roza_phase, (40 * 40) % 360);
  // The wave strand is off the carrier; the laser stays on it.
  s.roza_phase = 90;
  EXPECT_NEAR((roza_flight::hit_point(s, Vec2{}) - Vec2{}).length(), 13.0, 1.5);
  s.flight = std::string(roza_flight::LASER);
  EXPECT_EQ(roza_flight::hit_point(s, Vec2{5.0f, 5.0f}), (Vec2{5.0f, 5.0f}));
}

}  // namespace
