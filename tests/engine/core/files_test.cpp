#include "engine/core/files.hpp"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/sha256.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using engine::files::WriteFault;

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = unique_temp_dir("files-test");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    engine::files::inject_write_fault(WriteFault::none);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(Files, AtomicWriteReplacesTheTargetAndCreatesFolders) {
  const fs::path target = dir_ / "a" / "b" / "profile.json";
  ASSERT_TRUE(engine::files::write_atomic(target, "first"));
  ASSERT_TRUE(engine::files::write_atomic(target, "second, longer"));
  EXPECT_EQ(engine::files::read(target), "second, longer");
  EXPECT_EQ(engine::files::list(target.parent_path()), std::vector<std::string>{"profile.json"});
}

TEST_F(Files, FailedAtomicWriteLeavesTargetAndNoTemporary) {
  const fs::path target = dir_ / "profile.json";
  ASSERT_TRUE(engine::files::write_atomic(target, "kept"));
  for (const WriteFault fault : {WriteFault::open, WriteFault::write, WriteFault::rename}) {
    SCOPED_TRACE(static_cast<int>(fault));
    engine::files::inject_write_fault(fault);
    EXPECT_FALSE(engine::files::write_atomic(target, "lost"));
    EXPECT_EQ(engine::files::read(target), "kept");
    EXPECT_EQ(engine::files::list(dir_), std::vector<std::string>{"profile.json"});
  }
  // A fault is spent by the write it broke.
  EXPECT_TRUE(engine::files::write_atomic(target, "next"));
  EXPECT_EQ(engine::files::read(target), "next");
}

TEST_F(Files, FailedFirstWriteCreatesNothing) {
  const fs::path target = dir_ / "options.json";
  engine::files::inject_write_fault(WriteFault::write);
  EXPECT_FALSE(engine::files::write_atomic(target, "x"));
  EXPECT_TRUE(engine::files::list(dir_).empty());
}

TEST_F(Files, ReadingWhatIsNoFileGivesNothing) {
  EXPECT_FALSE(engine::files::read(dir_ / "missing").has_value());
  EXPECT_FALSE(engine::files::read(dir_).has_value());
  EXPECT_FALSE(engine::sha256::of_file(dir_).has_value());
  EXPECT_FALSE(engine::sha256::of_file(dir_ / "missing").has_value());
  ASSERT_TRUE(engine::files::write_atomic(dir_ / "empty", ""));
  EXPECT_EQ(engine::files::read(dir_ / "empty"), "");
}

TEST_F(Files, ListIsSortedAndEmptyForNonFolders) {
  for (const char* name : {"c", "a", "b"}) ASSERT_TRUE(engine::files::write_atomic(dir_ / name, name));
  EXPECT_EQ(engine::files::list(dir_), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(engine::files::list(dir_ / "a").empty());
  EXPECT_TRUE(engine::files::list(dir_ / "missing").empty());
}

TEST(Sha256, KnownDigests) {
  EXPECT_EQ(engine::sha256::of_bytes(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(engine::sha256::of_bytes("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
