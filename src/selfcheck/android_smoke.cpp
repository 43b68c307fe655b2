/*
 * Runs the self-check on an Android build when the command line has exactly the expected form.
 * `prepare` has to succeed first, because it stores the request and the host that `run`
 * dereferences. `ready` defers `run`, which queues the performance steps and then the stages, and
 * `process` advances that queue by one tick per call. `finish_report` is handed to the stages as
 * their callback and prints the record and the verdict.
 */
#include "selfcheck/android_smoke.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "app/game.hpp"
#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/platform/os.hpp"
#include "selfcheck/android_performance.hpp"
#include "selfcheck/smoke.hpp"

namespace {

// Accepts upper and lower case digits. The token becomes part of a folder name, and this test
// keeps separators and dots out of it. The `unsigned char` parameter matters because `isxdigit` is
// undefined for negative values.
bool is_hex_token(std::string_view token) {
  return token.size() == AndroidSmoke::TOKEN_LENGTH &&
         std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

std::filesystem::path ci_folder() { return engine::files::user_dir() / "ci"; }

}  // namespace

AndroidSmoke::AndroidSmoke(SmokeRun::Stages stages, std::filesystem::path root)
    : state(std::move(stages), std::move(root)) {
  name = "AndroidSmoke";
}

bool AndroidSmoke::is_enabled(const engine::Os& os) { return os.has_feature("android") && os.has_feature(FEATURE); }

SmokeRequest AndroidSmoke::parse_request(const std::vector<std::string>& arguments, bool enabled,
                                         std::string_view version) {
  if (!enabled) return {};
  bool smoke = false;
  std::optional<std::string> given_version, token;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--ci-smoke") {
      if (smoke) return {};
      smoke = true;
      continue;
    }
    // Picks the slot that the next argument fills. An unknown argument, a repeated option or an
    // option at the end of the list without a value refuses the whole request.
    std::optional<std::string>* value = a == "--ci-version" ? &given_version : a == "--ci-run" ? &token : nullptr;
    if (value == nullptr || value->has_value() || i + 1 >= arguments.size()) return {};
    *value = arguments[++i];
  }
  // A missing token is tested as empty text and fails the length check, so `*token` below always
  // has a value.
  if (!smoke || given_version.value_or("") != version || !is_hex_token(token.value_or(""))) return {};
  SmokeRequest request;
  request.ok = true;
  request.version = std::string(version);
  request.token = *token;
  request.profile = (run_folder(request.token) / Smoke::PROFILE_FILE).string();
  return request;
}

std::filesystem::path AndroidSmoke::run_folder(std::string_view token) {
  return ci_folder() / (std::string(Smoke::FOLDER_PREFIX) + std::string(token));
}

bool AndroidSmoke::prepare(Game& host) {
  const SmokeRequest request = parse_request(host.os().arguments(), is_enabled(host.os()), Game::version());
  if (!request.ok) return false;
  // With an error code the call reports failure instead of throwing. The host and the state stay
  // untouched until the folder is known to exist.
  std::error_code ec;
  std::filesystem::create_directories(run_folder(request.token), ec);
  if (ec || !std::filesystem::is_directory(run_folder(request.token))) return false;
  state.requested = request;
  state.view = &host;
  SmokeRun::isolate(host, request.profile);
  return true;
}

void AndroidSmoke::ready() {
  call_deferred([this] { run(); });
}

void AndroidSmoke::process(double /*dt*/) { steps_.tick(); }

void AndroidSmoke::run() {
  // The list is still empty here and fills while `process` ticks the steps.
  performance_rows = android_performance::add_steps(steps_, *state.view, state.out);
  state.add_stages(steps_, [this] { finish_report(); });
}

std::string AndroidSmoke::diagnostic_json() const {
  const SmokeCases& c = state.cases;
  // An empty token leaves just the common start of all run folders, so the profile counts as
  // isolated when its path begins with that text.
  const std::string folder = run_folder("").string();
  const engine::json_io::Json record = {
      {"schema", 1},
      {"token", state.requested.token},
      {"version", state.requested.version},
      {"cases", {{"shots", c.shots}, {"maps", c.maps}, {"jewel", c.jewel}, {"ui", c.ui}}},
      {"failures", state.failures},
      {"profile_isolated", state.requested.profile.starts_with(folder)}};
  return record.dump();
}

void AndroidSmoke::finish_report() {
  state.print("ANDROID DIAGNOSTIC JSON: " + diagnostic_json());
  state.print("ANDROID DIAGNOSTIC: " + state.verdict());
}
