#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/audio/audio_stream.hpp"

namespace engine {

class Audio;
struct AudioClip;

// One player of streams on its own mixer channel, with a level in decibels and a pitch scale.
// Main thread only. When its Audio is destroyed first, the voice turns silent.
class Voice final {
 public:
  explicit Voice(Audio& audio);
  ~Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  // Cuts whatever was playing and plays the stream from its start at the current pitch scale
  // (looping when the stream loops). False when nothing can be heard: silent audio, no free
  // channel, or a stream that does not decode.
  bool play(const AudioStream& stream);
  // Stops without an end-of-track notice.
  void stop();
  bool playing() const { return playing_; }
  // Id of the stream last given to play() while it plays; 0 otherwise.
  uint64_t stream_id() const { return playing_ ? stream_id_ : 0; }

  // Takes effect at once, also on a playing stream.
  void set_volume_db(float db);
  float volume_db() const { return volume_db_; }
  // 2 plays an octave higher and twice as fast. Takes effect at the next play().
  void set_pitch_scale(float scale);
  float pitch_scale() const { return pitch_scale_; }

  // Called from Audio::poll on the main thread when a stream ends by itself.
  void set_on_finished(std::function<void()> callback) { on_finished_ = std::move(callback); }

 private:
  friend class Audio;
  void audio_closed();
  // From Audio::poll: the channel went quiet.
  void check_finished();

  Audio* audio_;
  int channel_ = -1;
  bool playing_ = false;
  uint64_t stream_id_ = 0;
  float volume_db_ = 0.0f;
  float pitch_scale_ = 1.0f;
  std::shared_ptr<const AudioClip> clip_;
  std::function<void()> on_finished_;
};

}  // namespace engine
