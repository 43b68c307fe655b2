// The front screens built and drawn: the main node started once on the plain services, in a
// scratch user data folder, and each screen rebuilt and its first frame drawn per iteration.
// The sheets stay cached the whole run: a copy of each screen built off the tree keeps them
// loaded. BM_LobbyFirstFrame draws into a 1280 x 800 software-rendered window; BM_RoomFirstFrame
// to the recording canvas (every draw call made, none rasterized, as BM_ClassicStage does), the
// room entered from the lobby as the player does. Run with --benchmark_repetitions=N to see the
// median.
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
#include "engine/gui/control.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"
#include "rules/match.hpp"
#include "screens/lobby_screen.hpp"
#include "screens/menu_screen.hpp"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// One started main node and what keeps the screens' sheets in the cache.
class FrontScreens {
 public:
  enum class Drawing { window, recording };

  // Empty when the program cannot start here (no renderer, no physics tables). The main node
  // draws into a software-rendered window, or to a recording canvas (no rasterizing).
  std::string start(Drawing drawing = Drawing::window) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    data_ = std::filesystem::temp_directory_path() / ("skv-front-bench-" + std::to_string(::getpid()));
    setenv("XDG_DATA_HOME", data_.c_str(), 1);
    if (!Match::static_setup()) return "physics tables missing";
    if (drawing == Drawing::recording) {
      tree_ = std::make_unique<engine::SceneTree>(std::make_unique<engine::RecordingCanvas>());
    } else {
      engine::Window::Options options;
      options.vsync = false;
      options.width = 1280;
      options.height = 800;
      auto window = engine::Window::create(options);
      if (!window) return "no renderer";
      tree_ = std::make_unique<engine::SceneTree>(std::move(window));
    }
    game_ = &static_cast<Game&>(tree_->set_root(std::make_unique<Game>(os_, plain_services(), audio_)));
    tree_->step(FRAME);
    return {};
  }

  ~FrontScreens() {
    warm_lobby_.reset();
    warm_root_.reset();
    tree_.reset();
    std::filesystem::remove_all(data_);
  }

  // A lobby built off the tree, holding every lobby sheet for the run.
  void keep_lobby_sheets() {
    warm_root_ = std::make_unique<engine::Control>();
    warm_lobby_ = std::make_unique<LobbyScreen>();
    warm_lobby_->build(*warm_root_, game_->ui, game_->lobby_info(), {});
  }

  Game& game() { return *game_; }
  void draw_frame() { tree_->step(FRAME); }

 private:
  std::filesystem::path data_;
  engine::Os os_{{}, {"pc", "linux"}};
  engine::Audio audio_;
  std::unique_ptr<engine::SceneTree> tree_;
  Game* game_ = nullptr;
  std::unique_ptr<engine::Control> warm_root_;
  std::unique_ptr<LobbyScreen> warm_lobby_;
};

void BM_LobbyFirstFrame(benchmark::State& state) {
  FrontScreens front;
  if (const std::string error = front.start(); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  front.keep_lobby_sheets();
  for (auto _ : state) {
    front.game().show_lobby();
    front.draw_frame();
  }
}

void BM_RoomFirstFrame(benchmark::State& state) {
  FrontScreens front;
  if (const std::string error = front.start(FrontScreens::Drawing::recording); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  Game& game = front.game();
  // A room kept alive across the loop, outside the tree, holds every sheet in the loading cache.
  engine::Control holder;
  MenuScreen keeper;
  keeper.build(holder, game.ui, RoomInfo{}, RoomCallbacks{});
  for (auto _ : state) {
    // The room is entered from the lobby, as the player does (leaving a room saves the profile).
    state.PauseTiming();
    game.show_lobby();
    front.draw_frame();
    state.ResumeTiming();
    game.show_menu();
    front.draw_frame();
  }
  if (dynamic_cast<MenuScreen*>(game.menu.get()) == nullptr) state.SkipWithError("no training room");
  state.counters["cached_pictures"] = static_cast<double>(engine::TextureCache::shared().live_count());
}

}  // namespace

BENCHMARK(BM_LobbyFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RoomFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
