#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_stream.hpp"

namespace engine {

class Voice;
struct AudioClip;

// The sound device through SDL_mixer, and the decoded and pitch-shifted copies of streams that the
// voices play. One at a time per program; when no device opens (or another Audio holds it) it
// stays silent: voices accept every call and play nothing. Main thread only.
class Audio final {
 public:
  static constexpr int DEVICE_RATE = 44100;
  static constexpr int DEVICE_CHANNELS = 2;
  static constexpr int MAX_VOICES = 32;
  // Decoded audio kept for replay before the least recently used clip is dropped: the sounds of
  // a battle. A clip still playing (a music track) stays with its voice.
  static constexpr size_t CLIP_CACHE_BYTES = size_t{8} << 20;

  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  bool audible() const { return open_; }
  // Once per frame on the main thread: delivers the end-of-track notices of voices whose
  // stream ran out since the last call.
  void poll();

  // 10^(db / 20).
  static float db_to_linear(float db);
  // 20 log10(gain); -inf for a gain of 0 or below.
  static float linear_to_db(float gain);

  // How long the stream lasts when played at that pitch scale; 0 when silent or undecodable.
  // Decodes it (once) if needed.
  double played_seconds(const AudioStream& stream, double pitch = 1.0);

  size_t cached_clip_count() const { return clips_.size(); }
  size_t cached_clip_bytes() const { return cached_bytes_; }

 private:
  friend class Voice;
  using ClipKey = std::pair<uint64_t, int64_t>;

  int attach(Voice* voice);
  void detach(Voice* voice, int channel);
  std::atomic<float>& channel_gain(int channel) { return gains_[static_cast<size_t>(channel)]; }
  bool start(int channel, const AudioClip& clip, bool loop);
  void halt(int channel);
  bool channel_playing(int channel) const;
  // The stream ready for the device at that pitch; null when silent or undecodable.
  std::shared_ptr<const AudioClip> clip(const AudioStream& stream, double pitch);
  std::shared_ptr<const AudioClip> decoded(const AudioStream& stream);
  std::shared_ptr<const AudioClip> make_clip(std::vector<int16_t> pcm) const;
  std::shared_ptr<const AudioClip> cached(const ClipKey& key);
  void remember(const ClipKey& key, std::shared_ptr<const AudioClip> clip);

  bool open_ = false;
  int device_rate_ = DEVICE_RATE;
  int device_channels_ = DEVICE_CHANNELS;
  std::array<Voice*, MAX_VOICES> voices_{};
  // Read by the mixer's thread while a channel plays.
  std::array<std::atomic<float>, MAX_VOICES> gains_{};
  std::list<ClipKey> recency_;
  struct CacheEntry {
    std::shared_ptr<const AudioClip> clip;
    std::list<ClipKey>::iterator recency;
  };
  std::map<ClipKey, CacheEntry> clips_;
  size_t cached_bytes_ = 0;
};

}  // namespace engine
