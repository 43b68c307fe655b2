/*
 * Checks how the two kinds of self-check request are read from the command line, through tables of
 * argument lists and the verdict expected for each. The desktop reader lets a later profile
 * replace an earlier one and accepts a version other than its own, while the Android reader
 * refuses repeats, unknown arguments and a foreign version at once. An Android request names no
 * profile: its path is worked out from the run token and the user's data folder.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "engine/core/files.hpp"
#include "engine/platform/os.hpp"
#include "scoped_env.hpp"
#include "selfcheck/android_smoke.hpp"
#include "selfcheck/smoke.hpp"

namespace {

using Args = std::vector<std::string>;

const std::string VERSION = Game::version();
// Meets the three rules for a profile: an absolute path, a folder starting with the package
// prefix, and the fixed file name. The path rows in the table below break one of them each.
const std::string GOOD = "/tmp/skorvane-package-7/ci-profile.json";

TEST(SelfCheckArguments, DesktopRequestsNeedTheVersionAndAnIsolatedProfile) {
  struct Case {
    const char* name;
    Args arguments;
    bool ok;
    std::string profile;
  };
  const Case cases[] = {
      {"accepted", {"--ci-smoke", "--ci-version", VERSION, "--ci-profile", GOOD}, true, GOOD},
      {"relative path", {"--ci-smoke", "--ci-version", VERSION, "--ci-profile", "skorvane-package-7/ci-profile.json"}, false, ""},
      {"another file name", {"--ci-version", VERSION, "--ci-profile", "/tmp/skorvane-package-7/profile.json"}, false, ""},
      {"folder without the prefix", {"--ci-version", VERSION, "--ci-profile", "/tmp/package-7/ci-profile.json"}, false, ""},
      {"the second profile counts",
       {"--ci-profile", "/tmp/package-7/ci-profile.json", "--ci-version", VERSION, "--ci-profile", GOOD, "--ci-smoke"}, true, GOOD},
      {"a version as the very last argument", {"--ci-profile", GOOD, "--ci-smoke", "--ci-version"}, false, GOOD},
      {"a profile as the very last argument", {"--ci-version", VERSION, "--ci-profile"}, false, ""},
      {"no version", {"--ci-smoke", "--ci-profile", GOOD}, false, GOOD},
  };
  for (const Case& c : cases) {
    const SmokeRequest request = Smoke::validate_arguments(c.arguments);
    EXPECT_EQ(request.ok, c.ok) << c.name;
    // The profile is compared for accepted requests only; in the refused rows that column is not
    // checked.
    if (c.ok) {
      EXPECT_EQ(request.profile, c.profile) << c.name;
    }
  }
  // "ok" only says the request is well formed: another version is refused by prepare.
  EXPECT_TRUE(Smoke::validate_arguments({"--ci-version", "0.0.0-other", "--ci-profile", GOOD, "--ci-smoke"}).ok);
}

TEST(SelfCheckArguments, AndroidRequestsAreStrict) {
  const std::string token(32, 'a');
  // The token has 16 + 6 + 10 = 32 hex digits in both cases of letters, so this one request shows
  // that upper case is accepted too.
  const Args good{"--ci-smoke", "--ci-version", VERSION, "--ci-run", "0123456789abcdefABCDEF0123456789"};
  struct Case {
    const char* name;
    Args arguments;
    bool enabled;
    bool ok;
  };
  // The bad tokens with a g or a 0x are still 32 characters long (31 + 1 and 2 + 30), so it is the
  // character that gets them refused and not the length. The first two rows share the same
  // arguments and differ only in the enabled flag.
  const Case cases[] = {
      {"accepted", good, true, true},
      {"a platform without android_ci", good, false, false},
      {"a token of 31", {"--ci-smoke", "--ci-version", VERSION, "--ci-run", std::string(31, 'a')}, true, false},
      {"a token of 33", {"--ci-smoke", "--ci-version", VERSION, "--ci-run", std::string(33, 'a')}, true, false},
      {"a token with a g", {"--ci-smoke", "--ci-version", VERSION, "--ci-run", std::string(31, 'a') + "g"}, true, false},
      {"a 0x token", {"--ci-smoke", "--ci-version", VERSION, "--ci-run", "0x" + std::string(30, 'a')}, true, false},
      {"a repeated --ci-run", {"--ci-smoke", "--ci-version", VERSION, "--ci-run", token, "--ci-run", token}, true, false},
      {"a repeated --ci-smoke", {"--ci-smoke", "--ci-smoke", "--ci-version", VERSION, "--ci-run", token}, true, false},
      {"an unknown argument", {"--ci-smoke", "--ci-version", VERSION, "--ci-run", token, "--verbose"}, true, false},
      {"no --ci-smoke", {"--ci-version", VERSION, "--ci-run", token}, true, false},
      {"another version", {"--ci-smoke", "--ci-version", "0.0.0-other", "--ci-run", token}, true, false},
      {"--ci-run without a value", {"--ci-smoke", "--ci-version", VERSION, "--ci-run"}, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AndroidSmoke::parse_request(c.arguments, c.enabled, VERSION).ok, c.ok) << c.name;
  }
  // Set before the request is parsed, because the profile path starts at the user's data folder.
  // The expected path below asks for that folder under the same setting, so both sides must be
  // worked out while it holds.
  const ScopedEnv data("XDG_DATA_HOME", "/tmp/skv-args-data");
  const SmokeRequest request = AndroidSmoke::parse_request(good, true, VERSION);
  // The token comes back with its letters as given; the folder name below relies on that.
  EXPECT_EQ(request.token, "0123456789abcdefABCDEF0123456789");
  EXPECT_EQ(request.version, VERSION);
  EXPECT_EQ(std::filesystem::path(request.profile),
            engine::files::user_dir() / "ci" / "skorvane-package-0123456789abcdefABCDEF0123456789" / "ci-profile.json");
}

// Both conditions are needed: the Android platform and the android_ci feature. The last case has
// the feature on a desktop platform and stays disabled.
TEST(SelfCheckArguments, OnlyAnAndroidBuildMadeForItIsEnabled) {
  EXPECT_FALSE(AndroidSmoke::is_enabled(engine::Os::simulated_android({})));
  EXPECT_TRUE(AndroidSmoke::is_enabled(engine::Os::simulated_android({}, {"android_ci"})));
  EXPECT_FALSE(AndroidSmoke::is_enabled(engine::Os({}, {"pc", "linux", "android_ci"})));
}

}  // namespace
