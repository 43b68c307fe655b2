#include "engine/audio/voice.hpp"

#include <cmath>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"

namespace engine {

Voice::Voice(Audio& audio) : audio_(&audio) { channel_ = audio.attach(this); }

Voice::~Voice() {
  if (audio_) audio_->detach(this, channel_);
}

void Voice::audio_closed() {
  audio_ = nullptr;
  channel_ = -1;
  playing_ = false;
  clip_.reset();
}

bool Voice::play(const AudioStream& stream) {
  stop();
  if (!audio_ || channel_ < 0) return false;
  std::shared_ptr<const AudioClip> clip = audio_->clip(stream, pitch_scale_);
  if (!clip || !audio_->start(channel_, *clip, stream.loop())) return false;
  clip_ = std::move(clip);
  stream_id_ = stream.id();
  playing_ = true;
  return true;
}

void Voice::stop() {
  // Cleared before halting, so the quiet channel is not taken for an end of track.
  playing_ = false;
  if (audio_ && channel_ >= 0) audio_->halt(channel_);
  clip_.reset();
}

void Voice::set_volume_db(float db) {
  volume_db_ = db;
  if (audio_ && channel_ >= 0) audio_->channel_gain(channel_).store(Audio::db_to_linear(db));
}

void Voice::set_pitch_scale(float scale) {
  if (std::isfinite(scale) && scale > 0.0f) pitch_scale_ = scale;
}

void Voice::check_finished() {
  if (!playing_ || audio_->channel_playing(channel_)) return;
  playing_ = false;
  clip_.reset();
  // A copy: the callback may replace itself or free this voice.
  if (auto callback = on_finished_) callback();
}

}  // namespace engine
