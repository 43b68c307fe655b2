#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "selfcheck/android_smoke_service.hpp"
#include "selfcheck/smoke_run.hpp"
#include "selfcheck/step_sequencer.hpp"

namespace engine {
class Os;
}

// The self-check of an Android build made for it ("android_ci" feature tag): a strict request
// with a run token, the performance pass first, then the desktop stages, and a diagnostic
// record last. Its profile lies under ci/skorvane-package-<token>/ of the user data folder.
class AndroidSmoke final : public AndroidSmokeService {
 public:
  static constexpr size_t TOKEN_LENGTH = 32;
  static constexpr const char* FEATURE = "android_ci";

  explicit AndroidSmoke(SmokeRun::Stages stages = SmokeRun::packaged_stages(),
                        std::filesystem::path root = SmokeRun::package_root());

  static bool is_enabled(const engine::Os& os);
  static SmokeRequest parse_request(const std::vector<std::string>& arguments, bool enabled, std::string_view version);
  // The run's folder inside the user data folder.
  static std::filesystem::path run_folder(std::string_view token);
  bool prepare(Game& host) override;
  void ready() override;
  void process(double dt) override;
  void run();
  // The diagnostic record and the verdict.
  void finish_report();
  std::string diagnostic_json() const;

  SmokeRun state;
  std::shared_ptr<std::vector<std::string>> performance_rows;

 private:
  StepSequencer steps_;
};
