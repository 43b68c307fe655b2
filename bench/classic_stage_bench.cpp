// One classic stage as a screen change builds it: the stage object with its room art (the
// manifest and every room and 4x catalog read), every packaged room key placed once on the
// mounted stage, one frame drawn to the recording canvas and the stage freed again, so nothing
// of it is held between iterations (BM_ClassicStage). Its pictures come back from the loading
// cache's retained list, as on a return to the room from a battle or the shop. Goal: median at
// most 20 ms. BM_ClassicStageCold keeps nothing that was let go, so every picture is decoded
// again, as the first screen with these pictures does (no goal). Run from the build folder with
// SKORVANE_PACKAGE_DIR pointing at the package.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/gui/texture_rect.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/scene/scene_tree.hpp"
#include "screens/classic_chrome.hpp"
#include "retained_budget_scope.hpp"

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr double MIB = 1024.0 * 1024.0;

// Returns the number of room keys placed.
int64_t build_and_free_stage(engine::SceneTree& tree) {
  ClassicChrome chrome;
  engine::Control& stage = chrome.mount(tree.root());
  ClassicRoomArt& art = chrome.room_art();
  int64_t keys = 0;
  for (const auto& [key, record] : art.records()) {
    auto& picture = stage.add_child<engine::TextureRect>(art.frame(key, 0));
    picture.set_size(record.pair("frame_size").value_or(engine::Vec2{}));
    ++keys;
  }
  tree.step(FRAME);
  stage.queue_free();
  tree.step(FRAME);
  return keys;
}

void run_stages(benchmark::State& state, size_t retained_budget) {
  const RetainedBudgetScope scope(retained_budget);
  engine::TextureCache& cache = engine::TextureCache::shared();
  engine::SceneTree tree(std::make_unique<engine::RecordingCanvas>());
  int64_t keys = 0;
  for (auto _ : state) keys = build_and_free_stage(tree);
  if (keys == 0) state.SkipWithError("no room keys: is SKORVANE_PACKAGE_DIR set?");
  if (cache.live_count() != 0) state.SkipWithError("pictures still held after the stage was freed");
  state.counters["keys"] = static_cast<double>(keys);
  state.counters["retained_MiB"] = static_cast<double>(cache.retained_bytes()) / MIB;
}

void BM_ClassicStage(benchmark::State& state) { run_stages(state, engine::TextureCache::DEFAULT_RETAINED_BUDGET); }
void BM_ClassicStageCold(benchmark::State& state) { run_stages(state, 0); }

}  // namespace

BENCHMARK(BM_ClassicStage)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ClassicStageCold)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
