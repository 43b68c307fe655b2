/*
 * Decides from the program's arguments whether a self-check was requested and, if so, queues its
 * stages on a step sequencer that is ticked once per process call. prepare has to succeed before
 * ready, because it hands the stages the host and the request they work with.
 */
#include "selfcheck/smoke.hpp"

#include "app/game.hpp"
#include "engine/platform/os.hpp"

Smoke::Smoke(SmokeRun::Stages stages, std::filesystem::path root) : state(std::move(stages), std::move(root)) {
  name = "Smoke";
}

SmokeRequest Smoke::validate_arguments(const std::vector<std::string>& arguments) {
  SmokeRequest request;
  // Stopping one short keeps the value after a flag in range, and writing the bound as i + 1
  // avoids the wrap that size() - 1 would give on an empty list.
  for (size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == "--ci-version") request.version = arguments[i + 1];
    if (arguments[i] == "--ci-profile") request.profile = arguments[i + 1];
  }
  request.ok = !request.version.empty() && is_isolated(request.profile);
  return request;
}

bool Smoke::is_isolated(const std::filesystem::path& profile) {
  return profile.is_absolute() && profile.filename() == PROFILE_FILE &&
         profile.parent_path().filename().string().starts_with(FOLDER_PREFIX);
}

bool Smoke::prepare(Game& host) { return prepare(host, host.os().arguments()); }

bool Smoke::prepare(Game& host, const std::vector<std::string>& arguments) {
  if (host.android_enabled()) return false;
  const SmokeRequest request = validate_arguments(arguments);
  // Refusal comes before anything in the host is touched; isolate below replaces its profile and
  // options.
  if (!request.ok || request.version != Game::version()) return false;
  state.requested = request;
  state.view = &host;
  SmokeRun::isolate(host, request.profile);
  return true;
}

void Smoke::ready() {
  // After the main node's own start-up, which queued this node's entry.
  call_deferred([this] { run(); });
}

void Smoke::process(double /*dt*/) { steps_.tick(); }

void Smoke::run() { state.add_stages(steps_, nullptr); }
