/*
 * Checks AudioStream as a plain value, without opening a sound device. Small sample lists and byte
 * strings built by hand go in, and the tests compare the samples, bytes, lengths and ids that come
 * out. put_le and wav_file assemble the WAV input, and ramp supplies the length table. The
 * factories answer bad input with an empty optional, so a test asserts has_value() before it looks
 * inside, while resample answers it with an empty list.
 */
#include "engine/audio/audio_stream.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Lowest byte first, whatever the host's own byte order: the value 36 in 4 bytes becomes 24 00 00
// 00 in hex.
void put_le(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A minimal PCM WAV file.
std::string wav_file(int channels, int rate, int bits, const std::string& data) {
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36, plus the samples.
  put_le(out, static_cast<uint32_t>(36 + data.size()), 4);
  out += "WAVEfmt ";
  put_le(out, 16, 4);
  put_le(out, 1, 2);
  put_le(out, static_cast<uint32_t>(channels), 2);
  put_le(out, static_cast<uint32_t>(rate), 4);
  put_le(out, static_cast<uint32_t>(rate * channels * bits / 8), 4);
  put_le(out, static_cast<uint32_t>(channels * bits / 8), 2);
  put_le(out, static_cast<uint32_t>(bits), 2);
  out += "data";
  put_le(out, static_cast<uint32_t>(data.size()), 4);
  return out + data;
}

// Interleaved samples, frame by frame: two stereo frames are 0, 1, 10, 11. The 1000 frames used
// below peak at 9991, well inside int16_t.
std::vector<int16_t> ramp(size_t frames, int channels) {
  std::vector<int16_t> out;
  for (size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(i * 10 + c));
  }
  return out;
}

struct ResampleCase {
  const char* name;
  int channels, rate, out_channels, out_rate;
  double pitch;
  size_t want_frames;
};

// The wanted length is frames * out_rate / (rate * pitch), counted in frames and not samples: 1000
// * 44100 / (22050 * 2) = 1000. At pitch 1e9 that formula leaves less than one frame, so the 15 in
// the last row shows the pitch being held to a ceiling in the sixties.
TEST(AudioStream, ResampledLengthFollowsPitchAndRate) {
  const ResampleCase cases[] = {
      {"unchanged", 1, 22050, 1, 22050, 1.0, 1000},
      {"pitch_two_halves", 1, 22050, 1, 22050, 2.0, 500},
      {"pitch_half_doubles", 1, 22050, 1, 22050, 0.5, 2000},
      {"rate_up_doubles", 1, 22050, 1, 44100, 1.0, 2000},
      {"rate_up_and_pitch_two", 2, 22050, 2, 44100, 2.0, 1000},
      {"mono_to_stereo_keeps_frames", 1, 44100, 2, 44100, 1.0, 1000},
      {"absurd_pitch_clamped", 1, 22050, 1, 22050, 1e9, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto in = ramp(1000, c.channels);
    const auto out = AudioStream::resample(in, c.channels, c.rate, c.out_channels, c.out_rate, c.pitch);
    EXPECT_EQ(out.size(), c.want_frames * static_cast<size_t>(c.out_channels));
  }
  EXPECT_TRUE(AudioStream::resample({}, 1, 22050, 2, 44100, 1.0).empty());
  // Ten samples do not divide into frames of three channels, so nothing comes back instead of a
  // cut frame.
  EXPECT_TRUE(AudioStream::resample(ramp(10, 1), 3, 22050, 2, 44100, 1.0).empty());
}

TEST(AudioStream, ResampleInterpolatesAndMapsChannels) {
  const std::vector<int16_t> mono = {0, 100, 200, 300};
  // Doubling the rate steps through the input by half a frame, so 50 lies midway between 0 and
  // 100. The last position, 3.5, has no right neighbour and holds 300.
  EXPECT_EQ(AudioStream::resample(mono, 1, 100, 1, 200, 1.0),
            (std::vector<int16_t>{0, 50, 100, 150, 200, 250, 300, 300}));
  EXPECT_EQ(AudioStream::resample(mono, 1, 100, 1, 100, 2.0), (std::vector<int16_t>{0, 200}));
  EXPECT_EQ(AudioStream::resample(mono, 1, 100, 2, 100, 1.0),
            (std::vector<int16_t>{0, 0, 100, 100, 200, 200, 300, 300}));
  const std::vector<int16_t> stereo = {100, 300, -32768, -32768};
  // Stereo folds to mono by averaging, (100 + 300) / 2 = 200. The second frame adds up to -65536,
  // which needs a sum wider than 16 bits to come back as -32768.
  EXPECT_EQ(AudioStream::resample(stereo, 2, 100, 1, 100, 1.0), (std::vector<int16_t>{200, -32768}));
}

TEST(AudioStream, GeneratedSamplesRoundTripAsLittleEndianBytes) {
  // The explicit length keeps the zero bytes, where a plain literal would end at the first one.
  // The pairs read low byte first: ff 7f is 32767 and fe ff is -2.
  const std::string bytes("\x01\x00\xff\x7f\x00\x80\xfe\xff", 8);
  auto stream = AudioStream::from_pcm16_bytes(bytes, 2, 22050);
  ASSERT_TRUE(stream.has_value());
  EXPECT_EQ(stream->samples(), (std::vector<int16_t>{1, 32767, -32768, -2}));
  EXPECT_EQ(stream->sample_bytes(), bytes);
  EXPECT_EQ(stream->frame_count(), 2u);
  EXPECT_DOUBLE_EQ(stream->length_seconds(), 2.0 / 22050);
  EXPECT_EQ(stream->bits_per_sample(), 16);
  EXPECT_FALSE(stream->loop());

  EXPECT_FALSE(AudioStream::from_pcm16_bytes(std::string("\x01", 1), 1, 22050).has_value());
  EXPECT_FALSE(AudioStream::from_samples({1, 2, 3}, 2, 22050).has_value());
  EXPECT_FALSE(AudioStream::from_samples({1, 2}, 3, 22050).has_value());
  EXPECT_FALSE(AudioStream::from_samples({1, 2}, 1, 0).has_value());
}

// Two streams made from equal samples still get different ids, while a copy keeps its source's id.
// Audio's clip cache relies on this to tell sounds apart.
TEST(AudioStream, IdsFollowTheSoundNotTheObject) {
  auto a = AudioStream::from_samples({1, 2}, 1, 22050);
  auto b = AudioStream::from_samples({1, 2}, 1, 22050);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->id(), b->id());
  AudioStream copy = *a;
  EXPECT_EQ(copy.id(), a->id());
}

TEST(AudioStream, ReadsWavFilesInTheirOwnFormat) {
  const std::string pcm16("\x10\x00\x20\x00\x30\x00\x40\x00", 8);
  auto stereo = AudioStream::from_bytes(wav_file(2, 22050, 16, pcm16));
  ASSERT_TRUE(stereo.has_value());
  EXPECT_TRUE(stereo->is_samples());
  EXPECT_EQ(stereo->channels(), 2);
  EXPECT_EQ(stereo->rate(), 22050);
  EXPECT_EQ(stereo->bits_per_sample(), 16);
  EXPECT_EQ(stereo->sample_bytes(), pcm16);

  // Unsigned 8-bit samples: 0x80 is silence.
  auto narrow = AudioStream::from_bytes(wav_file(1, 11025, 8, std::string("\x80\xff\x00", 3)));
  ASSERT_TRUE(narrow.has_value());
  EXPECT_EQ(narrow->bits_per_sample(), 8);
  ASSERT_EQ(narrow->samples().size(), 3u);
  EXPECT_EQ(narrow->samples()[0], 0);
  // Moving 0xff down by 128 and up to 16 bits gives 127 * 256 = 32512. The loose bound also admits
  // a scaling that reaches 32767.
  EXPECT_GT(narrow->samples()[1], 32000);
  EXPECT_EQ(narrow->samples()[2], -32768);

  EXPECT_FALSE(AudioStream::from_bytes("RIFF\x04\x00\x00\x00WAVE").has_value());
}

TEST(AudioStream, AWavWhoseDataChunkClaimsMoreThanItHoldsKeepsWhatIsThere) {
  const std::string pcm16("\x10\x00\x20\x00\x30\x00\x40\x00", 8);
  std::string damaged = wav_file(2, 22050, 16, pcm16);
  // Offset 40 is where wav_file puts the data size: 12 bytes of RIFF header, 24 of fmt chunk and
  // the 4 letters of "data" come first.
  damaged.replace(40, 4, std::string("\x86\x4d\xff\xff", 4));  // the data size: nearly 4 GiB
  const auto stream = AudioStream::from_bytes(damaged);
  ASSERT_TRUE(stream.has_value());
  EXPECT_EQ(stream->sample_bytes(), pcm16);
}

TEST(AudioStream, AWavWithLessThanAFrameOfDataHasNoSamples) {
  // One byte of a two-byte frame: the loader keeps whole frames only, none here.
  const auto empty = AudioStream::from_bytes(wav_file(1, 22050, 16, std::string(1, '\x01')));
  // A stream with no frames is still a stream, so has_value() alone does not promise that there is
  // anything to hear.
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->frame_count(), 0u);
}

// The opening bytes decide the kind and the rest is not decoded here, which is why junk after
// "OggS" is accepted. An MP3 is known either by an ID3 tag or by a bare frame header.
TEST(AudioStream, TellsCompressedStreamsByContent) {
  auto ogg = AudioStream::from_bytes("OggS and the rest");
  ASSERT_TRUE(ogg.has_value());
  EXPECT_EQ(ogg->kind(), AudioStream::Kind::ogg);
  EXPECT_EQ(ogg->encoded_bytes(), "OggS and the rest");
  EXPECT_TRUE(ogg->samples().empty());

  auto tagged = AudioStream::from_bytes("ID3\x03 tag");
  ASSERT_TRUE(tagged.has_value());
  EXPECT_EQ(tagged->kind(), AudioStream::Kind::mp3);
  auto bare = AudioStream::from_bytes(std::string("\xff\xfb\x90\x00", 4));
  ASSERT_TRUE(bare.has_value());
  EXPECT_EQ(bare->kind(), AudioStream::Kind::mp3);

  EXPECT_FALSE(AudioStream::from_bytes("plain text").has_value());
  EXPECT_FALSE(AudioStream::from_bytes("").has_value());
  EXPECT_FALSE(AudioStream::load("/nonexistent/sound.wav").has_value());
}

}  // namespace
}  // namespace engine
