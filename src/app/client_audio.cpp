/*
 * Finds, verifies and caches sounds, with the catalog and both caches in one static State. A
 * lookup by entry goes from the record to its file, loads it and compares format and digest before
 * the sound is handed out. preferred tries that route first and turns to the fallback path only
 * when it yields null; a fallback has no record, so its digest is not checked.
 */
#include "app/client_audio.hpp"

#include <bit>
#include <utility>

#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/log.hpp"
#include "engine/core/sha256.hpp"

namespace client_audio {

namespace {

constexpr std::string_view MP3_PASSTHROUGH = "mp3_passthrough";
constexpr std::string_view PCM_S16LE = "pcm_s16le";

// Both maps also store null, so a sound that could not be had is not looked for again until
// forget().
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

// The digest of a buffer's samples as 16-bit little-endian bytes.
std::string samples_sha(const engine::AudioStream& sound) {
  // On a little-endian machine the samples already lie in memory in the digest's byte order, so
  // they are hashed in place.
  if constexpr (std::endian::native == std::endian::little) {
    const auto& samples = sound.samples();
    return sha(std::string_view(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(int16_t)));
  }
  return sha(sound.sample_bytes());
}

std::optional<engine::AudioStream> load_packaged(const std::filesystem::path& path) {
  if (!engine::files::is_regular_file(path)) return std::nullopt;
  // Counted before decoding: a file that fails to load still counts, a path that is no regular
  // file does not.
  ++state().loads;
  return engine::AudioStream::load(path);
}

// An entry without a record gives null silently; a record that cannot be used gives null with a
// warning.
SoundRef convert(std::string_view entry) {
  const auto& records = state().records;
  const auto found = records.find(entry);
  if (found == records.end()) return nullptr;
  const AudioCatalogRecord& record = found->second;
  const auto file = audio_catalog::audio_file(record.resource);
  if (!file) {
    engine::log::warn("audio", "catalog entry " + record.entry + " lies outside the audio folder; not used");
    return nullptr;
  }
  auto sound = load_packaged(*file);
  if (!sound || !valid_stream(*sound, record)) {
    engine::log::warn("audio", "catalog entry " + record.entry + " is missing or does not verify; not used");
    return nullptr;
  }
  return std::make_shared<const engine::AudioStream>(std::move(*sound));
}

}  // namespace

void load_catalog() {
  State& s = state();
  if (s.catalog_read) return;
  // Set before the read, so a missing or refused catalog is not tried again and its warning is not
  // repeated.
  s.catalog_read = true;
  const auto file = audio_catalog::packaged_file(audio_catalog::CATALOG_PATH);
  const auto text = file ? engine::files::read(*file, engine::json_io::PACKAGE_JSON_LIMIT) : std::nullopt;
  if (!text) {
    engine::log::warn("audio", "no audio catalog; synthesized effects and fallback music");
    return;
  }
  s.records = audio_catalog::parse(*text);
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
  // Keyed by path, not entry, so two entries naming the same fallback share one loaded sound.
  auto& fallbacks = state().fallbacks;
  if (const auto it = fallbacks.find(fallback); it != fallbacks.end()) return it->second;
  SoundRef answer;
  if (const auto file = audio_catalog::packaged_file(fallback)) {
    if (auto sound = load_packaged(*file)) answer = std::make_shared<const engine::AudioStream>(std::move(*sound));
  }
  fallbacks.emplace(std::string(fallback), answer);
  return answer;
}

bool valid_stream(const engine::AudioStream& sound, const AudioCatalogRecord& record) {
  if (sound.loop()) return false;
  // The kind of the loaded sound decides which encoding its record must name and which digest
  // counts: the encoded bytes for an MP3, the samples for PCM.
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

// Replacing the whole State also resets the load count; a sound still held through a SoundRef
// stays alive.
void forget() { state() = State{}; }

int loads() { return state().loads; }

}  // namespace client_audio
