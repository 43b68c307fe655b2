/*
 * Tests Dodav's flight rules from the smallest part up: the pseudo-random roll, the special shot's
 * run of sub-impacts, its start at contact, the paths of shot two's components, and finally a
 * special shot inside a match. The special shot goes through begin_ss once, which fixes the
 * contact and the seed, and then through tick_ss until that reports finished. The match test
 * expects the same schedule as the isolated one, shifted by the tick in which the shell makes
 * contact.
 */
#include "mobiles/dodav_flight.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "flight_fixture.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/emission_entry.hpp"

namespace {

using engine::Vec2;
using namespace flight_fixture;

// One reading of the roll, fixed here: next = (x + ((((q + 1) x 97) mod 2^32) mod 1000001)) mod 2^32.
TEST(DodavFlight, RollReadsTheModuloOf2To32BeforeTheModuloOf1000001) {
  struct Case { uint32_t x, q, next; };
  // The first case by hand: 92312342 * 97 = 8954297174, less 2 * 2^32 leaves 364362582, and that
  // modulo 1000001 is 362218. Skipping the 2^32 step would give 288220, so the case tells the two
  // readings apart.
  const Case cases[] = {
      {0u, 92312341u, 362218u},
      {0xffffffffu, 92098328u, 602977u},  // the state wraps
      {12345u, 2734302826u, 378274u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    const dodav_flight::Roll roll = dodav_flight::roll(c.x);
    EXPECT_EQ(roll.q, c.q);
    EXPECT_EQ(roll.next, c.next);
  }
}

// Plays a special shot from begin_ss to its end and lists the tick and place of each sub-impact.
// The end itself is added as a last entry at (-1, -1), which lets one list comparison cover
// positions, timing and duration.
std::vector<std::pair<int64_t, Vec2>> sub_impacts(Vec2 contact) {
  ShellState s;
  s.flight = std::string(dodav_flight::SS);
  dodav_flight::begin_ss(s, contact);
  std::vector<std::pair<int64_t, Vec2>> out;
  for (int64_t t = 1; t <= 30; ++t) {
    const DodavSsAction action = dodav_flight::tick_ss(s);
    if (action.position) out.emplace_back(t, *action.position);
    if (action.finished) {
      out.emplace_back(t, Vec2{-1.0f, -1.0f});
      break;
    }
  }
  return out;
}

TEST(DodavFlight, SpecialShotFallsEightTimesInItsSquareAndEndsAfter21Ticks) {
  const auto seen = sub_impacts({400.7f, 300.2f});
  ASSERT_EQ(seen.size(), 9u);
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // Impacts fall on ticks 2, 4, up to 16. The contact is cut to (400, 300), so the square
    // reaches from 25 px below each coordinate to 24 px above it.
    EXPECT_EQ(seen[i].first, static_cast<int64_t>(2 + 2 * i));
    EXPECT_GE(seen[i].second.x, 375.0f);
    EXPECT_LE(seen[i].second.x, 424.0f);
    EXPECT_GE(seen[i].second.y, 275.0f);
    EXPECT_LE(seen[i].second.y, 324.0f);
  }
  EXPECT_EQ(seen[8].first, 21);
  EXPECT_EQ(sub_impacts({400.2f, 300.9f}), seen);  // same whole-pixel contact, same positions
  EXPECT_NE(sub_impacts({401.0f, 300.0f}), seen);
}

TEST(DodavFlight, ContactStopsTheShellOnWholePixelsAndSeedsFromTheirSum) {
  struct Case { Vec2 point; int64_t seed; };
  // The cut is toward zero and the seed is unsigned 32-bit: -30.5 becomes -30, the sum with 10 is
  // -20, and that wraps to 2^32 - 20 = 4294967276. Rounding down to -31 would end in 275.
  const Case cases[] = {{{120.9f, 40.5f}, 160}, {{-30.5f, 10.0f}, 4294967276LL}};
  for (const auto& c : cases) {
    ShellState s;
    dodav_flight::begin_ss(s, c.point);
    EXPECT_EQ(s.dodav_seed, c.seed);
    EXPECT_EQ(s.dodav_ss_tick, 0);
    EXPECT_EQ(s.ss_state, "dodav_start");
    EXPECT_EQ(s.pos, s.hit_pos);
    EXPECT_EQ(s.pos.x, std::trunc(c.point.x));
    EXPECT_EQ(s.previous_draw_pos, s.pos);
  }
}

TEST(DodavFlight, ShotTwoComponentsSpiralAroundTheCarrierTheThirdFliesOnIt) {
  ASSERT_TRUE(classic_ballistics::warmup().ok);
  struct Case { int64_t theta, component, want_step, want_phase; bool spirals; };
  // The phase starts at theta plus 180 per component, so 90 with component 1 gives 270 and 120
  // with component 2 gives 480. The step is -8 up to a theta of 90 and +8 from 91, which is why
  // both neighbours are listed.
  const Case cases[] = {{45, 0, -8, 45, true}, {90, 1, -8, 270, true}, {91, 0, 8, 91, true}, {120, 2, 8, 480, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "theta " << c.theta << " component " << c.component);
    ShellState s;
    s.flight = std::string(dodav_flight::T2);
    EmissionEntry entry;
    entry.dodav_component = c.component;
    dodav_flight::prepare(s, entry, c.theta);
    EXPECT_EQ(s.dodav_step, c.want_step);
    EXPECT_EQ(s.dodav_phase, c.want_phase);
    const Vec2 carrier{300.0f, 200.0f};
    for (int tick = 0; tick < 20; ++tick) {
      const Vec2 hit = dodav_flight::hit_point(s, carrier);
      // The distance from the carrier is the radius times the square root of 2, about 42.4 px once
      // the radius has reached 30. It is read before finish_tick, which moves the state on to the
      // next tick.
      const double radius = static_cast<double>(s.dodav_radius) * std::sqrt(2.0);
      if (c.spirals) {
        EXPECT_NEAR((hit - carrier).length(), radius, 0.02) << "tick " << tick;
      } else {
        EXPECT_EQ(hit, carrier);
        EXPECT_EQ(s.dodav_heading, c.theta);
      }
      dodav_flight::finish_tick(s);
    }
    EXPECT_EQ(s.dodav_radius, c.spirals ? 30 : 2);
  }
}

TEST(DodavFlight, SpecialShotInAMatchExplodesOnEveryOtherTickAfterItsContact) {
  auto m = started(vehicle_ids::DODAV);
  ASSERT_TRUE(m->fire(45.0, 60.0, 2));
  const float x = m->terrain->world_size().x * 0.5f;
  const auto ground = static_cast<float>(m->terrain->surface_at(x, 0.0));
  // Set just above the ground and moving down, the shell makes contact on the first advance, which
  // fixes tick 1 as the start for the numbers below.
  place(m->projectiles[0], {x, ground - 3.0f}, {0, 2560});
  m->events.clear();
  std::vector<int> explosion_ticks;
  int start_tick = -1;
  int removed_tick = -1;
  for (int tick = 1; tick <= 40 && removed_tick < 0; ++tick) {
    // Events pile up over the loop, so counting from this index sees only those of the current
    // tick.
    const size_t first = m->events.size();
    m->advance_projectiles(Match::STEP);
    if (count_type(*m, "dodav_ss_start", first) > 0) start_tick = tick;
    for (size_t n = count_type(*m, "explosion", first); n > 0; --n) explosion_ticks.push_back(tick);
    if (m->projectiles.empty()) removed_tick = tick;
  }
  ASSERT_EQ(start_tick, 1);
  // One tick later than in the isolated run, where impacts fall on 2 to 16 and the end on 21,
  // because tick 1 goes to the contact.
  EXPECT_EQ(explosion_ticks, (std::vector<int>{3, 5, 7, 9, 11, 13, 15, 17}));
  EXPECT_EQ(removed_tick, 22);
  for (const MatchEvent* e : events_of(*m, "explosion")) EXPECT_TRUE((*e)["child"].as_bool());
}

}  // namespace
