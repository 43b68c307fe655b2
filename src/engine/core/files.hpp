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
// A path inside the package: package_path("kvd/maps/catalog.json").
std::filesystem::path package_path(std::string_view relative);
// The user data folder: $XDG_DATA_HOME/skorvane-talvik, else ~/.local/share/skorvane-talvik.
std::filesystem::path user_dir();

// The whole file as bytes, or nothing when it is missing, not a regular file or unreadable.
std::optional<std::string> read(const std::filesystem::path& path);
bool exists(const std::filesystem::path& path);
// True for a regular file (or a link to one).
bool is_regular_file(const std::filesystem::path& path);
// The names of the entries of a folder, sorted; empty when it is not a folder.
std::vector<std::string> list(const std::filesystem::path& dir);

// Writes through a temporary file beside the target: checked write, flush, fsync, rename.
// On any failure the temporary is removed, the target is left as it was, and it returns false.
// Missing parent folders are created.
bool write_atomic(const std::filesystem::path& path, std::string_view bytes);

// For tests: makes the next write_atomic fail at one step.
enum class WriteFault { none, open, write, rename };
void inject_write_fault(WriteFault fault);

}  // namespace engine::files
