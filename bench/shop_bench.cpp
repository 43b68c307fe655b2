// The avatar shop on the plain services in a 1280 by 800 window: one frame of the avatar shop
// (the background layer with the animated preview, nine cards and the owned list), its update
// and draw submission (BM_ShopFrame) and the same frame rasterized by the software renderer
// (BM_ShopFrameRaster). Run from the build
// folder with SKORVANE_PACKAGE_DIR pointing at the package; the profile goes to a scratch folder.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "app/game.hpp"
#include "app/game_services.hpp"
#include "engine/audio/audio.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"
#include "screens/avatar_shop.hpp"

namespace {

constexpr double FRAME = 1.0 / 60.0;

void quiet_environment() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "skv-front-screens-bench";
  std::filesystem::create_directories(scratch);
  setenv("XDG_DATA_HOME", scratch.c_str(), 1);
}

void run_shop_frames(benchmark::State& state, std::unique_ptr<engine::Renderer> window) {
  if (window == nullptr) {
    state.SkipWithError("no renderer");
    return;
  }
  engine::Os os({}, {"pc", "linux"});
  engine::Audio audio;
  engine::SceneTree tree(std::move(window));
  auto& game = static_cast<Game&>(tree.set_root(std::make_unique<Game>(os, plain_services(), audio)));
  game.show_shop();
  tree.step(FRAME);
  auto* shop = dynamic_cast<AvatarShop*>(game.shop);
  if (shop == nullptr || shop->cards() == nullptr || shop->cards()->children().size() != 9) {
    state.SkipWithError("the shop shows no full page: is SKORVANE_PACKAGE_DIR set?");
    return;
  }
  for (auto _ : state) tree.step(FRAME);
  state.counters["commands"] = static_cast<double>(tree.stats().commands);
  state.counters["owned"] = static_cast<double>(shop->inventory_count());
}

// Update and draw submission, to a recording canvas of the window's size.
void BM_ShopFrame(benchmark::State& state) {
  quiet_environment();
  run_shop_frames(state, std::make_unique<engine::RecordingCanvas>());
}

// The same frame rasterized by the software renderer.
void BM_ShopFrameRaster(benchmark::State& state) {
  quiet_environment();
  engine::Window::Options options;
  options.vsync = false;
  run_shop_frames(state, engine::Window::create(options));
}

}  // namespace

BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ShopFrameRaster)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
