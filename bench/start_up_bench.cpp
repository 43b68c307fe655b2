// From the main node's creation through its start-up to the first drawn lobby frame, on the
// software renderer with the plain services, in a scratch user data folder. Run with
// --benchmark_repetitions=N to see the median.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/game.hpp"
#include "app/game_services.hpp"
#include "engine/audio/audio.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"
#include "rules/match.hpp"

namespace {

void BM_StartUpToLobby(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("skv-start-up-bench-" + std::to_string(::getpid()));
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  if (!Match::static_setup()) {
    state.SkipWithError("physics tables missing");
    return;
  }
  engine::Os os({}, {"pc", "linux"});
  engine::Audio audio;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Window::Options options;
    options.vsync = false;
    auto window = engine::Window::create(options);
    if (!window) {
      state.SkipWithError("no renderer");
      return;
    }
    auto tree = std::make_unique<engine::SceneTree>(std::move(window));
    state.ResumeTiming();
    tree->set_root(std::make_unique<Game>(os, plain_services(), audio));
    tree->step(1.0 / 60.0);
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_StartUpToLobby)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
