#include <algorithm>
#include <cmath>
#include <ostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobiles/mobiles.hpp"
#include "rules/actor_state.hpp"
#include "rules/aim_search_plan.hpp"
#include "rules/cpu_planner.hpp"
#include "rules/flight_simulation.hpp"
#include "rules/flight_snapshot.hpp"
#include "rules/jewel_combat.hpp"
#include "rules/jewel_state.hpp"
#include "rules/match.hpp"
#include "rules/mine_record.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

// Events print as their type and position.
void PrintTo(const MatchEvent& event, std::ostream* out) {
  const engine::Vec2 at = event["position"].as_vec2();
  *out << event.type << "(" << at.x << ", " << at.y << ")";
}

namespace {

using engine::Vec2;

// A solo match on the default map; `shooter` moves first and plays `vehicle`.
std::unique_ptr<Match> started(int64_t vehicle, int64_t shooter = Match::PLAYER, int64_t other_vehicle = 2) {
  auto m = std::make_unique<Match>();
  const int64_t player = shooter == Match::PLAYER ? vehicle : other_vehicle;
  const int64_t cpu = shooter == Match::PLAYER ? other_vehicle : vehicle;
  EXPECT_TRUE(m->start(player, 1, 17, "davidi_town_a", "original", std::make_unique<Terrain>(), {}, {}, {}, shooter, cpu));
  m->events.clear();
  return m;
}

// Everything a flight may read or write, compared field by field (the weather by its state).
void expect_same_flight_state(const Match& want, const Match& got) {
  EXPECT_EQ(got.mode, want.mode);
  EXPECT_EQ(got.jewel_state, want.jewel_state);
  EXPECT_EQ(got.map_id, want.map_id);
  EXPECT_EQ(got.winner, want.winner);
  ASSERT_TRUE(got.terrain && want.terrain);
  EXPECT_TRUE(got.terrain->cells == want.terrain->cells);
  EXPECT_TRUE(got.terrain->native_cells == want.terrain->native_cells);
  EXPECT_EQ(got.terrain->revision, want.terrain->revision);
  EXPECT_EQ(got.actors, want.actors);
  EXPECT_EQ(got.projectiles, want.projectiles);
  EXPECT_EQ(got.mines, want.mines);
  EXPECT_EQ(got.battle_effects, want.battle_effects);
  EXPECT_EQ(got.satellites, want.satellites);
  EXPECT_EQ(got.wind, want.wind);
  EXPECT_TRUE(got.weather == want.weather);
  EXPECT_EQ(got.spark_tick, want.spark_tick);
  EXPECT_EQ(got.phase, want.phase);
  EXPECT_EQ(got.shell_ids.next, want.shell_ids.next);
}

bool candidate(const MatchEvent& event) {
  for (const char* type : flight_snapshot::CANDIDATE_EVENTS) {
    if (event.type == type) return true;
  }
  return false;
}

// The prediction's rule applied to a list of events: the first candidate nearest `target`.
ShotPrediction nearest_event(const std::vector<MatchEvent>& events, Vec2 target, Vec2 muzzle) {
  double best = std::numeric_limits<double>::infinity();
  ShotPrediction chosen{muzzle, -1, false, std::nullopt};
  for (const MatchEvent& event : events) {
    if (!candidate(event)) continue;
    const Vec2 at = event["position"].as_vec2();
    const double d = std::hypot(double{at.x} - double{target.x}, double{at.y} - double{target.y});
    if (d < best) {
      best = d;
      chosen = ShotPrediction{at, event["collided_actor"].as_int(-1), event.type != "miss", std::nullopt};
    }
  }
  return chosen;
}

// The live shot launches its first shells when it is fired, the armed snapshot in its first
// tick (from the last shell down): the same launches, listed apart.
void split_launches(std::vector<MatchEvent>& events, std::vector<MatchEvent>& launches) {
  std::vector<MatchEvent> rest;
  for (MatchEvent& event : events) (event.type == "projectile_launch" ? launches : rest).push_back(std::move(event));
  events = std::move(rest);
  std::sort(launches.begin(), launches.end(), [](const MatchEvent& a, const MatchEvent& b) {
    return a["sound_group"].as_int() < b["sound_group"].as_int() ||
           (a["sound_group"].as_int() == b["sound_group"].as_int() && a["time"].as_real() < b["time"].as_real());
  });
}

// Steps a match in flight tick by tick, as the prediction does, and keeps every event.
std::vector<MatchEvent> fly_to_the_end(Match& m, int64_t limit) {
  std::vector<MatchEvent> events;
  for (int64_t tick = 0; tick < limit && m.phase == Match::PHASE_FLIGHT; ++tick) {
    m.advance_projectiles(Match::STEP);
    events.insert(events.end(), m.events.begin(), m.events.end());
    m.events.clear();
  }
  return events;
}

}  // namespace

TEST(FlightSnapshot, CaptureCopiesTheFlightStateAndDefaultsTheRest) {
  auto m = started(3);
  ASSERT_TRUE(m->fire(40.0, 60.0, 0));
  MineRecord mine;
  mine.pos = {400.0f, 300.0f};
  mine.owner = 1;
  m->mines.push_back(mine);
  BattleEffect crystal;
  crystal.kind = "kuzo_crystal";
  crystal.owner = 0;
  m->battle_effects.push_back(crystal);
  SatelliteRecord satellite;
  satellite.owner = 1;
  satellite.angle = 90;
  m->satellites[1] = satellite;
  m->shot_gold = ShotGold{};
  m->shot_gold->enemy_damage = 12;
  m->spark_tick = 41;
  m->wind = {3.0f, -4.0f};
  m->mode = "jewel";
  m->jewel_state = JewelState{};
  m->jewel_state->scores = {5, 9};
  m->winner = 1;
  m->shell_ids.next = 77;
  m->clock = 12.5;
  m->turn_time = 7.0;
  m->difficulty = 2;
  m->total_turns = 9;
  m->cpu_thinking = true;
  m->last_shots[0] = ShotChoice{30.0, 50.0, 1};
  m->events.push_back(match_event::turn(0));

  const FlightSnapshot sim = flight_snapshot::capture(*m);
  EXPECT_EQ(sim->shot_gold, m->shot_gold);
  sim->projectiles = m->projectiles;
  sim->phase = m->phase;
  expect_same_flight_state(*m, *sim);
  EXPECT_TRUE(sim->terrain->visual.empty());
  EXPECT_EQ(sim->terrain->ground_cells, m->terrain->ground_cells);
  EXPECT_EQ(sim->terrain->first_solid_y, m->terrain->first_solid_y);

  const Match fresh;
  const FlightSnapshot plain = flight_snapshot::capture(*m);
  EXPECT_TRUE(plain->projectiles.empty());
  EXPECT_TRUE(plain->events.empty());
  EXPECT_EQ(plain->phase, Match::PHASE_MENU);
  EXPECT_EQ(plain->active, fresh.active);
  EXPECT_EQ(plain->clock, fresh.clock);
  EXPECT_EQ(plain->total_turns, fresh.total_turns);
  EXPECT_EQ(plain->turn_time, fresh.turn_time);
  EXPECT_EQ(plain->movement_left, fresh.movement_left);
  EXPECT_EQ(plain->difficulty, fresh.difficulty);
  EXPECT_EQ(plain->flight_elapsed, 0.0);
  EXPECT_EQ(plain->shot_actor, 0);
  EXPECT_EQ(plain->shot_weapon, 0);
  EXPECT_FALSE(plain->cpu_thinking);
  EXPECT_TRUE(plain->volleys.empty());
  EXPECT_FALSE(plain->last_shots[0].has_value());
  EXPECT_EQ(plain->rng.state(), fresh.rng.state());

  // Arming empties the gold record and flies the given shells from time 0, numbered as fire does.
  std::vector<ShellState> shells = m->shot_shells(0, 40.0, 60.0, 0);
  const int64_t next_id = plain->shell_ids.next;
  flight_snapshot::arm(*plain, 0, 1, shells);
  EXPECT_FALSE(plain->shot_gold.has_value());
  EXPECT_EQ(plain->shot_weapon, 1);
  EXPECT_EQ(plain->phase, Match::PHASE_FLIGHT);
  ASSERT_EQ(plain->projectiles.size(), shells.size());
  EXPECT_EQ(plain->projectiles[0].id, next_id);
  EXPECT_FALSE(plain->projectiles[0].launched);
  ASSERT_TRUE(m->shot_gold.has_value());
  EXPECT_EQ(m->shot_gold->enemy_damage, 12);
}

TEST(FlightSnapshot, TickLimitCoversThreeFlightAgesAfterTheLastShell) {
  struct Case { std::vector<double> spawns; int64_t want; };
  const Case kCases[] = {{{0.0}, 721}, {{0.0, 0.0, 0.0}, 721}, {{0.0, 0.05}, 722}, {{0.3, 0.1}, 727}, {{}, 721}};
  for (const Case& c : kCases) {
    std::vector<ShellState> shells(c.spawns.size());
    for (size_t i = 0; i < shells.size(); ++i) shells[i].spawn_at = c.spawns[i];
    EXPECT_EQ(flight_snapshot::tick_limit(shells), c.want) << c.spawns.size();
  }
}

// Shells held in place forever meet nothing: the flight runs to the tick limit and the
// prediction falls back to the muzzle point.
TEST(FlightSnapshot, AShotThatMeetsNothingGivesTheMuzzleAfterTheTickLimit) {
  struct Case { double last_spawn; int64_t ticks; };
  for (const Case c : {Case{0.0, 721}, Case{0.05, 722}}) {
    SCOPED_TRACE(c.last_spawn);
    auto m = started(3);
    std::vector<ShellState> shells = m->shot_shells(0, 40.0, 60.0, 0);
    for (ShellState& shell : shells) shell.hold = 1e9;
    shells.back().spawn_at = c.last_spawn;
    const FlightSnapshot sim = flight_snapshot::capture(*m);
    const int64_t ticks_before = sim->spark_tick;
    const ShotPrediction p = flight_snapshot::fly_shells(*sim, *m, 0, 40.0, 0, shells);
    EXPECT_EQ(p, (ShotPrediction{m->muzzle(0, 40.0, 0), -1, false, std::nullopt}));
    EXPECT_EQ(sim->spark_tick - ticks_before, c.ticks);
    EXPECT_EQ(sim->phase, Match::PHASE_FLIGHT);
  }
}

TEST(FlightSnapshot, PredictingLeavesTheMatchAsItWas) {
  for (const int64_t vehicle : {1, 3, 7, 14}) {
    SCOPED_TRACE(vehicle);
    auto m = started(vehicle);
    MineRecord mine;
    mine.pos = {500.0f, 900.0f};
    mine.owner = 1;
    m->mines.push_back(mine);
    BattleEffect guide;
    guide.kind = "zoraz";
    guide.owner = 1;
    m->battle_effects.push_back(guide);
    SatelliteRecord satellite;
    satellite.owner = 0;
    satellite.angle = 10;
    m->satellites[0] = satellite;
    m->jewel_state = JewelState{};
    m->jewel_state->scores = {3, 4};
    m->events.push_back(match_event::turn(0));
    const FlightSnapshot before = flight_snapshot::capture(*m);
    before->phase = m->phase;
    const auto events = m->events;
    for (const double power : {20.0, 55.0, 90.0}) m->predict_shot(0, 50.0, power, 0);
    expect_same_flight_state(*before, *m);
    EXPECT_EQ(m->events, events);
    EXPECT_EQ(m->phase, Match::PHASE_AIM);
  }
}

// The whole outcome of a predicted shot equals the live shot's, for every mobile and weapon
// from both sides of the default map: the chosen event, the event list, both masks, both
// mobiles and every other piece of flight state.
TEST(FlightSnapshot, PredictionEqualsTheLiveShot) {
  struct Aim { double angle, power; };
  const Aim kAims[] = {{45.0, 62.0}, {70.0, 38.0}};
  for (const int64_t shooter : {Match::PLAYER, Match::CPU}) {
    for (const int64_t vehicle : mobiles::PLAYABLE) {
      for (int64_t weapon = 0; weapon < 3; ++weapon) {
        for (const Aim& aim : kAims) {
          SCOPED_TRACE(testing::Message() << "shooter " << shooter << " vehicle " << vehicle << " weapon " << weapon
                                          << " angle " << aim.angle);
          auto m = started(vehicle, shooter, vehicle == 4 ? 5 : 4);
          const ShotPrediction predicted = m->predict_shot(shooter, aim.angle, aim.power, weapon);

          const FlightSnapshot sim = flight_snapshot::capture(*m);
          std::vector<ShellState> shells = m->shot_shells(shooter, aim.angle, aim.power, weapon);
          const int64_t limit = flight_snapshot::tick_limit(shells);
          flight_snapshot::arm(*sim, shooter, weapon, shells);
          std::vector<MatchEvent> simulated = fly_to_the_end(*sim, limit);

          const Vec2 target = m->actors[static_cast<size_t>(Match::other(shooter))].pos;
          const Vec2 muzzle = m->muzzle(shooter, aim.angle, weapon);
          ASSERT_TRUE(m->fire(aim.angle, aim.power, weapon));
          ASSERT_EQ(m->events.front().type, "fire");
          std::vector<MatchEvent> live(m->events.begin() + 1, m->events.end());
          m->events.clear();
          const std::vector<MatchEvent> rest = fly_to_the_end(*m, limit);
          live.insert(live.end(), rest.begin(), rest.end());

          EXPECT_EQ(predicted, nearest_event(live, target, muzzle));
          std::vector<MatchEvent> simulated_launches, live_launches;
          split_launches(simulated, simulated_launches);
          split_launches(live, live_launches);
          EXPECT_EQ(simulated, live);
          EXPECT_EQ(simulated_launches.size(), live_launches.size());
          // `fire` alone locks the special shot; the flight itself never touches the lock.
          sim->actors[static_cast<size_t>(shooter)].ss_lock = m->actors[static_cast<size_t>(shooter)].ss_lock;
          // The simulation keeps no shot gold record, so a mine's blast is credited straight to
          // its owner there, while the live shot books it on the shot; gold never steers a flight.
          for (size_t i = 0; i < sim->actors.size(); ++i) sim->actors[i].gold_state = m->actors[i].gold_state;
          expect_same_flight_state(*m, *sim);
          EXPECT_EQ(sim->flight_elapsed, m->flight_elapsed);
          EXPECT_EQ(sim->volleys, m->volleys);
          EXPECT_EQ(sim->resolve_wait, m->resolve_wait);
        }
      }
    }
  }
}

TEST(FlightSnapshot, HitsCarryTheMobileAndMissesAreNoHits) {
  auto m = started(3);
  bool hit_other = false;
  bool missed = false;
  for (double power = 10.0; power <= 100.0; power += 1.0) {
    const ShotPrediction p = m->predict_shot(0, 45.0, power, 0);
    if (p.actor == Match::CPU) {
      hit_other = true;
      EXPECT_TRUE(p.hit);
    }
    if (!p.hit) {
      missed = true;
      EXPECT_EQ(p.actor, -1);
    }
  }
  EXPECT_TRUE(hit_other);
  EXPECT_TRUE(missed);
  EXPECT_FALSE(m->predict_shot(0, 45.0, 60.0, 0).jewel.has_value());
}

// In jewel mode the prediction also reports the scores, the shooter's jewel damage and the
// winner once the jewels have come to rest, as the live shot leaves them.
TEST(FlightSnapshot, JewelModeAddsTheJewelOutcome) {
  for (const double power : {35.0, 60.0, 85.0}) {
    SCOPED_TRACE(power);
    auto m = std::make_unique<Match>();
    ASSERT_TRUE(m->start(3, 1, 17, "davidi_town_a", "original", std::make_unique<Terrain>(), {}, {}, {},
                         Match::PLAYER, -1, {}, "jewel"));
    ASSERT_TRUE(m->jewel_state.has_value());
    m->jewel_state->scores = {20, 35};
    const ShotPrediction p = m->predict_shot(0, 45.0, power, 0);
    ASSERT_TRUE(p.jewel.has_value());

    ASSERT_TRUE(m->fire(45.0, power, 0));
    for (int64_t tick = 0; tick < 721 && m->phase == Match::PHASE_FLIGHT; ++tick) m->advance_projectiles(Match::STEP);
    for (int64_t tick = 0; tick < flight_snapshot::JEWEL_REST_TICKS; ++tick) {
      if (m->phase == Match::PHASE_FINISHED || !jewel_combat::pending(*m)) break;
      m->advance_idle_tick(Match::STEP);
    }
    EXPECT_EQ(p.jewel->scores, m->jewel_state->scores);
    EXPECT_EQ(p.jewel->winner, m->winner);
    EXPECT_EQ(p.jewel->damage, jewel_combat::progress(*m->jewel_state, 0));
  }
}

// The reused simulation, on its own capture or flying on an adopted snapshot, answers exactly
// what a fresh snapshot per shot answers, in any order of shots, craters included.
TEST(FlightSimulation, EveryPredictionEqualsAFreshSnapshots) {
  for (const int64_t vehicle : {1, 2, 6, 7, 12, 14}) {
    SCOPED_TRACE(vehicle);
    auto m = started(vehicle, Match::CPU);
    const FlightSnapshot snapshot = flight_snapshot::capture(*m);
    snapshot->active = Match::CPU;
    FlightSimulation simulation(*snapshot);
    const FlightSnapshot adopted = flight_snapshot::capture(*m);
    adopted->active = Match::CPU;
    FlightSimulation adopting(*adopted, FlightSimulation::Adopt{});
    for (int64_t weapon = 0; weapon < 3; ++weapon) {
      for (const double angle : {20.0, 45.0, 65.0}) {
        for (const double power : {8.0, 40.0, 64.0, 88.0}) {
          SCOPED_TRACE(testing::Message() << weapon << " " << angle << " " << power);
          const ShotPrediction fresh = snapshot->predict_shot(Match::CPU, angle, power, weapon);
          EXPECT_EQ(simulation.predict(Match::CPU, angle, power, weapon), fresh);
          EXPECT_EQ(adopting.predict(Match::CPU, angle, power, weapon), fresh);
        }
      }
    }
    EXPECT_TRUE(snapshot->terrain->cells == m->terrain->cells);
  }
}

// The search over the reused simulation picks what the search over a fresh snapshot per
// candidate picks, with the same score.
TEST(FlightSimulation, SearchEqualsTheSearchOverFreshSnapshots) {
  for (const int64_t vehicle : {2, 5, 9, 15}) {
    SCOPED_TRACE(vehicle);
    auto m = started(vehicle, Match::CPU);
    AimSearchPlan plan = m->begin_cpu_plan();
    AimSearchPlan reference;
    reference.actor = plan.actor;
    reference.weapon = plan.weapon;
    reference.limits = plan.limits;
    reference.min_power = plan.min_power;
    reference.target = plan.target;
    reference.best = plan.best;
    reference.snapshot = flight_snapshot::capture(*plan.snapshot);
    reference.snapshot->active = plan.actor;
    Match::search_cpu_plan(plan);
    const Match& source = *reference.snapshot;
    cpu_planner::search(reference, [&](int64_t angle, double power) {
      return source.predict_shot(reference.actor, static_cast<double>(angle), power, reference.weapon);
    });
    EXPECT_EQ(plan.best, reference.best);
    EXPECT_EQ(plan.best_score, reference.best_score);
    EXPECT_TRUE(std::isfinite(plan.best_score));
  }
}
