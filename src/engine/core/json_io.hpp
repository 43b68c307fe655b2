#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/value.hpp"

namespace engine::json_io {

using Json = nlohmann::json;

// The size limit of the package's JSON files (catalogs and tables): the largest is a few
// hundred KiB.
inline constexpr std::uintmax_t PACKAGE_JSON_LIMIT = std::uintmax_t{4} << 20;

// Containers nested deeper than this are refused: far beyond any file the program reads, and
// converting a deeper document to a Value would recurse until the stack runs out.
inline constexpr int MAX_DEPTH = 512;

// Parses JSON text; nothing on a syntax error or a document nested over MAX_DEPTH levels deep
// (no exception leaves).
std::optional<Json> parse(std::string_view text);
// The offset of the bracket that opens a container beyond MAX_DEPTH, found before parsing so
// a deep document is refused without reading on to its end; nothing when the text stays
// within the limit.
std::optional<std::size_t> too_deep_at(std::string_view text);
// Reads and parses a file of at most `limit` bytes.
std::optional<Json> read_file(const std::filesystem::path& path, std::uintmax_t limit = PACKAGE_JSON_LIMIT);
// Keys sorted, one tab per level, a final newline: the form of every file the program writes.
std::string dump_tabbed(const Json& json);
// Writes dump_tabbed through the atomic write.
bool write_file(const std::filesystem::path& path, const Json& json);

Value to_value(const Json& json);
Json from_value(const Value& value);

}  // namespace engine::json_io
