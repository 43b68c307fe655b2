// The camera rig on hand-made matches, and driven by a real main node through a volley and
// through the computer's turn.
#include "hud/camera_rig.hpp"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_fixture.hpp"
#include "input_events.hpp"
#include "rules/match.hpp"
#include "rules/terrain.hpp"

namespace {

using engine::Rect2;
using engine::Vec2;

// Half of a view 1280 wide and 665.6 high. The rig's position is the view's top left corner, so
// the tests subtract this from the point that should be centred.
constexpr Vec2 HALF_VIEW{640.0f, 332.8f};
// An infinite point means that there is no blast to look at. The volley test below tells the two
// states apart with std::isfinite.
const Vec2 NO_IMPACT{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};

// A terrain of an even world size, its masks left empty: the rig reads only the size.
std::unique_ptr<Terrain> world_of(int64_t width, int64_t height) {
  auto terrain = std::make_unique<Terrain>();
  // The world is twice as large as WIDTH and HEIGHT, so a world 2560 wide is stored as 1280. The
  // integer division would drop the last unit of an odd size.
  terrain->WIDTH = width / 2;
  terrain->HEIGHT = height / 2;
  return terrain;
}

// Two mobiles on a world of the given size, the computer's turn.
std::unique_ptr<Match> match_on(int64_t width, int64_t height) {
  auto match = std::make_unique<Match>();
  match->terrain = world_of(width, height);
  match->actors.resize(2);
  match->actors[Match::PLAYER].pos = {1000.0f, 500.0f};
  // The two mobiles stand well apart, so a goal taken from the wrong one shows at once. The goal
  // test repeats this point as its expected centre, so the two must change together.
  match->actors[Match::CPU].pos = {2000.0f, 600.0f};
  match->active = Match::CPU;
  match->phase = std::string(Match::PHASE_AIM);
  return match;
}

ShellState shell_at(Vec2 pos, bool launched) {
  ShellState shell;
  shell.pos = pos;
  shell.launched = launched;
  return shell;
}

void expect_near(Vec2 got, Vec2 want, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

// Where the world is larger than the canvas, the scroll range is the world size less the view:
// 2560 - 1280 = 1280 across and 800 - 665.6 = 134.4 down. A world 1000 wide and 900 high gets a
// fixed x of (1000 - 1280) / 2 = -140, which centres it, and a vertical range of 900 - 665.6 =
// 234.4.
TEST(CameraRig, TheScrollLimitsFollowTheWorldSize) {
  struct Case {
    const char* name;
    int64_t width;  // 0: no terrain
    int64_t height;
    Rect2 limits;
  };
  const Case cases[] = {
      {"no terrain", 0, 0, {}},
      {"the canvas's size", 1280, 800, {}},
      {"narrow and tall: centred, vertical only", 1000, 900, {-140.0f, 0.0f, 0.0f, 234.4f}},
      {"wide", 2560, 800, {0.0f, 0.0f, 1280.0f, 134.4f}},
      {"a little wider than the canvas", 1282, 800, {0.0f, 0.0f, 2.0f, 134.4f}},
      {"a little taller than the canvas", 1280, 802, {0.0f, 0.0f, 0.0f, 136.4f}},
  };
  const CameraRig rig;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A width of 0 passes a null terrain, for which the limits must be an empty rectangle at the
    // origin.
    const std::unique_ptr<Terrain> terrain = c.width > 0 ? world_of(c.width, c.height) : nullptr;
    const Rect2 got = rig.limits(terrain.get());
    expect_near(got.position, c.limits.position);
    expect_near(got.size, c.limits.size);
  }
}

// Each axis is clamped on its own. In the wide world (3000, 500) becomes (1280, 134.4), the far
// corner of the limits, while in the narrow one the x range has no width, so both 500 and -500 end
// at -140.
TEST(CameraRig, FitClampsEachAxisIntoTheLimits) {
  struct Case {
    const char* name;
    int64_t width;
    int64_t height;
    Vec2 point;
    Vec2 fitted;
  };
  const Case cases[] = {
      {"narrow world, beyond the top right", 1000, 900, {500.0f, -50.0f}, {-140.0f, 0.0f}},
      {"narrow world, beyond the bottom left", 1000, 900, {-500.0f, 1000.0f}, {-140.0f, 234.4f}},
      {"wide world, inside", 2560, 800, {700.0f, 100.0f}, {700.0f, 100.0f}},
      {"wide world, beyond the end", 2560, 800, {3000.0f, 500.0f}, {1280.0f, 134.4f}},
      {"a world that fits", 1280, 800, {-300.0f, 400.0f}, {0.0f, 0.0f}},
  };
  const CameraRig rig;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<Terrain> terrain = world_of(c.width, c.height);
    expect_near(rig.fit(terrain.get(), c.point), c.fitted);
  }
  // Without a terrain the limits are empty at the origin, so whatever point is asked for comes
  // back as (0, 0).
  expect_near(rig.fit(nullptr, {50.0f, 60.0f}), {0.0f, 0.0f});
}

// The view is shorter than the canvas, yet a world of the canvas's size or smaller stays put:
// its lowest rows stay hidden rather than the camera wandering over a world that fits.
TEST(CameraRig, AWorldNoLargerThanTheCanvasNeverScrolls) {
  const std::pair<int64_t, int64_t> sizes[] = {{1280, 800}, {1280, 400}, {640, 800}, {1000, 600}};
  for (const auto& [width, height] : sizes) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    const std::unique_ptr<Match> match = match_on(width, height);
    match->actors[Match::CPU].pos = {1200.0f, 790.0f};  // low and right: a goal far off (0, 0)
    CameraRig rig;
    rig.position = {300.0f, 200.0f};
    // Two seconds of easing at 4% a frame would still leave about 2 of the 300 pixels, so the
    // exact comparison below holds because the position itself is clamped, not because it has
    // eased home.
    for (int i = 0; i < 120; ++i) rig.update(1.0 / 60.0, match.get());
    EXPECT_EQ(rig.position, Vec2(0.0f, 0.0f));
    // Manual mode stops the following but not the clamping, so one update is enough to bring the
    // view back.
    rig.manual = true;
    rig.position = {300.0f, 200.0f};  // as a hand pan would put it
    rig.update(1.0 / 60.0, match.get());
    EXPECT_EQ(rig.position, Vec2(0.0f, 0.0f));
  }
}

TEST(CameraRig, TheGoalCentresTheShellTheBlastOrTheActiveMobile) {
  // The view centres on a point 60 above the mobile's position, since y grows downwards.
  const Vec2 mobile = Vec2{2000.0f, 600.0f} - Vec2{0.0f, 60.0f};
  const Vec2 blast{1500.0f, 700.0f};
  // The first shell of the volley has not been launched, so a goal that simply took the head of
  // the list would centre on (100, 100) instead of (300, 200).
  const std::vector<ShellState> volley{shell_at({100, 100}, false), shell_at({300, 200}, true), shell_at({400, 300}, true)};
  const std::vector<ShellState> waiting{shell_at({100, 100}, false)};
  struct Case {
    const char* name;
    std::string_view phase;
    std::vector<ShellState> shells;
    Vec2 last_impact;
    Vec2 centre;
  };
  // The phase decides first: aiming ignores an old blast, and flight ignores it even when no shell
  // has been launched yet. Settling and finished use the blast if there is one and otherwise fall
  // back to the active mobile.
  const Case cases[] = {
      {"aiming", Match::PHASE_AIM, {}, NO_IMPACT, mobile},
      {"aiming after a blast", Match::PHASE_AIM, {}, blast, mobile},
      {"flight: the first launched shell", Match::PHASE_FLIGHT, volley, blast, {300, 200}},
      {"flight before any launch", Match::PHASE_FLIGHT, waiting, blast, mobile},
      {"settling after a blast", Match::PHASE_SETTLE, {}, blast, blast},
      {"settling without one", Match::PHASE_SETTLE, {}, NO_IMPACT, mobile},
      {"finished after a blast", Match::PHASE_FINISHED, {}, blast, blast},
  };
  const std::unique_ptr<Match> match = match_on(2560, 1600);
  CameraRig rig;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    match->phase = std::string(c.phase);
    match->projectiles = c.shells;
    rig.last_impact = c.last_impact;
    // The goal is compared before any clamping; keeping it inside the world is the work of fit.
    expect_near(rig.goal(*match), c.centre - HALF_VIEW);
  }
}

// An update of 1/60 s covers 4% of the remaining way, so two of them leave 0.96 x 0.96 = 0.9216 of
// it. One update of 1/30 s must therefore cover 0.0784. A fixed share for each frame would make
// the camera faster at higher frame rates.
TEST(CameraRig, TheEasingCoversTheSameWayAtAnyFrameRate) {
  const std::unique_ptr<Match> match = match_on(4000, 2000);
  const CameraRig fixed;
  // The world is large enough that the goal (1360, 207.2) lies inside the limits, so clamping does
  // not disturb the fractions measured below.
  const Vec2 goal = fixed.fit(match->terrain.get(), fixed.goal(*match));
  CameraRig at30;
  CameraRig at60;
  at30.update(1.0 / 30.0, match.get());
  expect_near(at30.position, goal * 0.0784f, 1e-2f);
  at60.update(1.0 / 60.0, match.get());
  expect_near(at60.position, goal * 0.04f, 1e-2f);
  at60.update(1.0 / 60.0, match.get());
  expect_near(at60.position, at30.position, 1e-2f);
  // One more second on both rigs shows that the two rates do not drift apart over many steps.
  for (int i = 0; i < 30; ++i) {
    at30.update(1.0 / 30.0, match.get());
    at60.update(1.0 / 60.0, match.get());
    at60.update(1.0 / 60.0, match.get());
  }
  expect_near(at60.position, at30.position, 1e-2f);
}

TEST(CameraRig, AHandPannedViewStaysPutButInsideTheLimits) {
  const std::unique_ptr<Match> match = match_on(2560, 800);
  CameraRig rig;
  rig.manual = true;
  rig.position = {200.0f, 50.0f};
  rig.update(1.0 / 60.0, match.get());
  EXPECT_EQ(rig.position, Vec2(200.0f, 50.0f));
  // A position outside the limits on both axes, to the left and below, is pulled to the nearest
  // edge of each.
  rig.position = {-400.0f, 900.0f};
  rig.update(1.0 / 60.0, match.get());
  expect_near(rig.position, {0.0f, 134.4f});
}

TEST(CameraRig, TheProgramUsesTheRig) {
  // The cast gives null both for a missing rig and for one of another type, so this one check
  // covers both.
  EXPECT_NE(dynamic_cast<CameraRig*>(plain_services().camera_rig().get()), nullptr);
}

// ---- Driven by the main node ----

class CameraRigTest : public GameFixture {
 protected:
  // A match on the wide ground with the camera at its goal.
  Game& wide_battle(int64_t opening) {
    // The ground is replaced before the camera is placed, so that the goal and the limits are
    // taken from the wide world. Setting the position directly skips the easing that would
    // otherwise still be running when a test starts.
    Game& g = start_battle(opening);
    put_on_wide_ground(g);
    g.rig->position = g.clamp_camera(g.camera_goal());
    return g;
  }

  void send(const engine::InputEvent& event) {
    // The event is noted in the input state before it is delivered, and one frame is run, so a
    // caller can check the result straight away.
    tree_->input().note(event);
    tree_->push_input(event);
    frame();
  }

  // First means first in the list, not earliest in time. The result points into the match's own
  // list and is good only until that list changes; it is null when no shell has been launched.
  static const ShellState* first_launched(const Match& match) {
    for (const ShellState& shell : match.projectiles) {
      if (shell.launched) return &shell;
    }
    return nullptr;
  }
};

TEST_F(CameraRigTest, AVolleyIsFollowedByItsFirstShellThenItsLastBlastThenTheNextMobile) {
  Game& g = wide_battle(Match::PLAYER);
  g.aim->angle = 40.0;
  g.aim->power = 60.0;
  g.shoot();
  ASSERT_EQ(g.model.phase, Match::PHASE_FLIGHT);
  ASSERT_GT(g.model.projectiles.size(), 1u) << "a volley of several shells";
  int followed = 0;
  int settled = 0;
  // The frame count bounds the wait. If the turn never comes round, the loop ends and the phase
  // check after it fails instead of the test hanging.
  for (int i = 0; i < 60 * 30 && !(g.model.phase == Match::PHASE_AIM); ++i) {
    frame();
    if (g.model.phase == Match::PHASE_FLIGHT) {
      const ShellState* shell = first_launched(g.model);
      // A flight frame without a launched shell has no shell to compare with, so it is not
      // counted.
      if (shell == nullptr) continue;
      ++followed;
      expect_near(g.camera_goal(), shell->pos - HALF_VIEW);
    } else if (g.model.phase == Match::PHASE_SETTLE) {
      ++settled;
      ASSERT_TRUE(std::isfinite(g.rig->last_impact.x));
      expect_near(g.camera_goal(), g.rig->last_impact - HALF_VIEW);
    }
  }
  // Without these counts the test would pass even if the loop had never seen a flight or a
  // settling frame.
  EXPECT_GT(followed, 0);
  EXPECT_GT(settled, 0);
  ASSERT_EQ(g.model.phase, Match::PHASE_AIM);
  EXPECT_FALSE(std::isfinite(g.rig->last_impact.x)) << "the next turn forgets the blast";
  const Vec2 next = g.model.actors[static_cast<size_t>(g.model.active)].pos - Vec2{0.0f, 60.0f};
  expect_near(g.camera_goal(), next - HALF_VIEW);
}

TEST_F(CameraRigTest, APanHoldsThroughTheComputersAimingUntilItFires) {
  Game& g = wide_battle(Match::CPU);
  frame();
  using engine::mouse_button::RIGHT;
  // A drag of 100 pixels to the left with the right button held; the release carries an empty
  // button mask.
  send(mouse_button_event(RIGHT, {640, 400}, true, mouse_mask(RIGHT)));
  send(mouse_motion_event({540, 400}, {-100, 0}, mouse_mask(RIGHT)));
  send(mouse_button_event(RIGHT, {540, 400}, false, 0));
  ASSERT_TRUE(g.rig->manual);
  const Vec2 put = g.rig->position;
  int aiming_frames = 0;
  while (g.model.phase == Match::PHASE_AIM && aiming_frames < 60 * 60) {
    frame();
    ++aiming_frames;
    // The frame in which the computer fires ends the aiming, so the hold is no longer checked from
    // there on.
    if (g.model.phase != Match::PHASE_AIM) break;
    ASSERT_EQ(g.rig->position, put) << aiming_frames;
  }
  ASSERT_EQ(g.model.phase, Match::PHASE_FLIGHT) << "the computer fired";
  // A computer that fired at once would leave the hold above almost untested.
  EXPECT_GT(aiming_frames, 30) << "the computer aims for a while";
  frame();  // the main node hears of the shot
  EXPECT_FALSE(g.rig->manual);
  EXPECT_NE(g.rig->position, put);
}

}  // namespace
