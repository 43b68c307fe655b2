// The terrain work of one shot and of one prediction on the default map (1800 by 1800 px): the
// collision copy the computer opponent takes per candidate shot, a round crater on the live
// terrain (masks and picture), a span crater, and segment traces across the world. Run by hand
// with SKORVANE_PACKAGE_DIR pointing at the package.
#include <vector>

#include <benchmark/benchmark.h>

#include "rules/maps.hpp"
#include "rules/terrain.hpp"

namespace {

bool load_default(Terrain& terrain, bool with_visual) {
  if (!terrain.load_map(maps::DEFAULT, with_visual)) return false;
  terrain.enable_native();
  return true;
}

void BM_CollisionCopy(benchmark::State& state) {
  Terrain terrain;
  if (!load_default(terrain, false)) return state.SkipWithError("default map missing");
  for (auto _ : state) benchmark::DoNotOptimize(terrain.collision_copy());
}
BENCHMARK(BM_CollisionCopy);

void BM_RoundCraterWithPicture(benchmark::State& state) {
  Terrain terrain;
  if (!load_default(terrain, true)) return state.SkipWithError("default map missing");
  float x = 40.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(terrain.carve({x, 1420.0f}, 40.0));
    x = x > 1700.0f ? 40.0f : x + 37.0f;
  }
}
BENCHMARK(BM_RoundCraterWithPicture);

void BM_SpanCrater(benchmark::State& state) {
  Terrain terrain;
  if (!load_default(terrain, true)) return state.SkipWithError("default map missing");
  std::vector<CraterSpan> spans;
  for (int64_t dy = -30; dy <= 30; ++dy) spans.push_back({1420 + dy, 900 - 40, 900 + 40});
  for (auto _ : state) benchmark::DoNotOptimize(terrain.carve_native(spans));
}
BENCHMARK(BM_SpanCrater);

void BM_RaycastAcrossTheWorld(benchmark::State& state) {
  Terrain terrain;
  if (!load_default(terrain, false)) return state.SkipWithError("default map missing");
  for (auto _ : state) {
    // A shallow segment over the whole town: about 900 cells walked before the ground.
    benchmark::DoNotOptimize(terrain.raycast({20.0f, 1000.0f}, {1790.0f, 1500.0f}));
  }
}
BENCHMARK(BM_RaycastAcrossTheWorld);

}  // namespace
