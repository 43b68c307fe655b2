#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/audio_catalog_record.hpp"
#include "app/client_audio_source.hpp"
#include "engine/audio/audio_stream.hpp"

// The converted sounds and music of the package: the audio catalog, read once, and each
// converted sound, loaded and verified against its record once. Every answer (also "none") is
// kept for the program's life. Main thread only.
namespace client_audio {

inline constexpr std::string_view PACKAGE_FOLDER = "assets/kvd/audio/";
inline constexpr std::string_view CATALOG_PATH = "assets/kvd/audio/catalog.json";
inline constexpr int64_t SCHEMA = 1;
inline constexpr int PCM_CHANNELS = 2;
inline constexpr int PCM_RATE = 22050;

// A sound to play, shared; null is none.
using SoundRef = std::shared_ptr<const engine::AudioStream>;
using Records = std::map<std::string, AudioCatalogRecord, std::less<>>;

// Reads the catalog at its first call; whatever it found, later calls do nothing.
void load_catalog();
// The verified converted sound of a native entry ("stage1.mp3", "turn.xes"), or none.
SoundRef native_stream(std::string_view entry);
// The converted sound, else the packaged file at `fallback` ("assets/...") when given and
// present, else none.
SoundRef preferred(std::string_view entry, std::string_view fallback = "");
// Whether a loaded sound is what its record describes (encoding, format, no loop, digest).
bool valid_stream(const engine::AudioStream& sound, const AudioCatalogRecord& record);
// Lower-case hexadecimal SHA-256.
std::string sha(std::string_view bytes);

// The records of catalog text, by entry (a later record replaces an earlier); none when the
// text is not an object of schema 1 built from our source.
Records parse_catalog(std::string_view text);
// The path of `resource` ("assets/kvd/audio/x.wav") inside the package folder after lexical
// normalisation ("kvd/audio/x.wav"), or nothing when it is absolute, empty, escapes the audio
// folder or names the folder itself.
std::optional<std::string> audio_folder_path(std::string_view resource);

// Forgets the catalog and every answer, as at program start. For tests and benchmarks.
void forget();
// How many sound files have been loaded since the start (or since forget()).
int loads();

}  // namespace client_audio
