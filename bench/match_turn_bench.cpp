// The match outside flight on the default map: a whole start (map, mobiles, weather, native
// mask, first turn), one second of aiming frames (idle steps with settling and tilt), and a
// walk of the whole allowance.
#include <benchmark/benchmark.h>

#include "rules/actor_state.hpp"
#include "rules/match.hpp"
#include "rules/terrain.hpp"

namespace {

constexpr double FRAME = 1.0 / 60.0;

void BM_StartOnTheDefaultMap(benchmark::State& state) {
  Match match;
  int64_t seed = 0;
  for (auto _ : state) {
    match.start(2, 1, ++seed, "davidi_town_a");
    benchmark::DoNotOptimize(match.actors.data());
  }
}

void BM_OneSecondOfAiming(benchmark::State& state) {
  Match match;
  match.start(2, 1, 11, "davidi_town_a");
  for (auto _ : state) {
    match.turn_time = Match::TURN_TIME;
    for (int frame = 0; frame < 60; ++frame) match.tick(FRAME);
    benchmark::DoNotOptimize(match.spark_tick);
  }
}

void BM_WalkTheWholeAllowance(benchmark::State& state) {
  Match match;
  match.start(2, 1, 11, "davidi_town_a");
  const ActorState standing = match.actors[Match::PLAYER];
  for (auto _ : state) {
    match.actors[Match::PLAYER] = standing;
    match.movement_left = match.movement_budget();
    match.events.clear();
    for (int frame = 0; frame < 90; ++frame) match.move_actor(1.0, FRAME);
    benchmark::DoNotOptimize(match.actors[Match::PLAYER].pos);
  }
  state.counters["px"] = match.movement_budget() - match.movement_left;
}

}  // namespace

BENCHMARK(BM_StartOnTheDefaultMap)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OneSecondOfAiming)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_WalkTheWholeAllowance)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
