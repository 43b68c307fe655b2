#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/value.hpp"

// The reader and writer of the player's JSON files (profile and options): objects only,
// numbers clamped field by field, and every write through the atomic replace.
namespace json_store {

// The size limit of a user file: a profile or options file is a few KiB.
inline constexpr std::uintmax_t USER_FILE_LIMIT = std::uintmax_t{256} << 10;

// The file's top object; nothing when it is missing, unreadable, over USER_FILE_LIMIT, not JSON
// or not an object, when the path is relative (there is no user folder: the working folder is
// never read) or when a link stands at the path (never read through).
std::optional<engine::Dict> read_dict(const std::filesystem::path& path);
// Keys sorted, one tab per level, through a temporary file moved over the target. False, with
// the target left as it was and no temporary file behind, when any step fails or when
// something other than a file or a link stands at the path.
bool write_atomic(const std::filesystem::path& path, const engine::Dict& record);
// A folder, a pipe or a device stands at the path: it is never read, replaced or removed.
bool blocked(const std::filesystem::path& path);
// Logs the error that names a blocked path.
void report_blocked(std::string_view category, const std::filesystem::path& path);
// An integer or a real (booleans and strings are not numbers).
bool is_number(const engine::Value& value);
// The number under `key`, clamped to low..high as a real and then truncated toward zero, so
// huge reals and infinities give a bound; `fallback` when the key holds no number (or NaN).
int64_t read_int(const engine::Dict& record, std::string_view key, int64_t low, int64_t high, int64_t fallback);
// The same for a bare value.
int64_t clamped_int(const engine::Value& value, int64_t low, int64_t high, int64_t fallback);

}  // namespace json_store
