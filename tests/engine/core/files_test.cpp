#include "engine/core/files.hpp"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/sha256.hpp"
#include "scoped_env.hpp"
#include "scratch_dir_test.hpp"

namespace {

namespace fs = std::filesystem;
using engine::files::WriteFault;

class Files : public ScratchDirTest {
 protected:
  Files() : ScratchDirTest("files-test") {}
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
  for (const WriteFault fault :
       {WriteFault::open, WriteFault::write, WriteFault::fsync, WriteFault::close, WriteFault::rename}) {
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

TEST_F(Files, AFolderThatCannotBeSyncedAfterTheRenameIsReported) {
  const fs::path target = dir_ / "profile.json";
  engine::files::inject_write_fault(WriteFault::sync_folder);
  EXPECT_FALSE(engine::files::write_atomic(target, "new"));
  // The rename happened: the content is there, only its survival of a power loss is unsure.
  EXPECT_EQ(engine::files::read(target), "new");
  EXPECT_EQ(engine::files::list(dir_), std::vector<std::string>{"profile.json"});
}

TEST_F(Files, ALinkPlantedAtTheTemporaryIsNeverWrittenThrough) {
  const fs::path victim = dir_ / "victim";
  ASSERT_TRUE(engine::files::write_atomic(victim, "precious"));
  const fs::path target = dir_ / "profile.json";
  fs::create_symlink(victim, target.string() + ".tmp");
  ASSERT_TRUE(engine::files::write_atomic(target, "saved"));
  EXPECT_EQ(engine::files::read(victim), "precious");
  EXPECT_EQ(engine::files::read(target), "saved");
  EXPECT_FALSE(fs::is_symlink(target));
  EXPECT_EQ(engine::files::list(dir_), (std::vector<std::string>{"profile.json", "victim"}));
}

TEST_F(Files, AStaleTemporaryIsReplaced) {
  const fs::path target = dir_ / "options.json";
  ASSERT_TRUE(engine::files::write_atomic(fs::path(target.string() + ".tmp"), "stale and much longer"));
  ASSERT_TRUE(engine::files::write_atomic(target, "fresh"));
  EXPECT_EQ(engine::files::read(target), "fresh");
  EXPECT_EQ(engine::files::list(dir_), std::vector<std::string>{"options.json"});
}

TEST_F(Files, RelativeAndEmptyPathsAreRefused) {
  EXPECT_FALSE(engine::files::write_atomic("", "x"));
  EXPECT_FALSE(engine::files::write_atomic("profile.json", "x"));
  EXPECT_FALSE(engine::files::write_atomic(fs::path("saves") / "profile.json", "x"));
  EXPECT_FALSE(engine::files::write_atomic(dir_ / "", "x"));
  EXPECT_TRUE(engine::files::list(dir_).empty());
}

TEST_F(Files, TheUserFolderFollowsTheEnvironmentAndIsEmptyWithoutOne) {
  struct Case {
    const char* name;
    const char* xdg;
    const char* home;
    const char* want;  // "" for no folder
  };
  const Case cases[] = {
      {"xdg first", "/data", "/home/p", "/data/skorvane-talvik"},
      {"home", nullptr, "/home/p", "/home/p/.local/share/skorvane-talvik"},
      {"relative xdg ignored", "data", "/home/p", "/home/p/.local/share/skorvane-talvik"},
      {"neither", nullptr, nullptr, ""},
      {"both empty", "", "", ""},
      {"relative home", nullptr, "home", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    const ScopedEnv home("HOME", c.home);
    EXPECT_EQ(engine::files::user_dir(), fs::path(c.want));
  }
  // Without a folder a save fails, and writes nothing into the working folder.
  const ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  const ScopedEnv home("HOME", nullptr);
  const fs::path cwd = fs::current_path();
  fs::current_path(dir_);
  EXPECT_FALSE(engine::files::write_atomic(engine::files::user_dir() / "profile.json", "x"));
  fs::current_path(cwd);
  EXPECT_TRUE(engine::files::list(dir_).empty());
}

TEST(PackagePaths, CatalogPathsStayInsideThePackage) {
  const ScopedEnv package(engine::files::PACKAGE_DIR_ENV, "/pkg");
  struct Case {
    std::string given;
    std::optional<fs::path> want;
  };
  const Case cases[] = {
      {"kvd/maps/catalog.json", fs::path("/pkg/kvd/maps/catalog.json")},
      {"kvd/./maps//x.png", fs::path("/pkg/kvd/maps/x.png")},
      {"kvd/../quorvelle/a.ogg", fs::path("/pkg/quorvelle/a.ogg")},
      {"", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"../outside.png", std::nullopt},
      {"kvd/../../outside.png", std::nullopt},
      {"kvd/..", std::nullopt},
      {".", std::nullopt},
      {"kvd/maps/", std::nullopt},
      {std::string("kvd/a.png\0/../../../etc/passwd", 30), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(engine::files::resolve_package_path(c.given), c.want);
  }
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
