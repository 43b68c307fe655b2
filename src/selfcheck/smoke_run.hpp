#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "selfcheck/combat_smoke.hpp"
#include "selfcheck/smoke_request.hpp"
#include "selfcheck/step_sequencer.hpp"

class Game;

// The state and stages that the desktop and the Android self-check share: the failure count,
// the request, the stages' counts, and the eight stages of a run laid onto a step sequencer.
// Lines go to standard output and failures to standard error unless a test catches them.
class SmokeRun final {
 public:
  using Stage = std::function<int64_t(const combat_smoke::Check&)>;
  using Line = std::function<void(std::string_view)>;
  // The three stages that play matches of their own; tests put stand-ins in their place.
  struct Stages {
    Stage combat;
    Stage maps;
    Stage jewel;
  };
  static Stages packaged_stages();
  // The folder holding the package (assets/): the parent of the package folder.
  static std::filesystem::path package_root();

  static constexpr const char* FAIL_PREFIX = "PACKAGED SMOKE FAIL: ";
  static constexpr int64_t SHOTS = 48;
  static constexpr int64_t MAP_CASES = 66;
  static constexpr int64_t MAP_SIDES = 22;
  static constexpr int64_t UI_CASES = 3;
  static constexpr const char* JEWEL_MAP = "meta_mine_b";
  static constexpr double LOADING_SKIP = 10.0;  // s, past the loading hold

  // What must not ship, package paths under the root: the source tree's build and test
  // files, then the native client's two reference files.
  static const std::vector<std::string>& hygiene_entries();
  // What a match cannot start without.
  static const std::vector<std::string>& required_resources();
  static const std::vector<std::string>& required_catalogs();

  explicit SmokeRun(Stages stages = packaged_stages(), std::filesystem::path root = package_root());

  void check(bool condition, std::string_view message);
  combat_smoke::Check checker();
  std::string verdict() const { return failures == 0 ? "PASS" : "FAIL"; }
  void print(std::string_view line) const { out(line); }
  // Gives the host a new profile on the isolated path and new options beside it.
  static void isolate(Game& host, const std::string& profile_path);
  // The eight stages, run on `view`; `finish_report` runs after the final line, then the
  // program quits with 0 when nothing failed, else 1.
  void add_stages(StepSequencer& steps, std::function<void()> finish_report);

  int64_t failures = 0;
  Game* view = nullptr;
  SmokeRequest requested;
  SmokeCases cases;
  Line out;
  Line err;

 private:
  void package_checks();
  void screens_stage(StepSequencer& steps);
  void combat_stage();
  void map_stage();
  void jewel_stage();
  void room_jewel_match();

  Stages stages_;
  std::filesystem::path root_;
  bool screens_on_ = false;  // the screens stage began, so its later steps run too
};
