/*
 * Follows a shell that survives its first impact and explodes again with reduced values. One case
 * plays the whole flight in a match and inspects the shell between the two explosions; the other
 * calls prepare, active and after_impact directly to pin which shells get the second life.
 */
#include "mobiles/vadir_flight.hpp"

#include <gtest/gtest.h>

#include "flight_fixture.hpp"
#include "mobiles/vehicle_ids.hpp"

namespace {

using engine::Vec2;
using namespace flight_fixture;

TEST(VadirFlight, ShotTwoExplodesTwiceFromOneRecordTheSecondTimeWeaker) {
  auto m = started(vehicle_ids::VADIR);
  ASSERT_TRUE(m->fire(45.0, 60.0, 1));
  ASSERT_EQ(m->projectiles.size(), 1u);
  const int64_t id = m->projectiles[0].id;
  // The first three entries match the damage and the last three the blast diameter: 56 gives the
  // radius 28 expected below.
  EXPECT_EQ(m->projectiles[0].vadir_fields, (std::vector<int64_t>{236, 236, 236, 56, 56, 56}));
  const float x = m->terrain->world_size().x * 0.5f;
  const auto ground = static_cast<float>(m->terrain->surface_at(x, 0.0));
  place(m->projectiles[0], {x, ground - 20.0f}, {0, 1024}, {0, 250});
  m->events.clear();
  bool checked_between = false;
  for (int tick = 0; tick < 300 && m->phase == Match::PHASE_FLIGHT; ++tick) {
    m->advance_projectiles(Match::STEP);
    // The state between the blasts can be seen only while exactly one explosion has been logged,
    // so it is checked once, inside the loop.
    if (!checked_between && count_type(*m, "explosion") == 1) {
      ASSERT_EQ(m->projectiles.size(), 1u);
      const ShellState& s = m->projectiles[0];
      EXPECT_EQ(s.id, id);
      EXPECT_EQ(s.vadir_phase, 1);
      EXPECT_EQ(s.damage, 165);
      EXPECT_DOUBLE_EQ(s.blast_radius, 19.5);
      // Both groups fall to seven tenths with the fraction dropped: 236 becomes 165 and 56 becomes
      // 39, hence radius 19.5.
      EXPECT_EQ(s.vadir_fields, (std::vector<int64_t>{165, 165, 165, 39, 39, 39}));
      checked_between = true;
    }
  }
  EXPECT_TRUE(checked_between);
  const auto explosions = events_of(*m, "explosion");
  ASSERT_EQ(explosions.size(), 2u);
  EXPECT_DOUBLE_EQ((*explosions[0])["radius"].as_real(), 28.0);
  EXPECT_DOUBLE_EQ((*explosions[1])["radius"].as_real(), 19.5);
  EXPECT_EQ((*explosions[1])["weapon"].as_int(), 1);
  EXPECT_TRUE(m->projectiles.empty());
}

TEST(VadirFlight, OnlyShotTwoHasASecondLife) {
  struct Case { int64_t vehicle, weapon; bool beacon, active; };
  const Case cases[] = {{4, 1, false, true}, {4, 0, false, false}, {4, 1, true, false}, {5, 1, false, false}};
  for (const auto& c : cases) {
    ShellState s;
    s.vehicle = c.vehicle;
    s.weapon = c.weapon;
    s.beacon = c.beacon;
    s.damage = 236;
    vadir_flight::prepare(s);
    EXPECT_EQ(vadir_flight::active(s), c.active);
    EXPECT_EQ(vadir_flight::after_impact(s), c.active);
    EXPECT_FALSE(vadir_flight::after_impact(s));  // never a third life
  }
}

}  // namespace
