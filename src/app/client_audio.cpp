#include "app/client_audio.hpp"

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/log.hpp"
#include "engine/core/sha256.hpp"
#include "engine/core/value.hpp"

namespace client_audio {

namespace {

constexpr std::string_view PACKAGE_ROOT = "assets/";
constexpr std::string_view MP3_PASSTHROUGH = "mp3_passthrough";
constexpr std::string_view PCM_S16LE = "pcm_s16le";

struct State {
  bool catalog_read = false;
  Records records;
  std::map<std::string, SoundRef, std::less<>> answers;    // by entry
  std::map<std::string, SoundRef, std::less<>> fallbacks;  // by packaged path
  int loads = 0;
};

State& state() {
  static State instance;
  return instance;
}

// The path's components after resolving "." and ".." without touching the disk; nothing when
// the path is empty, absolute or climbs above its start.
std::optional<std::vector<std::string_view>> lexical_components(std::string_view path) {
  if (path.empty() || path.front() == '/') return std::nullopt;
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  return parts;
}

// `path` inside `folder` (both "a/b/" style, the folder ending in '/'), as a path relative to
// the package root; nothing when it is not strictly inside.
std::optional<std::string> inside(std::string_view path, std::string_view folder) {
  const auto parts = lexical_components(path);
  const auto folder_parts = lexical_components(folder);
  if (!parts || !folder_parts || parts->size() <= folder_parts->size()) return std::nullopt;
  for (size_t i = 0; i < folder_parts->size(); ++i) {
    if ((*parts)[i] != (*folder_parts)[i]) return std::nullopt;
  }
  // Every packaged path starts with the package root, which the package folder stands for.
  std::string relative;
  for (size_t i = 1; i < parts->size(); ++i) {
    if (!relative.empty()) relative += '/';
    relative += (*parts)[i];
  }
  return relative;
}

// The digest of a buffer's samples as 16-bit little-endian bytes.
std::string samples_sha(const engine::AudioStream& sound) {
  if constexpr (std::endian::native == std::endian::little) {
    const auto& samples = sound.samples();
    return sha(std::string_view(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(int16_t)));
  }
  return sha(sound.sample_bytes());
}

std::optional<engine::AudioStream> load_packaged(const std::string& relative) {
  const auto path = engine::files::package_path(relative);
  if (!engine::files::is_regular_file(path)) return std::nullopt;
  ++state().loads;
  return engine::AudioStream::load(path);
}

SoundRef convert(std::string_view entry) {
  const auto& records = state().records;
  const auto found = records.find(entry);
  if (found == records.end()) return nullptr;
  const AudioCatalogRecord& record = found->second;
  const auto relative = audio_folder_path(record.resource);
  if (!relative) {
    engine::log::warn("audio", "catalog entry " + record.entry + " lies outside the audio folder; not used");
    return nullptr;
  }
  auto sound = load_packaged(*relative);
  if (!sound || !valid_stream(*sound, record)) {
    engine::log::warn("audio", "catalog entry " + record.entry + " is missing or does not verify; not used");
    return nullptr;
  }
  return std::make_shared<const engine::AudioStream>(std::move(*sound));
}

}  // namespace

std::optional<std::string> audio_folder_path(std::string_view resource) { return inside(resource, PACKAGE_FOLDER); }

Records parse_catalog(std::string_view text) {
  const auto json = engine::json_io::parse(text);
  if (!json) return {};
  const engine::Value root = engine::json_io::to_value(*json);
  if (!root.is_dict() || root["schema"].as_int(0) != SCHEMA || root["source_sha256"].as_string() != SOURCE_SHA256) {
    return {};
  }
  Records records;
  for (const auto& item : root["records"].as_list()) {
    if (!item.is_dict()) continue;
    AudioCatalogRecord record{item["entry"].as_string(), item["resource"].as_string(), item["encoding"].as_string(),
                              item["entry_sha256"].as_string(), item["pcm_sha256"].as_string()};
    std::string key = record.entry;
    records.insert_or_assign(std::move(key), std::move(record));
  }
  return records;
}

void load_catalog() {
  State& s = state();
  if (s.catalog_read) return;
  s.catalog_read = true;
  const auto relative = inside(CATALOG_PATH, PACKAGE_ROOT);
  const auto text = engine::files::read(engine::files::package_path(*relative));
  if (!text) {
    engine::log::warn("audio", "no audio catalog; synthesized effects and fallback music");
    return;
  }
  s.records = parse_catalog(*text);
  if (s.records.empty()) engine::log::warn("audio", "the audio catalog is refused or empty; no converted sounds");
}

SoundRef native_stream(std::string_view entry) {
  load_catalog();
  auto& answers = state().answers;
  if (const auto it = answers.find(entry); it != answers.end()) return it->second;
  SoundRef answer = convert(entry);
  answers.emplace(std::string(entry), answer);
  return answer;
}

SoundRef preferred(std::string_view entry, std::string_view fallback) {
  if (SoundRef converted = native_stream(entry)) return converted;
  if (fallback.empty()) return nullptr;
  auto& fallbacks = state().fallbacks;
  if (const auto it = fallbacks.find(fallback); it != fallbacks.end()) return it->second;
  SoundRef answer;
  if (const auto relative = inside(fallback, PACKAGE_ROOT)) {
    if (auto sound = load_packaged(*relative)) answer = std::make_shared<const engine::AudioStream>(std::move(*sound));
  }
  fallbacks.emplace(std::string(fallback), answer);
  return answer;
}

bool valid_stream(const engine::AudioStream& sound, const AudioCatalogRecord& record) {
  if (sound.loop()) return false;
  switch (sound.kind()) {
    case engine::AudioStream::Kind::mp3:
      return record.encoding == MP3_PASSTHROUGH && sha(sound.encoded_bytes()) == record.entry_sha256;
    case engine::AudioStream::Kind::samples:
      return record.encoding == PCM_S16LE && sound.bits_per_sample() == 16 && sound.channels() == PCM_CHANNELS &&
             sound.rate() == PCM_RATE && samples_sha(sound) == record.pcm_sha256;
    case engine::AudioStream::Kind::ogg:
      return false;
  }
  return false;
}

std::string sha(std::string_view bytes) { return engine::sha256::of_bytes(bytes); }

void forget() { state() = State{}; }

int loads() { return state().loads; }

}  // namespace client_audio
