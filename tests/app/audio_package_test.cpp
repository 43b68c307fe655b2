// The forged package's sounds, as the program finds them.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/client_audio.hpp"
#include "app/sound.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "mobiles/classic_shot_timing.hpp"

namespace {

// -1 dBFS.
constexpr int PEAK_LIMIT = 29204;

// Together with EFFECTS this must equal the catalog's entries exactly, so a sound added to or
// dropped from the package has to change here too. The list also decides which checks an entry
// gets: music must be long with quiet ends, effects short and loud.
const std::vector<std::string> MUSIC{"channel.mp3", "ready.mp3",  "stage1.mp3", "stage2.mp3",
                                     "stage3.mp3",  "stage4.mp3", "stage5.mp3", "stage6.mp3"};
const std::vector<std::string> EFFECTS{"turn.xes", "turn2.xes", "jblast.xes"};

// The largest absolute sample over all channels, 0 for a sound without samples. Widening to int
// first lets -32768 become 32768, which 16 bits cannot hold.
int peak(const engine::AudioStream& sound) {
  int p = 0;
  for (const int16_t s : sound.samples()) p = std::max(p, std::abs(static_cast<int>(s)));
  return p;
}

// The largest sample in the first and last few milliseconds, per channel.
int edge_level(const engine::AudioStream& sound, size_t frames) {
  const auto& s = sound.samples();
  const auto channels = static_cast<size_t>(sound.channels());
  int level = 0;
  // Samples are interleaved, so with 2 channels and 4 frames i runs from 0 to 7 and covers the
  // first eight and the last eight values. The size bound keeps the index from the end from
  // wrapping below zero when the sound is shorter than that.
  for (size_t i = 0; i < frames * channels && i < s.size(); ++i) {
    level = std::max({level, std::abs(static_cast<int>(s[i])), std::abs(static_cast<int>(s[s.size() - 1 - i]))});
  }
  return level;
}

class AudioPackage : public ::testing::Test {
 protected:
  // Called on both sides of a test, so that what client_audio keeps neither comes in from an
  // earlier test nor passes on to a later one.
  void SetUp() override { client_audio::forget(); }
  void TearDown() override { client_audio::forget(); }
};

TEST_F(AudioPackage, TheCatalogHoldsTheElevenConvertedSounds) {
  const auto text = engine::files::read(engine::files::package_path("kvd/audio/catalog.json"));
  ASSERT_TRUE(text);
  const auto records = audio_catalog::parse(*text);
  std::set<std::string> entries;
  for (const auto& [entry, record] : records) {
    entries.insert(entry);
    EXPECT_EQ(record.encoding, "pcm_s16le") << entry;
  }
  std::set<std::string> want(MUSIC.begin(), MUSIC.end());
  want.insert(EFFECTS.begin(), EFFECTS.end());
  // Comparing sets fails on a missing entry as well as on an extra one, whatever their order in
  // the catalog.
  EXPECT_EQ(entries, want);
}

TEST_F(AudioPackage, EveryCatalogEntryVerifies) {
  for (const auto& entry : MUSIC) {
    SCOPED_TRACE(entry);
    const auto sound = client_audio::native_stream(entry);
    ASSERT_NE(sound, nullptr);
    EXPECT_GE(sound->length_seconds(), 24.0);
    EXPECT_LE(sound->length_seconds(), 40.0);
    EXPECT_LE(peak(*sound), PEAK_LIMIT);
    // A loop starts and ends in silence, so its restart is seamless.
    EXPECT_LE(edge_level(*sound, 4), 600);
  }
  for (const auto& entry : EFFECTS) {
    SCOPED_TRACE(entry);
    const auto sound = client_audio::native_stream(entry);
    ASSERT_NE(sound, nullptr);
    EXPECT_LE(sound->length_seconds(), 1.5);
    EXPECT_LE(peak(*sound), PEAK_LIMIT);
    // A lower bound as well, so a nearly silent effect fails: half of 29204 is 14602, so the peak
    // must be at least 14603.
    EXPECT_GT(peak(*sound), PEAK_LIMIT / 2);
  }
}

TEST_F(AudioPackage, TheFallbackMusicIsRealMp3ThatDecodes) {
  engine::Audio audio;
  ASSERT_TRUE(audio.audible()) << "the dummy driver should open";
  for (const std::string_view name : Sound::LEGACY_MUSIC) {
    SCOPED_TRACE(name);
    const std::string path = std::string(Sound::LEGACY_MUSIC_FOLDER) + std::string(name) + ".mp3";
    // The first name is in neither list above, so the catalog has no entry for it and the result
    // has to come from the fallback path.
    const auto sound = client_audio::preferred("missing.mp3", path);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->kind(), engine::AudioStream::Kind::mp3);
    const double seconds = audio.played_seconds(*sound);
    EXPECT_GE(seconds, 24.0);
    EXPECT_LE(seconds, 41.0);
  }
}

TEST_F(AudioPackage, EveryShotTimingRowNamesPackagedSoundsThatDecode) {
  // Holds the whole contents of the fire files, not their paths, so copies of one sound under
  // different names count once. The 48 insertions, 16 vehicles by 3 weapons, must leave 16
  // distinct contents.
  std::set<std::string> fires;
  for (int64_t vehicle = 1; vehicle <= 16; ++vehicle) {
    for (int64_t weapon = 0; weapon <= 2; ++weapon) {
      SCOPED_TRACE(testing::Message() << "vehicle " << vehicle << " weapon " << weapon);
      ASSERT_NE(classic_shot_timing::shot(vehicle, weapon), nullptr);
      for (const char* role : {"fire", "blast"}) {
        const std::string path = classic_shot_timing::stream(vehicle, weapon, role);
        ASSERT_FALSE(path.empty()) << role;
        const auto sound = engine::AudioStream::load(engine::files::package_path(path));
        ASSERT_TRUE(sound) << path;
        EXPECT_TRUE(sound->is_samples());
        EXPECT_GT(sound->frame_count(), 2000u) << path;
        EXPECT_LE(peak(*sound), PEAK_LIMIT) << path;
        EXPECT_LE(edge_level(*sound, 2), 2000) << path;
        if (std::string(role) == "fire") fires.insert(engine::files::read(engine::files::package_path(path)).value());
      }
    }
  }
  EXPECT_EQ(fires.size(), 16u) << "every mobile fires with a sound of its own";
}

}  // namespace
