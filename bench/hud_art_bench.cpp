// Making the battle HUD's art from the package, as at start-up: every base sheet and wedge
// loaded, every client sheet checked against its digest, every sheet decoded (the loading cache
// keeps nothing let go). Goal: median at most 50 ms.
#include <benchmark/benchmark.h>

#include "hud/hud_art.hpp"
#include "mobiles/mobiles.hpp"
#include "retained_budget_scope.hpp"

namespace {

void BM_HudArtSetUp(benchmark::State& state) {
  mobiles::ALL();
  const RetainedBudgetScope no_retention(0);
  for (auto _ : state) {
    HudArt art;
    for (const auto& [name, record] : art.client_assets.files().as_dict()) art.client_assets.has(name);
    benchmark::DoNotOptimize(art.textures.size());
  }
}
BENCHMARK(BM_HudArtSetUp)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
