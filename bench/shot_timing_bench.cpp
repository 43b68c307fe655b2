// The frame lookup runs for every drawn figure in every frame, and the emission list is built
// for every shot the computer's aim search tries.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "mobiles/mobiles.hpp"

namespace {

void BM_Frame(benchmark::State& state) {
  const std::vector<int64_t> frames(16, 3);
  const std::vector<int64_t> durations(16, 2);
  double age = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(classic_shot_timing::frame(frames, durations, age));
    age += 0.0166;
  }
}
BENCHMARK(BM_Frame);

void BM_Emission(benchmark::State& state) {
  mobiles::ALL();
  for (auto _ : state) {
    for (const int64_t id : mobiles::PLAYABLE) {
      for (int64_t w = 0; w < 3; ++w) benchmark::DoNotOptimize(mobiles::emission(id, w));
    }
  }
  state.SetItemsProcessed(state.iterations() * 48);
}
BENCHMARK(BM_Emission);

}  // namespace
