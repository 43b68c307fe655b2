// Every reader of a package or user file refuses a file over the limit of its kind before it
// reads a byte of it, and still reads one of exactly that size.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/json_store.hpp"
#include "app/options.hpp"
#include "app/profile.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/core/image.hpp"
#include "engine/core/json_io.hpp"
#include "rules/classic_ballistics.hpp"
#include "scratch_dir_test.hpp"

namespace {

namespace fs = std::filesystem;

class BoundedReads : public ScratchDirTest {
 protected:
  BoundedReads() : ScratchDirTest("bounded-reads") {}

  // A file of `size` bytes that takes no room on the disk.
  fs::path sparse(const char* name, std::uintmax_t size) const {
    const fs::path file = dir_ / name;
    // truncate needs a file that exists, so an empty one is written first; when a name is reused,
    // as "over" is for each reader, this also replaces the previous file.
    EXPECT_TRUE(engine::files::write_atomic(file, ""));
    // The grown part reads back as zeros, so no file made here is a valid picture, sound or
    // catalog.
    EXPECT_EQ(::truncate(file.c_str(), static_cast<off_t>(size)), 0);
    return file;
  }
};

// The kernel keeps this as a high-water mark that does not fall when memory is freed, so a read
// buffer shows even after its release. Linux counts it in KiB.
long peak_rss_kib() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct Reader {
  const char* kind;
  std::uintmax_t limit;
  std::function<void(const fs::path&)> read;
};

// The readers' results are dropped, since a refusal is told by its log line. The sine table reader
// takes two paths and gets the same file for both, so the first one it opens is already the
// oversize one.
const Reader READERS[] = {
    {"picture", engine::Image::FILE_LIMIT, [](const fs::path& f) { (void)engine::Image::load_png(f); }},
    {"sound", engine::AudioStream::FILE_LIMIT, [](const fs::path& f) { (void)engine::AudioStream::load(f); }},
    {"catalog", engine::json_io::PACKAGE_JSON_LIMIT, [](const fs::path& f) { (void)engine::json_io::read_file(f); }},
    {"sine table", classic_ballistics::SINE_BYTES,
     [](const fs::path& f) { (void)classic_ballistics::read_tables(f, f); }},
    {"profile", json_store::USER_FILE_LIMIT,
     [](const fs::path& f) {
       Profile p(f, AvatarCatalog(engine::List{}));
       p.load_profile();
     }},
    {"options", json_store::USER_FILE_LIMIT, [](const fs::path& f) { Options(f).load_options(); }},
};

std::string read_logging(const Reader& reader, const fs::path& file) {
  testing::internal::CaptureStderr();
  reader.read(file);
  return testing::internal::GetCapturedStderr();
}

TEST_F(BoundedReads, AFileOverItsKindsLimitIsRefusedBeforeItIsRead) {
  for (const Reader& reader : READERS) {
    SCOPED_TRACE(reader.kind);
    const fs::path over = sparse("over", reader.limit + 1);
    const std::string refused = read_logging(reader, over);
    EXPECT_NE(refused.find(over.string() + ": " + std::to_string(reader.limit + 1) + " bytes, over the limit of " +
                           std::to_string(reader.limit)),
              std::string::npos)
        << refused;
    // A file of zeros may still be turned down for its content, so the check is that the size
    // message is missing, not that the log is empty.
    const fs::path at_limit = sparse("at-limit", reader.limit);
    const std::string read = read_logging(reader, at_limit);
    EXPECT_EQ(read.find("over the limit"), std::string::npos) << read;
  }
}

TEST_F(BoundedReads, AGibibyteFileNeverReachesMemory) {
  const fs::path huge = sparse("huge", std::uintmax_t{1} << 30);
  const long before = peak_rss_kib();
  for (const Reader& reader : READERS) {
    SCOPED_TRACE(reader.kind);
    EXPECT_NE(read_logging(reader, huge).find("over the limit"), std::string::npos);
  }
  EXPECT_FALSE(engine::files::read(huge).has_value()) << "the default limit holds too";
  // The file is 1,048,576 KiB and the allowance 65,536 KiB, so one reader holding the whole file
  // would take sixteen times the allowance.
  EXPECT_LT(peak_rss_kib() - before, 64 * 1024) << "KiB of peak memory added";
}

}  // namespace
