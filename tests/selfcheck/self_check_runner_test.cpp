// The runner on the real main node with stand-in stages: what it prints, when it stops, and
// that it leaves the player's own files alone.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/game_services.hpp"
#include "app/options.hpp"
#include "app/profile.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/files.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/scene/scene_tree.hpp"
#include "scoped_env.hpp"
#include "selfcheck/smoke.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

void write_file(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A file that is absent reads as "<missing>", so a comparison on it fails with a readable value.
std::string read_file(const fs::path& path) { return engine::files::read(path).value_or("<missing>"); }

// The order matters: the tests below take lines by position, with the three screen lines at 0 to 2
// and the map line at 4.
const Lines SEVEN{"PACKAGED SMOKE: lobby initialized", "PACKAGED SMOKE: room initialized",
                  "PACKAGED SMOKE: shop initialized",  "PACKAGED COMBAT: PASS (48 shots)",
                  "PACKAGED MAPS: PASS",               "PACKAGED JEWEL: PASS",
                  "PACKAGED SMOKE: PASS"};

class SelfCheckRunner : public ::testing::Test {
 protected:
  SelfCheckRunner() : scratch_(unique_temp_dir("skv-runner")), data_("XDG_DATA_HOME", (scratch_ / "data").c_str()) {
    // The folder name holds only the process id and the test name, so a reused id could meet
    // leftovers from an aborted run.
    fs::remove_all(scratch_);
    // A package root holding what the package checks ask for, and nothing they forbid.
    for (const std::string& entry : SmokeRun::required_resources()) write_file(root() / entry, "x");
    for (const std::string& entry : SmokeRun::required_catalogs()) write_file(root() / entry, "{}");
    // Both player files get recognisable text, so a rewrite by the run shows up as a changed
    // string.
    write_file(Profile::default_path(), "{\"player's\": \"profile\"}");
    write_file(Options::default_path(), "{\"player's\": \"options\"}");
  }
  ~SelfCheckRunner() override { fs::remove_all(scratch_); }

  fs::path root() const { return scratch_ / "root"; }
  fs::path profile() const { return scratch_ / "skorvane-package-runner" / "ci-profile.json"; }

  // Runs the program with the self-check's arguments until it quits; its exit code.
  int run(SmokeRun::Stages stages) {
    GameServices services = plain_services();
    // The stages are captured by value, while the output lambdas write into the fixture's own
    // vectors, which remain readable after run() has destroyed the tree.
    services.smoke = [this, stages]() -> std::unique_ptr<SmokeService> {
      auto smoke = std::make_unique<Smoke>(stages, root());
      smoke->state.out = [this](std::string_view line) { out.emplace_back(line); };
      smoke->state.err = [this](std::string_view line) { err.emplace_back(line); };
      return smoke;
    };
    engine::Os os({"--ci-smoke", "--ci-version", Game::version(), "--ci-profile", profile().string()}, {"pc", "linux"});
    engine::Audio audio;
    engine::SceneTree tree(std::make_unique<engine::RecordingCanvas>());
    // Passes the exit code on to the tree, whose step() then returns false and ends the frame
    // loop.
    os.set_quit_handler([&tree](int code) { tree.quit(code); });
    // Game is handed os and audio, so both are declared before the tree and are destroyed after
    // it.
    tree.set_root(std::make_unique<Game>(os, std::move(services), audio));
    // The bound keeps a run that never quits from hanging the test: 400 frames are about 6.7
    // simulated seconds.
    for (int frame = 0; frame < 400 && tree.step(1.0 / 60.0); ++frame) {
    }
    // -1 marks a run that used up its frames without quitting, distinct from the codes 0 and 1 the
    // tests expect.
    return os.quit_requested() ? os.exit_code() : -1;
  }

  // Builds a stage that counts its calls through the pointer and returns a chosen count. With
  // `fail` set it reports a failure yet still returns that count, so a failed check can be tested
  // apart from a short count.
  static SmokeRun::Stage counting(int64_t count, int* calls, bool fail = false) {
    return [count, calls, fail](const combat_smoke::Check& check) {
      ++*calls;
      if (fail) check(false, "stand-in failure");
      return count;
    };
  }

  // Must stay declared before data_: members are initialised in declaration order, and data_ takes
  // its value from this path.
  fs::path scratch_;
  ScopedEnv data_;
  Lines out;
  Lines err;
  int combat_calls = 0, map_calls = 0, jewel_calls = 0;
};

TEST_F(SelfCheckRunner, APassingRunPrintsTheSevenLinesAndLeavesThePlayersFilesAlone) {
  const int code = run({counting(48, &combat_calls), counting(66, &map_calls), counting(22, &jewel_calls)});
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, SEVEN);
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(err.empty()) << err.front();
  EXPECT_EQ(combat_calls + map_calls + jewel_calls, 3);
  EXPECT_EQ(read_file(Profile::default_path()), "{\"player's\": \"profile\"}");
  EXPECT_EQ(read_file(Options::default_path()), "{\"player's\": \"options\"}");
  EXPECT_TRUE(fs::is_regular_file(profile())) << "the screens stage saved the scratch profile";
  EXPECT_FALSE(fs::exists(scratch_ / "skorvane-package-runner" / "ci-profile-options.json"));
}

TEST_F(SelfCheckRunner, OneMissingCatalogSkipsEveryStageButTheVerdict) {
  // The constructor wrote this catalog from the required list. If the list dropped it, remove()
  // would quietly do nothing and the run would pass, failing the expectations below.
  fs::remove(root() / "assets/kvd/result/catalog.json");
  const int code = run({counting(48, &combat_calls), counting(66, &map_calls), counting(22, &jewel_calls)});
  EXPECT_EQ(code, 1);
  EXPECT_EQ(err, Lines{"PACKAGED SMOKE FAIL: missing catalog: assets/kvd/result/catalog.json"});
  EXPECT_EQ(out, Lines{"PACKAGED SMOKE: FAIL"});
  EXPECT_EQ(combat_calls + map_calls + jewel_calls, 0);
}

TEST_F(SelfCheckRunner, ASourceFileInThePackageRootFailsTheHygieneCheck) {
  write_file(root() / ".ci/run", "#!/bin/sh\n");
  EXPECT_EQ(run({counting(48, &combat_calls), counting(66, &map_calls), counting(22, &jewel_calls)}), 1);
  EXPECT_EQ(err, Lines{"PACKAGED SMOKE FAIL: unexpected private/source resource: .ci/run"});
}

TEST_F(SelfCheckRunner, ACombatFailureWithAllShotsFiredStopsBeforeTheMaps) {
  const int code = run({counting(48, &combat_calls, true), counting(66, &map_calls), counting(22, &jewel_calls)});
  EXPECT_EQ(code, 1);
  // Built outside the macro because the preprocessor would split a braced list at its commas; the
  // one-element lists elsewhere have none.
  const Lines expected{SEVEN[0], SEVEN[1], SEVEN[2], "PACKAGED COMBAT: FAIL (48 shots)", "PACKAGED SMOKE: FAIL"};
  EXPECT_EQ(out, expected);
  EXPECT_EQ(err, Lines{"PACKAGED SMOKE FAIL: stand-in failure"});
  EXPECT_EQ(map_calls + jewel_calls, 0);
}

TEST_F(SelfCheckRunner, TooFewMapCasesFailTheMapLineAndSkipTheJewels) {
  // 22 sides with three weapons make 66 cases; 63 is 21 times 3, one side short.
  const int code = run({counting(48, &combat_calls), counting(63, &map_calls), counting(22, &jewel_calls)});
  EXPECT_EQ(code, 1);
  EXPECT_EQ(out.at(4), "PACKAGED MAPS: FAIL");
  EXPECT_EQ(err, Lines{"PACKAGED SMOKE FAIL: all22map sides and three weapons packaged"});
  EXPECT_EQ(jewel_calls, 0);
}

TEST_F(SelfCheckRunner, ARefusedRequestQuitsWithOneBeforeAnyScreen) {
  GameServices services = plain_services();
  // Set up by hand because run() passes the matching version, and this test needs one that
  // differs.
  engine::Os os({"--ci-smoke", "--ci-version", "0.0.0-other", "--ci-profile", profile().string()}, {"pc", "linux"});
  engine::Audio audio;
  engine::SceneTree tree(std::make_unique<engine::RecordingCanvas>());
  os.set_quit_handler([&tree](int code) { tree.quit(code); });
  tree.set_root(std::make_unique<Game>(os, std::move(services), audio));
  tree.step(1.0 / 60.0);
  EXPECT_TRUE(os.quit_requested());
  EXPECT_EQ(os.exit_code(), 1);
  // The missing folder shows that the refusal came before a scratch profile was saved.
  EXPECT_FALSE(fs::exists(profile().parent_path()));
}

}  // namespace
