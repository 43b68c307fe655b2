#include <gtest/gtest.h>

#include "flight_fixture.hpp"
#include "mobiles/vehicle_ids.hpp"

namespace {

using namespace vehicle_ids;

// Every weapon of the mobiles with their own flight modes flies a whole shot on the default map
// and the flight ends within 15 s: the longest shell life (12 s) plus the pauses and Dodav's
// sub-impacts.
TEST(FlightModes, EveryWeaponFliesAndItsFlightEnds) {
  constexpr int TICK_LIMIT = 300;
  for (int64_t vehicle : {VADIR, ROZA, DODAV, RORERO, RURADA, SERPO}) {
    for (int64_t weapon = 0; weapon < 3; ++weapon) {
      for (double angle : {30.0, 60.0}) {
        SCOPED_TRACE(testing::Message() << "vehicle " << vehicle << " weapon " << weapon << " angle " << angle);
        auto m = flight_fixture::started(vehicle);
        ASSERT_TRUE(m->fire(angle, 70.0, weapon));
        int ticks = 0;
        while (m->phase == Match::PHASE_FLIGHT && ticks < TICK_LIMIT) {
          m->advance_projectiles(Match::STEP);
          ++ticks;
        }
        EXPECT_NE(m->phase, Match::PHASE_FLIGHT);
        EXPECT_TRUE(m->projectiles.empty());
        EXPECT_GT(flight_fixture::count_type(*m, "explosion") + flight_fixture::count_type(*m, "miss"), 0u);
      }
    }
  }
}

}  // namespace
