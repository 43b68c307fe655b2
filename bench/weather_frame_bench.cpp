// One frame of the weather art at its busiest (BM_WeatherFrame): three columns on the 1800 px
// high world of "davidi_town_a", Orvath firing, ten beams, 80 pieces of debris and 100 sparks;
// `tick` and the five draw operations, submitted to the recording canvas without rasterizing.
// Run from the build folder with SKORVANE_PACKAGE_DIR pointing at the package. Goal: median at
// most 0.5 ms.
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include <benchmark/benchmark.h>

#include "art/weather_art.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene_tree.hpp"
#include "rules/maps.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/terrain.hpp"

namespace {

using engine::Vec2;

// The battle view: its draw callback is the weather art's five draw operations.
class View final : public engine::Node {
 public:
  explicit View(std::function<void(engine::Canvas&)> paint) : paint_(std::move(paint)) {}
  void draw(engine::Canvas& canvas) override { paint_(canvas); }

 private:
  std::function<void(engine::Canvas&)> paint_;
};

void quiet_environment() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

void add_columns(Match& match) {
  match.weather.columns.clear();
  int64_t id = 100;
  for (const char* type : {"force", "tornado", "electricity"}) {
    WeatherColumn column;
    column.id = id;
    column.type = type;
    column.x = 300 + (id - 100) * 500;
    column.native_width = 120;
    match.weather.columns.push_back(column);
    ++id;
  }
}

MatchEvent laser(float x) {
  return match_event::make("orvath", {{"native", true}, {"from", Vec2{900, 350}}, {"position", Vec2{x, 1300}},
                                      {"level", int64_t{3}}, {"ttl", 1.0}, {"native_angle", int64_t{280}},
                                      {"removed", int64_t{0}}, {"contact", false}});
}

// Ten beams, 80 pieces of debris and 100 sparks, none of which the frame's zero-length tick ages.
void fill(WeatherArt& art, const Match& match) {
  for (int i = 0; i < 4; ++i) art.react(laser(500.0f + 200.0f * static_cast<float>(i)), match, nullptr);
  for (int i = 0; i < 3; ++i) {
    art.react(match_event::make("mobile_rorurizuz", {{"position", Vec2{400.0f + 300.0f * static_cast<float>(i), 1400}},
                                                     {"direction", int64_t{i - 1}},
                                                     {"ttl", 0.5}}),
              match, nullptr);
    art.react(match_event::make("rorurizuz", {{"position", Vec2{600.0f + 250.0f * static_cast<float>(i), 1350}},
                                              {"top", Vec2{600.0f + 250.0f * static_cast<float>(i), 0}},
                                              {"removed", int64_t{0}}}),
              match, nullptr);
  }
  art.react(match_event::make("explosion", {{"position", Vec2{900, 1300}}, {"removed", int64_t{1000}}}), match, nullptr);
  for (int i = 0; i < 50; ++i) {
    const auto x = static_cast<int32_t>(600 + 7 * i), y = static_cast<int32_t>(1000 + 3 * i);
    art.roza_sparks.particles.push_back({i % 2 == 0 ? "force" : "electricity", {x, y}, match.spark_tick, i * 7, 1, i});
    art.serpo_sparks.particles.push_back({{x, y - 80}, match.spark_tick, i * 11, 1, i});
  }
}

void BM_WeatherFrame(benchmark::State& state) {
  quiet_environment();
  Match match;
  if (!match.start(3, 1, 5, "davidi_town_a", "all") || match.terrain->world_size().y != 1800.0f) {
    state.SkipWithError("no 1800 px world of davidi_town_a: is SKORVANE_PACKAGE_DIR set?");
    return;
  }
  add_columns(match);
  match.weather.orvath.state = "fire";
  match.weather.orvath.present = true;
  WeatherArt art;
  art.reset(maps::get_map("davidi_town_a"));
  art.tick(0.0, match);
  fill(art, match);
  const Vec2 offset{-300, -700};
  engine::SceneTree tree(std::make_unique<engine::RecordingCanvas>());
  tree.root().add_child<View>([&](engine::Canvas& view) {
    art.draw_columns(view, match, offset);
    art.draw_orvath(view, match, offset);
    art.draw_shell_marks(view, match, offset);
    art.draw_beams(view, offset);
    art.draw_particles(view, offset);
  });
  tree.step(0.0);  // the label's text is rendered once, as in a match
  for (auto _ : state) {
    art.tick(0.0, match);
    tree.step(0.0);
  }
  state.counters["beams"] = static_cast<double>(art.beams.size());
  state.counters["debris"] = static_cast<double>(art.particles.size());
  state.counters["sparks"] = static_cast<double>(art.roza_sparks.particles.size() + art.serpo_sparks.particles.size());
  state.counters["commands"] = static_cast<double>(tree.stats().commands);
}

}  // namespace

BENCHMARK(BM_WeatherFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
