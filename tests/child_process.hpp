#pragma once

#include <string>
#include <string_view>

// Work a test runs in a fresh copy of its own program, so that no state an earlier test left in
// the process hides what it checks. A child is not a test: the test program's main runs the
// child named in CHILD_ENV instead of the tests, and returns what the child returns.
namespace child_process {

inline constexpr const char* CHILD_ENV = "SKV_TEST_CHILD";

using Body = int (*)();

// Registers `body` as the child `name`; call it from a namespace-scope initialiser.
bool add(std::string_view name, Body body);

// Runs the child `name`: its exit status, or 2 when no child has that name.
int run(std::string_view name);

// The shell command that starts this program as the child `name`, its output and errors both
// on standard output; `environment` ("NAME='value' ...") comes first.
std::string command(std::string_view name, std::string_view environment);

}  // namespace child_process
