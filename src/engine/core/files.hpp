#pragma once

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

// The whole file as bytes, or nothing when it is missing, not a regular file or unreadable.
std::optional<std::string> read(const std::filesystem::path& path);
bool exists(const std::filesystem::path& path);
// True for a regular file (or a link to one).
bool is_regular_file(const std::filesystem::path& path);
// The names of the entries of a folder, sorted; empty when it is not a folder.
std::vector<std::string> list(const std::filesystem::path& dir);

// Writes through a temporary file beside the target ("<path>.tmp"): a stale temporary is
// removed, the new one is created exclusively and never through a link, then checked write,
// fsync, close, rename, and an fsync of the folder so the rename survives a power loss.
// Missing parent folders are created and their own folders synced. On any failure before the
// rename the temporary is removed, the target is left as it was, and it returns false; false
// after the rename means the folder could not be synced. A relative or empty path is refused.
bool write_atomic(const std::filesystem::path& path, std::string_view bytes);

// For tests: makes the next write_atomic fail at one step (and drops a planned sequence).
enum class WriteFault { none, open, write, fsync, close, rename, sync_folder };
void inject_write_fault(WriteFault fault);
// For tests: one entry for each of the next writes in turn; `none` lets that write through.
void inject_write_faults(std::vector<WriteFault> faults);

}  // namespace engine::files
