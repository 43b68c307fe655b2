#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound to play: either a buffer of 16-bit samples (generated, or decoded from a packaged WAV)
// or a packaged compressed stream (MP3, OGG) kept as its file bytes and decoded when first played.
// A value; a copy keeps the id, since the samples it stands for are the same.
class AudioStream final {
 public:
  enum class Kind { samples, mp3, ogg };

  // Interleaved samples, `channels` per frame (1 or 2), at `rate` frames per second.
  static std::optional<AudioStream> from_samples(std::vector<int16_t> interleaved, int channels, int rate);
  // The same from 16-bit little-endian bytes.
  static std::optional<AudioStream> from_pcm16_bytes(std::string_view bytes, int channels, int rate);
  // A WAV, MP3 or OGG file, told apart by its content. WAV samples are converted to 16 bits;
  // bits_per_sample() keeps the file's own width.
  static std::optional<AudioStream> from_bytes(std::string bytes);
  // The size limit of a sound or music file: the package's longest music is about 3 MiB.
  static constexpr std::uintmax_t FILE_LIMIT = std::uintmax_t{32} << 20;
  static std::optional<AudioStream> load(const std::filesystem::path& path);

  Kind kind() const { return kind_; }
  bool is_samples() const { return kind_ == Kind::samples; }
  // Unique for the program's life; players cache their decoded and resampled copies under it.
  uint64_t id() const { return id_; }

  bool loop() const { return loop_; }
  void set_loop(bool loop) { loop_ = loop; }

  // Sample buffers only (empty or 0 for compressed streams).
  const std::vector<int16_t>& samples() const { return samples_; }
  int channels() const { return channels_; }
  int rate() const { return rate_; }
  int bits_per_sample() const { return bits_; }
  size_t frame_count() const;
  double length_seconds() const;
  // The samples as 16-bit little-endian bytes, for digests.
  std::string sample_bytes() const;

  // Compressed streams only: the file as it was, for digests and decoding.
  const std::string& encoded_bytes() const { return encoded_; }

  // Interleaved 16-bit samples converted to `out_channels` at `out_rate` and played `pitch` times
  // faster: length and pitch both scale, as on a tape (pitch 2 gives half as many frames).
  // Linear interpolation; pitch is clamped to 1/64..64.
  static std::vector<int16_t> resample(std::span<const int16_t> interleaved, int channels, int rate,
                                       int out_channels, int out_rate, double pitch);

 private:
  AudioStream(Kind kind, uint64_t id);
  static uint64_t next_id();
  static std::optional<AudioStream> decode_wav(std::string_view bytes);

  Kind kind_ = Kind::samples;
  uint64_t id_ = 0;
  bool loop_ = false;
  std::vector<int16_t> samples_;
  int channels_ = 0;
  int rate_ = 0;
  int bits_ = 16;
  std::string encoded_;
};

}  // namespace engine
