#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

// The environment variable that names the package folder; otherwise it is assets/ beside
// the program.
inline constexpr const char* PACKAGE_DIR_ENV = "SKORVANE_PACKAGE_DIR";

// The read-only package folder.
std::filesystem::path package_dir();
// A path inside the package: package_path("kvd/maps/catalog.json"). For the program's own
// constant paths; a path read from a package or user file goes through resolve_package_path.
std::filesystem::path package_path(std::string_view relative);
// A path taken from a catalog, as a file inside the package folder; nothing when it is empty,
// absolute, holds a NUL byte, names the folder itself or climbs out of it with "..".
std::optional<std::filesystem::path> resolve_package_path(std::string_view relative);
// The user data folder: $XDG_DATA_HOME/skorvane-talvik, else ~/.local/share/skorvane-talvik
// (only absolute variables count). Empty when neither variable gives one (logged once): every
// path under it is relative, and write_atomic refuses relative paths, so saves fail visibly.
std::filesystem::path user_dir();

// What stands at a path, links not followed.
enum class Kind { missing, file, link, folder, other };
Kind kind(const std::filesystem::path& path);
// When the entry at the path (links not followed) last changed, in nanoseconds of the system
// clock: a rename counts. Nothing when there is no entry.
std::optional<std::int64_t> changed_at(const std::filesystem::path& path);

// The limit of a read that names none: above every file the program reads. Each reader passes
// the limit of its kind instead.
inline constexpr std::uintmax_t DEFAULT_READ_LIMIT = std::uintmax_t{64} << 20;

// The whole file as bytes, or nothing when it is missing, not a regular file, unreadable or
// larger than `limit` bytes (refused before anything is read, with one error naming the file
// and both sizes).
std::optional<std::string> read(const std::filesystem::path& path, std::uintmax_t limit = DEFAULT_READ_LIMIT);
// The same for a file of the user's: a link at the path is refused, never read through.
std::optional<std::string> read_own(const std::filesystem::path& path, std::uintmax_t limit);
bool exists(const std::filesystem::path& path);
// True for a regular file (or a link to one).
bool is_regular_file(const std::filesystem::path& path);
// The names of the entries of a folder, sorted; empty when it is not a folder.
std::vector<std::string> list(const std::filesystem::path& dir);

// Writes through a temporary file beside the target whose name is unique to this process and
// call ("<path>.<pid>.<n>.tmp"), created exclusively with mode 0600 and never through a link,
// then checked write, fsync, close, rename, and an fsync of the folder so the rename survives
// a power loss. Two processes writing one file never disturb each other: the last rename wins.
// Missing parent folders are created and their own folders synced. On any failure before the
// rename the temporary is removed, the target is left as it was, and it returns false. Once
// the rename is done the target holds the bytes and it returns true; a folder that cannot be
// synced then is only logged as a warning. A relative or empty path is refused.
bool write_atomic(const std::filesystem::path& path, std::string_view bytes);
// Removes the temporaries of write_atomic for `path` that a crashed write left behind: those
// of its name pattern last changed more than `age` ago.
void remove_stale_temporaries(const std::filesystem::path& path,
                              std::chrono::seconds age = std::chrono::hours(1));

// For tests: makes the next write_atomic fail at one step (and drops a planned sequence).
enum class WriteFault { none, open, write, fsync, close, rename, sync_folder };
void inject_write_fault(WriteFault fault);
// For tests: one entry for each of the next writes in turn; `none` lets that write through.
void inject_write_faults(std::vector<WriteFault> faults);

}  // namespace engine::files
