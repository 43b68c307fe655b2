#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/image.hpp"
#include "selfcheck/step_sequencer.hpp"

class Game;

// The Android self-check's first pass: three short battles on the main node, each stepped by
// the pass itself at 1/60 s per rendered frame, with one JSON row each of frame and logic
// times, draw calls, memory and a fingerprint of the last frame. It checks nothing.
namespace android_performance {

inline constexpr const char* PREFIX = "ANDROID PERFORMANCE JSON: ";
inline constexpr const char* MAP = "dazivid_a";
inline constexpr int64_t SEED = 57057;
inline constexpr int WARM_UP = 60;
inline constexpr int FRAMES = 240;
inline constexpr double FRAME_STEP = 1.0 / 60.0;

struct Scenario {
  const char* name;
  const char* room_mode;
  int64_t player;
  int64_t cpu;
  bool volley;  // at frame 60 the match fires angle 65, power 70, weapon 1
};
inline constexpr Scenario SCENARIOS[] = {
    {"solo", "solo", 2, 1, false}, {"volley", "solo", 2, 1, true}, {"jewel", "jewel", 13, 8, false}};

struct Summary {
  int64_t samples = 0;
  double mean = 0.0;
  double p95 = 0.0;
  double max = 0.0;
  bool operator==(const Summary&) const = default;
};
// p95 is the sample at index min(n - 1, ceil(0.95 n) - 1) of the sorted list, the ceiling in
// integers so that rounding cannot move it.
Summary summary(std::vector<double> samples);
// SHA-256 of the image's bytes written as lower-case hexadecimal text.
std::string image_sha256(const engine::Image& image);

// Lays the pass onto `steps`: each scenario is started, then stepped one frame per step; each
// row goes to `out` with its prefix and into the returned list. Ends on the lobby with the
// main node's update off and its sound muted.
std::shared_ptr<std::vector<std::string>> add_steps(StepSequencer& steps, Game& view,
                                                    std::function<void(std::string_view)> out);

}  // namespace android_performance
