// Packaged sound files: any bytes give a stream (or none); a sample stream's samples fit its
// format, and converting it to the device's format at any pitch gives whole stereo frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/audio/audio_stream.hpp"
#include "quiet_log.hpp"

namespace {

// Conversions whose output would pass this many frames are skipped, so a file that claims a
// rate of a few hertz does not spend the run allocating.
constexpr double MAX_OUTPUT_FRAMES = 1 << 20;

void check_samples(const engine::AudioStream& s, double pitch) {
  if (s.channels() < 1 || s.channels() > 2 || s.rate() <= 0) std::abort();
  if (s.samples().size() % static_cast<size_t>(s.channels()) != 0) std::abort();
  if (s.sample_bytes().size() != s.samples().size() * 2) std::abort();
  const double frames = static_cast<double>(s.frame_count()) * 44100.0 / (pitch * s.rate());
  if (frames > MAX_OUTPUT_FRAMES) return;
  const auto out = engine::AudioStream::resample(s.samples(), s.channels(), s.rate(), 2, 44100, pitch);
  if (out.size() % 2 != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silence_log();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const double pitch = size > 0 ? 0.25 + data[size - 1] / 64.0 : 1.0;
  const auto stream = engine::AudioStream::from_bytes(std::string(reinterpret_cast<const char*>(data), size));
  if (stream && stream->is_samples()) check_samples(*stream, pitch);
  return 0;
}
