#pragma once

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string_view>

#include <gtest/gtest.h>

// A scratch folder for the running test, unique per process as well as per test, so two test
// programs (or two builds) running at once never share one.
inline std::filesystem::path unique_temp_dir(std::string_view prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::ostringstream name;
  name << prefix << '-' << ::getpid();
  if (info != nullptr) name << '-' << info->name();
  return std::filesystem::temp_directory_path() / name.str();
}
