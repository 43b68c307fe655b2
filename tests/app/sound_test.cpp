/*
 * Exercises a Sound node on recording voices and a map-backed library, so that all but the last
 * test can read exactly which voice played which stream, at what pitch and level. A test fills the
 * map, calls the node, then inspects what the voices and lookups recorded. The synthesized effects
 * are checked straight from their samples, by length, hash and pitch. The requested track and the
 * playing track are separate values: silence clears the second, and the music starts afresh when
 * the silence lifts. The last test repeats the key behaviour on the engine's mixer, with a polling
 * loop in place of finish().
 */
#include "app/sound.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/options.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/sha256.hpp"

namespace {

using SoundRef = Sound::SoundRef;

// The buffer is interleaved stereo, so i / 2 is the frame number and both channels carry the same
// value. The frame count is cut to a whole number: 0.05 s gives 1102 frames, or 2204 samples.
// Tests tell the resulting streams apart by id.
SoundRef tone(double seconds, double hz = 440.0) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * 22050) * 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(6000 * std::sin(2 * M_PI * hz * static_cast<double>(i / 2) / 22050));
  }
  return std::make_shared<const engine::AudioStream>(*engine::AudioStream::from_samples(std::move(samples), 2, 22050));
}

// A voice that records what the node asks of it; finish() delivers an end-of-track notice.
class FakeVoice final : public SoundVoice {
 public:
  struct Play {
    uint64_t stream;
    double pitch;
  };

  void play(const engine::AudioStream& stream, double pitch) override {
    // Keeping the id instead of the stream leaves the record usable after the stream itself is
    // gone.
    plays.push_back({stream.id(), pitch});
    playing_ = true;
  }
  // Counts calls on an idle voice too, and does not deliver the finished notice: only finish()
  // does that.
  void stop() override {
    ++stops;
    playing_ = false;
  }
  bool playing() const override { return playing_; }
  void set_volume_db(double db) override { volume_db = db; }
  void set_on_finished(std::function<void()> callback) override { on_finished_ = std::move(callback); }

  void finish() {
    // The flag must drop before the callback runs. The callback may call play() at once, and
    // clearing the flag afterwards would make the restarted voice look silent.
    playing_ = false;
    if (on_finished_) on_finished_();
  }

  std::vector<Play> plays;
  int stops = 0;
  double volume_db = 0.0;

 private:
  bool playing_ = false;
  std::function<void()> on_finished_;
};

// A sound node on fake voices (five effect voices, then the music voice) and a fake library.
class SoundTest : public ::testing::Test {
 protected:
  SoundTest() : sound_(make_voices(), library()) {}

  void SetUp() override { sound_.enter_tree(); }

  Sound::VoiceFactory make_voices() {
    return [this] {
      auto voice = std::make_unique<FakeVoice>();
      // Ownership goes to the caller of the factory; this raw pointer only lets a test look at the
      // voice, and is valid as long as the node keeps it. The order of creation fixes the index
      // that effect() and music() use.
      voices_.push_back(voice.get());
      return voice;
    };
  }

  Sound::Library library() {
    // Both lookups log before they search, so a miss is recorded as well. The second one tries its
    // fallback only when the preferred entry is absent.
    return {[this](std::string_view entry) {
              native_calls_.emplace_back(entry);
              return find(entry);
            },
            [this](std::string_view entry, std::string_view fallback) {
              preferred_calls_.emplace_back(entry, fallback);
              SoundRef converted = find(entry);
              return converted ? converted : find(fallback);
            }};
  }

  SoundRef find(std::string_view name) const {
    const auto it = library_.find(std::string(name));
    return it == library_.end() ? nullptr : it->second;
  }

  SoundRef add(const std::string& name, double seconds = 1.0) { return library_[name] = tone(seconds); }

  FakeVoice& effect(size_t i) { return *voices_.at(i); }
  FakeVoice& music() { return *voices_.at(Sound::EFFECT_VOICES); }
  // Sums over the effect voices only; the music voice sits at index EFFECT_VOICES, just past the
  // loop.
  size_t effect_plays() {
    size_t n = 0;
    for (size_t i = 0; i < Sound::EFFECT_VOICES; ++i) n += effect(i).plays.size();
    return n;
  }

  std::vector<FakeVoice*> voices_;
  std::map<std::string, SoundRef> library_;
  std::vector<std::string> native_calls_;
  std::vector<std::pair<std::string, std::string>> preferred_calls_;
  // Must stay the last member. Its voice factory appends to voices_ and its lookups use the map
  // and the logs, so those have to be built before it and destroyed after it.
  Sound sound_;
};

// --- the synthesized effects ---

struct SynthCase {
  const char* kind;
  size_t samples;
  const char* sha256;
};

// At 22050 Hz, 11025 samples last 0.5 s and 3969 last 0.18 s. The hash covers the raw sample
// bytes, so a change to a single sample fails the test.
TEST(SoundSynthesis, FourBuffersOfTheirLengthTheSameOnEveryRun) {
  const SynthCase cases[] = {
      {"explosion", 11025, "c585ee00d476eb318de9ac2591fc879af362a42ae0ac4b89f5d55d2edf0692bb"},
      {"fire", 3969, "d850c8735114563d3a0ba7df69f18cb6f6930d64723b311823992c5f0395aa47"},
      {"turn", 3969, "790c1a167214d80428d0f620b41365ac0a1e6be7a854793aad2a631856718fed"},
      {"result", 11025, "cf8a2910d19321a0724f1ebb2441d7f53b68cb5db2e240021ad7392629b8c728"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto samples = Sound::synthesize(c.kind);
    ASSERT_EQ(samples.size(), c.samples);
    EXPECT_EQ(samples, Sound::synthesize(c.kind)) << "the noise generator is seeded afresh";
    const auto stream = engine::AudioStream::from_samples(samples, 1, 22050);
    EXPECT_EQ(engine::sha256::of_bytes(stream->sample_bytes()), c.sha256);
    // Full negative scale is -1 times 32767, so -32768, which int16_t could hold, must not appear.
    for (const int16_t s : samples) ASSERT_GE(s, -32767) << "values are clamped to -1..1 before scaling";
  }
  EXPECT_TRUE(Sound::synthesize("clock").empty());
}

// Frequencies from the spacing of zero crossings in a stretch of samples.
double crossing_hz(const std::vector<int16_t>& s, size_t from, size_t to) {
  // N crossings enclose N - 1 half periods. Crossings at 10, 35 and 60 give 2 half periods over 50
  // samples, and 22050 * 2 / (2 * 50) = 441 Hz. With fewer than two crossings there is no distance
  // to measure and the result is 0.
  std::vector<size_t> crossings;
  for (size_t i = from + 1; i < to; ++i) {
    // Zero counts as positive here, so a sample of exactly 0 between two signs yields one
    // crossing, not two.
    if ((s[i - 1] < 0) != (s[i] < 0)) crossings.push_back(i);
  }
  if (crossings.size() < 2) return 0.0;
  const double half_periods = static_cast<double>(crossings.size() - 1);
  return 22050.0 * half_periods / (2.0 * static_cast<double>(crossings.back() - crossings.front()));
}

// The pitch sweeps, so each end is measured in a short window. At 156 Hz a half period is about 71
// samples; the 160 samples of the tail therefore hold at least two crossings, which crossing_hz()
// needs.
TEST(SoundSynthesis, TheFireChirpFallsToAbout156Hz) {
  const auto fire = Sound::synthesize("fire");
  EXPECT_NEAR(crossing_hz(fire, 0, 200), 480.0, 25.0);
  // The last two crossings, where the sweep ends.
  const double tail = crossing_hz(fire, fire.size() - 160, fire.size());
  EXPECT_NEAR(tail, 156.0, 8.0);
}

TEST(SoundSynthesis, TheResultClimbsFourMinorThirds) {
  const auto result = Sound::synthesize("result");
  // Each pitch is the one before times 2^(3/12), about 1.189: 440 becomes 523.25.
  const double want[] = {440.0, 523.25, 622.25, 739.99};
  // 11025 / 4 is cut to 2756 samples, about an eighth of a second. The check skips 344 samples at
  // both ends of each quarter, so the first window runs from 344 to 2412.
  const size_t quarter = result.size() / 4;
  for (size_t q = 0; q < 4; ++q) {
    SCOPED_TRACE(q);
    // The middle of each eighth of a second, away from the steps.
    EXPECT_NEAR(crossing_hz(result, q * quarter + quarter / 8, (q + 1) * quarter - quarter / 8), want[q], want[q] * 0.01);
  }
}

// --- levels ---

struct LevelCase {
  double gain;
  double db;
};

// The level is -19 + 20 * log10(gain), so 0.1 gives -39. Gain 0 must give a finite -119 instead of
// the logarithm's minus infinity.
TEST_F(SoundTest, LevelsFollowTheDecibelRule) {
  const LevelCase cases[] = {{1.0, -19.0}, {0.1, -39.0}, {0.00316, -69.0}, {0.0, -119.0}, {2.0, -19.0}, {-1.0, -119.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gain);
    EXPECT_NEAR(Sound::level_db(std::clamp(c.gain, 0.0, 1.0)), c.db, 0.01);
    // The setters get the raw gain, so they have to limit it themselves: 2.0 must sound like 1.0,
    // and -1.0 like 0.
    sound_.set_volume(c.gain);
    for (size_t i = 0; i < Sound::EFFECT_VOICES; ++i) EXPECT_NEAR(effect(i).volume_db, c.db, 0.01);
    sound_.set_music_volume(c.gain);
    EXPECT_NEAR(music().volume_db, c.db, 0.01);
  }
}

TEST_F(SoundTest, AnOptionValuePlaysAtItselfLess119Decibels) {
  // The gain field holds an option value from 0 to 100 here. One option step is one decibel: 50
  // gives 50 - 119 = -69, the level of a gain near 0.00316.
  const LevelCase cases[] = {{100, -19.0}, {50, -69.0}, {1, -118.0}, {0, -119.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gain);
    sound_.set_music_volume(Options::volume_gain(c.gain));
    EXPECT_NEAR(music().volume_db, c.db, 1e-6);
  }
}

TEST_F(SoundTest, StartUpSetsFullEffectsAndHalfMusic) {
  EXPECT_EQ(voices_.size(), Sound::EFFECT_VOICES + 1);
  EXPECT_EQ(sound_.volume(), 1.0);
  EXPECT_EQ(sound_.music_volume(), 0.5);
  EXPECT_NEAR(effect(0).volume_db, -19.0, 1e-9);
  // Half gain costs about 6.02 dB, which puts the music near -25.02 dB.
  EXPECT_NEAR(music().volume_db, -19.0 + 20.0 * std::log10(0.5), 1e-9);
}

TEST_F(SoundTest, EffectsGainZeroStopsEveryVoiceAndRefusesNewEffects) {
  sound_.play("fire");
  sound_.set_volume(0.0);
  // Idle voices are stopped too, so each count is exactly 1 although only the first voice was
  // playing.
  for (size_t i = 0; i < Sound::EFFECT_VOICES; ++i) EXPECT_EQ(effect(i).stops, 1) << i;
  EXPECT_FALSE(effect(0).playing());
  sound_.play("fire");
  sound_.play("explosion", tone(0.1));
  // The one play counted is from before the gain fell. Neither a synthesized nor a supplied sound
  // gets through at zero, and raising the gain replays nothing by itself.
  EXPECT_EQ(effect_plays(), 1u);
  sound_.set_volume(0.5);
  sound_.play("fire");
  EXPECT_EQ(effect_plays(), 2u);
}

// --- effects ---

TEST_F(SoundTest, ASixthEffectInABurstTakesTheFirstVoiceAgain) {
  // Voices are taken in turn, whether or not they are still busy. The sixth call, with i = 5 and
  // pitch 1.5, wraps round to voice 0 and leaves voice 1 as the next.
  const SoundRef given = tone(0.2);
  for (int i = 0; i < 6; ++i) sound_.play("fire", given, 1.0 + 0.1 * i);
  for (size_t i = 1; i < Sound::EFFECT_VOICES; ++i) EXPECT_EQ(effect(i).plays.size(), 1u) << i;
  ASSERT_EQ(effect(0).plays.size(), 2u);
  EXPECT_EQ(effect(0).plays[1].stream, given->id());
  EXPECT_DOUBLE_EQ(effect(0).plays[1].pitch, 1.5);
  EXPECT_EQ(sound_.next_player(), 1u);
}

TEST_F(SoundTest, AKindWithoutASoundOfItsOwnPlaysItsSynthesizedSoundOrNothing) {
  sound_.play("clock");
  EXPECT_EQ(effect_plays(), 0u) << "there is no synthesized clock";
  // A call that finds no sound must not use up a turn in the rotation.
  EXPECT_EQ(sound_.next_player(), 0u);
  const SoundRef tick = tone(0.05);
  sound_.play("clock", tick);
  ASSERT_EQ(effect(0).plays.size(), 1u);
  EXPECT_EQ(effect(0).plays[0].stream, tick->id());
  for (const std::string_view kind : Sound::SYNTHESIZED) sound_.play(kind);
  // One supplied tick plus the four synthesized kinds.
  EXPECT_EQ(effect_plays(), 5u);
}

// Each gate is closed while the other is open, so each has to block effects on its own.
TEST_F(SoundTest, MutedOrSuspendedPlaysNothing) {
  sound_.set_muted(true);
  sound_.play("fire");
  sound_.play_turn(true);
  sound_.set_muted(false);
  sound_.set_suspended(true);
  sound_.play("explosion", tone(0.1));
  EXPECT_EQ(effect_plays(), 0u);
  sound_.set_suspended(false);
  sound_.play("explosion");
  EXPECT_EQ(effect_plays(), 1u);
}

TEST_F(SoundTest, TheTurnSignalIsTheConvertedEntryOfWhoseTurnItIs) {
  const SoundRef player = add("turn2.xes");
  const SoundRef computer = add("turn.xes");
  sound_.play_turn(true);
  sound_.play_turn(false);
  EXPECT_EQ(effect(0).plays.at(0).stream, player->id());
  EXPECT_EQ(effect(1).plays.at(0).stream, computer->id());
  // The test still holds its own reference to the player's sound, so its id can be compared after
  // the map is emptied. The next signal must not come from an earlier lookup.
  library_.clear();
  sound_.play_turn(true);
  ASSERT_EQ(effect(2).plays.size(), 1u) << "the synthesized turn signal stands in";
  EXPECT_NE(effect(2).plays[0].stream, player->id());
}

TEST_F(SoundTest, LeavingTheSceneStopsEverythingAndDropsTheSynthesizedSounds) {
  add("channel.mp3");
  sound_.request_music("channel");
  sound_.play("fire");
  sound_.exit_tree();
  EXPECT_FALSE(music().playing());
  EXPECT_EQ(sound_.music_track(), "");
  for (size_t i = 0; i < Sound::EFFECT_VOICES; ++i) EXPECT_FALSE(effect(i).playing());
  sound_.play("fire");
  // The count still stands at the play made before leaving: a node outside the tree ignores new
  // effects.
  EXPECT_EQ(effect_plays(), 1u);
}

// --- music ---

TEST_F(SoundTest, RequestingThePlayingTrackAgainDoesNotRestartIt) {
  const SoundRef channel = add("channel.mp3");
  sound_.request_music(Sound::LOBBY_MUSIC);
  sound_.request_music(Sound::LOBBY_MUSIC);
  ASSERT_EQ(music().plays.size(), 1u);
  EXPECT_EQ(music().plays[0].stream, channel->id());
  EXPECT_EQ(sound_.music_track(), "channel");
  // One lookup for two requests shows that the repeat returns before it reaches the library.
  EXPECT_EQ(native_calls_, std::vector<std::string>{"channel.mp3"});
}

TEST_F(SoundTest, AnotherTrackReleasesTheOneThatPlays) {
  add("channel.mp3");
  const SoundRef ready = add("ready.mp3");
  sound_.request_music("channel");
  // Starting the first track may itself stop the voice, so the count is taken as a base and only
  // the difference is checked.
  const int stops = music().stops;
  sound_.request_music("ready");
  EXPECT_EQ(music().stops, stops + 1);
  ASSERT_EQ(music().plays.size(), 2u);
  EXPECT_EQ(music().plays[1].stream, ready->id());
  sound_.stop_music();
  EXPECT_FALSE(music().playing());
  EXPECT_EQ(sound_.music_request(), "");
  EXPECT_EQ(sound_.music_track(), "");
}

TEST_F(SoundTest, MusicGainZeroStopsItUntilTheGainRises) {
  add("channel.mp3");
  sound_.request_music("channel");
  sound_.set_music_volume(0.0);
  EXPECT_FALSE(music().playing());
  EXPECT_EQ(sound_.music_track(), "");
  // Neither a repeated request nor clearing flags that are already clear may start music while the
  // gain is zero; the play count stays at 1 until the gain rises.
  sound_.request_music("channel");
  sound_.set_muted(false);
  sound_.set_suspended(false);
  EXPECT_EQ(music().plays.size(), 1u);
  sound_.set_music_volume(1.0);
  EXPECT_TRUE(music().playing());
  EXPECT_EQ(music().plays.size(), 2u);
  EXPECT_EQ(sound_.music_track(), "channel");
}

TEST_F(SoundTest, SuspensionStopsTheMusicAndResumeStartsItFromTheBeginning) {
  const SoundRef ready = add("ready.mp3");
  sound_.request_music("ready");
  sound_.play("fire");
  sound_.set_suspended(true);
  EXPECT_FALSE(music().playing());
  EXPECT_FALSE(effect(0).playing());
  sound_.set_suspended(false);
  // The voice interface has no pause or seek, so resuming shows up as a second play() of the same
  // stream. The effect that was cut off is not expected back.
  ASSERT_EQ(music().plays.size(), 2u);
  EXPECT_EQ(music().plays[1].stream, ready->id());
  EXPECT_EQ(sound_.music_track(), "ready");
}

TEST_F(SoundTest, MutingReleasesTheMusicAndUnmutingStartsItAgain) {
  add("ready.mp3");
  sound_.request_music("ready");
  sound_.set_muted(true);
  EXPECT_FALSE(music().playing());
  sound_.set_muted(false);
  EXPECT_EQ(music().plays.size(), 2u);
}

TEST_F(SoundTest, ATrackThatEndsStartsAgain) {
  const SoundRef stage = add("stage2.mp3");
  sound_.request_music("stage2");
  // The notice runs the node's callback synchronously, so the restart has already happened when
  // finish() returns.
  music().finish();
  ASSERT_EQ(music().plays.size(), 2u);
  EXPECT_EQ(music().plays[1].stream, stage->id());
  EXPECT_TRUE(music().playing());
  // Once no longer audible, an end does not start it again.
  sound_.set_music_volume(0.0);
  music().finish();
  EXPECT_EQ(music().plays.size(), 2u);
}

TEST_F(SoundTest, ATrackWithoutASoundLeavesTheVoiceSilent) {
  sound_.request_music("channel");
  // The request is remembered although nothing could be played, while the track stays empty
  // because it names only what is really sounding.
  EXPECT_EQ(sound_.music_request(), "channel");
  EXPECT_EQ(sound_.music_track(), "");
  sound_.request_music("stage9");
  EXPECT_TRUE(music().plays.empty());
  EXPECT_TRUE(preferred_calls_.empty()) << "only stage1 to stage6 have sounds";
}

TEST_F(SoundTest, BattleTracksFallBackToTheSiblingFolder) {
  // Only the fallback entry exists, so the lookup for stage3.mp3 misses first. The stage still
  // counts as having its own track.
  const SoundRef legacy = add("assets/quorvelle/music/ThemeS1-1.mp3");
  EXPECT_EQ(sound_.battle_music(3), "stage3");
  sound_.request_music("stage3");
  ASSERT_EQ(music().plays.size(), 1u);
  EXPECT_EQ(music().plays[0].stream, legacy->id());
  ASSERT_FALSE(preferred_calls_.empty());
  // Only the last lookup is compared, because choosing the track may already have consulted the
  // library before the request did.
  EXPECT_EQ(preferred_calls_.back(),
            (std::pair<std::string, std::string>{"stage3.mp3", "assets/quorvelle/music/ThemeS1-1.mp3"}));
}

TEST_F(SoundTest, BattleMusicOfAStage) {
  // With every track present, a random draw can only come from the stage number, not from a
  // missing sound.
  for (const std::string_view track : Sound::BATTLE_MUSIC) add(std::string(track) + ".mp3");
  // Stages 14 and 17 give tracks 3 and 6, each 11 lower, while 0, 7, 11 and -3 have no fixed track
  // and draw one from the list.
  EXPECT_EQ(sound_.battle_music(14), "stage3");
  EXPECT_EQ(sound_.battle_music(1), "stage1");
  EXPECT_EQ(sound_.battle_music(17), "stage6");
  const auto is_battle_track = [](const std::string& name) {
    return std::find(Sound::BATTLE_MUSIC.begin(), Sound::BATTLE_MUSIC.end(), name) != Sound::BATTLE_MUSIC.end();
  };
  for (const int64_t stage : {0, 7, 11, -3}) {
    SCOPED_TRACE(stage);
    EXPECT_TRUE(is_battle_track(sound_.battle_music(stage)));
  }
  // Seeded, the draws over the six tracks reach every one.
  sound_.music_rng().seed(5);
  // The fixed seed makes the 60 draws repeatable. With even odds, an arbitrary seed would miss
  // some track about once in 10,000 runs.
  std::set<std::string> drawn;
  for (int i = 0; i < 60; ++i) drawn.insert(sound_.battle_music(7));
  EXPECT_EQ(drawn.size(), 6u);
  // A stage whose own track is missing draws as well.
  library_.erase("stage3.mp3");
  EXPECT_TRUE(is_battle_track(sound_.battle_music(3)));
}

// --- on the engine's mixer (dummy driver) ---

TEST(SoundOnTheMixer, EffectsPlayAndAnEndedTrackStartsAgainFromTheEngineNotice) {
  // The mixer, the track and the counter are declared before the node because the node's voices
  // and lookups refer to them and must not outlive them.
  engine::Audio audio;
  ASSERT_TRUE(audio.audible()) << "the dummy driver should open";
  const SoundRef short_track = tone(0.05);
  int starts = 0;  // every start of the track looks its sound up
  Sound sound(Sound::mixer_voices(audio), {[&](std::string_view entry) {
                                             if (entry != "ready.mp3") return SoundRef();
                                             ++starts;
                                             return short_track;
                                           },
                                           [](std::string_view, std::string_view) { return SoundRef(); }});
  sound.enter_tree();
  sound.play("fire");
  sound.request_music("ready");
  EXPECT_EQ(sound.music_track(), "ready");
  // The track lasts 50 ms: after a second of polling it has ended and started again many times.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < until) {
    audio.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(sound.music_track(), "ready");
  // A 50 ms track could start about 20 times in the second. The low bound leaves room for a slow
  // machine, yet still needs two restarts after the first start.
  EXPECT_GE(starts, 3);
  sound.exit_tree();
  EXPECT_EQ(sound.music_track(), "");
}

}  // namespace
