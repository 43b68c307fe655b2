/*
 * Plays generated tones through Audio and Voice on a real mixer with a dummy output, and checks
 * what a caller sees. A Voice starts a stream on its Audio, the mixer runs it out on its own
 * thread, and the end is reported when the caller next runs poll(). Most of the tests therefore
 * need audible() to hold first, and those that wait for an end keep polling. The rest cover gain
 * conversion, the clip cache, played lengths, and what happens when no device can be had.
 */
#include "engine/audio/audio.hpp"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/voice.hpp"

namespace engine {
namespace {

struct DbCase {
  float db;
  float gain;
};

TEST(Audio, DecibelsToLinearGain) {
  const DbCase cases[] = {{0, 1}, {-20, 0.1f}, {-40, 0.01f}, {-6.0206f, 0.5f}, {20, 10}, {-19, 0.112202f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.db);
    // Gain is 10^(db / 20), so -20 dB is 0.1. The tolerance scales with the gain because the table
    // runs from 0.01 to 10.
    EXPECT_NEAR(Audio::db_to_linear(c.db), c.gain, c.gain * 1e-4f);
    EXPECT_NEAR(Audio::linear_to_db(c.gain), c.db, 1e-3f);
  }
  EXPECT_LT(Audio::db_to_linear(-119), 2e-6f);
  EXPECT_EQ(Audio::linear_to_db(0), -INFINITY);
  // A logarithm of a negative number would be NaN, so gains of zero and below both have to be
  // mapped to minus infinity.
  EXPECT_EQ(Audio::linear_to_db(-1), -INFINITY);
}

// The length is cut to whole samples: 0.05 s at 22050 Hz is 1102.5, giving 1102. The result is
// dereferenced unchecked, so the rate must be one that from_samples accepts.
AudioStream tone(double seconds, int rate = 22050) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / rate));
  }
  return *AudioStream::from_samples(std::move(samples), 1, rate);
}

// Polls like a frame loop until `done` or a generous bound.
template <class Done>
bool poll_until(Audio& audio, Done done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < limit) {
    audio.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Asks once more, so an end delivered by the last poll before the limit still counts.
  return done();
}

TEST(Audio, EndOfTrackNoticeComesFromPollOnce) {
  Audio audio;
  ASSERT_TRUE(audio.audible()) << "the dummy driver should open";
  Voice voice(audio);
  int finished = 0;
  voice.set_on_finished([&] { ++finished; });
  const AudioStream blip = tone(0.05);
  ASSERT_TRUE(voice.play(blip));
  EXPECT_TRUE(voice.playing());
  EXPECT_EQ(voice.stream_id(), blip.id());
  EXPECT_EQ(finished, 0);  // never from the mixer's thread, only from poll()
  ASSERT_TRUE(poll_until(audio, [&] { return finished > 0; }));
  EXPECT_FALSE(voice.playing());
  // Id 0 stands for no stream, and the voice is back to it once the end has been delivered.
  EXPECT_EQ(voice.stream_id(), 0u);
  audio.poll();
  EXPECT_EQ(finished, 1);
}

TEST(Audio, StopAndReplayGiveNoNotice) {
  Audio audio;
  ASSERT_TRUE(audio.audible());
  Voice voice(audio);
  int finished = 0;
  voice.set_on_finished([&] { ++finished; });
  const AudioStream first = tone(2.0);
  const AudioStream second = tone(0.05);
  ASSERT_TRUE(voice.play(first));
  ASSERT_TRUE(voice.play(second));  // cuts the first
  EXPECT_EQ(voice.stream_id(), second.id());
  voice.stop();
  EXPECT_FALSE(voice.playing());
  // Longer than the 0.05 s tone, so an end wrongly left pending by stop() would have come due by
  // the poll below. The first tone lasts 2 s and cannot have ended by itself.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  audio.poll();
  EXPECT_EQ(finished, 0);
}

TEST(Audio, NoticeMayRestartTheTrack) {
  Audio audio;
  ASSERT_TRUE(audio.audible());
  Voice music(audio);
  const AudioStream track = tone(0.03);
  int starts = 0;
  music.set_on_finished([&] {
    // This runs inside poll(), so poll() has to cope with the voice being started again under it.
    // The count is of endings: the first two restart the track and the third leaves it silent.
    if (++starts < 3) music.play(track);
  });
  ASSERT_TRUE(music.play(track));
  ASSERT_TRUE(poll_until(audio, [&] { return starts >= 3; }));
  EXPECT_FALSE(music.playing());
}

TEST(Audio, ResampledCopiesAreCachedPerStreamAndPitch) {
  Audio audio;
  ASSERT_TRUE(audio.audible());
  Voice voice(audio);
  voice.set_volume_db(-19);
  EXPECT_FLOAT_EQ(voice.volume_db(), -19);
  const AudioStream a = tone(0.2);
  const AudioStream b = tone(0.2);
  for (float pitch : {1.0f, 2.0f, 2.0f, 0.5f, 1.0f}) {
    voice.set_pitch_scale(pitch);
    ASSERT_TRUE(voice.play(a));
  }
  // Five plays used three distinct pitches, so three clips are kept. Stream b sounds the same as a
  // but has another id, and adds a fourth.
  EXPECT_EQ(audio.cached_clip_count(), 3u);
  voice.set_pitch_scale(1.0f);
  ASSERT_TRUE(voice.play(b));
  EXPECT_EQ(audio.cached_clip_count(), 4u);
  voice.set_pitch_scale(-1.0f);
  voice.set_pitch_scale(NAN);
  // A negative or NaN pitch is ignored and the last good value, 1.0, stays.
  EXPECT_EQ(voice.pitch_scale(), 1.0f);
  voice.stop();
}

TEST(Audio, LoopingStreamKeepsPlaying) {
  Audio audio;
  ASSERT_TRUE(audio.audible());
  Voice voice(audio);
  AudioStream loop = tone(0.02);
  loop.set_loop(true);
  int finished = 0;
  voice.set_on_finished([&] { ++finished; });
  ASSERT_TRUE(voice.play(loop));
  // About seven lengths of the 0.02 s tone, enough for a stream that did not loop to have ended.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  audio.poll();
  EXPECT_TRUE(voice.playing());
  EXPECT_EQ(finished, 0);
}

// MPEG-1 layer III frames of silence: 128 kbit/s, 44100 Hz, 417 bytes and 1152 frames each.
std::string silent_mp3(int frames) {
  std::string out;
  for (int i = 0; i < frames; ++i) {
    // The frame length is 144 * 128000 / 44100 = 417.9, cut to 417 as no padding is flagged. A
    // decoder looks for the next header at that distance.
    std::string frame(417, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    out += frame;
  }
  return out;
}

TEST(Audio, DecodesPackagedMp3OnceForEveryPitch) {
  Audio audio;
  ASSERT_TRUE(audio.audible());
  auto mp3 = AudioStream::from_bytes(silent_mp3(20));
  ASSERT_TRUE(mp3.has_value());
  ASSERT_EQ(mp3->kind(), AudioStream::Kind::mp3);
  const double seconds = 20.0 * 1152 / 44100;
  EXPECT_NEAR(audio.played_seconds(*mp3), seconds, 1e-6);
  EXPECT_NEAR(audio.played_seconds(*mp3, 2.0), seconds / 2, 1e-4);
  EXPECT_NEAR(audio.played_seconds(*mp3, 0.5), seconds * 2, 1e-4);
  // Asking for a length already builds the clip for that pitch, so the play at 2.0 below finds it
  // and the count stays at 3.
  EXPECT_EQ(audio.cached_clip_count(), 3u);
  Voice voice(audio);
  voice.set_pitch_scale(2.0f);
  EXPECT_TRUE(voice.play(*mp3));
  EXPECT_EQ(audio.cached_clip_count(), 3u);
}

TEST(Audio, PlayedLengthOfGeneratedSamples) {
  Audio audio;
  ASSERT_TRUE(audio.audible());
  const AudioStream fire = tone(0.18);  // 3969 frames at 22050 Hz
  EXPECT_NEAR(audio.played_seconds(fire), 0.18, 1e-4);
  // Clips hold whole frames, and half of 3969 is not whole, so the length can only be close to
  // 0.09 s.
  EXPECT_NEAR(audio.played_seconds(fire, 2.0), 0.09, 1e-4);
  EXPECT_NEAR(audio.played_seconds(fire, 0.5), 0.36, 1e-4);
}

TEST(Audio, UndecodableStreamDoesNotPlay) {
  Audio audio;
  ASSERT_TRUE(audio.audible());
  Voice voice(audio);
  auto broken = AudioStream::from_bytes("OggS but nothing else");
  ASSERT_TRUE(broken.has_value());
  // from_bytes let this through on its first letters, so play() is where a stream that cannot be
  // decoded is turned down.
  EXPECT_FALSE(voice.play(*broken));
  EXPECT_FALSE(voice.playing());
}

TEST(Audio, SilentWithoutADevice) {
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  // Copied before setenv, which may invalidate the pointer from getenv. Afterwards `saved` serves
  // only to tell a variable that was unset from one that was empty.
  const std::string previous = saved ? saved : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    // The checks in this block are EXPECTs, which do not return early, so the driver name is put
    // back even when one fails.
    Audio audio;
    EXPECT_FALSE(audio.audible());
    Voice voice(audio);
    voice.set_volume_db(-6);
    EXPECT_FALSE(voice.play(tone(0.05)));
    EXPECT_FALSE(voice.playing());
    EXPECT_EQ(audio.played_seconds(tone(0.05)), 0.0);
    audio.poll();
  }
  if (saved) {
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

TEST(Audio, OnlyOneDeviceAtATimeAndVoicesOutliveIt) {
  auto first = std::make_unique<Audio>();
  ASSERT_TRUE(first->audible());
  Audio second;
  EXPECT_FALSE(second.audible());
  Voice voice(*first);
  ASSERT_TRUE(voice.play(tone(1.0)));
  // Destroys the device while the voice is still playing on it. The voice must then report silence
  // and refuse to play, without reaching into the dead Audio.
  first.reset();
  EXPECT_FALSE(voice.playing());
  EXPECT_FALSE(voice.play(tone(0.05)));
  // Opens although `second` is still alive: a silent Audio does not hold the device.
  Audio third;
  EXPECT_TRUE(third.audible());
}

}  // namespace
}  // namespace engine
