/*
 * Turns requests into calls on voices: effects rotate through a small pool, while music has a
 * voice of its own. Changes of request, gain, mute or suspension are stored first and then go
 * through reevaluate_music, which starts or releases the track to match music_audible. The voices
 * are made in enter_tree, so before it runs play returns early and a music request is merely
 * remembered.
 */
#include "app/sound.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "app/mixer_voice.hpp"

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

// NaN is caught first because std::clamp would pass it through.
double clamp_gain(double value) { return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0); }

// A length of 0 marks a kind that cannot be synthesized.
double effect_seconds(std::string_view kind) {
  if (kind == "explosion" || kind == "result") return 0.5;
  if (kind == "fire" || kind == "turn") return 0.18;
  return 0.0;
}

int16_t to_sample(double v) { return static_cast<int16_t>(std::trunc(std::clamp(v, -1.0, 1.0) * 32767.0)); }

}  // namespace

Sound::Library Sound::client_library() {
  return {[](std::string_view entry) { return client_audio::native_stream(entry); },
          [](std::string_view entry, std::string_view fallback) { return client_audio::preferred(entry, fallback); }};
}

Sound::VoiceFactory Sound::mixer_voices(engine::Audio& audio) {
  return [&audio]() -> std::unique_ptr<SoundVoice> { return std::make_unique<MixerVoice>(audio); };
}

Sound::Sound(VoiceFactory voices, Library library) : make_voice_(std::move(voices)), library_(std::move(library)) {
  name = "sound";
}

Sound::~Sound() {
  // The callback captures this, so it is detached before the members are destroyed.
  if (music_) music_->set_on_finished(nullptr);
}

void Sound::enter_tree() {
  if (players_.empty()) {
    for (size_t i = 0; i < EFFECT_VOICES; ++i) players_.push_back(make_voice_());
  }
  set_volume(1.0);
  if (!music_) {
    music_ = make_voice_();
    // Calling start_track again when a track ends by itself is what loops the music.
    music_->set_on_finished([this] { start_track(); });
  }
  // Needs music_ to exist already: its reevaluation starts a track that was requested before the
  // node entered the tree.
  set_music_volume(0.5);
  music_rng_.randomize();
  for (const std::string_view kind : SYNTHESIZED) {
    if (auto stream = engine::AudioStream::from_samples(synthesize(kind), 1, SYNTH_RATE)) {
      streams_.insert_or_assign(std::string(kind), std::make_shared<const engine::AudioStream>(std::move(*stream)));
    }
  }
}

void Sound::exit_tree() {
  stop_effects();
  // The request itself survives, so entering the tree again starts the same track from its
  // beginning.
  release_music();
  streams_.clear();
}

// A gain of 0.5 gives -19 - 6.02, about -25 dB; testing for 0 first keeps log10 from returning
// minus infinity.
double Sound::level_db(double gain) { return gain > 0.0 ? BASE_DB + 20.0 * std::log10(gain) : SILENT_DB; }

void Sound::set_volume(double value) {
  volume_ = clamp_gain(value);
  for (const auto& voice : players_) voice->set_volume_db(level_db(volume_));
  if (volume_ <= 0.0) stop_effects();
}

void Sound::set_music_volume(double value) {
  music_volume_ = clamp_gain(value);
  if (music_) music_->set_volume_db(level_db(music_volume_));
  reevaluate_music();
}

void Sound::stop_effects() {
  for (const auto& voice : players_) voice->stop();
}

void Sound::play(std::string_view kind, SoundRef sound, double pitch) {
  if (suspended_ || muted_ || volume_ <= 0.0 || players_.empty()) return;
  if (!sound) {
    const auto synthesized = streams_.find(kind);
    if (synthesized == streams_.end()) return;
    sound = synthesized->second;
  }
  SoundVoice& voice = *players_[next_player_];
  next_player_ = (next_player_ + 1) % players_.size();
  voice.play(*sound, pitch);
}

void Sound::play_turn(bool local_player) {
  play("turn", library_.native(local_player ? "turn2.xes" : "turn.xes"));
}

void Sound::set_suspended(bool value) {
  suspended_ = value;
  if (suspended_) stop_effects();
  reevaluate_music();
}

void Sound::set_muted(bool value) {
  muted_ = value;
  reevaluate_music();
}

bool Sound::music_audible() const {
  return !suspended_ && !music_request_.empty() && !muted_ && music_volume_ > 0.0;
}

void Sound::reevaluate_music() {
  if (!music_) return;
  const bool audible = music_audible();
  // The playing() test lets repeated calls pass without restarting the track.
  if (audible && !music_->playing()) {
    start_track();
  } else if (!audible && music_->playing()) {
    release_music();
  }
}

void Sound::start_track() {
  if (!music_ || !music_audible()) return;
  music_sound_ = track_sound(music_request_);
  // The request is kept when no sound is found, so the next reevaluation tries again.
  if (!music_sound_) {
    music_track_.clear();
    return;
  }
  music_track_ = music_request_;
  music_->play(*music_sound_, 1.0);
}

void Sound::release_music() {
  // Stop comes before the reset, which may drop the last reference to the stream being played.
  if (music_) music_->stop();
  music_sound_.reset();
  music_track_.clear();
}

void Sound::request_music(std::string_view track) {
  if (track != music_request_) {
    // Silences the old track first; otherwise reevaluate_music would find the voice busy and leave
    // it playing.
    release_music();
    music_request_ = std::string(track);
  }
  reevaluate_music();
}

Sound::SoundRef Sound::track_sound(std::string_view track) const {
  if (track == LOBBY_MUSIC || track == ROOM_MUSIC) return library_.native(std::string(track) + ".mp3");
  for (size_t i = 0; i < BATTLE_MUSIC.size(); ++i) {
    if (track != BATTLE_MUSIC[i]) continue;
    // Both arrays are paired by index: "stage3" asks for "stage3.mp3" with "ThemeS1-1.mp3" in the
    // legacy folder as the fallback.
    const std::string fallback = std::string(LEGACY_MUSIC_FOLDER) + std::string(LEGACY_MUSIC[i]) + ".mp3";
    return library_.preferred(std::string(track) + ".mp3", fallback);
  }
  return nullptr;
}

std::string Sound::battle_music(int64_t client_stage) {
  // Stage 25 gives "stage3"; stage 18 gives "stage7", which track_sound does not know, so a random
  // battle track is drawn.
  std::string own = "stage" + std::to_string(client_stage % 11);
  if (track_sound(own)) return own;
  const auto pick = music_rng_.randi_range(0, static_cast<int64_t>(BATTLE_MUSIC.size()) - 1);
  return std::string(BATTLE_MUSIC[static_cast<size_t>(pick)]);
}

std::vector<int16_t> Sound::synthesize(std::string_view kind) {
  const double d = effect_seconds(kind);
  if (d <= 0.0) return {};
  const auto count = static_cast<size_t>(SYNTH_RATE * d);
  std::vector<int16_t> samples(count);
  engine::Rng noise(19);  // afresh for every synthesis, so the explosion is the same each run
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / SYNTH_RATE;
    const double p = t / d;
    double v = 0.0;
    if (kind == "explosion") {
      const double n = noise.randf_range(-1.0f, 1.0f);
      // The weights add up to 1 and the decay starts at 1, so the mix stays within -1..1 before
      // conversion.
      v = (n * 0.65 + std::sin(TWO_PI * 65.0 * t) * 0.35) * std::exp(-7.0 * p);
    } else if (kind == "fire") {
      // The quadratic phase makes a falling sweep: its slope is 480 - 1800t, so the pitch drops
      // from 480 Hz to 156 Hz at 0.18 s.
      v = std::sin(TWO_PI * (480.0 * t - 900.0 * t * t)) * (1.0 - p) * 0.7;
    } else if (kind == "turn") {
      v = (std::sin(TWO_PI * 660.0 * t) + std::sin(TWO_PI * 990.0 * t)) * std::sin(std::numbers::pi * p) * 0.25;
    } else {
      // The pitch rises in four equal steps of a quarter octave, roughly 440, 523, 622 and 740 Hz.
      const double f = 440.0 * std::pow(2.0, std::floor(4.0 * p) / 4.0);
      v = std::sin(TWO_PI * f * t) * std::sin(std::numbers::pi * p) * 0.5;
    }
    samples[i] = to_sample(v);
  }
  return samples;
}
