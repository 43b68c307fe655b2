#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The file forms of forged sounds: RIFF WAV of 16-bit samples and MP3 through libmp3lame.
namespace audio_file {

struct Pcm {
  std::vector<int16_t> samples;  // interleaved
  int channels = 1;
  int rate = 22050;
};

// A canonical 44-byte-header WAV, not marked looping.
std::string wav(const Pcm& pcm);
// The samples as 16-bit little-endian bytes (what the audio catalog digests).
std::string sample_bytes(const Pcm& pcm);
// Constant-bit-rate MP3 without tags; nothing when the encoder refuses the format.
std::optional<std::string> mp3(const Pcm& pcm, int kilobits_per_second);

}  // namespace audio_file
