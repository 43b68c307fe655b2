/*
 * Reads catalog text into records by entry and maps the packaged paths they name to files. Refused
 * text and an empty catalog both give an empty map, so a caller cannot tell them apart. audio_file
 * first asks packaged_file for the path, then adds the folder check.
 */
#include "app/audio_catalog.hpp"

#include <utility>

#include "app/client_audio_source.hpp"
#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/value.hpp"

namespace audio_catalog {

Records parse(std::string_view text) {
  const auto json = engine::json_io::parse(text);
  if (!json) return {};
  const engine::Value root = engine::json_io::to_value(*json);
  if (!root.is_dict() || root["schema"].as_int(0) != SCHEMA ||
      root["source_sha256"].as_string() != client_audio::SOURCE_SHA256) {
    return {};
  }
  Records records;
  for (const auto& item : root["records"].as_list()) {
    if (!item.is_dict()) continue;
    AudioCatalogRecord record{item["entry"].as_string(), item["resource"].as_string(), item["encoding"].as_string(),
                              item["entry_sha256"].as_string(), item["pcm_sha256"].as_string()};
    // The key is copied out first because the next call moves the record that holds it.
    std::string key = record.entry;
    records.insert_or_assign(std::move(key), std::move(record));
  }
  return records;
}

std::optional<std::filesystem::path> packaged_file(std::string_view path) {
  if (!path.starts_with(PACKAGE_ROOT)) return std::nullopt;
  return engine::files::resolve_package_path(path.substr(PACKAGE_ROOT.size()));
}

std::optional<std::filesystem::path> audio_file(std::string_view resource) {
  auto path = packaged_file(resource);
  if (!path) return std::nullopt;
  const std::filesystem::path within = path->lexically_relative(engine::files::package_path(AUDIO_FOLDER));
  // "assets/kvd/other/a.wav" gives "../other/a.wav" and is refused; the audio folder itself gives
  // "." and is refused too.
  if (within.empty() || within == "." || *within.begin() == "..") return std::nullopt;
  return path;
}

}  // namespace audio_catalog
