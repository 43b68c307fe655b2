// A match started on a package whose default map picture is damaged or missing: the match runs
// on procedural ground and the log names the file. Each start runs in a fresh copy of this
// program, so no cache of an earlier test hides the package.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "child_process.hpp"
#include "engine/core/files.hpp"
#include "rules/match.hpp"
#include "rules/maps.hpp"
#include "rules/terrain.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* START_MATCH_CHILD = "damaged-package-start-match";
constexpr const char* MASK = "kvd/maps/mos/foreground.png";
constexpr const char* FALLBACK = "quorvelle/maps/davidi_town/ForegroundA.png";

// The child's half: starts a match on the default map of the package in its environment.
int start_match_on_default_map() {
  Match match;
  match.start(2, 1, 5, maps::DEFAULT);
  std::printf("map_id=[%s]\n", match.map_id.c_str());
  return 0;
}
const bool START_MATCH_CHILD_ADDED = child_process::add(START_MATCH_CHILD, start_match_on_default_map);

std::string run_child(const fs::path& package) {
  const std::string command =
      child_process::command(START_MATCH_CHILD, "SKORVANE_PACKAGE_DIR='" + package.string() + "'");
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = ::pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  return output;
}

TEST(DamagedPackage, MaskIsNamedInTheLog) {
  ASSERT_TRUE(START_MATCH_CHILD_ADDED);
  const fs::path source = engine::files::package_dir();
  const auto mask = engine::files::read(source / MASK);
  ASSERT_TRUE(mask) << source;
  std::string flipped = *mask;
  for (size_t i = flipped.size() / 2; i < flipped.size() / 2 + 64; ++i) flipped[i] = static_cast<char>(~flipped[i]);
  struct Case {
    const char* name;
    std::string bytes;  // "" removes the file
    std::string logged;
  };
  const fs::path dir = unique_temp_dir("damaged-package");
  const Case cases[] = {
      {"cut short", mask->substr(0, 300), (dir / "cut short" / MASK).string() + ": the picture claims 1800 x 1800"},
      {"bytes flipped", flipped, (dir / "bytes flipped" / MASK).string() + ": damaged picture data"},
      {"missing", "", std::string("Map resource missing: assets/") + MASK + "; trying the fallback assets/" + FALLBACK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path package = dir / c.name;
    fs::create_directories(package);
    fs::copy(source, package, fs::copy_options::recursive);
    fs::remove(package / MASK);
    if (!c.bytes.empty()) {
      ASSERT_TRUE(engine::files::write_atomic(package / MASK, c.bytes));
    }
    const std::string output = run_child(package);
    EXPECT_NE(output.find(c.logged), std::string::npos) << output;
    // The match runs on procedural ground instead.
    EXPECT_NE(output.find("map_id=[]"), std::string::npos) << output;
  }
  fs::remove_all(dir);
}

}  // namespace
