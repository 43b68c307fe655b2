/*
 * Queues the stages of the packaged self-check, counts failed checks and turns the count into the
 * exit code. The steps run later, one after another, and read the failure count at that moment: a
 * failure makes the following stages skip their work, while the final step still prints the
 * verdict and quits. The host and the request have to be set before the first step runs, and this
 * object has to outlive the queued steps, since they hold a pointer to it.
 */
#include "selfcheck/smoke_run.hpp"

#include <cstdio>
#include <system_error>

#include "app/game.hpp"
#include "engine/core/files.hpp"
#include "engine/platform/os.hpp"
#include "rules/classic_ballistics.hpp"
#include "selfcheck/jewel_smoke.hpp"
#include "selfcheck/map_smoke.hpp"

namespace {

// Writes by length, since a string_view need not end in a null, and flushes each line so that
// earlier output survives if a later stage ends the process.
void write_line(std::FILE* stream, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

// Looks at the entry itself without following links, so a link with a missing target still counts
// as present.
bool present(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec)) && !ec;
}

// A resource loads when it is a regular file with something in it.
bool loadable(const std::filesystem::path& path) {
  const auto bytes = engine::files::read(path);
  return bytes && !bytes->empty();
}

}  // namespace

// The map stage is bound to its short form here, one mobile per map side, because a plain pointer
// to map_smoke::run would not fit a stage that takes the check alone.
SmokeRun::Stages SmokeRun::packaged_stages() {
  return {&combat_smoke::run, [](const combat_smoke::Check& check) { return map_smoke::run(check, false); },
          &jewel_smoke::run};
}

std::filesystem::path SmokeRun::package_root() { return engine::files::package_dir().parent_path(); }

// Paths relative to the root that must not exist in a package; package_checks fails for each one
// it finds.
const std::vector<std::string>& SmokeRun::hygiene_entries() {
  static const std::vector<std::string> entries{"CMakeLists.txt", "setup.sh", "test.sh", ".ci/run",
                                                "assets/kvd/reference/avatar.kvd", "assets/kvd/reference/mh.dat"};
  return entries;
}

// These have to be readable and non-empty, a stricter test than the one for catalogs, which just
// have to be regular files.
const std::vector<std::string>& SmokeRun::required_resources() {
  static const std::vector<std::string> entries{std::string("assets/") + classic_ballistics::SINE_FILE,
                                                std::string("assets/") + classic_ballistics::ANGLE_FILE,
                                                "assets/hd/pilot_side.png"};
  return entries;
}

const std::vector<std::string>& SmokeRun::required_catalogs() {
  static const std::vector<std::string> entries{"assets/kvd/shop/catalog.json", "assets/kvd/avatars/catalog.json",
                                                "assets/classic/manifest.json", "assets/kvd/result/catalog.json",
                                                "assets/kvd/jewel/catalog.json", "assets/kvd/jewel/combat.json"};
  return entries;
}

SmokeRun::SmokeRun(Stages stages, std::filesystem::path root)
    : out([](std::string_view line) { write_line(stdout, line); }),
      err([](std::string_view line) { write_line(stderr, line); }),
      stages_(std::move(stages)),
      root_(std::move(root)) {}

// A passing check leaves no trace. The message goes out at once, so failures appear in the order
// in which they happen.
void SmokeRun::check(bool condition, std::string_view message) {
  if (condition) return;
  ++failures;
  err(std::string(FAIL_PREFIX) + std::string(message));
}

// The returned function points back to this object and must not be kept longer than it.
combat_smoke::Check SmokeRun::checker() {
  return [this](bool condition, std::string_view message) { check(condition, message); };
}

void SmokeRun::isolate(Game& host, const std::string& profile_path) {
  // Both files move to the isolated path, so saving during the run leaves the user's own profile
  // and options alone. A profile path ending in ci-profile.json gives options ending in
  // ci-profile.json-options.json.
  host.profile = std::make_unique<Profile>(profile_path);
  // The whole path with the suffix: Options::path_for would drop the profile's extension.
  host.options = std::make_unique<Options>(profile_path + "-options.json");
}

// The order matters: package checks come first because later stages run only while there are no
// failures, and the verdict comes last. finish_report may be empty; it is called after the verdict
// is printed and before the quit is requested.
void SmokeRun::add_stages(StepSequencer& steps, std::function<void()> finish_report) {
  steps.then_do([this] { package_checks(); });
  screens_stage(steps);
  steps.then_do([this] { combat_stage(); });
  steps.then_do([this] { map_stage(); });
  steps.then_do([this] { jewel_stage(); });
  // The main node goes with the tree once the program quits; one frame lets the match's
  // start settle before the verdict.
  steps.then_do([] {});
  steps.then_do([this, finish_report = std::move(finish_report)] {
    print("PACKAGED SMOKE: " + verdict());
    if (finish_report) finish_report();
    view->os().request_quit(failures == 0 ? 0 : 1);
  });
}

// Goes through all three lists without stopping, so one run reports every entry that is wrong.
void SmokeRun::package_checks() {
  for (const std::string& entry : hygiene_entries()) {
    check(!present(root_ / entry), "unexpected private/source resource: " + entry);
  }
  for (const std::string& entry : required_resources()) {
    check(loadable(root_ / entry), "missing resource: " + entry);
  }
  for (const std::string& entry : required_catalogs()) {
    check(engine::files::is_regular_file(root_ / entry), "missing catalog: " + entry);
  }
}

void SmokeRun::screens_stage(StepSequencer& steps) {
  // Each screen is shown, then checked a frame later, once its panel has been built and drawn.
  steps.then_do([this] {
    // After a failed package check the screens flag is not set here. The later screen steps test
    // that flag and not the failure count, so one screen that fails does not keep the next from
    // being checked.
    if (failures != 0) return;
    screens_on_ = true;
    view->frame_update = false;
    if (view->sound != nullptr) view->sound->set_muted(true);
  });
  const struct {
    const char* line;
    const char* screen;
    const char* failure;
    void (Game::*show_next)();
  } screens[] = {{"PACKAGED SMOKE: lobby initialized", "lobby", "lobby initialization failed", &Game::show_menu},
                 {"PACKAGED SMOKE: room initialized", "menu", "room initialization failed", &Game::show_shop},
                 {"PACKAGED SMOKE: shop initialized", "shop", "shop initialization failed", nullptr}};
  for (const auto& s : screens) {
    // The row is captured by value because the local table is gone by the time the step runs.
    steps.then_do([this, s] {
      if (!screens_on_) return;
      print(s.line);
      check(view->screen == s.screen, s.failure);
      // Opens the screen that the next row checks one step later. The lobby has to be showing
      // already, and the last row has nothing to open.
      if (s.show_next != nullptr) (view->*s.show_next)();
    });
  }
  steps.then_do([this] {
    if (!screens_on_) return;
    const bool own = view->profile != nullptr && view->profile->path() == std::filesystem::path(requested.profile);
    // The save runs only when the host holds the requested profile, so a different profile is
    // reported without being written to.
    check(own && view->profile->save_profile(), "temporary profile save failed");
    cases.ui = UI_CASES;
  });
}

void SmokeRun::combat_stage() {
  if (failures != 0) return;
  cases.shots = stages_.combat(checker());
  // Cases that gave up before firing are missing from the count, so it catches an incomplete run
  // on top of the checks the stage made itself.
  check(cases.shots == SHOTS, "all 16 mobiles and three weapons exercised");
  print("PACKAGED COMBAT: " + verdict() + " (" + std::to_string(cases.shots) + " shots)");
}

void SmokeRun::map_stage() {
  if (failures != 0) return;
  cases.maps = stages_.maps(checker());
  check(cases.maps == MAP_CASES, "all22map sides and three weapons packaged");
  print("PACKAGED MAPS: " + verdict());
}

void SmokeRun::jewel_stage() {
  if (failures != 0) return;
  cases.jewel = stages_.jewel(checker());
  check(cases.jewel == MAP_SIDES, "JEWEL objective packaged on all22map sides");
  room_jewel_match();
  print("PACKAGED JEWEL: " + verdict());
}

// Goes through the main node's own path from the room to a jewel match. The map and mode have to
// be chosen before loading begins, since the match is built from them.
void SmokeRun::room_jewel_match() {
  view->show_menu();
  view->select_map(JEWEL_MAP);
  view->set_room_mode("jewel");
  view->begin_loading();
  check(view->screen == "loading" && view->loading_mode == "jewel", "packaged JEWEL loading");
  // This single tick has to carry the loading screen all the way into the match, because the check
  // below follows at once without waiting for a frame.
  view->_tick_loading(LOADING_SKIP);
  check(view->screen == "match" && view->model.mode == "jewel" && view->model.map_id == JEWEL_MAP,
        "packaged JEWEL selector/map/context");
}
