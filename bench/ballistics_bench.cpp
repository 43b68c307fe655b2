// The per-tick motion primitives every shell runs: move, then finish_tick. Run by hand from the
// build folder (it reads the packaged tables beside the program).
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "rules/classic_ballistics.hpp"
#include "rules/shell_state.hpp"

namespace {

ShellState seeded_shell(int64_t theta) {
  ShellState shell;
  classic_ballistics::seed(shell, {256 * 100, 256 * 700}, classic_ballistics::launch_velocity_fp(theta, 300),
                           classic_ballistics::acceleration_fp(98, 12, 45));
  return shell;
}

void BM_MoveFinishTick(benchmark::State& state) {
  if (!classic_ballistics::warmup()) {
    state.SkipWithError("physics tables missing");
    return;
  }
  ShellState shell = seeded_shell(60);
  for (auto _ : state) {
    classic_ballistics::move(shell);
    classic_ballistics::finish_tick(shell);
    benchmark::DoNotOptimize(shell.fp_pos);
  }
}
BENCHMARK(BM_MoveFinishTick);

// A whole shot's flight: 20 shells for 400 ticks each, with the heading read every tick.
void BM_VolleyFlight(benchmark::State& state) {
  if (!classic_ballistics::warmup()) {
    state.SkipWithError("physics tables missing");
    return;
  }
  for (auto _ : state) {
    std::vector<ShellState> shells;
    for (int64_t i = 0; i < 20; ++i) shells.push_back(seeded_shell(30 + 3 * i));
    int64_t headings = 0;
    for (int tick = 0; tick < 400; ++tick) {
      for (auto& shell : shells) {
        classic_ballistics::move(shell);
        headings += classic_ballistics::velocity_angle(shell.fp_velocity);
        classic_ballistics::finish_tick(shell);
      }
    }
    benchmark::DoNotOptimize(headings);
  }
  state.SetItemsProcessed(state.iterations() * 20 * 400);
}
BENCHMARK(BM_VolleyFlight);

}  // namespace
