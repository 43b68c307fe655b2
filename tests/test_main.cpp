// The entry point of every test program: GoogleTest's, unless the environment names one of the
// program's children.
#include "child_process.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

namespace child_process {

namespace {

// A function-local static is built on first use, so add() also works from static initialisers in
// other files, whose order is not fixed. std::less<> allows lookup by string_view without a
// temporary string.
std::map<std::string, Body, std::less<>>& children() {
  static std::map<std::string, Body, std::less<>> table;
  return table;
}

}  // namespace

// A duplicate name keeps the first body and returns false.
bool add(std::string_view name, Body body) { return children().emplace(std::string(name), body).second; }

int run(std::string_view name) {
  const auto found = children().find(name);
  if (found == children().end()) {
    std::fprintf(stderr, "no child process named '%.*s' in this program\n", static_cast<int>(name.size()),
                 name.data());
    return 2;
  }
  return found->second();
}

std::string command(std::string_view name, std::string_view environment) {
  // Resolved here because inside the spawned shell the same link would name the shell.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return std::string(CHILD_ENV) + "='" + std::string(name) + "' " + std::string(environment) + " '" +
         self.string() + "' 2>&1";
}

}  // namespace child_process

int main(int argc, char** argv) {
  // Checked before GoogleTest starts, so a child runs its body and no tests. An empty value counts
  // as unset.
  if (const char* child = std::getenv(child_process::CHILD_ENV); child != nullptr && *child != '\0') {
    return child_process::run(child);
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
