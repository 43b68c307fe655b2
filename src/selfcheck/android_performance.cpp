/*
 * Measures scripted battles by queueing steps on a sequencer, which runs them after `add_steps`
 * has returned. For each scenario the match is started, `frame_step` is repeated until it returns
 * true, and `row` turns the collected samples into one JSON line. A single `Run` is shared by all
 * scenarios and is cleared at the start of each one. The first frames are stepped but not sampled.
 */
#include "selfcheck/android_performance.hpp"

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <numeric>

#include "app/game.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/sha256.hpp"
#include "engine/platform/os.hpp"
#include "engine/scene/scene_tree.hpp"

namespace android_performance {

namespace {

using Json = engine::json_io::Json;

constexpr double VOLLEY_ANGLE = 65.0;
constexpr double VOLLEY_POWER = 70.0;
constexpr int64_t VOLLEY_WEAPON = 1;

// The subtraction is unsigned, so `from_us` must not be later than `to_us`.
double ms_between(uint64_t from_us, uint64_t to_us) { return static_cast<double>(to_us - from_us) / 1000.0; }

Json summary_json(const std::vector<double>& samples) {
  const Summary s = summary(samples);
  return {{"samples", s.samples}, {"mean", s.mean}, {"p95", s.p95}, {"max", s.max}};
}

// One scenario under way.
struct Run {
  size_t scenario = 0;
  int frame = 0;
  uint64_t previous_us = 0;
  // Time spent in the latest `step_frame`, kept until the next call samples it beside that frame's
  // interval and draw calls.
  double last_logic_ms = 0.0;
  std::vector<double> frame_ms, process_ms, draw_calls;
};

void begin_scenario(Game& view, Run& run) {
  const Scenario& s = SCENARIOS[run.scenario];
  // The room and vehicle choices are set before `start_match`, with both random picks off so that
  // the scenario's own vehicles are used.
  view.room_mode = s.room_mode;
  view.room_map_id = MAP;
  view.vehicle = s.player;
  view.player_random = false;
  view.cpu_vehicle = s.cpu;
  view.cpu_random = false;
  view.start_match();
  view.elapsed = 0.0;
  view.lifecycle.suspended = false;
  view.lifecycle.resume();
  view.confirm_platform_resume();
  run.frame = 0;
  run.frame_ms.clear();
  run.process_ms.clear();
  run.draw_calls.clear();
  run.previous_us = engine::clock::ticks_usec();
}

std::string viewport(Game& view) {
  const engine::Vec2 size = view.os().window_size();
  return "(" + std::to_string(static_cast<int>(size.x)) + ", " + std::to_string(static_cast<int>(size.y)) + ")";
}

std::string row(Game& view, const Run& run) {
  const engine::SceneTree* tree = view.tree();
  const std::optional<engine::Image> frame = tree != nullptr ? tree->read_frame() : std::nullopt;
  // `uordblks` is the number of bytes the C allocator has handed out, so `static_bytes` covers
  // heap memory and not textures.
  const struct mallinfo2 memory = mallinfo2();
  const Json json = {{"scenario", SCENARIOS[run.scenario].name},
                     {"viewport", viewport(view)},
                     {"frame_ms", summary_json(run.frame_ms)},
                     {"process_ms", summary_json(run.process_ms)},
                     {"draw_calls", summary_json(run.draw_calls)},
                     {"static_bytes", static_cast<int64_t>(memory.uordblks)},
                     {"texture_bytes", tree != nullptr ? tree->stats().texture_bytes : 0},
                     {"image_sha256", frame ? image_sha256(*frame) : std::string()}};
  return json.dump();
}

// One step per rendered frame: the frame drawn since the last step is measured, then the next
// one is stepped. False while the scenario runs.
bool frame_step(Game& view, Run& run) {
  const uint64_t now = engine::clock::ticks_usec();
  // `frame` counts the steps already made. Samples are taken at counts 61 to 240, which gives 180
  // per scenario.
  if (run.frame > WARM_UP) {
    run.frame_ms.push_back(ms_between(run.previous_us, now));
    run.process_ms.push_back(run.last_logic_ms);
    run.draw_calls.push_back(view.tree() != nullptr ? static_cast<double>(view.tree()->stats().draw_calls) : 0.0);
  }
  run.previous_us = now;
  // This test follows the sampling so that the last stepped frame is still measured; the call that
  // returns true steps nothing.
  if (run.frame >= FRAMES) return true;
  // Fires after 60 steps, just before the 61st, so the shot falls inside the first sampled frame.
  if (SCENARIOS[run.scenario].volley && run.frame == WARM_UP) {
    view.model.fire(VOLLEY_ANGLE, VOLLEY_POWER, VOLLEY_WEAPON);
  }
  // A fresh clock reading keeps the sampling work above out of the logic time.
  const uint64_t start = engine::clock::ticks_usec();
  view.step_frame(FRAME_STEP);
  run.last_logic_ms = ms_between(start, engine::clock::ticks_usec());
  ++run.frame;
  return false;
}

}  // namespace

Summary summary(std::vector<double> samples) {
  Summary s;
  s.samples = static_cast<int64_t>(samples.size());
  // An empty list returns zeros here, before the division and `back()`, which need at least one
  // sample.
  if (samples.empty()) return s;
  std::sort(samples.begin(), samples.end());
  s.mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
  const int64_t n = s.samples;
  // For n = 180 this is 17199 / 100 = 171, so p95 is the sample at index 170. For n = 1 the rank
  // is 1 and the index 0.
  const int64_t rank = (95 * n + 99) / 100;  // ceil(0.95 n)
  s.p95 = samples[static_cast<size_t>(std::min(n - 1, rank - 1))];
  s.max = samples.back();
  return s;
}

// The digest is taken over the hexadecimal text, two characters per byte (0xAF becomes "af"), so
// it differs from a hash of the raw bytes.
std::string image_sha256(const engine::Image& image) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string text;
  text.reserve(image.byte_size() * 2);
  for (size_t i = 0; i < image.byte_size(); ++i) {
    const uint8_t byte = image.data()[i];
    text.push_back(DIGITS[byte >> 4]);
    text.push_back(DIGITS[byte & 0x0F]);
  }
  return engine::sha256::of_bytes(text);
}

std::shared_ptr<std::vector<std::string>> add_steps(StepSequencer& steps, Game& view,
                                                    std::function<void(std::string_view)> out) {
  // Both objects are shared with the queued steps, which outlive this call. The returned list is
  // therefore empty at first and gains a row as each scenario ends. `view` is held by reference
  // and must live until the last step has run.
  auto rows = std::make_shared<std::vector<std::string>>();
  auto run = std::make_shared<Run>();
  steps.then_do([&view] {
    // The pass calls `step_frame` itself, so the node's own update is turned off to keep it from
    // advancing the match as well.
    view.frame_update = false;
    if (view.sound != nullptr) view.sound->set_muted(true);
    view.opening = 0;
    view.match_seed = SEED;
  });
  for (size_t i = 0; i < std::size(SCENARIOS); ++i) {
    steps.then_do([&view, run, i] {
      run->scenario = i;
      begin_scenario(view, *run);
    });
    steps.then([&view, run] { return frame_step(view, *run); });
    steps.then_do([&view, run, rows, out] {
      rows->push_back(row(view, *run));
      out(std::string(PREFIX) + rows->back());
    });
  }
  steps.then_do([&view] { view.show_lobby(); });
  return rows;
}

}  // namespace android_performance
