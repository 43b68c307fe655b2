#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "rules/aim_search_plan.hpp"
#include "rules/cpu_planner.hpp"
#include "rules/flight_simulation.hpp"
#include "rules/match.hpp"
#include "rules/shot_prediction.hpp"
#include "rules/terrain.hpp"

namespace {

// FNV-1a over the bytes of every value fed in, so one changed bit anywhere changes the digest.
class Digest {
 public:
  template <typename T>
  void add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (const unsigned char byte : bytes) hash_ = (hash_ ^ byte) * 1099511628211ull;
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

void add_prediction(Digest& digest, int64_t angle, double power, const ShotPrediction& p) {
  digest.add(angle);
  digest.add(power);
  digest.add(p.position.x);
  digest.add(p.position.y);
  digest.add(p.actor);
  digest.add(p.hit);
}

// The computer's whole search of its first turn on the default map, every candidate it
// predicts folded into one digest with the shot it chooses.
uint64_t search_digest(int64_t vehicle, int64_t weapon) {
  Match match;
  EXPECT_TRUE(match.start(2, 1, 17, "davidi_town_a", "original", std::make_unique<Terrain>(), {}, {}, {}, Match::CPU,
                          vehicle));
  auto plan_for = [&match, weapon] {
    AimSearchPlan plan = match.begin_cpu_plan();
    plan.weapon = weapon;
    plan.limits = match.aim_limits(plan.actor, weapon);
    plan.best.weapon = weapon;
    return plan;
  };
  Digest digest;
  AimSearchPlan recorded = plan_for();
  {
    FlightSimulation simulation(*recorded.snapshot);
    cpu_planner::search(recorded, [&](int64_t angle, double power) {
      const ShotPrediction p = simulation.predict(recorded.actor, static_cast<double>(angle), power, weapon);
      add_prediction(digest, angle, power, p);
      return p;
    });
  }
  AimSearchPlan searched = plan_for();
  Match::search_cpu_plan(searched);
  EXPECT_EQ(searched.best, recorded.best);
  digest.add(searched.best.angle);
  digest.add(searched.best.power);
  return digest.value();
}

// Every candidate of the search, for one mobile of each way of flying and both ordinary
// weapons, as the program has always predicted it. A digest that moves means a prediction
// moved: the search and the live shot are no longer the same, or the rules changed on purpose
// (then the new digests are written here once the live shots were checked).
TEST(CpuSearchDigest, EveryCandidateOfTheSearchStaysAsItWas) {
  struct Case {
    const char* family;
    int64_t vehicle;
    uint64_t weapon_0, weapon_1;
  };
  const Case cases[] = {
      {"classic, Roza", 1, 0x05542fea4919cf25ull, 0xa2e220c407b6c59dull},
      {"native walk, Vevavuv", 2, 0x20ef0265a6815b18ull, 0xc63f8fda6214ff61ull},
      {"Vadir", 4, 0xca4f69f9f91ca9e4ull, 0x98f0c2a320803fccull},
      {"Dodav", 5, 0xf7fc3e4b3e279bd8ull, 0x38a55e023bfb665eull},
      {"Rurada", 6, 0x896f16254038893bull, 0xb0c99f7dd15b854dull},
      {"mines, Vovo", 7, 0x8532967baa2cf3f2ull, 0xea049ce1a4012051ull},
      {"Rorero", 12, 0x2631a5f5dfd73368ull, 0x727db9c246d7d617ull},
      {"Zuva", 13, 0x1d3028ac5dd36f45ull, 0x295627d9bd299fd8ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    EXPECT_EQ(search_digest(c.vehicle, 0), c.weapon_0);
    EXPECT_EQ(search_digest(c.vehicle, 1), c.weapon_1);
  }
}

}  // namespace
