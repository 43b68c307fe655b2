#include "mobiles/rurada_flight.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "rules/classic_ballistics.hpp"

namespace {

TEST(RuradaFlight, FallDriftCarriesTheRemainder) {
  ASSERT_TRUE(classic_ballistics::warmup().ok);
  struct Case {
    const char* name;
    int64_t force, angle;
    std::vector<int32_t> want_pixels, want_remainders;
  };
  const Case cases[] = {
      {"force 26 to the right", 26, 0, {0, 1, 1, 1, 0, 1, 1}, {78, 56, 34, 12, 90, 68, 46}},
      {"force 10 to the right", 10, 0, {0, 0, 0, 1}, {30, 60, 90, 20}},
      {"force 26 to the left", 26, 180, {0, -1, -1, -1, 0, -1, -1}, {-78, -56, -34, -12, -90, -68, -46}},
      {"straight up drifts nothing", 26, 90, {0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int64_t remainder = 0;
    for (size_t i = 0; i < c.want_pixels.size(); ++i) {
      const auto step = rurada_flight::fall_wind_step(remainder, c.force, c.angle);
      EXPECT_EQ(step.x, c.want_pixels[i]) << "step " << i;
      EXPECT_EQ(step.y, c.want_remainders[i]) << "step " << i;
      remainder = step.y;
    }
  }
}

}  // namespace
