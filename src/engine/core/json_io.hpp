#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/value.hpp"

namespace engine::json_io {

using Json = nlohmann::json;

// Parses JSON text; nothing on a syntax error or a document nested over 512 levels deep
// (no exception leaves).
std::optional<Json> parse(std::string_view text);
// Reads and parses a file.
std::optional<Json> read_file(const std::filesystem::path& path);
// Keys sorted, one tab per level, a final newline: the form of every file the program writes.
std::string dump_tabbed(const Json& json);
// Writes dump_tabbed through the atomic write.
bool write_file(const std::filesystem::path& path, const Json& json);

Value to_value(const Json& json);
Json from_value(const Value& value);

}  // namespace engine::json_io
