// The front screens' first frames with the plain services, in a scratch user data folder, drawn
// to the recording canvas (every draw call made, none rasterized, as BM_ClassicStage does).
// BM_RoomFirstFrame: the training room from show_menu, entered from the lobby, to its first
// drawn frame, its sheets already in the loading cache (an earlier room holds them). Run from
// the build folder with SKORVANE_PACKAGE_DIR pointing at the package.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/game.hpp"
#include "app/game_services.hpp"
#include "app/room_callbacks.hpp"
#include "app/room_info.hpp"
#include "engine/audio/audio.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/scene/scene_tree.hpp"
#include "rules/match.hpp"
#include "screens/menu_screen.hpp"

namespace {

constexpr double FRAME = 1.0 / 60.0;

void BM_RoomFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("skv-room-bench-" + std::to_string(::getpid()));
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  if (!Match::static_setup()) {
    state.SkipWithError("physics tables missing");
    return;
  }
  engine::Os os({}, {"pc", "linux"});
  engine::Audio audio;
  engine::SceneTree tree(std::make_unique<engine::RecordingCanvas>());
  Game& game = static_cast<Game&>(tree.set_root(std::make_unique<Game>(os, plain_services(), audio)));
  tree.step(FRAME);
  // A room kept alive across the loop, outside the tree, holds every sheet in the loading cache.
  engine::Control holder;
  MenuScreen keeper;
  keeper.build(holder, game.ui, RoomInfo{}, RoomCallbacks{});
  for (auto _ : state) {
    // The room is entered from the lobby, as the player does (leaving a room saves the profile).
    state.PauseTiming();
    game.show_lobby();
    tree.step(FRAME);
    state.ResumeTiming();
    game.show_menu();
    tree.step(FRAME);
  }
  if (dynamic_cast<MenuScreen*>(game.menu.get()) == nullptr) state.SkipWithError("no training room");
  state.counters["cached_pictures"] = static_cast<double>(engine::TextureCache::shared().live_count());
  std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_RoomFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
