// The computer opponent's whole aim search of one turn on the default map: the plan with its
// snapshot, the coarse and fine grids with every candidate predicted exactly, and the chosen
// shot. Goal: at most 15 ms median on one core. The argument is the computer's mobile; the
// weapon is fixed at 0 so the figures compare run to run. Run by hand with
// SKORVANE_PACKAGE_DIR pointing at the package (pin it to one core, e.g. with taskset).
#include <memory>

#include <benchmark/benchmark.h>

#include "rules/aim_search_plan.hpp"
#include "rules/match.hpp"
#include "rules/terrain.hpp"

namespace {

constexpr int64_t PLAYER_VEHICLE = 2;

void BM_CpuAimSearch(benchmark::State& state) {
  Match match;
  if (!match.start(PLAYER_VEHICLE, 1, 5, "davidi_town_a", "original", std::make_unique<Terrain>(), {}, {}, {},
                   Match::CPU, state.range(0))) {
    return state.SkipWithError("tables missing");
  }
  for (auto _ : state) {
    AimSearchPlan plan = match.begin_cpu_plan();
    plan.weapon = 0;
    plan.limits = match.aim_limits(plan.actor, 0);
    plan.best.weapon = 0;
    Match::search_cpu_plan(plan);
    benchmark::DoNotOptimize(match.finish_cpu_plan(plan));
  }
}

}  // namespace

BENCHMARK(BM_CpuAimSearch)
    ->DenseRange(1, 16)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
