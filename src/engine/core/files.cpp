#include "engine/core/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine::files {

namespace fs = std::filesystem;

namespace {

std::atomic<WriteFault> g_fault{WriteFault::none};
std::mutex g_planned_mutex;
std::deque<WriteFault> g_planned;  // the faults of the coming writes, in turn

// A planned sequence gives each write its own fault (or none).
void begin_write() {
  const std::lock_guard<std::mutex> lock(g_planned_mutex);
  if (g_planned.empty()) return;
  g_fault.store(g_planned.front());
  g_planned.pop_front();
}

bool take_fault(WriteFault step) {
  WriteFault expected = step;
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
    done += static_cast<size_t>(n);
  }
  return true;
}

// Syncs a folder so the entries just made in it survive a power loss. File systems that cannot
// sync a folder answer EINVAL; there is nothing more to do on them.
bool sync_folder(const fs::path& dir) {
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
  for (fs::path d = dir; !fs::exists(d, ec) && d.has_relative_path(); d = d.parent_path()) missing.push_back(d);
  if (missing.empty()) return fs::is_directory(dir, ec);
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) return false;
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (!sync_folder(it->parent_path())) return false;
  }
  return true;
}

}  // namespace

fs::path package_dir() {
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

std::optional<std::string> read(const fs::path& path) {
  // Folders open as streams but fail on the first read, which the library reports by throwing.
  if (!files::is_regular_file(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  try {
    // Block reads: a character iterator takes several times as long on the larger sounds.
    std::string bytes;
    std::error_code ec;
    if (const auto size = fs::file_size(path, ec); !ec) bytes.reserve(static_cast<size_t>(size));
    std::array<char, 1 << 16> block;
    while (in.read(block.data(), block.size()) || in.gcount() > 0) {
      bytes.append(block.data(), static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return bytes;
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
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
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool write_atomic(const fs::path& path, std::string_view bytes) {
  begin_write();
  if (!path.is_absolute() || !path.has_filename()) return false;
  const fs::path dir = path.parent_path();
  if (!make_folders(dir)) return false;
  const fs::path temp = path.string() + ".tmp";
  // A stale temporary, or a link planted in its place, goes first; the exclusive create below
  // then fails rather than follow anything planted since.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return false;
  const int fd = take_fault(WriteFault::open)
                     ? -1
                     : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = !take_fault(WriteFault::write) && write_all(fd, bytes);
  ok = ok && !take_fault(WriteFault::fsync) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  ok = ok && closed && !take_fault(WriteFault::close);
  ok = ok && !take_fault(WriteFault::rename) && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  return sync_folder(dir);
}

void inject_write_fault(WriteFault fault) {
  const std::lock_guard<std::mutex> lock(g_planned_mutex);
  g_planned.clear();
  g_fault.store(fault);
}

void inject_write_faults(std::vector<WriteFault> faults) {
  const std::lock_guard<std::mutex> lock(g_planned_mutex);
  g_planned.assign(faults.begin(), faults.end());
  g_fault.store(WriteFault::none);
}

}  // namespace engine::files
