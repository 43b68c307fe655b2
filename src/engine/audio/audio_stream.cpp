/*
 * Builds streams from samples, raw bytes or files, and resamples plain sample buffers to another
 * format. File content is told apart by its leading bytes: a WAV is decoded at once through SDL,
 * while MP3 and OGG bytes are kept as they are. Decoded WAVs and raw PCM both end in from_samples,
 * the one place that checks the format and whole frames. Each new stream takes a fresh id.
 */
#include "engine/audio/audio_stream.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

#include <SDL.h>

#include "engine/core/files.hpp"

namespace engine {

namespace {

constexpr double MIN_PITCH = 1.0 / 64.0;
constexpr double MAX_PITCH = 64.0;

bool valid_format(int channels, int rate) { return channels >= 1 && channels <= 2 && rate > 0; }

bool starts_with(std::string_view bytes, std::string_view magic) {
  return bytes.size() >= magic.size() && bytes.substr(0, magic.size()) == magic;
}

// The length test comes first because substr(8, 4) throws when fewer than 8 bytes are there.
bool looks_like_wav(std::string_view b) { return b.size() >= 12 && starts_with(b, "RIFF") && b.substr(8, 4) == "WAVE"; }
bool looks_like_ogg(std::string_view b) { return starts_with(b, "OggS"); }
bool looks_like_mp3(std::string_view b) {
  if (starts_with(b, "ID3")) return true;
  // An MP3 without a tag starts with a frame sync of eleven set bits: 0xFF 0xFB passes, as 0xFB &
  // 0xE0 is 0xE0. The casts matter where char is signed.
  return b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xFF && (static_cast<unsigned char>(b[1]) & 0xE0) == 0xE0;
}

// One output channel's value of source frame `frame`.
double source_value(std::span<const int16_t> in, int channels, size_t frame, int out_channel, int out_channels) {
  const size_t base = frame * static_cast<size_t>(channels);
  // Stereo to mono averages the channels: 100 and 300 give 200.
  if (out_channels == 1 && channels > 1) {
    double sum = 0;
    for (int c = 0; c < channels; ++c) sum += in[base + c];
    return sum / channels;
  }
  // For mono input the index is held at 0, so both output channels repeat the one source channel.
  return in[base + static_cast<size_t>(std::min(out_channel, channels - 1))];
}

uint32_t le32(std::string_view b, size_t at) {
  uint32_t v = 0;
  // The caller must make sure four bytes follow `at`. Going through unsigned char keeps bytes
  // above 0x7F from spreading their sign bit.
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
  return v;
}

// A copy of the file whose data chunk claims no more bytes than follow it, or nothing when it
// already does. The loader reserves what the chunk claims, so a damaged size in a small file
// would otherwise ask for gigabytes.
std::optional<std::string> with_data_size_checked(std::string_view b) {
  // Chunks start after the 12 bytes of RIFF header; each has a 4-byte name and a 4-byte size
  // before its body.
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const uint32_t claimed = le32(b, at + 4);
    const size_t body = at + 8;
    const size_t present = b.size() - body;
    if (b.substr(at, 4) == "data") {
      if (claimed <= present) return std::nullopt;
      std::string copy(b);
      // Writes the real size back in little-endian order: in a 1000-byte file whose data body
      // starts at 44, that is 956.
      for (size_t i = 0; i < 4; ++i) copy[at + 4 + i] = static_cast<char>((present >> (8 * i)) & 0xFF);
      return copy;
    }
    // A chunk before the data that overruns the file ends the walk, and the loader gets the bytes
    // unchanged.
    if (claimed > present) return std::nullopt;
    // Chunk bodies are padded to an even length, so a size of 5 advances by 6.
    at = body + claimed + (claimed & 1);
  }
  return std::nullopt;
}

}  // namespace

AudioStream::AudioStream(Kind kind, uint64_t id) : kind_(kind), id_(id) {}

uint64_t AudioStream::next_id() {
  static std::atomic<uint64_t> counter{0};
  // Ids start at 1, which leaves 0 free for Voice::stream_id to mean that nothing plays.
  return ++counter;
}

std::optional<AudioStream> AudioStream::from_samples(std::vector<int16_t> interleaved, int channels, int rate) {
  // The format is checked first, so the modulo never divides by 0. An empty buffer passes and
  // gives a stream of no frames.
  if (!valid_format(channels, rate) || interleaved.size() % static_cast<size_t>(channels) != 0) {
    return std::nullopt;
  }
  AudioStream stream(Kind::samples, next_id());
  stream.samples_ = std::move(interleaved);
  stream.channels_ = channels;
  stream.rate_ = rate;
  return stream;
}

std::optional<AudioStream> AudioStream::from_pcm16_bytes(std::string_view bytes, int channels, int rate) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    const auto lo = static_cast<uint8_t>(bytes[2 * i]);
    const auto hi = static_cast<uint8_t>(bytes[2 * i + 1]);
    // Bytes 0x18 0xFC combine to 0xFC18, which is -1000 as a signed sample.
    samples[i] = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
  }
  return from_samples(std::move(samples), channels, rate);
}

std::optional<AudioStream> AudioStream::from_bytes(std::string bytes) {
  if (looks_like_wav(bytes)) return decode_wav(bytes);
  Kind kind;
  if (looks_like_ogg(bytes)) {
    kind = Kind::ogg;
  } else if (looks_like_mp3(bytes)) {
    kind = Kind::mp3;
  } else {
    return std::nullopt;
  }
  // Only the leading bytes have been looked at; a damaged body shows when Audio first decodes the
  // stream.
  AudioStream stream(kind, next_id());
  stream.encoded_ = std::move(bytes);
  return stream;
}

std::optional<AudioStream> AudioStream::load(const std::filesystem::path& path) {
  auto bytes = files::read(path, FILE_LIMIT);
  if (!bytes) return std::nullopt;
  return from_bytes(std::move(*bytes));
}

std::optional<AudioStream> AudioStream::decode_wav(std::string_view bytes) {
  const std::optional<std::string> checked = with_data_size_checked(bytes);
  // `bytes` now views `checked`, which therefore has to live until the loader is done.
  if (checked) bytes = *checked;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return std::nullopt;
  SDL_AudioSpec wav{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) return std::nullopt;
  std::optional<AudioStream> result;
  SDL_AudioCVT cvt;
  // Channels and rate are the same on both sides, so only the sample format changes here; the rate
  // is left to resample().
  if (valid_format(wav.channels, wav.freq) &&
      SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, wav.channels, wav.freq) >= 0) {
    // Files already in 16 bits are taken as they are; others convert in a work buffer.
    std::vector<Uint8> work;
    if (cvt.needed) {
      // SDL converts in place, so the buffer needs room for the largest intermediate size,
      // len_mult times the input.
      work.resize(static_cast<size_t>(length) * std::max(1, cvt.len_mult));
      if (length > 0) std::memcpy(work.data(), buffer, length);
      cvt.buf = work.data();
      cvt.len = static_cast<int>(length);
    }
    if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
      const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
      std::vector<int16_t> samples(converted / 2);
      // An empty data chunk leaves nothing to copy (and no buffer to copy from).
      if (!samples.empty()) std::memcpy(samples.data(), cvt.needed ? work.data() : buffer, samples.size() * 2);
      // from_samples refuses a partial last frame, so it is cut off here and the rest of the file
      // stays playable.
      samples.resize(samples.size() - samples.size() % wav.channels);
      result = from_samples(std::move(samples), wav.channels, wav.freq);
      // The samples are 16-bit by now; this keeps the file's own width, such as 8.
      if (result) result->bits_ = SDL_AUDIO_BITSIZE(wav.format);
    }
  }
  SDL_FreeWAV(buffer);
  return result;
}

size_t AudioStream::frame_count() const {
  // Compressed streams have 0 channels and so report 0 frames.
  return channels_ > 0 ? samples_.size() / static_cast<size_t>(channels_) : 0;
}

double AudioStream::length_seconds() const {
  return rate_ > 0 ? static_cast<double>(frame_count()) / rate_ : 0.0;
}

std::string AudioStream::sample_bytes() const {
  std::string out(samples_.size() * 2, '\0');
  for (size_t i = 0; i < samples_.size(); ++i) {
    const auto v = static_cast<uint16_t>(samples_[i]);
    out[2 * i] = static_cast<char>(v & 0xFF);
    out[2 * i + 1] = static_cast<char>(v >> 8);
  }
  return out;
}

std::vector<int16_t> AudioStream::resample(std::span<const int16_t> interleaved, int channels, int rate,
                                           int out_channels, int out_rate, double pitch) {
  if (!valid_format(channels, rate) || !valid_format(out_channels, out_rate)) return {};
  const size_t frames = interleaved.size() / static_cast<size_t>(channels);
  if (frames == 0) return {};
  // NaN would pass through clamp unchanged, so a pitch that is not finite becomes 1 first.
  pitch = std::clamp(std::isfinite(pitch) ? pitch : 1.0, MIN_PITCH, MAX_PITCH);
  // Source frames consumed per output frame.
  const double step = pitch * rate / out_rate;
  // 1000 frames from 22050 to 44100 Hz at pitch 1 have a step of 0.5 and give 2000. Input shorter
  // than one step gives an empty result.
  const auto out_frames = static_cast<size_t>(std::floor(static_cast<double>(frames) / step));
  std::vector<int16_t> out(out_frames * static_cast<size_t>(out_channels));
  for (size_t j = 0; j < out_frames; ++j) {
    // Computed from `j` each time instead of summed up, so rounding errors do not build up over a
    // long sound.
    const double position = static_cast<double>(j) * step;
    const auto i0 = std::min(static_cast<size_t>(position), frames - 1);
    // Past the last frame both indices stay on it, so the end holds its value instead of reading
    // beyond the buffer.
    const size_t i1 = std::min(i0 + 1, frames - 1);
    const double t = position - static_cast<double>(i0);
    for (int c = 0; c < out_channels; ++c) {
      const double a = source_value(interleaved, channels, i0, c, out_channels);
      const double b = source_value(interleaved, channels, i1, c, out_channels);
      // A quarter of the way from 100 to 200 gives 125.
      const double v = std::clamp(std::round(a + (b - a) * t), -32768.0, 32767.0);
      out[j * static_cast<size_t>(out_channels) + static_cast<size_t>(c)] = static_cast<int16_t>(v);
    }
  }
  return out;
}

}  // namespace engine
