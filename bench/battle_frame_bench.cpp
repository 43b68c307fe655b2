// One battle frame on "davidi_town_a" with a shell in flight, 1280 by 800, on the plain
// services: the frame's update and its draw submission to the recording canvas
// (BM_BattleFrame), and the same frame rasterized by the software renderer
// (BM_BattleFrameRaster). Run from the build folder with SKORVANE_PACKAGE_DIR pointing at the
// package; the profile and options go to a scratch folder.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/game.hpp"
#include "app/game_services.hpp"
#include "engine/audio/audio.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"

namespace {

constexpr double FRAME = 1.0 / 60.0;

void quiet_environment() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "skv-battle-frame-bench";
  std::filesystem::create_directories(scratch);
  setenv("XDG_DATA_HOME", scratch.c_str(), 1);
}

bool shell_in_flight(const Game& game) {
  for (const ShellState& shell : game.model.projectiles) {
    if (shell.launched) return true;
  }
  return false;
}

// A new match where the player has just fired: frames run until the shell is airborne.
bool fire_again(engine::SceneTree& tree, Game& game) {
  game.match_seed = 12;
  game.opening = Match::PLAYER;
  game.start_match();
  if (!game.model.fire(50.0, 72.0, 0)) return false;
  for (int i = 0; i < 600 && !shell_in_flight(game); ++i) tree.step(FRAME);
  // Well into the flight, with the camera on the shell.
  for (int i = 0; i < 20 && shell_in_flight(game); ++i) tree.step(FRAME);
  return shell_in_flight(game);
}

void run_battle_frames(benchmark::State& state, std::unique_ptr<engine::Renderer> renderer) {
  if (renderer == nullptr) {
    state.SkipWithError("no renderer");
    return;
  }
  engine::Os os({}, {"pc", "linux"});
  engine::Audio audio;
  engine::SceneTree tree(std::move(renderer));
  auto& game = static_cast<Game&>(tree.set_root(std::make_unique<Game>(os, plain_services(), audio)));
  if (!fire_again(tree, game) || game.model.map_id != "davidi_town_a") {
    state.SkipWithError("no shell in flight on davidi_town_a: is SKORVANE_PACKAGE_DIR set?");
    return;
  }
  int64_t restarts = 0;
  for (auto _ : state) {
    tree.step(FRAME);
    if (!shell_in_flight(game)) {
      state.PauseTiming();
      fire_again(tree, game);
      ++restarts;
      state.ResumeTiming();
    }
  }
  state.counters["commands"] = static_cast<double>(tree.stats().commands);
  state.counters["restarts"] = static_cast<double>(restarts);
}

void BM_BattleFrame(benchmark::State& state) {
  quiet_environment();
  run_battle_frames(state, std::make_unique<engine::RecordingCanvas>());
}

void BM_BattleFrameRaster(benchmark::State& state) {
  quiet_environment();
  engine::Window::Options options;
  options.vsync = false;
  run_battle_frames(state, engine::Window::create(options));
}

}  // namespace

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BattleFrameRaster)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
