/*
 * Opens the mixer device, turns streams into clips in its format and plays them on channels held
 * by voices. A voice asks for a clip at its pitch; a cache miss decodes or resamples the stream,
 * and the result is then started on the voice's channel. Clips are keyed by stream id and pitch
 * step. Gains are atomic because the main thread sets them while the mixer's thread reads them.
 */
#include "engine/audio/audio.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/voice.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {

// Frames per mixer buffer: at 44100 Hz about 23 ms, which is also how coarsely a gain change is
// heard.
constexpr int CHUNK_FRAMES = 1024;
// Pitches are cached in steps of 1/PITCH_ONE, so nearly equal pitches share one copy.
constexpr int64_t PITCH_ONE = 1024;
constexpr double PITCH_STEP = 1.0 / PITCH_ONE;

// Set only once a device has opened, and cleared only by the Audio that opened it.
bool device_taken = false;

// Runs on the mixer's thread: scales the channel's samples by its gain.
void apply_gain(int, void* stream, int length, void* user) {
  // Relaxed order is enough: the gain is a lone value and no other data is published through it.
  const float gain = static_cast<std::atomic<float>*>(user)->load(std::memory_order_relaxed);
  if (gain == 1.0f) return;
  auto* samples = static_cast<int16_t*>(stream);
  const int count = length / 2;
  for (int i = 0; i < count; ++i) {
    // Clamped before the cast, since a float outside the 16-bit range has no defined conversion:
    // 30000 at gain 2 becomes 32767.
    const float v = std::clamp(samples[i] * gain, -32768.0f, 32767.0f);
    samples[i] = static_cast<int16_t>(v);
  }
}

}  // namespace

AudioClip::~AudioClip() {
  // Frees the chunk alone; the samples belong to `pcm`, which is destroyed after this body.
  if (chunk) Mix_FreeChunk(chunk);
}

Audio::Audio() {
  for (auto& gain : gains_) gain.store(1.0f);
  if (device_taken) {
    log::warn("audio", "another Audio holds the device; this one is silent");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn("audio", std::string("no audio, playing silently: ") + SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  // The final 0 allows no change of format, so the mixer delivers the 16-bit samples that
  // apply_gain expects.
  if (Mix_OpenAudioDevice(DEVICE_RATE, AUDIO_S16SYS, DEVICE_CHANNELS, CHUNK_FRAMES, nullptr, 0) != 0) {
    log::warn("audio", std::string("no audio device, playing silently: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&device_rate_, &format, &device_channels_);
  Mix_AllocateChannels(MAX_VOICES);
  device_taken = true;
  open_ = true;
}

Audio::~Audio() {
  // Voices go first: they release their clips while the mixer is still open and forget this
  // object, so their own destructors do not call back into it.
  for (Voice* voice : voices_) {
    if (voice) voice->audio_closed();
  }
  if (!open_) return;
  Mix_HaltChannel(-1);
  clips_.clear();
  recency_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_taken = false;
}

float Audio::db_to_linear(float db) { return std::pow(10.0f, db / 20.0f); }

float Audio::linear_to_db(float gain) {
  // Written as a negation so that NaN also gives -inf.
  if (!(gain > 0.0f)) return -INFINITY;
  return 20.0f * std::log10(gain);
}

void Audio::poll() {
  if (!open_) return;
  for (Voice* voice : voices_) {
    if (voice) voice->check_finished();
  }
}

int Audio::attach(Voice* voice) {
  for (int channel = 0; channel < MAX_VOICES; ++channel) {
    if (!voices_[static_cast<size_t>(channel)]) {
      voices_[static_cast<size_t>(channel)] = voice;
      // The slot may still hold the gain of the voice that had it before.
      channel_gain(channel).store(1.0f);
      return channel;
    }
  }
  log::warn("audio", "every mixer channel is taken; a voice stays silent");
  return -1;
}

void Audio::detach(Voice* voice, int channel) {
  // Ignores a voice that never got a channel, and keeps a voice from halting a channel that is not
  // its own.
  if (channel < 0 || channel >= MAX_VOICES || voices_[static_cast<size_t>(channel)] != voice) return;
  if (open_) Mix_HaltChannel(channel);
  voices_[static_cast<size_t>(channel)] = nullptr;
}

double Audio::played_seconds(const AudioStream& stream, double pitch) {
  std::shared_ptr<const AudioClip> played = clip(stream, pitch);
  if (!played) return 0.0;
  // The clip is already resampled to the pitch, so its size alone gives the time: 176400 samples
  // in stereo at 44100 Hz last 2 seconds.
  return static_cast<double>(played->pcm.size()) / device_channels_ / device_rate_;
}

bool Audio::start(int channel, const AudioClip& clip, bool loop) {
  if (!open_) return false;
  // Halted first so the gain effect registered next survives into the new playback.
  Mix_HaltChannel(channel);
  Mix_RegisterEffect(channel, apply_gain, nullptr, &channel_gain(channel));
  return Mix_PlayChannel(channel, clip.chunk, loop ? -1 : 0) == channel;
}

void Audio::halt(int channel) {
  if (open_) Mix_HaltChannel(channel);
}

bool Audio::channel_playing(int channel) const { return open_ && Mix_Playing(channel) != 0; }

std::shared_ptr<const AudioClip> Audio::make_clip(std::vector<int16_t> pcm) const {
  if (pcm.empty()) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->pcm = std::move(pcm);
  // The chunk points into `pcm` without copying it, so the vector must not be resized or replaced
  // afterwards.
  clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->pcm.data()),
                                  static_cast<Uint32>(clip->pcm.size() * sizeof(int16_t)));
  if (!clip->chunk) return nullptr;
  return clip;
}

std::shared_ptr<const AudioClip> Audio::cached(const ClipKey& key) {
  auto it = clips_.find(key);
  if (it == clips_.end()) return nullptr;
  // Splicing moves the node to the front and keeps the iterators stored in the entries valid.
  recency_.splice(recency_.begin(), recency_, it->second.recency);
  return it->second.clip;
}

void Audio::remember(const ClipKey& key, std::shared_ptr<const AudioClip> clip) {
  const size_t bytes = clip->pcm.size() * sizeof(int16_t);
  // Evicts from the least recently used end. A clip larger than the whole limit empties the cache
  // and is still stored.
  while (!recency_.empty() && cached_bytes_ + bytes > CLIP_CACHE_BYTES) {
    auto last = clips_.find(recency_.back());
    cached_bytes_ -= last->second.clip->pcm.size() * sizeof(int16_t);
    clips_.erase(last);
    recency_.pop_back();
  }
  recency_.push_front(key);
  clips_.emplace(key, CacheEntry{std::move(clip), recency_.begin()});
  cached_bytes_ += bytes;
}

// A compressed stream decoded once into the device's format at its own pitch.
std::shared_ptr<const AudioClip> Audio::decoded(const AudioStream& stream) {
  const ClipKey key{stream.id(), PITCH_ONE};
  if (auto clip = cached(key)) return clip;
  const std::string& bytes = stream.encoded_bytes();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    log::warn("audio", std::string("a packaged sound does not decode: ") + Mix_GetError());
    return nullptr;
  }
  std::vector<int16_t> pcm(chunk->alen / sizeof(int16_t));
  std::memcpy(pcm.data(), chunk->abuf, pcm.size() * sizeof(int16_t));
  Mix_FreeChunk(chunk);
  // Cuts a trailing partial frame: 5 samples in stereo become 4.
  pcm.resize(pcm.size() - pcm.size() % static_cast<size_t>(device_channels_));
  auto clip = make_clip(std::move(pcm));
  if (clip) remember(key, clip);
  return clip;
}

std::shared_ptr<const AudioClip> Audio::clip(const AudioStream& stream, double pitch) {
  if (!open_) return nullptr;
  // Pitch 1.5 becomes step 1536, while 1.0001 rounds to 1024 and shares the unpitched copy.
  const auto steps = static_cast<int64_t>(std::llround(std::clamp(pitch, 1.0 / 64, 64.0) / PITCH_STEP));
  const ClipKey key{stream.id(), steps};
  if (auto clip = cached(key)) return clip;
  std::shared_ptr<const AudioClip> clip;
  if (stream.is_samples()) {
    clip = make_clip(AudioStream::resample(stream.samples(), stream.channels(), stream.rate(), device_channels_,
                                           device_rate_, static_cast<double>(steps) * PITCH_STEP));
  } else {
    std::shared_ptr<const AudioClip> base = decoded(stream);
    // At normal pitch the base is the answer and decoded() has already remembered it under this
    // same key; remembering it again would leave a second recency node for one entry.
    if (!base || key.second == PITCH_ONE) return base;
    clip = make_clip(AudioStream::resample(base->pcm, device_channels_, device_rate_, device_channels_,
                                           device_rate_, static_cast<double>(steps) * PITCH_STEP));
  }
  if (clip) remember(key, clip);
  return clip;
}

}  // namespace engine
