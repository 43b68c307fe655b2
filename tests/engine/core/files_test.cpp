/*
 * Checks the file helpers on a real scratch folder: atomic writes, reading, listing, clearing old
 * temporaries, finding the user and package folders, and SHA-256 digests. Most tests write through
 * write_atomic, then compare read() for content and list() for leftovers. Failures that are hard
 * to provoke are armed with inject_write_fault just before the write they should break. Some tests
 * change state of the whole process, such as the umask, the environment or the working folder, and
 * must restore it for those that follow.
 */
#include "engine/core/files.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/sha256.hpp"
#include "scoped_env.hpp"
#include "scratch_dir_test.hpp"

namespace {

namespace fs = std::filesystem;
using engine::files::WriteFault;

// The tests work in the inherited dir_ and compare its complete listing, so it has to start out
// empty for each of them.
class Files : public ScratchDirTest {
 protected:
  Files() : ScratchDirTest("files-test") {}
};

TEST_F(Files, AtomicWriteReplacesTheTargetAndCreatesFolders) {
  const fs::path target = dir_ / "a" / "b" / "profile.json";
  ASSERT_TRUE(engine::files::write_atomic(target, "first"));
  ASSERT_TRUE(engine::files::write_atomic(target, "second, longer"));
  EXPECT_EQ(engine::files::read(target), "second, longer");
  // Naming the complete listing also proves that no temporary stayed beside the target.
  EXPECT_EQ(engine::files::list(target.parent_path()), std::vector<std::string>{"profile.json"});
}

TEST_F(Files, FailedAtomicWriteLeavesTargetAndNoTemporary) {
  const fs::path target = dir_ / "profile.json";
  ASSERT_TRUE(engine::files::write_atomic(target, "kept"));
  // These are the steps up to and including the rename, where a failure must leave the old content
  // in place. sync_folder is missing because it comes after the rename and has a test of its own.
  for (const WriteFault fault :
       {WriteFault::open, WriteFault::write, WriteFault::fsync, WriteFault::close, WriteFault::rename}) {
    SCOPED_TRACE(static_cast<int>(fault));
    // Armed again on each pass, since one fault breaks one write.
    engine::files::inject_write_fault(fault);
    EXPECT_FALSE(engine::files::write_atomic(target, "lost"));
    EXPECT_EQ(engine::files::read(target), "kept");
    EXPECT_EQ(engine::files::list(dir_), std::vector<std::string>{"profile.json"});
  }
  // A fault is spent by the write it broke.
  EXPECT_TRUE(engine::files::write_atomic(target, "next"));
  EXPECT_EQ(engine::files::read(target), "next");
}

TEST_F(Files, AFolderThatCannotBeSyncedAfterTheRenameStillCountsAsWritten) {
  const fs::path target = dir_ / "profile.json";
  engine::files::inject_write_fault(WriteFault::sync_folder);
  // Capture has to start before the write and be collected before the checks, or the warning would
  // be missed.
  testing::internal::CaptureStderr();
  // The rename happened: the content is there, only its survival of a power loss is unsure, so
  // a caller must not roll back to what the file no longer holds.
  EXPECT_TRUE(engine::files::write_atomic(target, "new"));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(engine::files::read(target), "new");
  EXPECT_EQ(engine::files::list(dir_), std::vector<std::string>{"profile.json"});
  EXPECT_NE(log.find("[warn] files: " + dir_.string() + ": cannot be synced"), std::string::npos) << log;
}

TEST_F(Files, WrittenFilesAreTheOwnersAlone) {
  const fs::path target = dir_ / "profile.json";
  // With the mask cleared, the mode comes from the writer alone. Under a mask of 077, a file
  // created as 0666 would also end up as 0600 and the test would prove nothing.
  const mode_t old_mask = ::umask(0);
  // The result is kept and asserted after the mask is restored, because a failing ASSERT returns
  // at once and would leave later tests with a mask of 0.
  const bool written = engine::files::write_atomic(target, "x");
  ::umask(old_mask);
  ASSERT_TRUE(written);
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Only what matches the writer's own temporary names for that file, and is over an hour old,
// goes; a link is removed itself, never what it points at.
TEST_F(Files, StaleTemporariesOfAFileAreRemoved) {
  const fs::path target = dir_ / "profile.json";
  const fs::path victim = dir_ / "victim";
  ASSERT_TRUE(engine::files::write_atomic(victim, "precious"));
  // `old` backdates the entry, `link` makes it a symlink to the victim instead of a file, and
  // `removed` is the expected outcome.
  struct Entry {
    const char* name;
    bool old;
    bool link;
    bool removed;
  };
  // The names that go are the target's own name followed by two numbers and .tmp, or by .tmp
  // alone. 4711.12 fits but is too young; x is no number, 4711 alone lacks the second one, and
  // other.json belongs to another file.
  const Entry entries[] = {
      {"profile.json.4711.0.tmp", true, false, true},
      {"profile.json.4711.12.tmp", false, false, false},
      {"profile.json.tmp", true, false, true},
      {"profile.json.88.3.tmp", true, true, true},
      {"profile.json.x.3.tmp", true, false, false},
      {"profile.json.4711.tmp", true, false, false},
      {"profile.json.damaged", true, false, false},
      {"other.json.4711.0.tmp", true, false, false},
  };
  // Two hours is well past the one-hour limit, so the time the test itself takes cannot matter.
  const auto hours_ago = std::chrono::system_clock::now() - std::chrono::hours(2);
  const timespec old_time{std::chrono::system_clock::to_time_t(hours_ago), 0};
  for (const Entry& e : entries) {
    const fs::path entry = dir_ / e.name;
    if (e.link) {
      fs::create_symlink(victim, entry);
    } else {
      ASSERT_TRUE(engine::files::write_atomic(entry, "left over"));
    }
    const timespec times[2] = {old_time, old_time};
    if (e.old) {
      // Without AT_SYMLINK_NOFOLLOW the victim would be dated instead, and the link would stay
      // young and be kept.
      ASSERT_EQ(::utimensat(AT_FDCWD, entry.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
  }
  engine::files::remove_stale_temporaries(target);
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    // The victim exists throughout, so a link left behind could not pass for missing even if it
    // were followed.
    EXPECT_EQ(engine::files::kind(dir_ / e.name) == engine::files::Kind::missing, e.removed);
  }
  EXPECT_EQ(engine::files::read(victim), "precious");
}

// Each write has a temporary of its own, so writers of one file never remove each other's
// temporary: no write fails, and a reader always finds one whole record.
TEST_F(Files, WritersOfOneFileNeverDisturbEachOther) {
  const fs::path target = dir_ / "profile.json";
  // The records differ in both letter and length, so a cut or mixed read equals neither of them.
  const std::string records[2] = {std::string(40000, 'a'), std::string(30000, 'b')};
  // Written before any thread starts: the reader counts a missing file as torn.
  ASSERT_TRUE(engine::files::write_atomic(target, records[0]));
  std::atomic<int> failures{0};
  std::atomic<bool> done{false};
  std::vector<std::thread> writers;
  for (int w = 0; w < 2; ++w) {
    // `w` is captured by value because the loop variable changes and goes away while the thread
    // runs.
    writers.emplace_back([&, w] {
      for (int i = 0; i < 150; ++i) {
        if (!engine::files::write_atomic(target, records[w])) ++failures;
      }
    });
  }
  // A plain int is enough: the reader alone changes it, and it is looked at after that thread is
  // joined. `failures` is shared by two writers and has to be atomic.
  int torn = 0;
  std::thread reader([&] {
    while (!done) {
      const auto bytes = engine::files::read(target);
      if (!bytes || (*bytes != records[0] && *bytes != records[1])) ++torn;
    }
  });
  // The writers are joined before `done` is set, so the reader keeps checking until the last of
  // the 300 writes.
  for (auto& t : writers) t.join();
  done = true;
  reader.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(engine::files::list(dir_), std::vector<std::string>{"profile.json"});
}

TEST_F(Files, RelativeAndEmptyPathsAreRefused) {
  EXPECT_FALSE(engine::files::write_atomic("", "x"));
  EXPECT_FALSE(engine::files::write_atomic("profile.json", "x"));
  EXPECT_FALSE(engine::files::write_atomic(fs::path("saves") / "profile.json", "x"));
  // Joining an empty name leaves a trailing slash, a path that names no file.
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
  // XDG_DATA_HOME wins when it is absolute, and HOME with .local/share is the fallback. A relative
  // or empty value counts as not set, so the answer is either absolute or empty.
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
  // An empty folder joined with a name is the relative path profile.json. Working from inside dir_
  // makes a file written there by mistake show up in the listing below.
  fs::current_path(dir_);
  EXPECT_FALSE(engine::files::write_atomic(engine::files::user_dir() / "profile.json", "x"));
  // Goes back first, as the working folder belongs to the whole process and dir_ is only a scratch
  // folder.
  fs::current_path(cwd);
  EXPECT_TRUE(engine::files::list(dir_).empty());
}

TEST(PackagePaths, CatalogPathsStayInsideThePackage) {
  // The folder need not exist, as the expected results follow from the text of the paths alone.
  const ScopedEnv package(engine::files::PACKAGE_DIR_ENV, "/pkg");
  struct Case {
    // A std::string and not a const char*, so that the last case can carry a zero byte.
    std::string given;
    std::optional<fs::path> want;
  };
  // Dots are resolved first and the result is judged: kvd/../quorvelle stays inside and is
  // allowed, while kvd/.. is the package itself and names no file. The last case is 30 bytes with
  // a zero after a.png; cut there it would look like a harmless image path.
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
  // With no earlier target to keep, neither a partial file nor a temporary may remain.
  EXPECT_TRUE(engine::files::list(dir_).empty());
}

TEST_F(Files, ReadingWhatIsNoFileGivesNothing) {
  EXPECT_FALSE(engine::files::read(dir_ / "missing").has_value());
  // On Linux a folder can be opened for reading and only the read fails, so a successful open is
  // not enough to go by.
  EXPECT_FALSE(engine::files::read(dir_).has_value());
  EXPECT_FALSE(engine::sha256::of_file(dir_).has_value());
  EXPECT_FALSE(engine::sha256::of_file(dir_ / "missing").has_value());
  ASSERT_TRUE(engine::files::write_atomic(dir_ / "empty", ""));
  // An empty file yields an empty string, which callers can tell from the missing value for no
  // file.
  EXPECT_EQ(engine::files::read(dir_ / "empty"), "");
}

TEST_F(Files, ListIsSortedAndEmptyForNonFolders) {
  for (const char* name : {"c", "a", "b"}) ASSERT_TRUE(engine::files::write_atomic(dir_ / name, name));
  // Created as c, a, b, so the order cannot come from the order of creation.
  EXPECT_EQ(engine::files::list(dir_), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(engine::files::list(dir_ / "a").empty());
  // A missing folder and an empty one give the same answer, so list() cannot be used to test
  // whether a folder exists.
  EXPECT_TRUE(engine::files::list(dir_ / "missing").empty());
}

TEST(Sha256, KnownDigests) {
  EXPECT_EQ(engine::sha256::of_bytes(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // Digests are compared as text, so the lower-case hex form is part of what callers can rely on.
  EXPECT_EQ(engine::sha256::of_bytes("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
