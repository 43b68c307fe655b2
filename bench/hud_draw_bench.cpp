// One busy frame of the battle HUD drawn from the package's sheets: the screen layer with a delay
// board of three rows and the jewel panel, the world layer with four damage numbers and the
// player's crosshair, submitted to the recording canvas without rasterizing. Goal: median at
// most 0.3 ms. Run from the build folder with SKORVANE_PACKAGE_DIR pointing at the package.
#include <benchmark/benchmark.h>

#include "app/hud_state.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/render/text_cache.hpp"
#include "hud/hud_art.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/terrain.hpp"

namespace {

void BM_HudDraw(benchmark::State& state) {
  mobiles::ALL();
  Match match;
  if (!match.start(2, 1, 12, "davidi_town_a", "original", nullptr, {}, {}, {}, Match::PLAYER, -1, {}, "jewel")) {
    state.SkipWithError("no match");
    return;
  }
  HudArt art;
  art.reset(match);
  match.phase = std::string(Match::PHASE_AIM);
  match.active = Match::PLAYER;
  art.react(match_event::turn(Match::PLAYER), match);
  art.tick(1.0, match, nullptr);  // past the crosshair's intro
  for (int i = 0; i < 4; ++i) {
    art.damage_numbers.push_back({.actor = i % 2, .value = -40.0 * (i + 1), .target = -200.0, .life = 2.0,
                                  .age = 0.1 * i, .x = 300.0 + 150.0 * i, .y = 400.0});
  }
  HudState hud;
  hud.power = 62.0;
  hud.angle = 48;
  hud.aim = 48.0;
  hud.gold = 1250;
  hud.player_name = "Piloto";
  hud.queue = {{Match::PLAYER, 0.0, 0.0}, {Match::CPU, 40.0, 40.0}, {Match::PLAYER, 130.0, 130.0}};
  art.previous_power = 71.0;

  engine::CommandBuffer frame;
  engine::TextCache text;
  engine::RecordingCanvas renderer;
  for (auto _ : state) {
    frame.clear();
    engine::Canvas canvas(frame, text);
    art.draw_screen(canvas, match, hud);
    art.draw_world(canvas, match, {0.0f, 64.0f}, hud);
    renderer.render(frame, engine::BLACK);
    benchmark::DoNotOptimize(renderer.commands().size());
  }
  state.counters["commands"] = static_cast<double>(frame.commands.size());
}
BENCHMARK(BM_HudDraw)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
