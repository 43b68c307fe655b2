/*
 * Checks how a match turns a fired shot into flying shells and their results: limits on aim,
 * seeding in fixed point, launch times, collisions, explosions and the passing of the turn. Many
 * tests replace the shells that a real shot made with hand-built ones, then step the flight one
 * tick at a time, so a result can be pinned to an exact tick. The match's event list is the main
 * evidence, which is why the helpers count or slice it and why tests clear it or remember its
 * length first. A flight must be started by a successful shot before its shells are swapped,
 * because the tick code works on a match in its flight phase.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobiles/mobiles.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/combat.hpp"
#include "rules/match.hpp"
#include "rules/mine_record.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace Physics = classic_ballistics;
using engine::Vec2;
using engine::Vec2i;

namespace match_shot_test {
namespace {

using namespace vehicle_ids;


// A solo match on the default map with fixed spawns, the player to move, under a calm sky:
// no wind and no column in the first turn, so shots fly as aimed unless a test adds weather.
std::unique_ptr<Match> started(int64_t vehicle, int64_t cpu_vehicle = -1,
                               std::vector<Vec2> spawns = {}) {
  // Seed 7 and a new Terrain give each call the same match, so two matches started with equal
  // arguments can be compared shot for shot. A cpu_vehicle of -1 leaves the choice of the other
  // mobile to the match.
  auto m = std::make_unique<Match>();
  m->start(vehicle, 1, 7, "davidi_town_a", "original", std::make_unique<Terrain>(), {}, {}, {}, Match::PLAYER,
           cpu_vehicle, spawns);
  // Starting the match already begins the first turn and applies its weather, so the calm has to
  // be set after start, not before it.
  m->wind = {};
  m->weather.wind_force = 0;
  m->weather.columns.clear();
  return m;
}

// Callers pass the event count taken before an action to see just what that action added. An index
// at or past the end gives an empty list.
std::vector<std::string> types_from(const Match& m, size_t first) {
  std::vector<std::string> out;
  for (size_t i = first; i < m.events.size(); ++i) out.push_back(m.events[i].type);
  return out;
}

// The default of 0 counts from the oldest event still held, which suits tests that cleared the
// list beforehand.
size_t count_type(const Match& m, const std::string& type, size_t first = 0) {
  size_t n = 0;
  for (size_t i = first; i < m.events.size(); ++i) n += m.events[i].type == type ? 1 : 0;
  return n;
}

// A launched shell of the player's weapon at a point, still or moving, with the given
// fixed-point acceleration in place of gravity and wind.
ShellState still_shell(const Match& m, Vec2 at, Vec2i velocity = {}, Vec2i acceleration = {}) {
  // The shell is marked launched and seeded here, so the flight emits no launch event for it and
  // keeps the given acceleration; seeding skips a shell that is already seeded. With the default
  // zero velocity and acceleration it hangs where it was put.
  ShellState s = shell_state::create(at, {}, 0.0, m.weapon_rules(0, 0), 0, 0, 900);
  s.launched = true;
  Physics::seed(s, Physics::position_fp(at), velocity, acceleration);
  return s;
}

// Fires so the match is in flight, then replaces the shot by the given shells.
void fly_only(Match& m, std::vector<ShellState> shells) {
  // A failed ASSERT in a helper leaves only the helper, so the calling test would go on with the
  // old shells and events.
  ASSERT_TRUE(m.fire(30.0, 50.0, 0));
  m.projectiles = std::move(shells);
  // The real shot's "fire" and launch events are dropped, so that counts in the tests start at
  // zero. An empty shell list is allowed and leaves a flight with nothing in the air.
  m.events.clear();
}

}  // namespace

// Out-of-range aim is pulled to the nearest limit and the shot still goes off. Roza's shot 1 is
// held to 15..50 degrees, so 89 becomes 50 and -20 becomes 15, while power is held between a small
// minimum and 100.
TEST(MatchShot, AngleAndPowerAreClampedToTheWeapon) {
  struct Case { const char* name; double angle, power, want_angle, want_power; };
  const double least = 10.0 / 45.0;  // Roza's maximum force is 45
  const Case kCases[] = {
      {"above_limit", 89.0, 50.0, 50.0, 50.0},
      {"below_limit", -20.0, 50.0, 15.0, 50.0},
      {"inside", 30.0, 70.0, 30.0, 70.0},
      {"no_power", 30.0, 0.0, 30.0, least},
      {"too_much_power", 30.0, 150.0, 30.0, 100.0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto m = started(ROZA);
    ASSERT_TRUE(m->fire(c.angle, c.power, 0));
    // The optional must hold a value before the lines below dereference it.
    ASSERT_TRUE(m->last_shots[0].has_value());
    EXPECT_DOUBLE_EQ(m->last_shots[0]->angle, c.want_angle);
    EXPECT_DOUBLE_EQ(m->last_shots[0]->power, c.want_power);
    EXPECT_EQ(m->last_shots[0]->weapon, 0);
  }
  auto m = started(ROZA);
  // The minimum is 10/45, about 0.222, and native_power turns it into 1. A shot asked for at power
  // 0 therefore still leaves the barrel with a native power of 1.
  EXPECT_DOUBLE_EQ(m->minimum_power(0), least);
  EXPECT_EQ(Physics::native_power(m->minimum_power(0), 45), 1);
  ASSERT_TRUE(m->fire(30.0, 0.0, 0));
  // The launch angle depends on facing and on the tilt of the ground as well as on the aim, so the
  // expected velocity is built from the same two values the match holds.
  const int64_t theta = combat::launch_theta(30.0, m->actors[0].facing, m->body_rotation(0));
  EXPECT_EQ(m->projectiles[0].launch_velocity_fp, Physics::launch_velocity_fp(theta, 1));
}

// Firing the special shot sets the lock to 4 and each own turn start takes one off: 3, 2 and 1 on
// own turns 2, 3 and 4, then 0 on turn 5, when the shot works again.
TEST(MatchShot, SpecialShotLockCycle) {
  auto m = started(ROZA);
  ASSERT_TRUE(m->fire(30.0, 50.0, Match::SPECIAL_WEAPON));
  EXPECT_EQ(m->actors[0].ss_lock, 4);
  for (int own_turn = 2; own_turn <= 5; ++own_turn) {
    SCOPED_TRACE(own_turn);
    // The shells are dropped and the turn is handed straight back to the player, which skips the
    // flight, the settle wait and the other mobile's turns. Only own turn starts count down the
    // lock.
    m->projectiles.clear();
    m->active = Match::PLAYER;
    m->begin_turn();
    ASSERT_EQ(m->phase, Match::PHASE_AIM);
    // On turns 2 to 4 the shot is refused and the match stays in its aim phase, so the next round
    // of the loop begins from a clean turn.
    EXPECT_EQ(m->fire(30.0, 50.0, Match::SPECIAL_WEAPON), own_turn == 5);
  }
  // An item used this turn locks the special shot too.
  auto n = started(ROZA);
  // The lock count is still 0 here; the used item alone blocks the special shot, and shot 1 stays
  // available.
  n->actors[0].turn_item = "dual";
  EXPECT_FALSE(n->can_use_special(0));
  EXPECT_FALSE(n->fire(30.0, 50.0, Match::SPECIAL_WEAPON));
  EXPECT_TRUE(n->fire(30.0, 50.0, 0));
}

// A refused shot must leave no trace, since callers may try again in the same turn. Each row
// breaks one condition for firing, and the checks then compare the state from before and after the
// attempt.
TEST(MatchShot, RefusedShotsChangeNothing) {
  struct Case { const char* name; int64_t weapon; void (*prepare)(Match&); };
  const Case kCases[] = {
      {"weapon_too_high", 3, [](Match&) {}},
      {"weapon_negative", -1, [](Match&) {}},
      {"not_aiming", 0, [](Match& m) { m.phase = std::string(Match::PHASE_SETTLE); }},
      {"waiting_to_return", 0, [](Match& m) { m.actors[0].jewel_waiting = true; }},
      {"special_locked", 2, [](Match& m) { m.actors[0].ss_lock = 1; }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto m = started(ROZA);
    c.prepare(*m);
    // The copies are taken after prepare has run, because prepare itself changes the phase or the
    // lock in some rows.
    const auto events = m->events;
    const auto phase = m->phase;
    const auto lock = m->actors[0].ss_lock;
    const auto shooter = m->shot_actor;
    const auto shot_weapon = m->shot_weapon;
    // A non-zero value is planted so that a reset to zero by the refused shot would show.
    m->accumulator = 0.02;
    EXPECT_FALSE(m->fire(30.0, 50.0, c.weapon));
    EXPECT_EQ(m->events, events);
    EXPECT_EQ(m->phase, phase);
    EXPECT_TRUE(m->projectiles.empty());
    EXPECT_FALSE(m->last_shots[0].has_value());
    EXPECT_EQ(m->actors[0].ss_lock, lock);
    EXPECT_EQ(m->shot_actor, shooter);
    EXPECT_EQ(m->shot_weapon, shot_weapon);
    EXPECT_DOUBLE_EQ(m->accumulator, 0.02);
  }
}

// Shells with a spawn time of 0 or less launch inside fire itself, after the "fire" event; later
// ones stay unlaunched until the flight reaches their time. Weapon 2, the special shot, can be
// fired here because a new match starts unlocked.
TEST(MatchShot, FireThenOneLaunchPerShellDueAtOnce) {
  for (int64_t vehicle : mobiles::PLAYABLE) {
    for (int64_t weapon = 0; weapon < 3; ++weapon) {
      SCOPED_TRACE(testing::Message() << "vehicle " << vehicle << " weapon " << weapon);
      auto m = started(vehicle);
      const size_t first = m->events.size();
      ASSERT_TRUE(m->fire(35.0, 60.0, weapon));
      EXPECT_EQ(m->phase, Match::PHASE_FLIGHT);
      std::vector<std::string> want{"fire"};
      std::vector<double> due;
      for (const ShellState& s : m->projectiles) {
        // The expected list grows by one launch for each shell already due, so a volley of three
        // with one delayed shell would want "fire" and two launches.
        if (s.spawn_at <= 0.0) {
          want.push_back("projectile_launch");
          due.push_back(s.spawn_at);
        }
        EXPECT_EQ(s.launched, s.spawn_at <= 0.0);
      }
      // The whole slice is compared, so an extra event or a launch placed before "fire" fails too.
      EXPECT_EQ(types_from(*m, first), want);
      EXPECT_EQ(m->events[first]["weapon"].as_int(), weapon);
      EXPECT_EQ(m->events[first]["vehicle"].as_int(), vehicle);
    }
  }
}

// An entry's angle is added to the aim before facing is applied, so +1 degree becomes plain + 1
// facing right and plain - 1 facing left. native_angle is added to the finished launch angle and
// stays +2 both ways.
TEST(MatchShot, AngleOffsetMirrorsWithTheFacingNativeAngleDoesNot) {
  // Zuva's shot 1 turns by native_angle +2; the first shell of its shot 2 by angle +1.
  for (int64_t facing : {1, -1}) {
    SCOPED_TRACE(facing);
    auto m = started(ZUVA);
    m->actors[0].facing = facing;
    const double rotation = m->body_rotation(0);
    const int64_t plain = combat::launch_theta(45.0, facing, rotation);
    const auto t1 = m->projectile_parameters(0, 45.0, 60.0, 0);
    EXPECT_EQ(t1[0].launch_velocity_fp, Physics::launch_velocity_fp(plain + 2, Physics::native_power(60.0, 50)));
    const EmissionEntry entry = mobiles::emission(ZUVA, 1)[0];
    const auto t2 = m->projectile_parameters(0, 45.0, 60.0, 1);
    // The two power offsets enter at different stages: entry.power is added to the aimed power
    // before conversion with Zuva's maximum force of 50, entry.native_power after it.
    const int64_t power = Physics::native_power(60.0 + entry.power, 50) + entry.native_power;
    EXPECT_EQ(t2[0].launch_velocity_fp, Physics::launch_velocity_fp(plain + facing, power));
  }
}

// The pivot sits 14 px from the mobile's position along its tilted upright axis, and the muzzle 38
// px further out. On level ground the rotation is 0 and the pivot is straight above, at y - 14,
// since y grows downward.
TEST(MatchShot, MuzzleLiesAlongTheBarrel) {
  auto m = started(ZAR);
  const Vec2 pivot = m->cannon_pivot(0);
  const Vec2 muzzle = m->muzzle(0, 45.0, 0);
  EXPECT_NEAR((muzzle - pivot).length(), 38.0f, 1e-3f);
  const double rotation = m->body_rotation(0);
  EXPECT_NEAR(pivot.x, m->actors[0].pos.x + 14.0 * std::sin(rotation), 1e-3);
  EXPECT_NEAR(pivot.y, m->actors[0].pos.y - 14.0 * std::cos(rotation), 1e-3);
  // The barrel points along a full-power launch at the clamped angle.
  const double highest = m->aim_limits(0, 0).y;
  // Aiming 20 degrees past the upper limit gives the same muzzle point, so the drawn barrel and
  // the clamped shot agree.
  EXPECT_EQ(m->muzzle(0, highest + 20.0, 0), m->muzzle(0, highest, 0));
  const Vec2 along = m->shot_velocity(0, highest, 100.0, 0).normalized();
  // Dividing by the barrel length of 38 gives a unit vector that can be compared with the
  // normalized launch velocity.
  const Vec2 barrel = (m->muzzle(0, highest, 0) - pivot) / 38.0f;
  EXPECT_NEAR(barrel.x, along.x, 1e-4);
  EXPECT_NEAR(barrel.y, along.y, 1e-4);
}

// The wind's length is scaled by the shell's wind_scale and then rounded to a whole force. (6, 8)
// has length 10, which at 0.5 gives 5. Its heading is counted with up as positive, so down and
// right is -53 degrees and up and left is 127. A force that rounds to 0 takes heading 0.
TEST(MatchShot, SeedingTakesTheRoundedWindAndTheShootersGravity) {
  struct Case { const char* name; Vec2 wind; double wind_scale; int64_t force, angle; };
  const Case kCases[] = {
      {"calm", {0.0f, 0.0f}, 1.0, 0, 0},
      {"half_rounds_away_from_zero", {2.5f, 0.0f}, 1.0, 3, 0},
      {"scaled_down_and_right", {6.0f, 8.0f}, 0.5, 5, -53},
      {"up_and_left", {-3.0f, -4.0f}, 1.0, 5, 127},
      {"too_weak_has_no_heading", {0.3f, -0.2f}, 1.0, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto m = started(ZAR);
    m->wind = c.wind;
    ShellState s = m->projectile_parameters(0, 45.0, 60.0, 0)[0];
    // The scale belongs to the shell and must be set before seeding, which is the moment the wind
    // is read.
    s.wind_scale = c.wind_scale;
    m->seed_projectile(s);
    ASSERT_TRUE(s.fp_ready);
    EXPECT_EQ(s.fp_acceleration, Physics::acceleration_fp(mobiles::gravity_native(ZAR), c.force, c.angle));
    // The exact fixed-point launch velocity is used as it stands; converting it back from the
    // floating-point velocity could lose precision.
    EXPECT_EQ(s.fp_velocity, *s.launch_velocity_fp);
    // A seeded shell is left alone.
    m->wind = {40.0f, 0.0f};
    // A change of wind after seeding must not bend a shell already in flight, so the second call
    // has to leave the acceleration as it was.
    const Vec2i before = s.fp_acceleration;
    m->seed_projectile(s);
    EXPECT_EQ(s.fp_acceleration, before);
  }
  // Every shell falls with the gravity of the shot's shooter, whoever built it.
  int64_t other = ZAR;
  // Picks a playable mobile whose gravity differs from Zar's, the last one found. If there were
  // none, other would stay ZAR and the assertion below would stop the test, since equal gravities
  // could prove nothing.
  for (int64_t v : mobiles::PLAYABLE) {
    if (mobiles::gravity_native(v) != mobiles::gravity_native(ZAR)) other = v;
  }
  ASSERT_NE(other, ZAR);
  auto m = started(ZAR, other);
  m->wind = {};
  // The shell is built for mobile 0 while the shot belongs to mobile 1, so the two possible
  // sources of gravity give different results.
  m->shot_actor = 1;
  ShellState s = m->projectile_parameters(0, 45.0, 60.0, 0)[0];
  m->seed_projectile(s);
  EXPECT_EQ(s.fp_acceleration, Physics::acceleration_fp(mobiles::gravity_native(other), 0, 0));
  // A velocity that a rule changed after the shot was built is converted afresh.
  ShellState turned = m->projectile_parameters(0, 45.0, 60.0, 0)[0];
  // Both components are altered, so the stored launch velocity no longer matches the shell's
  // velocity and must not be used for seeding.
  const Vec2 slowed{turned.velocity.x * 0.5f, 33.3f};
  turned.velocity = slowed;
  m->seed_projectile(turned);
  EXPECT_EQ(turned.fp_velocity, Physics::velocity_fp(slowed));
  EXPECT_NE(turned.fp_velocity, *turned.launch_velocity_fp);
}

// A tick lasts 0.05 s. A spawn time of 0.1 falls on the end of tick 2, which launches the shell
// but leaves it no time to move, so it first moves in tick 3. A spawn time of 0.12 falls inside
// tick 3, where the shell both launches and moves.
TEST(MatchShot, SpawnTimeDecidesTheLaunchTickAndTheFirstMove) {
  struct Case { double spawn_at; int launch_tick; int first_move_tick; };
  constexpr Case kCases[] = {{0.1, 2, 3}, {0.12, 3, 3}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.spawn_at);
    auto m = started(ZAR);
    auto shells = m->projectile_parameters(0, 45.0, 60.0, 0);
    shells[0].spawn_at = c.spawn_at;
    shells[0].id = 1;
    fly_only(*m, shells);
    for (int tick = 1; tick <= 3; ++tick) {
      m->advance_projectiles(Match::STEP);
      const ShellState& s = m->projectiles[0];
      EXPECT_EQ(s.launched, tick >= c.launch_tick) << "tick " << tick;
      EXPECT_EQ(count_type(*m, "projectile_launch"), tick >= c.launch_tick ? 1u : 0u) << "tick " << tick;
      EXPECT_EQ(s.flight_ticks, tick >= c.first_move_tick ? 1 : 0) << "tick " << tick;
    }
    // After three ticks the clock reads 0.15, so the ages are 0.15 - 0.1 = 0.05 and 0.15 - 0.12 =
    // 0.03. Age counts from the spawn time itself and not from the tick that launched the shell.
    EXPECT_NEAR(m->projectiles[0].age, c.spawn_at == 0.1 ? 0.05 : 0.03, 1e-9);
  }
}

// Without this grace a shell would hit the mobile it has just left. The shell starts at rest in
// the middle of its shooter's box, overlapping it from the start, so the first tick that tests for
// the shooter, the fourth, sets it off.
TEST(MatchShot, ShooterIsNotHitDuringItsShellsFirstThreeTicks) {
  auto m = started(ZAR);
  const Vec2 centre = combat::box_center(m->actors[0]);
  ShellState s = shell_state::create(centre, {}, 0.0, m->weapon_rules(0, 0), 0, 0, 5);
  fly_only(*m, {s});
  for (int tick = 1; tick <= 4; ++tick) {
    m->advance_projectiles(Match::STEP);
    EXPECT_EQ(count_type(*m, "explosion"), tick == 4 ? 1u : 0u) << "tick " << tick;
  }
  ASSERT_EQ(count_type(*m, "explosion"), 1u);
  // An explosion can bring further events with it, so it is looked up by type rather than by
  // position in the list.
  for (const MatchEvent& e : m->events) {
    if (e.type == "explosion") {
      EXPECT_EQ(e["collided_actor"].as_int(), 0);
    }
  }
  EXPECT_TRUE(m->projectiles.empty());
}

// The limit is 240 ticks of 0.05 s, or 12 s of flight. The shell hangs still above the world,
// inside the flight area, so nothing but the tick limit can end it.
TEST(MatchShot, ShellTouchingNothingMissesAtItsTwoHundredFortiethTick) {
  auto m = started(ZAR);
  fly_only(*m, {still_shell(*m, {900.0f, -500.0f})});
  int ticks = 0;
  // The cap of 1000 ticks keeps a flight that fails to end from hanging the test.
  while (m->phase == Match::PHASE_FLIGHT && ticks < 1000) {
    m->advance_projectiles(Match::STEP);
    ++ticks;
  }
  EXPECT_EQ(ticks, 240);
  EXPECT_EQ(types_from(*m, 0), std::vector<std::string>{"miss"});
  EXPECT_EQ(m->phase, Match::PHASE_SETTLE);
  EXPECT_DOUBLE_EQ(m->resolve_wait, Match::RESOLVE_WAIT);
}

// The flight area takes x from 0 up to but not including the world width, and y from -1000, still
// inside, down to but not including the world's bottom. The room above the top lets high shots
// come back down.
TEST(MatchShot, FlightAreaBounds) {
  auto probe = started(ZAR);
  const Vec2 world = probe->terrain->world_size();
  struct Case { const char* name; Vec2 at; bool misses; };
  const Case kCases[] = {
      {"1000_above_top", {900.0f, -1000.0f}, false},
      {"1001_above_top", {900.0f, -1001.0f}, true},
      {"right_edge", {world.x, -500.0f}, true},
      {"last_column", {world.x - 1.0f, -500.0f}, false},
      {"left_of_zero", {-1.0f, -500.0f}, true},
      {"bottom", {900.0f, world.y}, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto m = started(ZAR);
    // The shell has no velocity or acceleration, so the point that is tested after the tick is
    // exactly the one in the table.
    fly_only(*m, {still_shell(*m, c.at)});
    m->advance_projectiles(Match::STEP);
    EXPECT_EQ(count_type(*m, "miss"), c.misses ? 1u : 0u);
    EXPECT_EQ(m->projectiles.empty(), c.misses);
  }
}

// Zar's shot 2 does not explode where it meets the ground. It digs in, loses half its vertical
// speed and is then pulled upward until it breaks out and explodes.
TEST(MatchShot, BurrowingShellGoesUnderAndComesOut) {
  auto m = started(ZAR);
  const float x = m->actors[0].pos.x + 120.0f;
  const float ground = static_cast<float>(m->terrain->surface_at(x, 0.0));
  ShellState s = shell_state::create({x, ground - 30.0f}, {0.0f, 400.0f}, 0.0, m->weapon_rules(0, 1), 1, 0, 5);
  ASSERT_TRUE(s.burrow);
  fly_only(*m, {s});
  int ticks = 0;
  ShellState before = m->projectiles[0];
  while (count_type(*m, "burrow") == 0 && ticks++ < 20) {
    // The copy is renewed before each tick, so when the loop ends it holds the shell as it was at
    // the start of the entry tick, which the halved speed below is measured against.
    before = m->projectiles[0];
    m->advance_projectiles(Match::STEP);
  }
  ASSERT_EQ(count_type(*m, "burrow"), 1u);
  ASSERT_EQ(m->projectiles.size(), 1u);
  // This refers to an element of the match's shell list, so it may be read only until the flight
  // is advanced again, when the shell can be removed.
  const ShellState& under = m->projectiles[0];
  EXPECT_TRUE(under.underground);
  EXPECT_EQ(under.fp_acceleration, Vec2i(0, -501));  // twice the gravity 98, upward
  EXPECT_EQ(count_type(*m, "explosion"), 0u);
  // Half the vertical speed, and no acceleration in the entry tick.
  EXPECT_EQ(under.fp_velocity, Physics::velocity_fp({before.velocity.x, before.velocity.y * 0.5f}));
  while (m->phase == Match::PHASE_FLIGHT && ticks++ < 400) m->advance_projectiles(Match::STEP);
  EXPECT_EQ(count_type(*m, "explosion"), 1u);
  EXPECT_EQ(count_type(*m, "miss"), 0u);
}

namespace {

// Only cells equal to 1 count as solid, so a lower count after an explosion means that ground was
// removed.
size_t solid_count(const std::vector<uint8_t>& mask) {
  return static_cast<size_t>(std::count(mask.begin(), mask.end(), uint8_t{1}));
}

// Flies the shot to its end and answers the first explosion's event, if any.
std::optional<MatchEvent> first_explosion(Match& m, double angle, double power) {
  // Events before this index belong to earlier play and are not searched. The answer is empty when
  // the shot is refused and when the flight ends without an explosion, as with a miss, so callers
  // must test it.
  const size_t first = m.events.size();
  if (!m.fire(angle, power, 0)) return std::nullopt;
  for (int tick = 0; tick < 400 && m.phase == Match::PHASE_FLIGHT; ++tick) m.advance_projectiles(Match::STEP);
  for (size_t i = first; i < m.events.size(); ++i) {
    if (m.events[i].type == "explosion") return m.events[i];
  }
  return std::nullopt;
}

// After the settle wait of the player's shot 1, the mobile with the lower ready time moves.
void expect_turn_passes_after_the_shot(Match& m) {
  ASSERT_EQ(m.phase, Match::PHASE_SETTLE);
  const size_t before_turn = m.events.size();
  // Forty ticks are 2 s, well beyond the settle wait of 0.55 s, and the loop stops at the first
  // "turn".
  for (int frame = 0; frame < 40 && count_type(m, "turn", before_turn) == 0; ++frame) m.tick(Match::STEP);
  ASSERT_EQ(count_type(m, "turn", before_turn), 1u);
  EXPECT_DOUBLE_EQ(m.actors[0].ready, m.weapon_rules(0, 0).delay);
  // The comparison is strict, so with equal ready times the turn is expected to go to mobile 1.
  const int64_t next = m.actors[0].ready < m.actors[1].ready ? 0 : 1;
  EXPECT_EQ(m.active, next);
  EXPECT_EQ(m.events.back().type, "turn");
  EXPECT_EQ(m.events.back()["actor"].as_int(), next);
}

int64_t shock_taken(const Match& m, int64_t actor) {
  int64_t total = 0;
  for (const MatchEvent& e : m.events) {
    const bool hit = e.type == "damage" || e.type == "shield_damage";
    // Shock can be taken by the shield or by the body and is reported under a different event type
    // for each, so both are added up.
    if (hit && e["kind"].as_string() == "shock" && e["actor"].as_int() == actor) total += e["amount"].as_int();
  }
  return total;
}

}  // namespace

// Every mobile's shot 1 on the default map: it flies, explodes on the other mobile, cuts both
// masks, deals damage, and after the settle wait the mobile with the lower ready time moves.
// Rorurizuz's shot 1 strikes through rays instead (its own case below).
TEST(MatchShot, EveryMobilesFirstWeaponHitsTheOtherMobile) {
  for (int64_t vehicle : mobiles::PLAYABLE) {
    if (vehicle == RORURIZUZ) continue;
    SCOPED_TRACE(testing::Message() << "vehicle " << vehicle);
    // The target is vehicle 3, or 4 when 3 is the shooter, so the two mobiles always differ.
    const int64_t target = vehicle == 3 ? 4 : 3;
    // On the default map the ground search starts 80 px above a given spawn point. Adding 80 to
    // the known position makes that search start at the position itself and find the same floor
    // again. The other spawn's y of 80 likewise makes its search start at 0.
    const Vec2 shooter_spawn = started(vehicle)->actors[0].pos + Vec2{0.0f, 80.0f};
    const Vec2 limits = mobiles::aim_limits(vehicle, 0);
    const double angle = (limits.x + limits.y) / 2.0;
    // Where the shot lands with the other mobile out of the way.
    std::optional<MatchEvent> landing;
    std::unique_ptr<Match> probe;
    size_t cells = 0;
    size_t pixels = 0;
    double power = 50.0;
    // Tries powers 50, 55 and so on up to 100 until the shot lands on open ground at least 100 px
    // to the right of the shooter. Each try needs a new match because the previous shot has
    // changed the ground.
    for (; power <= 100.0 && !landing; power += 5.0) {
      probe = started(vehicle, target, {shooter_spawn, {1700.0f, 80.0f}});
      cells = solid_count(probe->terrain->cells);
      pixels = solid_count(probe->terrain->native_cells);
      landing = first_explosion(*probe, angle, power);
      const bool on_ground = landing && (*landing)["collided_actor"].as_int() == -1;
      // A hit on a mobile, or a landing too close to the shooter, is thrown away so that the loop
      // goes on to the next power.
      if (!on_ground || (*landing)["position"].as_vec2().x < shooter_spawn.x + 100.0f) landing.reset();
    }
    ASSERT_TRUE(landing.has_value());
    // The loop's step also runs after the try that succeeded, so one step is taken back: a landing
    // at 60 leaves the loop with 65.
    power -= 5.0;
    EXPECT_GT((*landing)["removed"].as_int(), 0);
    EXPECT_LT(solid_count(probe->terrain->cells), cells);
    EXPECT_LT(solid_count(probe->terrain->native_cells), pixels);
    const Vec2 impact = (*landing)["position"].as_vec2();

    // The same shot with the other mobile standing where it landed.
    auto m = started(vehicle, target, {shooter_spawn, {1700.0f, 80.0f}});
    // The search starts 10 px above the impact so that it meets the surface there and not some
    // ledge higher up. The new match has uncut ground, since the crater belongs to the probe.
    const double ground = m->terrain->surface_at(impact.x, impact.y - 10.0f);
    m->actors[1].pos = {impact.x, static_cast<float>(ground - m->stance_of(1))};
    // Health is the sum of hit points and shield because a hit may be absorbed by the shield
    // alone.
    const int64_t health = m->actors[1].hp + m->actors[1].shield;
    const auto hit = first_explosion(*m, angle, power);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ((*hit)["collided_actor"].as_int(), 1);
    EXPECT_LT(m->actors[1].hp + m->actors[1].shield, health);
    EXPECT_GT(count_type(*m, "damage") + count_type(*m, "shield_damage"), 0u);
    expect_turn_passes_after_the_shot(*m);
  }
}

// Rorurizuz's shot 1 passes through the other mobile: where it meets the ground a ray comes
// down from the top of the world, blasts the ground under the mobile and shocks it. Its
// "explosion" names no collided mobile.
TEST(MatchShot, RorurizuzFirstWeaponStrikesThroughItsRay) {
  const Vec2 shooter_spawn = started(RORURIZUZ)->actors[0].pos + Vec2{0.0f, 80.0f};
  const Vec2 limits = mobiles::aim_limits(RORURIZUZ, 0);
  const double angle = (limits.x + limits.y) / 2.0;
  std::optional<MatchEvent> landing;
  std::unique_ptr<Match> probe;
  size_t pixels = 0;
  double power = 50.0;
  for (; power <= 100.0 && !landing; power += 5.0) {
    probe = started(RORURIZUZ, ZAR, {shooter_spawn, {1700.0f, 80.0f}});
    pixels = solid_count(probe->terrain->native_cells);
    landing = first_explosion(*probe, angle, power);
    // Only the distance is tested here: this explosion carries no collided mobile, so there is no
    // such value to read.
    if (landing && (*landing)["position"].as_vec2().x < shooter_spawn.x + 100.0f) landing.reset();
  }
  ASSERT_TRUE(landing.has_value());
  power -= 5.0;
  EXPECT_FALSE(landing->has("collided_actor"));
  EXPECT_GT((*landing)["removed"].as_int(), 0);
  EXPECT_LT(solid_count(probe->terrain->native_cells), pixels);
  EXPECT_EQ(count_type(*probe, "mobile_rorurizuz"), 1u);
  const Vec2 impact = (*landing)["position"].as_vec2();

  auto m = started(RORURIZUZ, ZAR, {shooter_spawn, {1700.0f, 80.0f}});
  const double ground = m->terrain->surface_at(impact.x, impact.y - 10.0f);
  // The mobile's position lies its stance above its feet, so taking the stance from the ground
  // height stands it on the impact point, under the ray.
  m->actors[1].pos = {impact.x, static_cast<float>(ground - m->stance_of(1))};
  const int64_t health = m->actors[1].hp + m->actors[1].shield;
  const auto hit = first_explosion(*m, angle, power);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ((*hit)["position"].as_vec2(), impact);  // the mobile did not stop the shell
  EXPECT_FALSE(hit->has("collided_actor"));
  EXPECT_EQ(shock_taken(*m, 1), 43);  // 20 + 20, and 8 percent more for a body of defence type 8
  EXPECT_LT(m->actors[1].hp + m->actors[1].shield, health - 43);  // the blast hurt it too
  expect_turn_passes_after_the_shot(*m);
}

// The late shell keeps the shooter's position from when it was built, and at launch it is shifted
// by as much as the shooter has moved since. Here the push of (6, 2) must reappear in the start
// point.
TEST(MatchShot, LateShellLeavesFromWhereItsShooterStandsAtLaunch) {
  auto m = started(ZAR);
  auto shells = m->projectile_parameters(0, 45.0, 60.0, 0);
  shells[0].spawn_at = 0.1;
  shells[0].id = 1;
  const Vec2 built_at = shells[0].pos;
  fly_only(*m, shells);
  m->advance_projectiles(Match::STEP);
  m->actors[0].pos += Vec2{6.0f, 2.0f};  // pushed between the shot and the launch
  m->advance_projectiles(Match::STEP);
  const ShellState& s = m->projectiles[0];
  ASSERT_TRUE(s.launched);
  // The remembered position is cleared once used, so the shift is applied a single time.
  EXPECT_FALSE(s.launch_actor_pos.has_value());
  // The shell launches at the very end of tick 2 and has not moved yet, so its position is the
  // launch point itself. The tolerance of 1/256 px allows for the conversion to fixed point; the
  // trail's first point is exact.
  EXPECT_NEAR(s.pos.x, built_at.x + 6.0f, 1.0f / 256.0f);
  EXPECT_NEAR(s.pos.y, built_at.y + 2.0f, 1.0f / 256.0f);
  EXPECT_EQ(s.trail.front(), built_at + Vec2(6.0f, 2.0f));
}

TEST(MatchShot, SpreadAfterOffsetsMayLeaveTheAimLimits) {
  // Zuva's shot 2 adds its first entry's +1 degree after the clamp to 30..60.
  auto m = started(ZUVA);
  // An aim of 75 is clamped to 60 and the entry's +1 then gives 61, one degree past the limit.
  // Clamping after the offsets would flatten the spread of a shot aimed at the limit.
  const EmissionEntry entry = mobiles::emission(ZUVA, 1)[0];
  const int64_t theta = combat::launch_theta(60.0 + entry.angle, 1, m->body_rotation(0));
  const int64_t power = Physics::native_power(70.0 + entry.power, 50) + entry.native_power;
  EXPECT_EQ(m->projectile_parameters(0, 75.0, 70.0, 1)[0].launch_velocity_fp,
            Physics::launch_velocity_fp(theta, power));
}

TEST(MatchShot, SecondVolleyNoticeComesOnceAtItsTime) {
  auto m = started(ZAR);
  auto shells = m->projectile_parameters(0, 45.0, 60.0, 0);
  ShellState late = shells[0];
  // Two shells share volley 1 so that the test can show they give one notice between them, and
  // different weapons show which shell it is taken from.
  late.volley = 1;
  late.spawn_at = 1.4;
  late.weapon = 1;
  ShellState later = late;
  later.pose_start_at = 1.2;
  later.weapon = 2;
  const auto notices = Match::second_volley({shells[0], late, later});
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_DOUBLE_EQ(notices[0].time, 0.0);  // the first volley-1 shell's pose start, 0.0 by default
  late.pose_start_at.reset();
  const auto by_spawn = Match::second_volley({shells[0], late, later});
  EXPECT_DOUBLE_EQ(by_spawn[0].time, 1.2);
  // The weapon is that of the first shell of the volley in list order, 1, and not that of the
  // later one, 2.
  EXPECT_EQ(by_spawn[0].weapon, 1);
  EXPECT_TRUE(Match::second_volley({shells[0]}).empty());

  // A hanging shell keeps the match in flight long enough for the notices to fall due.
  fly_only(*m, {still_shell(*m, {900.0f, -500.0f})});
  // Both notices are due at 0.1, yet they come out one per tick in list order: none at 0.05, the
  // first at 0.10 and the second at 0.15.
  m->volleys = {{0.1, 1}, {0.1, 2}};
  for (int tick = 1; tick <= 3; ++tick) {
    m->advance_projectiles(Match::STEP);
    EXPECT_EQ(count_type(*m, "volley"), tick == 1 ? 0u : static_cast<size_t>(tick - 1)) << "tick " << tick;
  }
  EXPECT_EQ(m->events[0]["weapon"].as_int(), 1);
}

TEST(MatchShot, DigPointsWidenTheCraterButNotTheReportedRadius) {
  auto m = started(ZAR);
  // Twenty points of dig widen the cut by 20 percent, the factor 1.2 used below.
  m->actors[0].attributes[6] = 20;  // dig
  const Vec2 point{m->actors[0].pos.x + 200.0f, static_cast<float>(m->terrain->surface_at(m->actors[0].pos.x + 200.0f)) + 4.0f};
  // The copy is made before the explosion, so carving it by hand gives the crater that the match's
  // own ground is expected to show.
  auto copy = m->terrain->collision_copy();
  const double radius = m->weapon_rules(0, 0).radius;
  // The crater is centred on whole pixels, so the point is truncated first; the unrounded centre
  // could remove a different number of cells.
  const int64_t want = copy->carve({std::trunc(point.x), std::trunc(point.y)}, radius * 1.2);
  ShellState shell = m->projectile_parameters(0, 45.0, 60.0, 0)[0];
  m->events.clear();
  m->explode(point, -1, &shell);
  ASSERT_FALSE(m->events.empty());
  const MatchEvent& e = m->events[0];
  EXPECT_EQ(e.type, "explosion");
  EXPECT_EQ(e["removed"].as_int(), want);
  // The event keeps the weapon's plain radius although the cut is 1.2 times as wide.
  EXPECT_DOUBLE_EQ(e["radius"].as_real(), radius);
  EXPECT_EQ(e["vehicle"].as_int(), ZAR);
  EXPECT_EQ(e["collided_actor"].as_int(), -1);
  EXPECT_EQ(e["ss_state"].as_string(), "normal");
  EXPECT_EQ(m->terrain->cells, copy->cells);
}

TEST(MatchShot, FlightEndsOnceNoShellEffectOrCrawlingSupermineOfTheShooterIsLeft) {
  // A mine between the two mobiles, far from both.
  auto mine = [](int64_t owner, bool crawl) {
    MineRecord record;
    // Equal current and previous positions give the mine no movement to start with.
    record.pos = record.previous_pos = Vec2{980.0f, 1350.0f};
    record.owner = owner;
    record.weapon = crawl ? 2 : 1;
    record.crawl = crawl;
    record.state = crawl ? "active" : "normal";
    return record;
  };
  struct Case { const char* name; std::vector<MineRecord> mines; std::vector<BattleEffect> effects; bool held; };
  const Case kCases[] = {
      {"nothing_left", {}, {}, false},
      {"shooters_supermine_crawls", {mine(0, true)}, {}, true},
      {"other_mobiles_supermine_crawls", {mine(1, true)}, {}, false},
      {"shooters_mine_lies_still", {mine(0, false)}, {}, false},
      {"effect_of_no_known_kind_ends_in_its_first_pass", {}, {BattleEffect{.kind = "spark", .owner = 0}},
       false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto m = started(ZAR);
    fly_only(*m, {});
    m->mines = c.mines;
    m->battle_effects = c.effects;
    m->advance_projectiles(Match::STEP);
    // An effect whose kind has no handler must be dropped at once, or the flight would wait on it
    // for ever.
    EXPECT_TRUE(m->battle_effects.empty());
    if (!c.held) {
      EXPECT_EQ(m->phase, Match::PHASE_SETTLE);
      EXPECT_DOUBLE_EQ(m->resolve_wait, Match::RESOLVE_WAIT);
      continue;
    }
    EXPECT_EQ(m->phase, Match::PHASE_FLIGHT);
    m->mines.clear();  // the supermine has gone off
    m->advance_projectiles(Match::STEP);
    EXPECT_EQ(m->phase, Match::PHASE_SETTLE);
  }
}

TEST(MatchShot, SkipActorsShellFallsThroughMobilesToTheGround) {
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip);
    auto m = started(ZAR);
    const Vec2 centre = combat::box_center(m->actors[1]);
    const float ground = static_cast<float>(m->terrain->surface_at(centre.x, centre.y));
    // With no acceleration the shell falls straight down the mobile's centre line, so the mobile
    // is in its way on both runs and only skip_actors makes the difference.
    ShellState s = still_shell(*m, {centre.x, centre.y - 60.0f}, {0, 256 * 8}, {});
    s.skip_actors = skip;
    fly_only(*m, {s});
    for (int tick = 0; tick < 40 && m->phase == Match::PHASE_FLIGHT; ++tick) m->advance_projectiles(Match::STEP);
    ASSERT_EQ(count_type(*m, "explosion"), 1u);
    const auto hit = std::find_if(m->events.begin(), m->events.end(),
                                  [](const MatchEvent& e) { return e.type == "explosion"; });
    EXPECT_EQ((*hit)["collided_actor"].as_int(), skip ? -1 : 1);
    // Only the shell that passes through may end exactly on the surface height; the other has to
    // stop higher, at the mobile.
    EXPECT_EQ((*hit)["position"].as_vec2().y == ground, skip);
  }
}

TEST(MatchShot, BeaconPassesMobilesAndTeleportsItsShooter) {
  auto m = started(ZAR);
  const Vec2 other = m->actors[1].pos;
  // The beacon starts right above the other mobile, so an ordinary shell would hit it. It has to
  // fall through to the ground and bring its shooter there without an explosion.
  ShellState beacon = still_shell(*m, {other.x, other.y - 60.0f}, {0, 256 * 8}, {});
  beacon.beacon = true;
  beacon.owner = 0;
  fly_only(*m, {beacon});
  const Vec2 from = m->actors[0].pos;
  for (int tick = 0; tick < 40 && m->phase == Match::PHASE_FLIGHT; ++tick) m->advance_projectiles(Match::STEP);
  ASSERT_EQ(count_type(*m, "teleport"), 1u);
  EXPECT_EQ(count_type(*m, "explosion"), 0u);
  // The teleport may be followed by other events, so the last event is tried first and then the
  // first one.
  const MatchEvent& e = m->events.back().type == "teleport" ? m->events.back() : m->events.front();
  EXPECT_EQ(e["from"].as_vec2(), from);
  EXPECT_EQ(e["to"].as_vec2(), m->actors[0].pos);
  EXPECT_FLOAT_EQ(m->actors[0].pos.x, other.x);
  const double floor = m->terrain->surface_at(other.x, 0.0);
  EXPECT_NEAR(m->actors[0].pos.y, floor - m->stance_of(0), 2.0);
  EXPECT_TRUE(m->projectiles.empty());
}

}  // namespace match_shot_test
