// One plain shell's whole flight over the default map: from the shot to the end of the flight
// (launch, every tick's move and trace, the crater and the blast).
#include <memory>

#include <benchmark/benchmark.h>

#include "rules/actor_state.hpp"
#include "rules/match.hpp"
#include "rules/terrain.hpp"

namespace {

constexpr int64_t ZAR = 3;  // shot 1 is one plain shell

void BM_PlainShellFlight(benchmark::State& state) {
  Match match;
  match.start(ZAR, 1, 11, "davidi_town_a", "original", std::make_unique<Terrain>());
  const std::unique_ptr<Terrain> ground = match.terrain->collision_copy();
  const auto actors = match.actors;
  const auto phase = match.phase;
  int64_t ticks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    match.terrain = ground->collision_copy();
    match.actors = actors;
    match.phase = phase;
    match.events.clear();
    state.ResumeTiming();
    match.fire(40.0, 62.0, 0);
    while (match.phase == Match::PHASE_FLIGHT) {
      match.advance_projectiles(Match::STEP);
      ++ticks;
    }
  }
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_PlainShellFlight)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
