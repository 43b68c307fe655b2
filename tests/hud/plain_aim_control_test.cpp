// The plain aim control driven by a real main node on the recording fakes.
#include "hud/plain_aim_control.hpp"

#include <gtest/gtest.h>

#include "app/game_fixture.hpp"
#include "input_events.hpp"

namespace {

using engine::scancode::S;
using engine::scancode::W;

class AimControl : public GameFixture {
 protected:
  Game& battle() { return start_battle(); }

  // Notes a key event in the tree's input state, where it stays until the opposite event. The
  // tests then call update_aim_keys themselves, so that the time steps are exact.
  void hold(int scancode, bool down) { tree_->input().note(key_event(scancode, down)); }
};

TEST_F(AimControl, AHeldChargeRisesFromTheMinimumToFullInThreeSecondsAndFiresByItself) {
  Game& g = battle();
  const double minimum = g.model.minimum_power(Match::PLAYER);
  g.begin_charge();
  ASSERT_TRUE(g.aim->charging);
  EXPECT_DOUBLE_EQ(g.aim->power, minimum);
  g.aim->tick(g, 1.5);
  // The rise is linear, so half of the three seconds covers half of the way: a minimum of 10 would
  // give 55 here.
  EXPECT_NEAR(g.aim->power, minimum + (100.0 - minimum) / 2.0, 1e-9);
  EXPECT_EQ(g.model.phase, Match::PHASE_AIM);
  g.aim->tick(g, 1.5);
  EXPECT_FALSE(g.aim->charging);
  EXPECT_DOUBLE_EQ(g.hud->previous_power, 100.0);
  EXPECT_EQ(g.model.phase, Match::PHASE_FLIGHT);
}

TEST_F(AimControl, ADragSetsThePowerByItsDistanceAndAChargeAndADragExcludeEachOther) {
  Game& g = battle();
  const double minimum = g.model.minimum_power(Match::PLAYER);
  g.begin_drag(100.0);
  ASSERT_TRUE(g.aim->drag_aiming);
  g.begin_charge();
  EXPECT_TRUE(g.aim->drag_aiming) << "no charge while a drag runs";
  // Power is the distance from the start over 640, in percent: (420 - 100) / 640 = 50.
  g.update_drag(420.0, 5.0);
  EXPECT_DOUBLE_EQ(g.aim->power, 50.0);
  g.update_drag(2000.0, 5.0);
  EXPECT_DOUBLE_EQ(g.aim->power, 100.0);
  // The distance is signed. 600 units left of the start give the minimum, not 93.75.
  g.update_drag(-500.0, -5.0);
  EXPECT_DOUBLE_EQ(g.aim->power, minimum);
  g.aim->tick(g, 5.0);
  EXPECT_DOUBLE_EQ(g.aim->power, minimum) << "a drag does not rise by itself";
  g.release_charge();
  // A drag sets charging as well, so only drag_aiming tells the two apart.
  EXPECT_TRUE(g.aim->charging) << "a charge release leaves a drag alone";
  g.update_drag(100.0 + 640.0 * 0.75, 1.0);
  g.release_drag();
  EXPECT_FALSE(g.aim->charging);
  EXPECT_FALSE(g.aim->drag_aiming);
  EXPECT_DOUBLE_EQ(g.hud->previous_power, 75.0);
  EXPECT_EQ(g.model.phase, Match::PHASE_FLIGHT);
}

TEST_F(AimControl, AHeldAngleKeyStepsAtOnceThenRepeatsFasterDownToTheFastestInterval) {
  Game& g = battle();
  const double low = g.model.aim_limits(Match::PLAYER, 0).x;
  // The steps below climb to low + 10, so a narrower range would clamp them and spoil the counts.
  ASSERT_GE(g.model.aim_limits(Match::PLAYER, 0).y - low, 12.0);
  g.aim->angle = low;
  hold(W, true);
  g.update_aim_keys(0.0);
  EXPECT_DOUBLE_EQ(g.aim->angle, low + 1.0);
  g.update_aim_keys(0.15);
  EXPECT_DOUBLE_EQ(g.aim->angle, low + 1.0) << "only after more than 0.15 s";
  g.update_aim_keys(0.001);
  EXPECT_DOUBLE_EQ(g.aim->angle, low + 2.0);
  g.update_aim_keys(0.142);
  EXPECT_DOUBLE_EQ(g.aim->angle, low + 2.0) << "the next waits 0.142 s";
  g.update_aim_keys(0.001);
  EXPECT_DOUBLE_EQ(g.aim->angle, low + 3.0);
  // More than enough repeats to bring the interval down to its floor. The angle has climbed
  // meanwhile, so it is put back before counting.
  for (int i = 0; i < 100; ++i) g.update_aim_keys(0.031);
  g.aim->angle = low;
  // 0.031 s is just over the floor of 0.03 s, so each call gives exactly one step.
  for (int i = 0; i < 10; ++i) g.update_aim_keys(0.031);
  EXPECT_DOUBLE_EQ(g.aim->angle, low + 10.0) << "the interval stops shrinking at 0.03 s";
  hold(W, false);
  hold(S, true);
  // No time passes, so the step from low + 10 to low + 9 comes from the change of direction alone.
  g.update_aim_keys(0.0);
  EXPECT_DOUBLE_EQ(g.aim->angle, low + 9.0) << "a new direction steps at once";
  hold(W, true);
  // Half a second is longer than any repeat interval, so a step would show if one key won.
  g.update_aim_keys(0.5);
  EXPECT_DOUBLE_EQ(g.aim->angle, low + 9.0) << "both at once cancel out";
}

TEST_F(AimControl, StepsStayWithinThePlayersAimLimits) {
  Game& g = battle();
  const engine::Vec2 limits = g.model.aim_limits(Match::PLAYER, 0);
  g.aim->angle = limits.y;
  g.step_angle(1);
  EXPECT_DOUBLE_EQ(g.aim->angle, limits.y);
  g.aim->angle = limits.x;
  g.step_angle(-1);
  EXPECT_DOUBLE_EQ(g.aim->angle, limits.x);
}

}  // namespace
