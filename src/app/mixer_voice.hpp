#pragma once

#include <functional>

#include "app/sound_voice.hpp"
#include "engine/audio/voice.hpp"

namespace engine {
class Audio;
}

// A sound voice on one of the engine's mixer channels; pitches go through the engine's
// resampling. Its end-of-track notices come from Audio::poll.
class MixerVoice final : public SoundVoice {
 public:
  explicit MixerVoice(engine::Audio& audio) : voice_(audio) {}

  void play(const engine::AudioStream& stream, double pitch) override;
  void stop() override { voice_.stop(); }
  bool playing() const override { return voice_.playing(); }
  void set_volume_db(double db) override;
  void set_on_finished(std::function<void()> callback) override { voice_.set_on_finished(std::move(callback)); }

 private:
  engine::Voice voice_;
};
