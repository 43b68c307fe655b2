#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/files.hpp"
#include "temp_dir.hpp"

// A test with a fresh, empty scratch folder of its own, removed afterwards. Planned write
// faults are dropped at the end too, so a failing test never leaves one for the next.
class ScratchDirTest : public ::testing::Test {
 protected:
  explicit ScratchDirTest(std::string_view prefix) : prefix_(prefix) {}

  void SetUp() override {
    dir_ = unique_temp_dir(prefix_);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    engine::files::inject_write_fault(engine::files::WriteFault::none);
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path dir_;

 private:
  std::string prefix_;
};
