#pragma once

#include <cstdint>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Samples in the device's format and the mixer chunk that plays them. Shared by the clip cache
// and the voice playing it, so dropping it from the cache never cuts a sound.
struct AudioClip {
  std::vector<int16_t> pcm;
  Mix_Chunk* chunk = nullptr;

  AudioClip() = default;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip();
};

}  // namespace engine
