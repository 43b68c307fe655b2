// Making the battle HUD's art from the package, as at start-up: every base sheet and wedge
// loaded, every client sheet checked against its digest, every sheet decoded (the loading cache
// keeps nothing let go). Goal: median at most 50 ms.
#include <benchmark/benchmark.h>

#include "engine/render/texture_cache.hpp"
#include "hud/hud_art.hpp"
#include "mobiles/mobiles.hpp"

namespace {

void BM_HudArtSetUp(benchmark::State& state) {
  mobiles::ALL();
  engine::TextureCache& cache = engine::TextureCache::shared();
  const size_t budget = cache.retained_budget();
  cache.set_retained_budget(0);
  for (auto _ : state) {
    HudArt art;
    for (const auto& [name, record] : art.client_assets.files().as_dict()) art.client_assets.has(name);
    benchmark::DoNotOptimize(art.textures.size());
  }
  cache.set_retained_budget(budget);
}
BENCHMARK(BM_HudArtSetUp)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
