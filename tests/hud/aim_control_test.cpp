// The aim control driven by a real main node on the recording fakes.
#include "hud/aim_control.hpp"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_fixture.hpp"
#include "input_events.hpp"

namespace {

using engine::scancode::DOWN;
using engine::scancode::S;
using engine::scancode::SPACE;
using engine::scancode::UP;
using engine::scancode::W;

class AimControlTest : public GameFixture {
 protected:
  Game& battle(int64_t opening = Match::PLAYER) { return start_battle(opening); }
  // A battle where the player's mobile aims from 10 to 50 degrees, room for the angle steps.
  Game& wide_aim_battle() {
    Game& g = battle();
    g.model.actors[Match::PLAYER].vehicle = 3;
    return g;
  }

  AimControl& aim() { return dynamic_cast<AimControl&>(*game().aim); }
  double minimum() { return game().model.minimum_power(Match::PLAYER); }

  // Held keys as the aim keys read them.
  void hold(int scancode, bool down) { tree_->input().note(key_event(scancode, down)); }

  // Presses and releases go through the main node's key handling in the next frame.
  void send_key(int scancode, bool down) { tree_->push_input(key_event(scancode, down)); }
};

TEST_F(AimControlTest, ANewAimControlHoldsTheStartingAimAndTheProgramUsesIt) {
  const AimControl fresh;
  EXPECT_DOUBLE_EQ(fresh.power, 65.0);
  EXPECT_DOUBLE_EQ(fresh.angle, 45.0);
  EXPECT_DOUBLE_EQ(fresh.aim_limit, 0.15);
  EXPECT_FALSE(fresh.charging);
  EXPECT_NE(dynamic_cast<AimControl*>(plain_services().aim_control().get()), nullptr);
}

TEST_F(AimControlTest, SpacePressedAndReleasedInOneFrameFiresAtTheMinimum) {
  Game& g = battle();
  send_key(SPACE, true);
  send_key(SPACE, false);
  frame();
  EXPECT_EQ(g.model.phase, Match::PHASE_FLIGHT);
  EXPECT_DOUBLE_EQ(g.hud->previous_power, minimum());
  EXPECT_FALSE(g.aim->charging);
}

// Frames of 0.05 s add up to a little less than 3 s after 60 of them; the charge still fires
// on the sixtieth.
TEST_F(AimControlTest, AHeldChargeFillsInThreeSecondsAndFiresOnceByItself) {
  Game& g = battle();
  send_key(SPACE, true);
  frame();
  ASSERT_TRUE(g.aim->charging);
  EXPECT_DOUBLE_EQ(g.aim->power, std::max(minimum(), 100.0 / 3.0 / 60.0));
  aim().charge_timer = 0.0;
  for (int i = 0; i < 30; ++i) g.aim->tick(g, 0.05);
  EXPECT_NEAR(g.aim->power, std::max(50.0, minimum()), 1e-9);
  for (int i = 0; i < 29; ++i) g.aim->tick(g, 0.05);
  EXPECT_EQ(g.model.phase, Match::PHASE_AIM);
  EXPECT_LT(g.aim->power, 100.0);
  g.aim->tick(g, 0.05);
  EXPECT_EQ(g.model.phase, Match::PHASE_FLIGHT);
  EXPECT_FALSE(g.aim->charging);
  EXPECT_DOUBLE_EQ(g.hud->previous_power, 100.0);
  EXPECT_DOUBLE_EQ(g.model.last_shots[Match::PLAYER]->power, 100.0);

  g.aim->power = 40.0;
  send_key(SPACE, false);
  frame();
  EXPECT_DOUBLE_EQ(g.hud->previous_power, 100.0) << "the release after the shot does nothing";
  EXPECT_DOUBLE_EQ(g.model.last_shots[Match::PLAYER]->power, 100.0);
}

TEST_F(AimControlTest, AChargeBelowTheMinimumHoldsTheMinimum) {
  Game& g = battle();
  g.begin_charge();
  aim().minimum_power = 40.0;
  g.aim->tick(g, 0.9);  // 30 % of the way
  EXPECT_DOUBLE_EQ(g.aim->power, 40.0);
  g.aim->tick(g, 0.6);
  EXPECT_NEAR(g.aim->power, 50.0, 1e-9);
}

TEST_F(AimControlTest, ChargesAndDragsExcludeEachOtherAndNeitherBeginsOffTurn) {
  Game& g = battle();
  g.begin_drag(100.0);
  ASSERT_TRUE(g.aim->drag_aiming);
  g.begin_charge();
  EXPECT_TRUE(g.aim->drag_aiming) << "no charge while a drag runs";
  g.release_charge();
  EXPECT_TRUE(g.aim->charging) << "a charge release leaves a drag alone";
  EXPECT_EQ(g.model.phase, Match::PHASE_AIM);
  g.aim->set_charging(false);

  g.begin_charge();
  g.aim->tick(g, 1.5);
  g.begin_drag(100.0);
  EXPECT_FALSE(g.aim->drag_aiming) << "no drag while a charge runs";
  g.begin_charge();
  EXPECT_DOUBLE_EQ(g.aim->power, minimum()) << "a second begin starts the charge again";
  EXPECT_DOUBLE_EQ(aim().charge_timer, 0.0);

  Game& off = battle(Match::CPU);
  ASSERT_FALSE(off.player_can_act());
  off.aim->begin_charge(off);
  off.aim->begin_drag(off, 100.0);
  EXPECT_FALSE(off.aim->charging);
}

TEST_F(AimControlTest, ADragSetsThePowerByItsDistanceFromTheOriginAndItsReleaseFires) {
  Game& g = battle();
  struct Step {
    double x;
    double relative;
    double power;  // negative: the minimum
  };
  const Step steps[] = {
      {420.0, 5.0, 50.0},     // 320 px right of the origin
      {800.0, 5.0, 100.0},    // 700 px
      {100.0, -5.0, -1.0},    // back at the origin
      {-200.0, -5.0, -1.0},   // left of it
      {260.0, 5.0, 25.0},     // from the origin again, not added up
  };
  g.begin_drag(100.0);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.x);
    g.update_drag(s.x, s.relative);
    EXPECT_NEAR(g.aim->power, s.power < 0.0 ? minimum() : s.power, 1e-9);
  }
  g.release_drag();
  EXPECT_FALSE(g.aim->charging);
  EXPECT_FALSE(g.aim->drag_aiming);
  EXPECT_EQ(g.model.phase, Match::PHASE_FLIGHT);
  EXPECT_DOUBLE_EQ(g.hud->previous_power, 25.0);
}

// The tremor adds to the power the pointer left: it wanders within the minimum and 100, one
// step per 0.04 s, and a step right after a rightward motion is skipped.
TEST_F(AimControlTest, ARestingDragTremblesWithinItsRangeUnlessThePointerMovedRight) {
  Game& g = battle();
  const uint64_t match_state = g.model.rng.state();
  for (const double start : {0.0, 640.0}) {  // at the minimum, at full
    SCOPED_TRACE(start);
    g.aim->drag_rng.seed(5);
    g.aim->set_charging(false);
    g.begin_drag(0.0);
    g.update_drag(start, 1.0);
    bool wandered = false;
    for (int i = 0; i < 200; ++i) {
      const double before = g.aim->power;
      g.aim->tick(g, 0.02);
      EXPECT_GE(g.aim->power, minimum());
      EXPECT_LE(g.aim->power, 100.0);
      wandered = wandered || g.aim->power != before;
    }
    EXPECT_TRUE(wandered);
  }
  EXPECT_EQ(g.model.rng.state(), match_state) << "the tremor leaves the match's generator alone";

  g.aim->set_charging(false);
  g.begin_drag(0.0);
  g.update_drag(320.0, 1.0);
  g.aim->tick(g, 0.039);
  EXPECT_DOUBLE_EQ(g.aim->power, 50.0) << "no step before 0.04 s";
  g.aim->tick(g, 0.001);
  EXPECT_DOUBLE_EQ(g.aim->power, 50.0) << "the rightward motion skips this step";
  g.aim->tick(g, 0.04);
  const double trembled = g.aim->power;
  EXPECT_NE(trembled, 50.0);
  EXPECT_LE(std::abs(trembled - 50.0), AimControl::DRAG_QUIVER);
  g.update_drag(320.0, -1.0);
  EXPECT_DOUBLE_EQ(g.aim->power, 50.0) << "a motion puts the distance back";
  g.aim->tick(g, 0.04);
  EXPECT_NE(g.aim->power, 50.0) << "a leftward motion skips nothing";
}

// One row per frame of a held Up key: the frame's time and whether the angle stepped.
TEST_F(AimControlTest, AHeldDirectionStepsAtOnceThenRepeatsFasterButNeverTwiceInAFrame) {
  Game& g = wide_aim_battle();
  const engine::Vec2 limits = g.model.aim_limits(Match::PLAYER, 0);
  struct Frame {
    double delta;
    bool steps;
  };
  std::vector<Frame> frames{{0.0, true},    {0.15, false},  {0.001, true},  // first repeat after more than 0.15 s
                            {0.142, false}, {0.0001, true},                 // then 0.008 s sooner
                            {1.0, true},    {1.0, true}};                   // a long frame steps once
  for (int repeat = 5; repeat <= 20; ++repeat) {  // 0.118 s, then down to 0.03 s from the sixteenth on
    const double wait = std::max(0.15 - 0.008 * (repeat - 1), 0.03);
    frames.push_back({wait - 0.0005, false});
    frames.push_back({0.001, true});
  }
  ASSERT_GE(limits.y - limits.x, 25.0);
  g.aim->angle = limits.x;
  int stepped = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    g.aim->update_direction(g, 1, frames[i].delta);
    if (frames[i].steps) ++stepped;
    EXPECT_DOUBLE_EQ(g.aim->angle, limits.x + stepped);
  }
  EXPECT_DOUBLE_EQ(aim().aim_limit, 0.03);

  g.aim->update_direction(g, -1, 0.5);
  EXPECT_DOUBLE_EQ(g.aim->angle, limits.x + stepped - 1) << "a new direction steps at once";
  EXPECT_DOUBLE_EQ(aim().aim_limit, 0.15);
  g.aim->update_direction(g, 0, 0.5);
  g.aim->update_direction(g, -1, 0.0);
  EXPECT_DOUBLE_EQ(g.aim->angle, limits.x + stepped - 2) << "letting go and pressing again steps at once";
}

TEST_F(AimControlTest, TheAngleKeysStepUpWhileAnUpKeyIsHeldEvenWithADownKey) {
  struct Case {
    const char* name;
    std::vector<int> held;
    int step;
  };
  const Case cases[] = {
      {"W", {W}, 1}, {"Up", {UP}, 1}, {"S", {S}, -1}, {"Down", {DOWN}, -1}, {"W and S", {W, S}, 1}, {"none", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game& g = wide_aim_battle();
    g.aim->angle = 45.0;
    for (int key : c.held) hold(key, true);
    g.update_aim_keys(0.0);
    EXPECT_DOUBLE_EQ(g.aim->angle, 45.0 + c.step);
  }
}

TEST_F(AimControlTest, AStepStartsFromTheNearestWholeDegreeWithinTheAimLimits) {
  Game& g = wide_aim_battle();
  const engine::Vec2 limits = g.model.aim_limits(Match::PLAYER, 0);
  const double low = limits.x;
  const double high = limits.y;
  ASSERT_TRUE(low < 43.0 && high > 47.0);
  struct Case {
    double angle;
    int direction;
    double after;
  };
  const Case cases[] = {
      {44.6, 1, 46.0}, {44.6, -1, 44.0}, {44.5, 1, 46.0},  {44.4, -1, 43.0},
      {high, 1, high}, {high - 0.3, 1, high}, {low, -1, low}, {low + 0.4, -1, low},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " " << c.direction);
    g.aim->angle = c.angle;
    g.step_angle(c.direction);
    EXPECT_DOUBLE_EQ(g.aim->angle, c.after);
  }
}

}  // namespace
