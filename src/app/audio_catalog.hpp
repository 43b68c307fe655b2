#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/audio_catalog_record.hpp"

// The packaged audio catalog's text and the package paths its records name. Nothing here
// loads a sound (client_audio does), so any input can be read and checked without a device.
namespace audio_catalog {

inline constexpr std::string_view PACKAGE_ROOT = "assets/";  // how packaged paths begin
inline constexpr std::string_view AUDIO_FOLDER = "kvd/audio";
inline constexpr std::string_view CATALOG_PATH = "assets/kvd/audio/catalog.json";
inline constexpr int64_t SCHEMA = 1;

using Records = std::map<std::string, AudioCatalogRecord, std::less<>>;

// The records of catalog text, by entry (a later record replaces an earlier; elements that are
// not objects are skipped); none when the text is not an object of schema 1 built from our source.
Records parse(std::string_view text);
// A packaged path ("assets/...") as a file in the package folder; nothing when it does not
// begin with the package root or leaves the package (see files::resolve_package_path).
std::optional<std::filesystem::path> packaged_file(std::string_view path);
// The same, accepted only strictly inside the audio folder once "." and ".." are resolved.
std::optional<std::filesystem::path> audio_file(std::string_view resource);

}  // namespace audio_catalog
