/*
 * Turns interleaved 16-bit samples into complete file contents held in memory, leaving the writing
 * to the caller. The WAV path puts a hand-built header before the little-endian sample bytes, the
 * same bytes that are available alone for digests. The MP3 path runs one LAME encoder per call and
 * gives no value if a step fails.
 */
#include "audio_file.hpp"

#include <memory>

#include <lame/lame.h>

namespace audio_file {

namespace {

void put_u16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put_u32(std::string& out, uint32_t v) {
  put_u16(out, v & 0xFFFF);
  put_u16(out, v >> 16);
}

struct LameCloser {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

}  // namespace

std::string sample_bytes(const Pcm& pcm) {
  std::string out;
  out.reserve(pcm.samples.size() * 2);
  // The unsigned cast keeps the bit pattern: -2 becomes 0xFFFE and is stored as FE FF on a host of
  // either byte order.
  for (const int16_t s : pcm.samples) put_u16(out, static_cast<uint16_t>(s));
  return out;
}

std::string wav(const Pcm& pcm) {
  const std::string data = sample_bytes(pcm);
  const auto channels = static_cast<uint32_t>(pcm.channels);
  const auto rate = static_cast<uint32_t>(pcm.rate);
  std::string out = "RIFF";
  // The RIFF size leaves out its own tag and size field, so it is the 44-byte header minus 8, plus
  // the data.
  put_u32(out, static_cast<uint32_t>(36 + data.size()));
  out += "WAVEfmt ";
  put_u32(out, 16);
  put_u16(out, 1);  // integer PCM
  put_u16(out, channels);
  put_u32(out, rate);
  // Bytes per second: 22050 Hz in stereo gives 88200.
  put_u32(out, rate * channels * 2);
  put_u16(out, channels * 2);
  put_u16(out, 16);
  out += "data";
  put_u32(out, static_cast<uint32_t>(data.size()));
  return out + data;
}

std::optional<std::string> mp3(const Pcm& pcm, int kilobits_per_second) {
  if (pcm.channels < 1 || pcm.channels > 2) return std::nullopt;
  std::unique_ptr<lame_global_flags, LameCloser> flags(lame_init());
  if (!flags) return std::nullopt;
  lame_global_flags* gf = flags.get();
  lame_set_num_channels(gf, pcm.channels);
  lame_set_in_samplerate(gf, pcm.rate);
  lame_set_out_samplerate(gf, pcm.rate);
  lame_set_mode(gf, pcm.channels == 2 ? JOINT_STEREO : MONO);
  lame_set_brate(gf, kilobits_per_second);
  lame_set_quality(gf, 5);
  lame_set_bWriteVbrTag(gf, 0);
  if (lame_init_params(gf) < 0) return std::nullopt;

  const int frames = static_cast<int>(pcm.samples.size() / static_cast<size_t>(pcm.channels));
  // LAME's documented worst case, 1.25 bytes per frame plus 7200, which also leaves room for the
  // flush.
  std::string out(static_cast<size_t>(frames) * 5 / 4 + 7200, '\0');
  auto* buffer = reinterpret_cast<unsigned char*>(out.data());
  const int size = static_cast<int>(out.size());
  // The encoder reads but does not change the samples, whatever its signature says.
  auto* samples = const_cast<short*>(pcm.samples.data());
  int written = pcm.channels == 2 ? lame_encode_buffer_interleaved(gf, samples, frames, buffer, size)
                                  : lame_encode_buffer(gf, samples, samples, frames, buffer, size);
  if (written < 0) return std::nullopt;
  // The encoder holds back samples until flushed; its last bytes go straight after those already
  // written.
  const int flushed = lame_encode_flush(gf, buffer + written, size - written);
  if (flushed < 0) return std::nullopt;
  out.resize(static_cast<size_t>(written + flushed));
  return out;
}

}  // namespace audio_file
