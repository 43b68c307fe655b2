#include "mobiles/zuva_flight.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobiles/razaz_combat.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "pixel_mask_fixture.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/jewel_entity.hpp"
#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"
#include "rules/tornado_capture.hpp"

namespace zuva_flight_test {
namespace {

namespace Physics = classic_ballistics;
using engine::Vec2i;

const zuva_flight::BodyTest NO_BODIES = [](Vec2i) { return false; };
const zuva_flight::WeatherSample NO_WEATHER = [](Vec2i, bool sampled) { return sampled; };

class ZuvaFlight : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Physics::warmup().ok); }
};

// A ricochet shell of the kind at a whole-pixel point.
ShellState ricochet(int64_t kind, Vec2i at, Vec2i velocity, Vec2i acceleration = {}) {
  ShellState shell;
  shell.flight = kind == zuva_flight::T2 ? "zuva_t2" : "zuva_ss";
  shell.fp_pos = {at.x * 256, at.y * 256};
  shell.fp_velocity = velocity;
  shell.fp_acceleration = acceleration;
  zuva_flight::begin(shell, zuva_flight::kind_of(shell));
  return shell;
}

RicochetTick step(ShellState& shell, const PixelMask& mask, const zuva_flight::BodyTest& bodies = NO_BODIES,
                  const zuva_flight::WeatherSample& weather = NO_WEATHER) {
  return zuva_flight::tick(shell, mask.cells, mask.w, mask.h, bodies, weather);
}

// The velocity leaving heading `turned` at the fixed speed.
Vec2i leaving(int64_t turned, int64_t speed) {
  return {static_cast<int32_t>(Physics::s(turned + 90) * static_cast<double>(speed)),
          static_cast<int32_t>(-(Physics::s(turned) * static_cast<double>(speed)))};
}

int64_t reversed_heading(Vec2i velocity) { return Physics::velocity_angle({-velocity.x, -velocity.y}); }

}  // namespace

TEST_F(ZuvaFlight, KindsAndTheirStart) {
  ShellState plain;
  plain.flight = "zuva";
  EXPECT_EQ(zuva_flight::kind_of(plain), 0);
  EXPECT_FALSE(zuva_flight::active(plain));
  const ShellState t2 = ricochet(zuva_flight::T2, {10, 20}, {});
  EXPECT_TRUE(zuva_flight::active(t2));
  EXPECT_EQ(t2.g_kind, 1);
  EXPECT_EQ(t2.g_ctr, -1);
  EXPECT_EQ(t2.g_int, Vec2i(10, 20));
  EXPECT_EQ(t2.g_speed, 1800);
  EXPECT_EQ(t2.g_limit, 44);
  ShellState ss = ricochet(zuva_flight::SS, {-3, 5}, {});
  ss.fp_pos.x -= 1;  // -3 px less 1/256: floors to -4
  zuva_flight::begin(ss, zuva_flight::SS);
  EXPECT_EQ(ss.g_int, Vec2i(-4, 5));
  EXPECT_EQ(ss.g_speed, 1600);
  EXPECT_EQ(ss.g_limit, 40);
  zuva_flight::finish_frame(ss);
  EXPECT_EQ(ss.g_ctr, -1);  // no count before the first bounce
  ss.g_ctr = 0;
  zuva_flight::finish_frame(ss);
  EXPECT_EQ(ss.g_ctr, 1);
}

// Falling onto flat ground the shell leaves on 180 - h, h the heading of its reversed
// velocity, at exactly its kind's speed before the tick's acceleration, just above the floor.
TEST_F(ZuvaFlight, FlatFloorMirrorsTheHeading) {
  const PixelMask mask = PixelMask::floor_at(200, 200, 100);
  struct Case { const char* name; int64_t kind; Vec2i velocity; };
  const Case kCases[] = {
      {"down_and_right", zuva_flight::T2, {600, 900}},
      {"down_and_left", zuva_flight::T2, {-600, 900}},
      {"straight_down", zuva_flight::SS, {0, 1200}},
      {"shallow", zuva_flight::SS, {1500, 300}},
  };
  const Vec2i gravity{3, 50};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ShellState shell = ricochet(c.kind, {100, 80}, c.velocity, gravity);
    RicochetTick outcome;
    Vec2i incoming;
    for (int i = 0; i < 40 && !outcome.ricochet; ++i) {
      incoming = shell.fp_velocity;
      outcome = step(shell, mask);
      ASSERT_EQ(outcome.event, "");
    }
    ASSERT_TRUE(outcome.ricochet);
    EXPECT_EQ(shell.g_ctr, 0);
    EXPECT_EQ(shell.g_int.y, 99);
    EXPECT_EQ(shell.fp_pos, Vec2i(shell.g_int.x * 256, 99 * 256));
    EXPECT_EQ(outcome.position, shell.g_int);
    const int64_t turned = 180 - reversed_heading(incoming);
    EXPECT_EQ(shell.fp_velocity, leaving(turned, shell.g_speed) + gravity);
  }
}

TEST_F(ZuvaFlight, RightEdgeBouncesAtNinetyDegreesUnsnapped) {
  const PixelMask mask = PixelMask::floor_at(200, 200, 200);  // no ground at all
  ShellState shell = ricochet(zuva_flight::T2, {190, 50}, {2560, 0});
  const RicochetTick outcome = step(shell, mask);
  EXPECT_TRUE(outcome.ricochet);
  EXPECT_EQ(shell.g_int, Vec2i(199, 50));
  // Surface 90: 2 x 180 - 180 = 180, straight back.
  EXPECT_EQ(shell.fp_velocity, leaving(180, 1800));
  EXPECT_EQ(shell.fp_velocity.x, -1800);
}

TEST_F(ZuvaFlight, BuriedShellLeavesTheWayItCame) {
  PixelMask mask = PixelMask::floor_at(200, 200, 0);
  ShellState shell = ricochet(zuva_flight::T2, {100, 100}, {700, -300});
  const RicochetTick outcome = step(shell, mask);
  EXPECT_TRUE(outcome.ricochet);
  EXPECT_EQ(shell.g_int, Vec2i(105, 99));  // the first sweep point, not moved
  const int64_t heading = reversed_heading({700, -300});
  EXPECT_EQ(shell.fp_velocity, leaving(heading, 1800));
  EXPECT_LT(shell.fp_velocity.x, 0);
  EXPECT_GT(shell.fp_velocity.y, 0);
}

// After the first bounce a shell lives exactly its limit: the tick that finds the count at the
// limit explodes it in mid-air where the previous tick left it.
TEST_F(ZuvaFlight, ExplodesWhenItsLifeAfterTheFirstBounceRunsOut) {
  const PixelMask mask = PixelMask::floor_at(600, 2000, 1900);
  for (int64_t kind : {zuva_flight::T2, zuva_flight::SS}) {
    SCOPED_TRACE(kind);
    ShellState shell = ricochet(kind, {300, 1895}, {0, 2000});
    ASSERT_TRUE(step(shell, mask).ricochet);
    zuva_flight::finish_frame(shell);
    Vec2i last_end = shell.g_int;
    int64_t after = 1;
    RicochetTick outcome;
    for (; after <= 60; ++after) {
      last_end = shell.g_int;
      outcome = step(shell, mask);
      if (outcome.event == "explode") break;
      ASSERT_EQ(outcome.event, "");
      ASSERT_FALSE(outcome.ricochet);
      zuva_flight::finish_frame(shell);
    }
    EXPECT_EQ(after, zuva_flight::LIMITS[static_cast<size_t>(kind)]);
    EXPECT_EQ(outcome.position, last_end);
    EXPECT_FALSE(outcome.mobile);
    EXPECT_LT(last_end.y, 1900 - 200);  // well up in the air
  }
}

TEST_F(ZuvaFlight, ShotTwoExplodesOnABodyTheSpecialShotPassesThrough) {
  const PixelMask mask = PixelMask::floor_at(400, 400, 400);
  // A body box from x 130 to 150 around row 100.
  const zuva_flight::BodyTest body = [](Vec2i p) { return p.x >= 130 && p.x <= 150 && p.y >= 90 && p.y <= 110; };
  ShellState t2 = ricochet(zuva_flight::T2, {100, 100}, {256 * 40, 0});
  const RicochetTick hit = step(t2, mask, body);
  EXPECT_EQ(hit.event, "explode");
  EXPECT_TRUE(hit.mobile);
  EXPECT_EQ(hit.position, Vec2i(130, 100));  // refined to the box's first column
  ShellState ss = ricochet(zuva_flight::SS, {100, 100}, {256 * 40, 0});
  const RicochetTick through = step(ss, mask, body);
  EXPECT_EQ(through.event, "");
  EXPECT_EQ(ss.g_int, Vec2i(140, 100));
}

// The sweep samples every 8th pixel with its minor coordinate 8 pixels ahead, then refines
// the block before a coarse hit with the minor 9 ahead.
TEST_F(ZuvaFlight, SweepRefinesTheBlockBeforeACoarseHit) {
  PixelMask mask = PixelMask::floor_at(300, 300, 300);
  mask.fill(108, 0, 300, 300);
  ShellState shell = ricochet(zuva_flight::T2, {100, 100}, {2560, 768});
  shell.g_ctr = shell.g_limit;  // explode at the contact, so the contact point shows
  const RicochetTick outcome = step(shell, mask);
  EXPECT_EQ(outcome.event, "explode");
  EXPECT_EQ(outcome.position, Vec2i(108, 104));

  // In open air the weather sees the coarse points only, with the walk's flag carried on.
  const PixelMask open = PixelMask::floor_at(300, 300, 300);
  std::vector<Vec2i> points;
  std::vector<bool> flags;
  const zuva_flight::WeatherSample weather = [&](Vec2i p, bool sampled) {
    points.push_back(p);
    flags.push_back(sampled);
    return true;
  };
  ShellState free = ricochet(zuva_flight::T2, {100, 100}, {2560, 768});
  EXPECT_EQ(step(free, open, NO_BODIES, weather).event, "");
  EXPECT_EQ(points, (std::vector<Vec2i>{{101, 102}, {109, 104}, {117, 106}}));
  EXPECT_EQ(flags, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(free.g_int, Vec2i(110, 103));
}

TEST_F(ZuvaFlight, TornadoStepReplacesTheAcceleration) {
  const PixelMask open = PixelMask::floor_at(300, 300, 300);
  ShellState shell = ricochet(zuva_flight::SS, {100, 100}, {50, 256}, {0, 60});
  shell.tornado = TornadoCapture{true, 1, 0, 100, 40};
  EXPECT_EQ(step(shell, open).event, "");
  EXPECT_EQ(shell.fp_velocity, Vec2i(200, 256));  // at least 200 sideways, no gravity
}

// ---- In a match ------------------------------------------------------------------------------

namespace {

std::unique_ptr<Match> calm_match(int64_t vehicle, int64_t cpu_vehicle = 3, std::string_view mode = "solo") {
  auto m = std::make_unique<Match>();
  EXPECT_TRUE(m->start(vehicle, 1, 7, "davidi_town_a", "original", std::make_unique<Terrain>(), {}, {}, {},
                       Match::PLAYER, cpu_vehicle, {}, mode));
  m->wind = {};
  m->weather.wind_force = 0;
  m->weather.columns.clear();
  return m;
}

size_t count_of(const Match& m, const std::string& type) {
  size_t n = 0;
  for (const MatchEvent& e : m.events) n += e.type == type ? 1 : 0;
  return n;
}

}  // namespace

TEST(ZuvaInMatch, EveryWeaponsFlightEndsWithinItsLimit) {
  for (int64_t weapon = 0; weapon < 3; ++weapon) {
    for (double power : {35.0, 60.0, 90.0}) {
      SCOPED_TRACE(testing::Message() << "weapon " << weapon << " power " << power);
      auto m = calm_match(vehicle_ids::ZUVA);
      ASSERT_TRUE(m->fire(50.0, power, weapon));
      const size_t shells = m->projectiles.size();
      std::map<int64_t, int64_t> bounced_at;  // shell id -> tick of its first bounce
      int tick = 0;
      for (; tick < 400 && m->phase == Match::PHASE_FLIGHT; ++tick) {
        m->advance_projectiles(Match::STEP);
        for (const ShellState& s : m->projectiles) {
          EXPECT_EQ(zuva_flight::active(s), weapon != 0);
          if (s.g_ctr >= 0 && !bounced_at.count(s.id)) bounced_at[s.id] = tick;
          if (bounced_at.count(s.id)) {
            EXPECT_LE(tick - bounced_at[s.id], s.g_limit);
          }
        }
      }
      EXPECT_EQ(m->phase, Match::PHASE_SETTLE);
      EXPECT_LT(tick, 240 + 45);
      EXPECT_EQ(count_of(*m, "explosion") + count_of(*m, "miss"), shells);
      if (weapon != 0) {
        EXPECT_GT(count_of(*m, "ricochet"), 0u);
      }
    }
  }
}

namespace {

// Fires the weapon so the match is in flight, then replaces the shot by one still ricochet
// shell of the player's at a point.
void fly_still_shell(Match& m, int64_t weapon, Vec2i at, Vec2i velocity = {}) {
  ASSERT_TRUE(m.fire(50.0, 50.0, weapon));
  ShellState shell = m.projectiles[0];
  shell.fp_pos = {at.x * 256, at.y * 256};
  shell.fp_velocity = velocity;
  shell.fp_acceleration = {};
  zuva_flight::begin(shell, zuva_flight::kind_of(shell));
  Physics::publish_motion(shell);
  shell.hit_pos = shell.pos;
  m.projectiles = {shell};
  m.events.clear();
}

size_t hits_on(const Match& m, int64_t actor, size_t first = 0) {
  size_t n = 0;
  for (size_t i = first; i < m.events.size(); ++i) {
    const MatchEvent& e = m.events[i];
    n += (e.type == "damage" || e.type == "shield_damage") && e["actor"].as_int() == actor ? 1 : 0;
  }
  return n;
}

}  // namespace

// The special shot passes through bodies and deals its blast on every tick, from before its
// first bounce, also while it sits inside a mobile's box.
TEST(ZuvaInMatch, SpecialShotHurtsOnEveryTickEvenInsideABox) {
  auto m = calm_match(vehicle_ids::ZUVA);
  const Vec2i centre = razaz_combat::center(m->actors[1]);
  ASSERT_TRUE(razaz_combat::hit_actor(centre, m->actors[1]));
  fly_still_shell(*m, 2, centre);
  int64_t health = m->actors[1].hp + m->actors[1].shield;
  for (int tick = 1; tick <= 6; ++tick) {
    const size_t first = m->events.size();
    m->advance_projectiles(Match::STEP);
    ASSERT_EQ(m->projectiles.size(), 1u) << "tick " << tick;
    EXPECT_EQ(m->projectiles[0].g_ctr, -1);
    EXPECT_EQ(hits_on(*m, 1, first), 1u) << "tick " << tick;
    EXPECT_EQ(hits_on(*m, 0, first), 0u) << "tick " << tick;
    const int64_t now = m->actors[1].hp + m->actors[1].shield;
    EXPECT_LT(now, health) << "tick " << tick;
    health = now;
  }
  EXPECT_EQ(count_of(*m, "explosion"), 0u);
}

// Shot 2 does not meet its own shooter while it is younger than 0.15 s.
TEST(ZuvaInMatch, ShotTwoSparesItsShooterForItsFirstThreeTicks) {
  auto m = calm_match(vehicle_ids::ZUVA);
  fly_still_shell(*m, 1, razaz_combat::center(m->actors[0]));
  for (int tick = 1; tick <= 4; ++tick) {
    m->advance_projectiles(Match::STEP);
    EXPECT_EQ(count_of(*m, "explosion"), tick == 4 ? 1u : 0u) << "tick " << tick;
  }
  ASSERT_EQ(count_of(*m, "explosion"), 1u);
  for (const MatchEvent& e : m->events) {
    if (e.type == "explosion") {
      EXPECT_EQ(e["collided_actor"].as_int(), 0);
    }
  }
  EXPECT_TRUE(m->projectiles.empty());
}

// In jewel mode shot 2 stops on a jewel as on a mobile, with no mobile named; the special
// shot passes through it.
TEST(ZuvaInMatch, ShotTwoExplodesOnAJewel) {
  for (int64_t weapon : {1, 2}) {
    SCOPED_TRACE(weapon);
    auto m = calm_match(vehicle_ids::ZUVA, 3, "jewel");
    ASSERT_TRUE(m->jewel_state.has_value());
    JewelEntity jewel;
    jewel.pos = {900, -100};
    jewel.resistance = 1000;
    m->jewel_state->entities = {jewel};
    fly_still_shell(*m, weapon, {850, -110}, {256 * 20, 0});
    for (int tick = 0; tick < 3; ++tick) m->advance_projectiles(Match::STEP);
    const auto hit = std::find_if(m->events.begin(), m->events.end(),
                                  [](const MatchEvent& e) { return e.type == "explosion"; });
    if (weapon == 2) {
      EXPECT_EQ(hit, m->events.end());
      continue;
    }
    ASSERT_NE(hit, m->events.end());
    EXPECT_EQ((*hit)["collided_actor"].as_int(), -1);
    EXPECT_EQ((*hit)["position"].as_vec2(), (engine::Vec2{890.0f, -110.0f}));
    EXPECT_GT(m->jewel_state->entities[0].damage, 0);
  }
}

// Without a bounce a ricochet shell ends as a miss once it is older than 12 s.
TEST(ZuvaInMatch, ShellThatNeverBouncesMissesAfterTwelveSeconds) {
  auto m = calm_match(vehicle_ids::ZUVA);
  fly_still_shell(*m, 1, {900, -200});
  int ticks = 0;
  while (m->phase == Match::PHASE_FLIGHT && ticks < 1000) {
    m->advance_projectiles(Match::STEP);
    ++ticks;
  }
  EXPECT_EQ(ticks, 240);
  ASSERT_EQ(m->events.size(), 1u);
  EXPECT_EQ(m->events[0].type, "miss");
  EXPECT_EQ(m->events[0]["position"].as_vec2(), (engine::Vec2{900.0f, -200.0f}));
}

}  // namespace zuva_flight_test
