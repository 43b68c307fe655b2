/*
 * Pins the tick-by-tick behaviour of special shells: opening in mid-air, pausing, and releasing
 * children. Some tests fire a real shot, move its shell to a chosen place and step the match;
 * others build a shell by hand and call the burst functions directly. All of them read the match's
 * projectile and event lists. A step may remove shells or put children in their place, so
 * references into the projectile list are only good until the next step.
 */
#include "mobiles/classic_flight.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "flight_fixture.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/match.hpp"

namespace {

using engine::Vec2;
using engine::Vec2i;
using namespace vehicle_ids;
using namespace flight_fixture;

// What the special shell looked like at the end of each tick.
struct Seen {
  // Values are copied, not referenced, because the shell may be gone or replaced a tick later.
  int64_t flight_ticks;
  std::string ss_state;
  int64_t ss_state_tick;
  Vec2 pos, hit, velocity;
  double age;
  bool opened;
};

// Fires the special shot and moves its shell into the open sky, drifting slowly right with no
// gravity, then records it tick by tick while it is the only shell.
std::vector<Seen> fly_special_in_the_sky(Match& m, int ticks) {
  // EXPECT is used since the fatal ASSERT macros need a function returning void. Callers check the
  // number of records instead.
  EXPECT_TRUE(m.fire(45.0, 60.0, Match::SPECIAL_WEAPON));
  EXPECT_EQ(m.projectiles.size(), 1u);
  EXPECT_FALSE(m.terrain->is_solid(sky(m)));
  place(m.projectiles[0], sky(m), {64, 0});
  std::vector<Seen> seen;
  for (int i = 0; i < ticks && m.projectiles.size() == 1 && !m.projectiles[0].child; ++i) {
    m.advance_projectiles(Match::STEP);
    // The step itself can remove the shell or swap it for children. Leaving before the record
    // keeps the list to the parent's own ticks and avoids reading an empty projectile list.
    if (m.projectiles.size() != 1 || m.projectiles[0].child) break;
    const ShellState& s = m.projectiles[0];
    seen.push_back({s.flight_ticks, s.ss_state, s.ss_state_tick, s.pos, s.hit_pos, s.velocity, s.age, s.opened});
  }
  return seen;
}

TEST(ClassicFlight, VadirSpecialOpensInTick41PausesFifteenTicksAndFliesOnStronger) {
  auto m = started(VADIR);
  const std::vector<Seen> seen = fly_special_in_the_sky(*m, 70);
  ASSERT_EQ(seen.size(), 70u);
  // Entry i holds the state after tick i + 1, so entries 0 to 39 are ticks 1 to 40.
  for (size_t i = 0; i < 40; ++i) EXPECT_FALSE(seen[i].opened) << "tick " << i + 1;
  const Seen& opening = seen[40];
  EXPECT_TRUE(opening.opened);
  EXPECT_EQ(opening.flight_ticks, 41);
  EXPECT_EQ(opening.ss_state, "change");
  EXPECT_NE(opening.pos, seen[39].pos);  // the opening tick still moves
  // Pause ticks 42..56: nothing moves, the age grows by one step each.
  for (size_t i = 41; i <= 55; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(seen[i].pos, opening.pos);
    EXPECT_EQ(seen[i].hit, opening.hit);
    EXPECT_EQ(seen[i].velocity, opening.velocity);
    EXPECT_EQ(seen[i].flight_ticks, 41);
    EXPECT_NEAR(seen[i].age - seen[i - 1].age, Match::STEP, 1e-12);
    // The state tick counts 1 to 14 over entries 41 to 54. In the fifteenth pause tick, entry 55,
    // the state turns to "cnormal" and the count returns to 0, still without movement.
    if (i < 55) {
      EXPECT_EQ(seen[i].ss_state, "change");
      EXPECT_EQ(seen[i].ss_state_tick, static_cast<int64_t>(i - 40));
    }
  }
  EXPECT_EQ(seen[55].ss_state, "cnormal");
  EXPECT_EQ(seen[55].ss_state_tick, 0);
  // Tick 57 is the first to move again. Flight ticks stood at 41 during the whole pause, so paused
  // time is not counted as flight.
  EXPECT_NE(seen[56].pos, opening.pos);
  EXPECT_EQ(seen[56].ss_state, "cnormal");
  EXPECT_EQ(seen[56].ss_state_tick, 1);
  const ShellState& shell = m->projectiles[0];
  EXPECT_EQ(shell.damage, 330);
  EXPECT_DOUBLE_EQ(shell.blast_radius, 25.0);

  // Dropped onto the ground it explodes as "cnormal" with the opened radius.
  place(m->projectiles[0], shell.pos, {0, 2560}, {0, 250});
  // Remembers where the event list stood, so only explosions after the drop are counted.
  const size_t first = m->events.size();
  for (int i = 0; i < 200 && !m->projectiles.empty(); ++i) m->advance_projectiles(Match::STEP);
  const auto explosions = events_of(*m, "explosion", first);
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_EQ((*explosions[0])["ss_state"].as_string(), "cnormal");
  EXPECT_DOUBLE_EQ((*explosions[0])["radius"].as_real(), 25.0);
}

TEST(ClassicFlight, RoreroSpecialOpensInTick44AndBurstsIntoSixChildrenAfterTenTicks) {
  auto m = started(RORERO);
  const std::vector<Seen> seen = fly_special_in_the_sky(*m, 80);
  // Recording stops by itself in tick 54, when six children take the parent's place.
  ASSERT_EQ(seen.size(), 53u);  // ticks 1..53; the shell splits in tick 54
  EXPECT_FALSE(seen[42].opened);
  EXPECT_TRUE(seen[43].opened);
  EXPECT_EQ(seen[43].flight_ticks, 44);
  // Ticks 45 to 53 are nine still ticks; the tenth is the one that splits.
  for (size_t i = 44; i < 53; ++i) EXPECT_EQ(seen[i].pos, seen[43].pos) << "tick " << i + 1;
  ASSERT_EQ(m->projectiles.size(), 6u);
  // The pause keeps the parent's velocity, so the last record still gives the direction the fan is
  // centred on.
  const Vec2 parent_velocity = seen.back().velocity;
  const double base = std::atan2(static_cast<double>(parent_velocity.y), static_cast<double>(parent_velocity.x));
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const ShellState& child = m->projectiles[i];
    EXPECT_TRUE(child.child);
    EXPECT_TRUE(child.launched);
    EXPECT_FALSE(child.fp_ready);  // seeded in its first tick
    // Children of this burst carry no owner or vehicle of their own.
    EXPECT_FALSE(child.owner.has_value());
    EXPECT_FALSE(child.vehicle.has_value());
    EXPECT_EQ(child.flight, "");
    EXPECT_EQ(child.damage, 300);
    EXPECT_DOUBLE_EQ(child.blast_radius, 23.0);
    // They start from the parent's hit position, which is recorded separately from its drawn
    // position.
    EXPECT_EQ(child.pos, seen.back().hit);
    const double angle = std::atan2(static_cast<double>(child.velocity.y), static_cast<double>(child.velocity.x));
    // The fan runs -30, -18, -6, 6, 18 and 30 degrees from the parent's course. The parent drifts
    // right, far from the seam at 180 degrees, so subtracting the two atan2 angles needs no
    // wrapping.
    EXPECT_NEAR((angle - base) * 180.0 / std::numbers::pi, -30.0 + 12.0 * static_cast<double>(i), 1e-3);
  }
  m->advance_projectiles(Match::STEP);
  for (const ShellState& child : m->projectiles) EXPECT_TRUE(child.fp_ready);
}

TEST(ClassicFlight, RoreroSpecialThatHitsBeforeOrInItsOpeningTickMakesNoChildren) {
  // The special opens in tick 44. With 20 ticks behind it the shell is well short of that; with 43
  // the next step is the opening tick itself, and the impact must still win.
  for (int64_t ticks_before : {20, 43}) {
    SCOPED_TRACE(ticks_before);
    auto m = started(RORERO);
    ASSERT_TRUE(m->fire(45.0, 60.0, Match::SPECIAL_WEAPON));
    ShellState& s = m->projectiles[0];
    const float x = m->terrain->world_size().x * 0.5f;
    const auto ground = static_cast<float>(m->terrain->surface_at(x, 0.0));
    // Three pixels above the ground and heading down, the shell lands within the next step.
    place(s, {x, ground - 3.0f}, {0, 2560});
    s.flight_ticks = ticks_before;
    // Age and flight ticks describe the same moment, so both are set together.
    s.age = static_cast<double>(ticks_before) * Match::STEP;
    const size_t first = m->events.size();
    m->advance_projectiles(Match::STEP);
    EXPECT_EQ(count_type(*m, "explosion", first), 1u);
    EXPECT_TRUE(m->projectiles.empty());
  }
}

// The factor is 0.45: 400 px/s gives 180, while 100 would give 45 and is raised to 80. A still
// parent has no direction to follow, yet its children also leave at 80.
TEST(ClassicFlight, BurstChildrenLeaveAtNearlyHalfTheParentsSpeedButNeverBelow80) {
  struct Case { const char* name; Vec2 velocity; double want_speed; };
  const Case cases[] = {
      {"100 px/s gives the floor", {100.0f, 0.0f}, 80.0},
      {"400 px/s gives 180", {0.0f, -400.0f}, 180.0},
      {"a still parent", {0.0f, 0.0f}, 80.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = started(RORERO);
    // Empties the list so that every shell found after the burst is a child.
    m->projectiles.clear();
    ShellState parent = shell_state::create({500.0f, 300.0f}, c.velocity, 0.0, m->weapon_rules(0, 2), 2, 0, 1);
    // burst releases this shell's children only in the "split" state, which a real flight reaches
    // by itself.
    parent.ss_state = "split";
    classic_flight::burst(*m, parent, parent.pos, c.velocity);
    ASSERT_EQ(m->projectiles.size(), 6u);
    for (const ShellState& child : m->projectiles) EXPECT_NEAR(child.velocity.length(), c.want_speed, 1e-3);
  }
}

// Neither the state nor the weapon is enough alone for Rorero: weapon 0 in "split" gives nothing,
// nor does weapon 2 in any other state. Serpo's special releases its five from the "normal" state.
TEST(ClassicFlight, OnlySplittingOpenShellsAndSerpoSpecialsMakeChildren) {
  struct Case { const char* name; int64_t vehicle, weapon; std::string ss_state; size_t want; };
  const Case cases[] = {
      {"open shell splitting", RORERO, 2, "split", 6},
      {"open shell flying on", RORERO, 2, "cnormal", 0},
      {"open shell before opening", RORERO, 2, "normal", 0},
      {"plain shell", RORERO, 0, "split", 0},
      {"serpo special", SERPO, 2, "normal", 5},
      {"serpo sparks", SERPO, 0, "normal", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = started(c.vehicle);
    m->projectiles.clear();
    ShellState shell = shell_state::create({500.0f, 300.0f}, {50.0f, 50.0f}, 0.0, m->weapon_rules(0, c.weapon),
                                           c.weapon, 0, 1);
    shell.ss_state = c.ss_state;
    classic_flight::burst(*m, shell, shell.pos, shell.velocity);
    EXPECT_EQ(m->projectiles.size(), c.want);
  }
}

// The children stand on an arc of 200 px above the impact, numbered from right to left, with the
// middle one straight over it.
TEST(ClassicFlight, SerpoChildrenStartAroundTheImpactAndFlyStraightBackAtIt) {
  auto m = started(SERPO);
  ShellState parent = shell_state::create({500.0f, 700.0f}, {}, 0.0, m->weapon_rules(0, 2), 2, 0, 1);
  parent.owner = 0;
  parent.vehicle = SERPO;
  // The volley number is set to something checkable, since the children must carry it on.
  parent.volley = 1;
  const Vec2 impact{500.0f, 700.0f};
  const auto children = classic_flight::serpo_children(parent, impact, m->weapon_rules(0, 2));
  ASSERT_EQ(children.size(), 5u);
  for (size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE(i);
    const ShellState& c = children[i];
    EXPECT_EQ(c.serpo_index, static_cast<int64_t>(i));
    EXPECT_EQ(c.flight, "serpo_child");
    EXPECT_EQ(c.damage, 160);
    EXPECT_DOUBLE_EQ(c.blast_radius, 27.0);
    // Ready from birth, unlike the children of the Rorero burst, which are seeded in their first
    // tick.
    EXPECT_TRUE(c.child && c.launched && c.fp_ready);
    // Without acceleration, neither gravity nor wind bends the path, and the launch velocity stays
    // the current one.
    EXPECT_EQ(c.fp_acceleration, Vec2i{});
    EXPECT_EQ(c.launch_velocity_fp, c.fp_velocity);
    EXPECT_EQ(c.volley, 1);
    EXPECT_EQ(c.pos.x, std::floor(c.pos.x));
    // Start points are cut to whole pixels, so the distance can miss 200 by a little more than one
    // pixel.
    EXPECT_NEAR((c.pos - impact).length(), 200.0, 1.5);
    // On a 200 px circle, 100 px of height lies 30 degrees above the horizontal, so no child
    // starts lower than about that.
    EXPECT_LT(c.pos.y, impact.y - 99.0f);  // above the impact
    // 10 px per tick straight at the impact.
    const Vec2 step(static_cast<float>(c.fp_velocity.x) / 256.0f, static_cast<float>(c.fp_velocity.y) / 256.0f);
    // Fixed-point velocities count 1/256 px per tick, so 10 px is a length of 2560. Rounding each
    // part to an integer explains the small tolerance.
    EXPECT_NEAR(step.length(), 10.0, 0.01);
    const Vec2 back = (impact - c.pos).normalized();
    // The dot product of two unit vectors is 1 only when they point the same way.
    EXPECT_NEAR(back.dot(step.normalized()), 1.0, 1e-3);
    if (i > 0) {
      EXPECT_LT(c.pos.x, children[i - 1].pos.x);  // right to left
    }
  }
  EXPECT_GT(children[0].pos.x, impact.x);
  EXPECT_EQ(children[2].pos.x, impact.x);
}

// Uses a real impact, so it also covers how the explosion hands its children to the match.
TEST(ClassicFlight, SerpoSpecialExplosionReleasesFiveChildrenThatMoveFromTheNextTickInStraightLines) {
  auto m = started(SERPO);
  ASSERT_TRUE(m->fire(45.0, 60.0, Match::SPECIAL_WEAPON));
  ShellState& s = m->projectiles[0];
  const float x = m->terrain->world_size().x * 0.5f;
  const auto ground = static_cast<float>(m->terrain->surface_at(x, 0.0));
  place(s, {x, ground - 3.0f}, {0, 2560});
  m->advance_projectiles(Match::STEP);
  ASSERT_EQ(count_type(*m, "explosion"), 1u);
  ASSERT_EQ(m->projectiles.size(), 5u);
  // Taken after the tick of the explosion, as the starting point for the two steps that follow.
  std::vector<Vec2i> starts, velocities;
  for (const ShellState& c : m->projectiles) {
    starts.push_back(c.fp_pos);
    velocities.push_back(c.fp_velocity);
  }
  m->advance_projectiles(Match::STEP);
  m->advance_projectiles(Match::STEP);
  // At 10 px per tick from 200 px away, two steps leave every child still in the air.
  ASSERT_EQ(m->projectiles.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m->projectiles[i].fp_velocity, velocities[i]);
    // Compared in fixed point, so the match must be exact: two steps add the velocity twice, with
    // no rounding and no pull from wind or gravity.
    EXPECT_EQ(m->projectiles[i].fp_pos, starts[i] + velocities[i] + velocities[i]);
  }
}

}  // namespace
