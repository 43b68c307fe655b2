// One classic stage as a screen change builds it: the stage object with its room art (the
// manifest and every room and 4x catalog read), every packaged room key placed once on the
// mounted stage, one frame drawn to the recording canvas and the stage freed again
// (BM_ClassicStage). Run from the build folder with SKORVANE_PACKAGE_DIR pointing at the package.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/gui/texture_rect.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/scene/scene_tree.hpp"
#include "screens/classic_chrome.hpp"

namespace {

constexpr double FRAME = 1.0 / 60.0;

void BM_ClassicStage(benchmark::State& state) {
  engine::SceneTree tree(std::make_unique<engine::RecordingCanvas>());
  int64_t keys = 0;
  for (auto _ : state) {
    ClassicChrome chrome;
    engine::Control& stage = chrome.mount(tree.root());
    ClassicRoomArt& art = chrome.room_art();
    keys = 0;
    for (const auto& [key, record] : art.records()) {
      auto& picture = stage.add_child<engine::TextureRect>(art.frame(key, 0));
      picture.set_size(record.pair("frame_size").value_or(engine::Vec2{}));
      ++keys;
    }
    tree.step(FRAME);
    stage.queue_free();
    tree.step(FRAME);
  }
  if (keys == 0) state.SkipWithError("no room keys: is SKORVANE_PACKAGE_DIR set?");
  state.counters["keys"] = static_cast<double>(keys);
}

}  // namespace

BENCHMARK(BM_ClassicStage)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
