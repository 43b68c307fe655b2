#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/audio_catalog.hpp"
#include "app/audio_catalog_record.hpp"
#include "app/client_audio_source.hpp"
#include "engine/audio/audio_stream.hpp"

// The converted sounds and music of the package: the audio catalog (see audio_catalog), read
// once, and each converted sound, loaded and verified against its record once. Every answer
// (also "none") is kept for the program's life. Main thread only.
namespace client_audio {

inline constexpr int PCM_CHANNELS = 2;
inline constexpr int PCM_RATE = 22050;

// A sound to play, shared; null is none.
using SoundRef = std::shared_ptr<const engine::AudioStream>;
using Records = audio_catalog::Records;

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

// Forgets the catalog and every answer, as at program start. For tests and benchmarks.
void forget();
// How many sound files have been loaded since the start (or since forget()).
int loads();

}  // namespace client_audio
