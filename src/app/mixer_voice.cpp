#include "app/mixer_voice.hpp"

#include <cmath>

void MixerVoice::play(const engine::AudioStream& stream, double pitch) {
  // The engine keeps its last pitch for a factor it cannot use; an unusable factor plays as is.
  const bool usable = std::isfinite(pitch) && pitch > 0.0;
  voice_.set_pitch_scale(usable ? static_cast<float>(pitch) : 1.0f);
  voice_.play(stream);
}

void MixerVoice::set_volume_db(double db) { voice_.set_volume_db(static_cast<float>(db)); }
