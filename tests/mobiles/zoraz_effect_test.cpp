/*
 * Tests an attack in which a guide shell's landing starts an effect and a satellite above the
 * owner then fires the lasers. The fixture builds a match on flat ground; some cases step the
 * effect by hand and collect its lasers, others go through explode or play a whole shot with fire
 * and tick. The satellite is shared state in the match: it follows its owner, and must no longer
 * be busy after a special shot.
 */
#include "mobiles/zoraz_effect.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace zoraz_effect_test {
namespace {

using engine::Vec2;
using engine::Vec2i;

int64_t count_of(const std::vector<MatchEvent>& events, std::string_view type) {
  int64_t n = 0;
  for (const auto& event : events) n += event.type == type ? 1 : 0;
  return n;
}

// A ZOraz (player, x 300) against a Zar (x 1000) on procedural ground made flat from pixel row
// TOP down, with no weather columns and no wind.
class ZorazMatch : public ::testing::Test {
 protected:
  static constexpr int64_t TOP = 500;

  void SetUp() override {
    match.start(vehicle_ids::ZORAZ, 1, 3, "", "original", nullptr, {}, {}, {}, Match::PLAYER, 3);
    // Both masks are rewritten, the coarse one at two pixels per cell, and masks_changed follows
    // once they agree.
    Terrain& t = *match.terrain;
    for (int64_t cy = 0; cy < t.HEIGHT; ++cy) {
      for (int64_t cx = 0; cx < t.WIDTH; ++cx) t.cells[static_cast<size_t>(cy * t.WIDTH + cx)] = cy * 2 >= TOP;
    }
    for (int64_t py = 0; py < 2 * t.HEIGHT; ++py) {
      for (int64_t px = 0; px < 2 * t.WIDTH; ++px) t.native_cells[static_cast<size_t>(py * 2 * t.WIDTH + px)] = py >= TOP;
    }
    t.masks_changed();
    t.first_solid_y = static_cast<double>(TOP);
    place(Match::PLAYER, 300.0f);
    place(Match::CPU, 1000.0f);
    match.weather.queue = {ForecastEntry{"wind", ""}};
    match.weather.columns.clear();
    match.wind = {};
    match.satellites.clear();
    // The old satellites are dropped and the owner's is made anew only after the actors are
    // placed, so that it starts above x 300. Events are cleared last to keep the setup out of the
    // counts.
    zoraz_effect::ensure_satellite(match, Match::PLAYER);
    match.events.clear();
  }

  void place(int64_t index, float x) {
    match.actors[static_cast<size_t>(index)].pos = {x, static_cast<float>(TOP - match.stance_of(index))};
  }

  ShellState guide_shell(int64_t weapon) {
    // Only the first shell of the volley is used. It is marked as launched by hand because it
    // never goes through fire.
    ShellState shell = match.projectile_parameters(Match::PLAYER, 45.0, 50.0, weapon).front();
    shell.launched = true;
    return shell;
  }

  // Steps the effect to its end; the lasers it fired, with the tick each was fired on.
  std::vector<std::pair<int64_t, ShellState>> run(BattleEffect effect) {
    std::vector<std::pair<int64_t, ShellState>> lasers;
    match.projectiles.clear();
    for (int64_t tick = 1; tick < 500; ++tick) {
      const bool alive = zoraz_effect::step(effect, match);
      // Lasers are collected before the alive check, so one fired on the final step still counts.
      // Clearing the list each tick records each laser once, at its firing position, before it can
      // fly.
      for (ShellState& shell : match.projectiles) lasers.emplace_back(tick, shell);
      match.projectiles.clear();
      if (!alive) break;
    }
    return lasers;
  }

  Match match;
};

}  // namespace

TEST(ZorazEffect, ApproachAlwaysLandsOnTheTarget) {
  struct Case { int64_t current, target, divisor, want; };
  // The step is the distance over the divisor, rounded away from zero: 100 / 8 = 12.5 gives 13,
  // and -100 / 8 gives -13. A remaining distance of 1 therefore still moves by 1, and the target
  // is reached instead of being approached forever.
  const std::vector<Case> cases = {{0, 100, 8, 13}, {0, 100, 2, 50}, {0, -100, 8, -13}, {99, 100, 8, 100},
                                   {100, 100, 8, 100}, {0, 7, 8, 1}, {-5, 5, 2, 0}};
  for (const Case& c : cases) EXPECT_EQ(zoraz_effect::approach(c.current, c.target, c.divisor), c.want);
}

TEST_F(ZorazMatch, TheSatelliteWaitsAboveItsOwner) {
  const SatelliteRecord& satellite = match.satellites.at(Match::PLAYER);
  EXPECT_EQ(satellite.pos, (Vec2i{300, static_cast<int32_t>(zoraz_effect::height(match, Match::PLAYER, 0))}));
  EXPECT_EQ(satellite.angle, 270);
  EXPECT_FALSE(satellite.busy);
  // The owner moves: the satellite follows one eighth of the way per tick, rounded up.
  place(Match::PLAYER, 380.0f);
  zoraz_effect::step_satellites(match);
  // The owner is 80 px away, so one tick moves the satellite by 80 / 8 = 10.
  EXPECT_EQ(match.satellites.at(Match::PLAYER).pos.x, 310);
  EXPECT_EQ(match.satellites.at(Match::PLAYER).previous_pos.x, 300);
}

TEST_F(ZorazMatch, TheSpecialShotSweepsSixFiringPoints) {
  struct Case { float target_y; std::vector<int32_t> xs; };
  // The sweep goes out over three points 27 px apart and back over the same three. The higher
  // target mirrors it about x 700: 660 becomes 740 and 687 becomes 713.
  const std::vector<Case> cases = {{300.0f, {660, 687, 714, 714, 687, 660}}, {-20.0f, {740, 713, 686, 686, 713, 740}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target_y);
    const auto lasers = run(zoraz_effect::begin(match, guide_shell(2), {700.0f, c.target_y}));
    ASSERT_EQ(lasers.size(), 6u);
    for (size_t i = 0; i < lasers.size(); ++i) {
      const ShellState& laser = lasers[i].second;
      // Shell positions are fixed-point with 8 fractional bits; the shift yields whole pixels.
      EXPECT_EQ(laser.fp_pos.x >> 8, c.xs[i]);
      EXPECT_EQ(laser.fp_pos.y >> 8, zoraz_effect::height(match, Match::PLAYER, 2));
      EXPECT_EQ(laser.flight, "zoraz_child");
      EXPECT_EQ(laser.damage, 140);
      EXPECT_EQ(laser.zoraz_index, static_cast<int64_t>(i));
      EXPECT_TRUE(laser.child);
    }
    EXPECT_FALSE(match.satellites.at(Match::PLAYER).busy);
  }
}

TEST_F(ZorazMatch, ShotTwoFiresThreeLasersTwoTicksApart) {
  const Vec2 mark{900.0f, 480.0f};
  const auto lasers = run(zoraz_effect::begin(match, guide_shell(1), mark));
  ASSERT_EQ(lasers.size(), 3u);
  const Vec2i from{300, static_cast<int32_t>(zoraz_effect::height(match, Match::PLAYER, 1))};
  // The aim runs from the satellite's firing position to the mark, not from the mobile.
  const int64_t theta = zoraz_effect::aim_angle(Vec2i{900, 480} - from);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lasers[i].first, lasers[0].first + 2 * static_cast<int64_t>(i));
    // The three lasers fan out by one degree around the aim: theta - 1, theta and theta + 1.
    EXPECT_EQ(lasers[i].second.zoraz_angle, theta - 1 + static_cast<int64_t>(i));
    EXPECT_EQ((Vec2i{lasers[i].second.fp_pos.x >> 8, lasers[i].second.fp_pos.y >> 8}), from);
    EXPECT_EQ(lasers[i].second.damage, 160);
  }
}

TEST_F(ZorazMatch, TheGuideDealsNothingItself) {
  ShellState guide = guide_shell(0);
  const int64_t cpu_hp = match.actors[Match::CPU].hp;
  // Even a direct hit on the opponent only starts the effect: no explosion is logged and no hp is
  // lost.
  match.explode(match.actors[Match::CPU].pos, Match::CPU, &guide);
  EXPECT_EQ(count_of(match.events, "explosion"), 0);
  EXPECT_EQ(match.actors[Match::CPU].hp, cpu_hp);
  ASSERT_EQ(match.battle_effects.size(), 1u);
  EXPECT_EQ(match.battle_effects[0].kind, "zoraz");
}

// The guide's own landing takes the weather riders; the lasers never do.
TEST_F(ZorazMatch, LasersAreNeverRidden) {
  ShellState guide = guide_shell(0);
  guide.orvath = true;
  guide.electric = true;
  match.explode({900.0f, 480.0f}, -1, &guide);
  EXPECT_EQ(count_of(match.events, "orvath"), 1);
  ASSERT_FALSE(match.battle_effects.empty());
  const BattleEffect effect = match.battle_effects[0];
  EXPECT_EQ(effect.kind, "zoraz");
  // The riders are spent on the guide's landing, so the effect must not carry the flags on to its
  // lasers.
  EXPECT_FALSE(effect.orvath);
  EXPECT_FALSE(effect.electric);
  const auto lasers = run(effect);
  ASSERT_EQ(lasers.size(), 1u);
  EXPECT_FALSE(lasers[0].second.orvath);
  EXPECT_FALSE(lasers[0].second.electric);
  EXPECT_EQ(lasers[0].second.damage, 190);
}

TEST_F(ZorazMatch, EveryWeaponsShotEndsWithItsLasersExploding) {
  const std::vector<std::pair<int64_t, int64_t>> shots = {{0, 1}, {1, 3}, {2, 6}};
  for (const auto& [weapon, lasers] : shots) {
    SCOPED_TRACE(weapon);
    // The fixture is set up again for each weapon, so that no events, effects or damage carry over
    // from the previous shot.
    SetUp();
    match.actors[Match::PLAYER].ss_lock = 0;
    ASSERT_TRUE(match.fire(50.0, 45.0, weapon));
    for (int i = 0; i < 2000 && match.phase == Match::PHASE_FLIGHT; ++i) match.tick(Match::STEP);
    EXPECT_NE(match.phase, Match::PHASE_FLIGHT);
    EXPECT_TRUE(match.battle_effects.empty());
    // The guide's own launch is the extra one. It never appears among the explosions or misses, so
    // those add up to the lasers alone.
    EXPECT_EQ(count_of(match.events, "projectile_launch"), 1 + lasers);
    EXPECT_EQ(count_of(match.events, "explosion") + count_of(match.events, "miss"), lasers);
  }
}

}  // namespace zoraz_effect_test
