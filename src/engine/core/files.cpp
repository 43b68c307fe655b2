/*
 * Finds the program's folders, reads files under a size limit and replaces files atomically on
 * POSIX systems. write_atomic is the centre: it creates missing folders, fills a temporary beside
 * the target, syncs and closes it, renames it over the target and syncs the folder. Failures come
 * back as false, an empty optional or an empty result, some with a log line. Test faults live in
 * process-wide state that each write_atomic call loads at its start and its steps consume.
 */
#include "engine/core/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <mutex>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine::files {

namespace fs = std::filesystem;

namespace {

// The armed fault. It stays until the step it names is reached, a planned entry replaces it or an
// inject call resets it.
std::atomic<WriteFault> g_fault{WriteFault::none};
std::mutex g_planned_mutex;
std::deque<WriteFault> g_planned;  // the faults of the coming writes, in turn

// A planned sequence gives each write its own fault (or none).
void begin_write() {
  const std::lock_guard<std::mutex> lock(g_planned_mutex);
  // With no plan the armed fault is left alone, so one set by inject_write_fault still reaches
  // this write.
  if (g_planned.empty()) return;
  g_fault.store(g_planned.front());
  g_planned.pop_front();
}

bool take_fault(WriteFault step) {
  WriteFault expected = step;
  // Clears the fault just when it matches this step, so it fires once and the other steps leave it
  // armed.
  return g_fault.compare_exchange_strong(expected, WriteFault::none);
}

fs::path program_dir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec);
  return exe.parent_path();
}

bool write_all(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may accept fewer bytes than asked, so the loop goes on from where it stopped.
    done += static_cast<size_t>(n);
  }
  return true;
}

// Syncs a folder so the entries just made in it survive a power loss. File systems that cannot
// sync a folder answer EINVAL; there is nothing more to do on them.
bool sync_folder(const fs::path& dir) {
  // The first folder sync of a write takes this fault. If folders had to be created, that is the
  // one in make_folders and the write fails; otherwise it is the one after the rename, which just
  // warns.
  if (take_fault(WriteFault::sync_folder)) return false;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
}

// Creates the missing folders down to dir, syncing the folder that receives each new one.
bool make_folders(const fs::path& dir) {
  std::error_code ec;
  std::vector<fs::path> missing;
  // Collects from the deepest folder upwards. For /a/b/c with /a present the list is c, b; walking
  // it backwards syncs /a for the new b, then /a/b for the new c.
  for (fs::path d = dir; !fs::exists(d, ec) && d.has_relative_path(); d = d.parent_path()) missing.push_back(d);
  if (missing.empty()) return fs::is_directory(dir, ec);
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) return false;
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (!sync_folder(it->parent_path())) return false;
  }
  return true;
}

// Separates the temporaries of one process, also across threads; the process id separates those of
// different processes.
std::atomic<uint64_t> g_temporary_count{0};

std::string temporary_name(const fs::path& path) {
  return path.string() + "." + std::to_string(::getpid()) + "." + std::to_string(g_temporary_count.fetch_add(1)) +
         ".tmp";
}

// A fresh temporary beside the target; a name left by an earlier process of the same id is
// skipped, never reused.
int create_temporary(const fs::path& path, fs::path& temp) {
  constexpr int ATTEMPTS = 16;
  for (int i = 0; i < ATTEMPTS; ++i) {
    temp = temporary_name(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A taken name leads to another try with the next number; any other error is returned at once,
    // as trying again would not help.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool is_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "<name>.<pid>.<n>.tmp", and the "<name>.tmp" of earlier versions.
bool is_temporary_of(std::string_view entry, std::string_view name) {
  constexpr std::string_view SUFFIX = ".tmp";
  // The length test keeps name and suffix from overlapping, so the subtraction below cannot wrap
  // around.
  if (entry.size() < name.size() + SUFFIX.size() || !entry.starts_with(name) || !entry.ends_with(SUFFIX)) {
    return false;
  }
  std::string_view middle = entry.substr(name.size(), entry.size() - name.size() - SUFFIX.size());
  if (middle.empty()) return true;
  if (middle.front() != '.') return false;
  middle.remove_prefix(1);
  // For the name a.json, the entry a.json.12.3.tmp leaves 12.3 here, and both halves must be
  // digits. An entry such as a.json.old.tmp has no second dot and is kept.
  const size_t dot = middle.find('.');
  return dot != std::string_view::npos && is_digits(middle.substr(0, dot)) && is_digits(middle.substr(dot + 1));
}

std::string too_large(const fs::path& path, std::uintmax_t size, std::uintmax_t limit) {
  return path.string() + ": " + std::to_string(size) + " bytes, over the limit of " + std::to_string(limit) +
         " bytes for this file";
}

// Opening never blocks (a pipe opens at once and is then refused as no regular file); the size
// is checked on the open file, before anything is read, and again while reading in case the
// file grows.
std::optional<std::string> read_file(const fs::path& path, std::uintmax_t limit, int extra_flags) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | extra_flags);
  if (fd < 0) return std::nullopt;
  struct ::stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  if (size > limit) {
    log::error("files", too_large(path, size, limit));
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(static_cast<size_t>(size));
  std::array<char, 1 << 16> block;
  for (;;) {
    const ssize_t n = ::read(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      if (n < 0) return std::nullopt;
      return bytes;
    }
    // Tested before appending, so the result never grows past the limit; a file of exactly limit
    // bytes is accepted.
    if (bytes.size() + static_cast<size_t>(n) > limit) {
      log::error("files", too_large(path, bytes.size() + static_cast<size_t>(n), limit));
      ::close(fd);
      return std::nullopt;
    }
    bytes.append(block.data(), static_cast<size_t>(n));
  }
}

}  // namespace

fs::path package_dir() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv(PACKAGE_DIR_ENV); env != nullptr && *env != '\0') {
    return fs::path(env);
  }
  return program_dir() / "assets";
}

fs::path package_path(std::string_view relative) { return package_dir() / fs::path(relative); }

std::optional<fs::path> resolve_package_path(std::string_view relative) {
  if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
  const fs::path given(relative);
  if (given.has_root_path()) return std::nullopt;
  const fs::path normal = given.lexically_normal();
  // Checked after normalising, when any climb out has moved to the front: maps/../a.png becomes
  // a.png and passes, maps/../../a.png becomes ../a.png and is refused. A trailing slash leaves no
  // file name and is refused too.
  if (normal.empty() || !normal.has_filename() || normal == "." || *normal.begin() == "..") return std::nullopt;
  return package_dir() / normal;
}

fs::path user_dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    return fs::path(xdg) / "skorvane-talvik";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    return fs::path(home) / ".local" / "share" / "skorvane-talvik";
  }
  static std::once_flag told;
  std::call_once(told, [] {
    log::error("files", "neither HOME nor XDG_DATA_HOME names a folder; user data cannot be saved");
  });
  return {};
}

Kind kind(const fs::path& path) {
  struct ::stat info {};
  // ENOTDIR means a parent in the path is no folder, so nothing can stand there. Other errors,
  // such as a denied search, do not prove absence and give other.
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT || errno == ENOTDIR ? Kind::missing : Kind::other;
  if (S_ISREG(info.st_mode)) return Kind::file;
  if (S_ISLNK(info.st_mode)) return Kind::link;
  if (S_ISDIR(info.st_mode)) return Kind::folder;
  return Kind::other;
}

std::optional<std::int64_t> changed_at(const fs::path& path) {
  struct ::stat info {};
  if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
  // Takes the status change time, not the modification time, which a rename leaves as it was.
  return static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
}

std::optional<std::string> read(const fs::path& path, std::uintmax_t limit) { return read_file(path, limit, 0); }

std::optional<std::string> read_own(const fs::path& path, std::uintmax_t limit) {
  return read_file(path, limit, O_NOFOLLOW);
}

bool is_regular_file(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::vector<std::string> list(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code forms keep this from throwing; an error midway ends the loop and the names
  // found so far are returned.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool write_atomic(const fs::path& path, std::string_view bytes) {
  // Runs before the path check, so a refused path uses up its planned entry too and the sequence
  // stays in step with the calls.
  begin_write();
  if (!path.is_absolute() || !path.has_filename()) return false;
  const fs::path dir = path.parent_path();
  if (!make_folders(dir)) return false;
  fs::path temp;
  const int fd = take_fault(WriteFault::open) ? -1 : create_temporary(path, temp);
  if (fd < 0) return false;
  bool ok = !take_fault(WriteFault::write) && write_all(fd, bytes);
  // The data must reach the disk before the rename, or a power loss could leave the target's name
  // on incomplete contents.
  ok = ok && !take_fault(WriteFault::fsync) && ::fsync(fd) == 0;
  // Closes whatever happened before, so a failed write does not leak the descriptor; the injected
  // close fault is tested after the real close for the same reason.
  const bool closed = ::close(fd) == 0;
  ok = ok && closed && !take_fault(WriteFault::close);
  // The temporary lies in the target's folder, so this is one atomic replacement: readers see the
  // old file or the new one.
  ok = ok && !take_fault(WriteFault::rename) && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The file holds the new bytes from here on; failing now would make callers roll back a
  // state that is already on disk.
  if (!sync_folder(dir)) log::warn("files", dir.string() + ": cannot be synced; " + path.string() + " was written");
  return true;
}

void remove_stale_temporaries(const fs::path& path, std::chrono::seconds age) {
  if (!path.is_absolute() || !path.has_filename()) return;
  const std::string name = path.filename().string();
  const auto now = std::chrono::system_clock::now();
  for (const std::string& entry : list(path.parent_path())) {
    if (!is_temporary_of(entry, name)) continue;
    const fs::path stale = path.parent_path() / entry;
    struct ::stat info {};
    // Folders and special files that happen to match the pattern are left alone. A link is judged
    // and removed itself, not what it points to.
    if (::lstat(stale.c_str(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))) continue;
    const auto changed = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
    // A time in the future gives a negative age, so that entry stays.
    if (now - changed > age && ::unlink(stale.c_str()) == 0) log::info("files", "removed " + stale.string());
  }
}

void inject_write_fault(WriteFault fault) {
  // One lock covers queue and flag, so begin_write cannot run between the two changes.
  const std::lock_guard<std::mutex> lock(g_planned_mutex);
  g_planned.clear();
  g_fault.store(fault);
}

void inject_write_faults(std::vector<WriteFault> faults) {
  const std::lock_guard<std::mutex> lock(g_planned_mutex);
  g_planned.assign(faults.begin(), faults.end());
  // Drops a fault armed earlier, which could otherwise hit a write after the plan. With {none,
  // rename} the first write passes, the second fails at its rename and the third runs normally.
  g_fault.store(WriteFault::none);
}

}  // namespace engine::files
