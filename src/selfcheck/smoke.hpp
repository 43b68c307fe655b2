#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "selfcheck/smoke_run.hpp"
#include "selfcheck/smoke_service.hpp"
#include "selfcheck/step_sequencer.hpp"

// The desktop self-check: started with "--ci-smoke", "--ci-version" with the program's version
// and "--ci-profile" with an isolated profile path, it checks the package, drives the main
// node through its screens, fires every weapon, flies a shot on every map side, plays jewel
// mode on every map side and quits with 0 when every check passed, else 1.
class Smoke final : public SmokeService {
 public:
  static constexpr const char* PROFILE_FILE = "ci-profile.json";
  static constexpr const char* FOLDER_PREFIX = "skorvane-package-";

  explicit Smoke(SmokeRun::Stages stages = SmokeRun::packaged_stages(), std::filesystem::path root = SmokeRun::package_root());

  // Every argument but the last is scanned; a later value replaces an earlier one.
  static SmokeRequest validate_arguments(const std::vector<std::string>& arguments);
  // An absolute path to "ci-profile.json" in a folder named "skorvane-package-...".
  static bool is_isolated(const std::filesystem::path& profile);
  bool prepare(Game& host) override;
  bool prepare(Game& host, const std::vector<std::string>& arguments);
  void ready() override;
  void process(double dt) override;
  void run();

  SmokeRun state;

 private:
  StepSequencer steps_;
};
