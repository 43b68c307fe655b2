/*
 * Checks how Davara's guide shot breaks up into child shells, on flat ground where positions can
 * be worked out by hand. The first two tests hand a prepared guide shell to begin, then step the
 * effect alone and gather what it puts into match.projectiles, so the children are seen as
 * released, before they fly. The last test goes through fire and tick instead and judges the shot
 * by the events left in the match. All of them work on one Match that SetUp brings to a known
 * state.
 */
#include "mobiles/davara_effect.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobiles/vehicle_ids.hpp"
#include "mobiles/zoraz_effect.hpp"
#include "rules/actor_state.hpp"
#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace {

using engine::Vec2;
using engine::Vec2i;

int64_t count_of(const std::vector<MatchEvent>& events, std::string_view type) {
  int64_t n = 0;
  for (const auto& event : events) n += event.type == type ? 1 : 0;
  return n;
}

// A Davara (player, x 300) against a Zar (x 1000) on procedural ground made flat from pixel
// row TOP down, with no weather columns and no wind.
class DavaraMatch : public ::testing::Test {
 protected:
  static constexpr int64_t TOP = 500;

  // The order matters. place needs the vehicles chosen by start, because the height comes from the
  // actor's stance; the satellites are emptied before ensure_ion so that its work is kept; and the
  // events are cleared last, so a test does not count what the setup logged.
  void SetUp() override {
    match.start(vehicle_ids::DAVARA, 1, 3, "", "original", nullptr, {}, {}, {}, Match::PLAYER, 3);
    Terrain& t = *match.terrain;
    // The ground is held in two grids that must agree: cells has one entry per 2 x 2 pixels,
    // native_cells one per pixel. With TOP at 500 the first solid row is 250 here (250 * 2 = 500)
    // and 500 in the finer grid.
    for (int64_t cy = 0; cy < t.HEIGHT; ++cy) {
      for (int64_t cx = 0; cx < t.WIDTH; ++cx) t.cells[static_cast<size_t>(cy * t.WIDTH + cx)] = cy * 2 >= TOP;
    }
    for (int64_t py = 0; py < 2 * t.HEIGHT; ++py) {
      for (int64_t px = 0; px < 2 * t.WIDTH; ++px) t.native_cells[static_cast<size_t>(py * 2 * t.WIDTH + px)] = py >= TOP;
    }
    t.first_solid_y = static_cast<double>(TOP);
    place(Match::PLAYER, 300.0f);
    place(Match::CPU, 1000.0f);
    match.weather.queue = {ForecastEntry{"wind", ""}};
    match.weather.columns.clear();
    match.wind = {};
    match.satellites.clear();
    davara_effect::ensure_ion(match, Match::PLAYER);
    match.events.clear();
  }

  void place(int64_t index, float x) {
    match.actors[static_cast<size_t>(index)].pos = {x, static_cast<float>(TOP - match.stance_of(index))};
  }

  ShellState guide_shell(int64_t weapon) {
    ShellState shell = match.projectile_parameters(Match::PLAYER, 45.0, 50.0, weapon).front();
    shell.launched = true;
    return shell;
  }

  // Steps the effect to its end; the children it released.
  std::vector<ShellState> run(BattleEffect effect) {
    std::vector<ShellState> children;
    match.projectiles.clear();
    for (int64_t tick = 1; tick < 500; ++tick) {
      const bool alive = davara_effect::step(effect, match);
      // Collected before the alive check, so children released on the step that ends the effect
      // are kept too. The clear that follows stops a child from being copied twice.
      for (ShellState& shell : match.projectiles) children.push_back(shell);
      match.projectiles.clear();
      if (!alive) break;
    }
    return children;
  }

  Match match;
};

// Ticks a child stands before it first moves.
int64_t standing_ticks(ShellState shell) {
  // waiting counts down inside the shell it is given, so the loop uses up the by-value copy and
  // the caller's child keeps its delay.
  int64_t ticks = 0;
  while (davara_effect::waiting(shell) && ticks < 100) ++ticks;
  return ticks;
}

}  // namespace

TEST_F(DavaraMatch, TheRainFallsFromARowAboveTheOwner) {
  // One target lies above the top of the map, yet both must give the same children: the row
  // depends on the owner's y, not on the target's.
  for (float target_y : {480.0f, -30.0f}) {
    SCOPED_TRACE(target_y);
    const auto children = run(davara_effect::begin(match, guide_shell(2), {500.0f, target_y}));
    ASSERT_EQ(children.size(), 8u);
    // Columns are 27 px apart around the target x of 500, run out and then back. The angle drops
    // by 4 per column, from 276 to 264.
    const std::vector<int32_t> xs = {460, 487, 514, 541, 541, 514, 487, 460};
    const std::vector<int64_t> angles = {276, 272, 268, 264, 264, 268, 272, 276};
    const int32_t row = static_cast<int32_t>(std::floor(match.actors[Match::PLAYER].pos.y)) - 400;
    for (size_t i = 0; i < children.size(); ++i) {
      SCOPED_TRACE(i);
      const ShellState& child = children[i];
      EXPECT_EQ((Vec2i{child.fp_pos.x >> 8, child.fp_pos.y >> 8}), (Vec2i{xs[i], row}));
      EXPECT_EQ(child.davara_angle, angles[i]);
      EXPECT_EQ(child.davara_delay, 2 * static_cast<int64_t>(i));
      // A delayed child stands one tick less than its delay: child 3 has delay 6 and stands for 5.
      EXPECT_EQ(standing_ticks(child), i == 0 ? 0 : 2 * static_cast<int64_t>(i) - 1);
      EXPECT_TRUE(child.launched);
      EXPECT_EQ(child.flight, "davara_child");
    }
    EXPECT_FALSE(match.satellites.at(Match::PLAYER).busy);
  }
}

TEST_F(DavaraMatch, AShotOneFanStartsOnACircleAroundTheTarget) {
  const Vec2i target{800, 480};
  const auto children = run(davara_effect::begin(match, guide_shell(0), {800.0f, 480.0f}));
  ASSERT_EQ(children.size(), 3u);
  const Vec2i ion = davara_effect::home(match, Match::PLAYER);
  const Vec2i delta = target - ion;
  const double r = std::floor(std::sqrt(static_cast<double>(delta.x) * delta.x + static_cast<double>(delta.y) * delta.y));
  const int64_t theta = zoraz_effect::aim_angle(delta);
  const std::vector<int64_t> angles = {theta, theta + 4, theta - 4};
  const std::vector<int64_t> standing = {2, 6, 6};
  for (size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE(i);
    const ShellState& child = children[i];
    EXPECT_EQ(child.davara_angle, angles[i]);
    EXPECT_EQ(standing_ticks(child), standing[i]);
    const double dx = static_cast<double>((child.fp_pos.x >> 8) - target.x);
    const double dy = static_cast<double>((child.fp_pos.y >> 8) - target.y);
    // Child positions are cut to whole pixels and r is floored, hence the 2 px of tolerance.
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), r, 2.0);
    EXPECT_EQ(child.damage, 136);
  }
}

TEST_F(DavaraMatch, EveryWeaponsShotEndsWithItsChildrenLanding) {
  const std::vector<std::pair<int64_t, int64_t>> shots = {{0, 3}, {1, 5}, {2, 8}};
  for (const auto& [weapon, children] : shots) {
    SCOPED_TRACE(weapon);
    SetUp();
    match.actors[Match::PLAYER].ss_lock = 0;
    ASSERT_TRUE(match.fire(50.0, 45.0, weapon));
    // The cap turns a flight that never ends into a failed phase check instead of a hang.
    for (int i = 0; i < 2000 && match.phase == Match::PHASE_FLIGHT; ++i) match.tick(Match::STEP);
    EXPECT_NE(match.phase, Match::PHASE_FLIGHT);
    EXPECT_TRUE(match.battle_effects.empty());
    // Only the guide is launched with an event; its children never are.
    EXPECT_EQ(count_of(match.events, "projectile_launch"), 1);
    // Each child ends as one explosion or one miss and the guide adds neither, so weapon 2 must
    // total 8.
    EXPECT_EQ(count_of(match.events, "explosion") + count_of(match.events, "miss"), children);
  }
}
