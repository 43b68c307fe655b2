#pragma once

#include <functional>

#include "engine/audio/audio_stream.hpp"

// One player of the sound node: the engine's voice in the program, a recording fake in tests.
class SoundVoice {
 public:
  virtual ~SoundVoice() = default;

  // Cuts whatever was playing and plays the stream from its start, `pitch` times faster.
  virtual void play(const engine::AudioStream& stream, double pitch) = 0;
  // Stops without an end-of-track notice and drops the sound.
  virtual void stop() = 0;
  virtual bool playing() const = 0;
  virtual void set_volume_db(double db) = 0;
  // Called on the main thread when a stream ends by itself.
  virtual void set_on_finished(std::function<void()> callback) = 0;
};
