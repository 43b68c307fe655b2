// The battle HUD's turn clock: which shown-second changes tick, and at what pitch, heard through
// a sound node on recording voices.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/sound.hpp"
#include "app/sound_voice.hpp"
#include "hud/hud_art.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/match.hpp"
#include "rules/terrain.hpp"

namespace {

// A voice that keeps the pitch of every sound it is asked to play.
class PitchVoice final : public SoundVoice {
 public:
  explicit PitchVoice(std::vector<double>& pitches) : pitches_(pitches) {}
  void play(const engine::AudioStream&, double pitch) override { pitches_.push_back(pitch); }
  void stop() override {}
  bool playing() const override { return false; }
  void set_volume_db(double) override {}
  void set_on_finished(std::function<void()>) override {}

 private:
  std::vector<double>& pitches_;
};

class HudClock : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    mobiles::ALL();
    Match::static_setup();
  }

  HudClock()
      : sound_([this] { return std::make_unique<PitchVoice>(pitches); },
               Sound::Library{[](std::string_view) { return Sound::SoundRef{}; },
                              [](std::string_view, std::string_view) { return Sound::SoundRef{}; }}) {}

  void SetUp() override {
    sound_.enter_tree();
    ASSERT_TRUE(match.start(2, 1, 5, "", "original"));
    art.reset(match);
    ASSERT_TRUE(art.clock_sound) << "the package's clock tick";
  }
  void TearDown() override { sound_.exit_tree(); }

  // The aim phase of `actor`'s turn at `turn_time`, then one frame of the HUD.
  void at(int64_t actor, double turn_time, Sound* sound) {
    match.phase = std::string(Match::PHASE_AIM);
    match.active = actor;
    match.turn_time = turn_time;
    art.tick(1.0 / 60.0, match, sound);
  }

  std::vector<double> pitches;
  Sound sound_;
  Match match;
  HudArt art;
};

TEST_F(HudClock, EachSecondOfThePlayersTurnTicksPitchedByTheSecondThatEnds) {
  at(Match::PLAYER, 29.95, &sound_);
  EXPECT_EQ(art.last_second, 30);
  EXPECT_TRUE(pitches.empty());  // the turn's first second is silent
  at(Match::PLAYER, 29.2, &sound_);
  EXPECT_TRUE(pitches.empty());  // still 30
  at(Match::PLAYER, 29.05, &sound_);
  ASSERT_EQ(pitches.size(), 1u);
  EXPECT_NEAR(pitches[0], std::pow(2.0, 14.0 / 15.0), 1e-9);

  struct Case {
    int64_t ended;
    double pitch;
  };
  for (const Case& c : std::vector<Case>{{30, std::pow(2.0, 14.0 / 15.0)}, {16, 1.0}, {1, 0.5}, {0, 0.5}, {31, 2.0}}) {
    EXPECT_NEAR(HudArt::clock_pitch(c.ended), c.pitch, 1e-9) << c.ended;
  }
  at(Match::PLAYER, 16.05, &sound_);  // 29 -> 16: one tick, whatever the jump
  at(Match::PLAYER, 15.05, &sound_);  // 16 -> 15
  ASSERT_EQ(pitches.size(), 3u);
  EXPECT_NEAR(pitches[2], 1.0, 1e-9);
  at(Match::PLAYER, 0.5, &sound_);   // 15 -> 1
  at(Match::PLAYER, 0.05, &sound_);  // 1 -> 0
  at(Match::PLAYER, -0.5, &sound_);  // still 0
  ASSERT_EQ(pitches.size(), 5u);
  EXPECT_NEAR(pitches[4], 0.5, 1e-9);

  // Leaving the aim phase changes the shown second to none, silently.
  match.phase = std::string(Match::PHASE_FLIGHT);
  art.tick(1.0 / 60.0, match, &sound_);
  EXPECT_EQ(art.last_second, -1);
  EXPECT_EQ(pitches.size(), 5u);
}

TEST_F(HudClock, TheComputersTurnTicksOnlyBelowTenAndNoSoundMeansSilence) {
  at(Match::CPU, 29.95, &sound_);
  for (double t = 29.0; t >= 9.5; t -= 1.0) at(Match::CPU, t, &sound_);
  EXPECT_TRUE(pitches.empty());
  at(Match::CPU, 8.5, &sound_);  // 10 -> 9
  ASSERT_EQ(pitches.size(), 1u);
  EXPECT_NEAR(pitches[0], HudArt::clock_pitch(10), 1e-9);

  at(Match::CPU, 7.5, nullptr);
  EXPECT_EQ(art.last_second, 8);
  EXPECT_EQ(pitches.size(), 1u);
}

TEST_F(HudClock, APassThatHandsTheTurnBackToThePlayerTicksOnce) {
  ASSERT_TRUE(match.start(2, 1, 5, "", "original", nullptr, {}, {}, {}, Match::PLAYER));
  art.reset(match);
  ASSERT_EQ(match.active, Match::PLAYER);
  ASSERT_EQ(match.phase, Match::PHASE_AIM);
  match.turn_time = 21.3;
  art.tick(1.0 / 60.0, match, &sound_);
  EXPECT_EQ(art.last_second, 22);
  match.actors[Match::CPU].ready = 1e6;  // the computer far behind: the turn comes straight back
  match.pass_turn();
  ASSERT_EQ(match.active, Match::PLAYER);
  ASSERT_EQ(match.phase, Match::PHASE_AIM);
  art.tick(1.0 / 60.0, match, &sound_);
  EXPECT_EQ(art.last_second, 30);
  ASSERT_EQ(pitches.size(), 1u);
  EXPECT_NEAR(pitches[0], HudArt::clock_pitch(22), 1e-9);
}

}  // namespace
