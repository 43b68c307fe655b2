/*
 * Match events go into a WeatherArt through react, time goes in through tick, and the tests then
 * read what is left in its lists of particles and beams. Sounds are followed by stream id, because
 * the voices write into one vector instead of making noise. Drawing runs through the recording
 * canvas of the base fixture, where own() gives the view's direct commands and listed() those of
 * the retained lists. SetUp starts the match first, as the art is reset on the map of that match
 * and react and tick read the match.
 */
#include "art/weather_art.hpp"

#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/sound.hpp"
#include "app/sound_voice.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "rules/maps.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"
#include "weather_view_fixture.hpp"

namespace {

using engine::Vec2;

// A voice that keeps the id of every sound asked of it.
class RecordingVoice final : public SoundVoice {
 public:
  // Holds a reference, so the vector has to outlive the voice.
  explicit RecordingVoice(std::vector<uint64_t>& plays) : plays_(plays) {}
  void play(const engine::AudioStream& stream, double) override { plays_.push_back(stream.id()); }
  void stop() override {}
  bool playing() const override { return false; }
  void set_volume_db(double) override {}
  void set_on_finished(std::function<void()>) override {}

 private:
  std::vector<uint64_t>& plays_;
};

MatchEvent explosion(Vec2 at, int64_t removed) {
  return match_event::make("explosion", {{"position", at}, {"removed", removed}, {"angle", std::numbers::pi / 2}});
}

// contact and removed vary apart from each other: contact decides whether the strike sounds,
// removed how much debris it throws. The ttl of 1.0 is the life in seconds that the beam takes
// over.
MatchEvent strike(bool contact, int64_t removed) {
  return match_event::make("orvath", {{"native", true},
                                      {"from", Vec2{600, 150}},
                                      {"position", Vec2{620, 700}},
                                      {"level", int64_t{2}},
                                      {"ttl", 1.0},
                                      {"period", int64_t{800}},
                                      {"rgb", int64_t{0x00C040}},
                                      {"native_angle", int64_t{272}},
                                      {"removed", removed},
                                      {"contact", contact}});
}

// The 96 removed cells make 96 / 8 = 12 pieces of debris, and top becomes the upper end of the
// beam.
MatchEvent lightning() {
  return match_event::make("rorurizuz", {{"position", Vec2{800, 650}}, {"top", Vec2{800, 0}}, {"removed", int64_t{96}}});
}

// The match of the default map with every weather, and the weather art reset on its map.
class WeatherArtTest : public WeatherViewFixture {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a match
    // that did not start or dereferences a missing ground sheet.
    ASSERT_TRUE(match.start(3, 1, 5, "davidi_town_a", "all"));
    art.reset(maps::get_map("davidi_town_a"));
    ASSERT_TRUE(art.ground) << "the default map has a debris sheet";
    sound.enter_tree();
  }
  void TearDown() override { sound.exit_tree(); }

  Sound::VoiceFactory voices() {
    return [this] { return std::make_unique<RecordingVoice>(plays); };
  }
  // The particles without their ages, to compare two runs.
  static std::vector<DebrisParticle> unaged(std::vector<DebrisParticle> pieces) {
    // The list comes in by value, so the caller's ages stay. They are zeroed because four steps of
    // 0.025 and one of 0.1 need not add up to the same double.
    for (DebrisParticle& p : pieces) p.age = 0.0;
    return pieces;
  }

  Match match;
  WeatherArt art;
  // Declared before sound, so it is built earlier and destroyed later than the Sound whose voices
  // refer to it.
  std::vector<uint64_t> plays;
  // Both library lookups give an empty reference, so the ids in plays come from streams that the
  // art itself holds.
  Sound sound{voices(), Sound::Library{[](std::string_view) { return Sound::SoundRef{}; },
                                       [](std::string_view, std::string_view) { return Sound::SoundRef{}; }}};
};

TEST_F(WeatherArtTest, ACraterThrowsOnePieceForEveryEightRemovedCellsUpToEighty) {
  struct Case {
    int64_t removed;
    size_t pieces;
  };
  // Whole division by eight: 7 gives 0, 100 gives 12, and 1000 would give 125 but stops at 80.
  // Zero and negative counts throw nothing.
  for (const Case c : {Case{7, 0}, Case{8, 1}, Case{0, 0}, Case{-5, 0}, Case{100, 12}, Case{1000, 80}}) {
    // Emptied so that each count belongs to its own case alone.
    art.particles.clear();
    art.react(explosion({400, 500}, c.removed), match, &sound);
    EXPECT_EQ(art.particles.size(), c.pieces) << c.removed;
  }
  // The last case left its 80 pieces, so these checks run on a full list.
  for (const DebrisParticle& piece : art.particles) {
    EXPECT_EQ(piece.origin, (Vec2{400, 500}));
    EXPECT_GE(piece.frame, 0);
    EXPECT_LT(piece.frame, art.ground_frames);
    // The downward pull is 500 plus five times the wind's y: a wind y of -10 would leave 450.
    EXPECT_FLOAT_EQ(piece.acceleration.y, 500.0f + match.weather.wind_vector().y * 5.0f);
  }
}

TEST_F(WeatherArtTest, TheSameEventsGiveTheSameDebrisAndStrikesWhateverTheFrameTimes) {
  WeatherArt other;
  other.reset(maps::get_map("davidi_town_a"));
  const std::vector<MatchEvent> stream{explosion({300, 400}, 200), lightning(), explosion({900, 600}, 64), lightning()};
  // One run ticks small frames between the events, the other large ones.
  for (size_t i = 0; i < stream.size(); ++i) {
    for (int k = 0; k < 4; ++k) art.tick(0.025, match);
    other.tick(0.1, match);
    art.react(stream[i], match, &sound);
    other.react(stream[i], match, &sound);
  }
  // Two empty lists would compare equal and prove nothing.
  ASSERT_FALSE(art.particles.empty());
  EXPECT_EQ(unaged(art.particles), unaged(other.particles));
  ASSERT_EQ(art.beams.size(), other.beams.size());
  for (size_t i = 0; i < art.beams.size(); ++i) EXPECT_EQ(art.beams[i].frame, other.beams[i].frame);
  // A match start in between does not reseed the noise.
  WeatherArt fresh;
  fresh.reset(maps::get_map("davidi_town_a"));
  art.reset(maps::get_map("davidi_town_a"));
  art.react(lightning(), match, &sound);
  fresh.react(lightning(), match, &sound);
  // art has already used its noise on four events and fresh on none, so the same lightning has to
  // scatter differently. If reset reseeded, the two lists would be equal.
  EXPECT_NE(unaged(art.particles), unaged(fresh.particles));
}

TEST_F(WeatherArtTest, AStrikeThatTouchedNothingShowsItsBeamSilentlyWithoutDebris) {
  art.react(strike(false, 0), match, &sound);
  EXPECT_TRUE(plays.empty());
  EXPECT_TRUE(art.particles.empty());
  ASSERT_EQ(art.beams.size(), 1u);
  const WeatherBeam& beam = art.beams[0];
  EXPECT_EQ(beam.kind, "orvath");
  EXPECT_EQ(beam.native_angle, 272);
  EXPECT_EQ(beam.rgb, 0x00C040);
  // 0.5 is exact in binary, so the age is now exactly the ttl of 1.0. A beam goes only once its
  // age is past the ttl, which the next 0.02 brings about.
  art.tick(0.5, match);
  art.tick(0.5, match);
  EXPECT_EQ(art.beams.size(), 1u);  // at 1.0 s
  art.tick(0.02, match);
  EXPECT_TRUE(art.beams.empty());
}

TEST_F(WeatherArtTest, AStrikeSoundsLikeRozasSecondBlastOrTheSilentSoundWhenTheRowNamesNone) {
  const Sound::SoundRef blast = art.sounds.at("orvath_native");
  ASSERT_TRUE(blast);
  EXPECT_GT(blast->length_seconds(), 0.1);
  EXPECT_NE(classic_shot_timing::stream(1, 1, "blast"), "");
  art.react(strike(true, 160), match, &sound);
  // Comparing the whole vector also proves that the strike sounded just once. The 160 removed
  // cells then make 20 pieces.
  ASSERT_EQ(plays, (std::vector<uint64_t>{blast->id()}));
  EXPECT_EQ(art.particles.size(), 20u);
  // A row without a blast sound gives the silent sound, never the generated one.
  EXPECT_EQ(classic_shot_timing::stream(99, 1, "blast"), "");
  art.sounds["orvath_native"] = WeatherArt::load_sound(classic_shot_timing::stream(99, 1, "blast"));
  ASSERT_TRUE(art.sounds["orvath_native"]);
  EXPECT_EQ(art.sounds["orvath_native"]->length_seconds(), 0.0);
  art.react(strike(true, 0), match, &sound);
  // This strike removed no cells and still sounds: contact is enough.
  EXPECT_EQ(plays.back(), art.sounds["orvath_native"]->id());
  // A file that does not load is none.
  EXPECT_FALSE(WeatherArt::load_sound("assets/quorvelle/weather/Missing.mp3"));
}

TEST_F(WeatherArtTest, TheWeatherSoundsPlayOnTheirEvents) {
  ASSERT_TRUE(art.sounds.at("wind") && art.sounds.at("rorurizuz"));
  art.react(match_event::weather("wind", "", {}, 10, 90), match, &sound);
  art.react(match_event::weather("force", "", {}, 10, 90), match, &sound);
  art.react(lightning(), match, &sound);
  // Three events leave two ids, since the change to force is silent.
  EXPECT_EQ(plays, (std::vector<uint64_t>{art.sounds["wind"]->id(), art.sounds["rorurizuz"]->id()}));
  ASSERT_EQ(art.beams.size(), 1u);
  EXPECT_EQ(art.beams[0].from, (Vec2{800, 0}));
  // The test fixes only the range of the frame, 0 to 3, not which one this strike gets.
  EXPECT_GE(art.beams[0].frame, 0);
  EXPECT_LE(art.beams[0].frame, 3);
  EXPECT_EQ(art.particles.size(), 12u);
}

TEST_F(WeatherArtTest, OrvathAndItsLabelWaitForTheFirstTickAfterAReset) {
  frame([&](engine::Canvas& c) { art.draw_orvath(c, match, {}); });
  EXPECT_TRUE(own().empty());
  // The first tick takes over the match's position as it is, with no glide from an earlier place.
  art.tick(0.016, match);
  ASSERT_TRUE(art.orvath_position);
  EXPECT_EQ(*art.orvath_position, match.weather.orvath.pos);
  frame([&](engine::Canvas& c) { art.draw_orvath(c, match, {}); });
  // The body, then the label's outline and text.
  EXPECT_GE(own().size(), 3u);
  EXPECT_EQ(listed(OrvathNativeArt::DRAW_INDEX).size(), 1u);
  // clear_orvath forgets the light that the retained list kept.
  frame([](engine::Canvas&) {});
  EXPECT_EQ(listed(OrvathNativeArt::DRAW_INDEX).size(), 1u);
  art.clear_orvath();
  frame([](engine::Canvas&) {});
  EXPECT_TRUE(listed(OrvathNativeArt::DRAW_INDEX).empty());
}

TEST_F(WeatherArtTest, ChargedShellsAreMarkedButARozaShellOnlyWhenItIsABeacon) {
  struct Case {
    int64_t vehicle;
    bool beacon;
    size_t layers;
  };
  // Two influences with two layers each make 4. Vehicle 1 gets them only as a beacon.
  for (const Case c : {Case{2, false, 4}, Case{1, false, 0}, Case{1, true, 4}}) {
    SCOPED_TRACE(c.vehicle);
    ShellState shell;
    shell.launched = true;
    shell.vehicle = c.vehicle;
    shell.beacon = c.beacon;
    shell.influenced = {"force", "electricity"};
    shell.hit_pos = {300, 300};
    // A copy that differs only in not being launched; if it were marked too, the count would be 8.
    ShellState waiting = shell;
    waiting.launched = false;
    match.projectiles = {shell, waiting};
    frame([&](engine::Canvas& v) { art.draw_shell_marks(v, match, {}); });
    const auto marks = listed(WeatherArt::MARK_GLOW_INDEX);
    ASSERT_EQ(marks.size(), c.layers);
    if (c.layers == 0) continue;
    // A square of 40 centred on the hit position: 300 - 20 = 280. The shell lists force first, so
    // the drawing order does not follow the order of influenced.
    EXPECT_EQ(marks[0].target, (engine::Rect2{280, 280, 40, 40}));  // electricity first
    EXPECT_EQ(marks[0].source.position.y, 96.0f);
    EXPECT_EQ(marks[1].source.position.y, 64.0f);
    EXPECT_EQ(marks[1].target.size, (Vec2{16, 16}));
  }
}

TEST_F(WeatherArtTest, MarkRegionsCycleTheirRowOfTheSparkSheet) {
  // Eight cells of 32 pixels to a row: frame 9 wraps to column 1, x 32, while frame 7 is still the
  // last column, x 224.
  EXPECT_EQ(WeatherArt::shell_mark_region("force", 9), (engine::Rect2{32, 64, 32, 32}));
  EXPECT_EQ(WeatherArt::shell_mark_region("electricity", 7), (engine::Rect2{224, 96, 32, 32}));
  EXPECT_EQ(WeatherArt::name_of("electricity"), "Elétrico");
  EXPECT_EQ(WeatherArt::name_of("hail"), "");
}

TEST_F(WeatherArtTest, BeamsAndDebrisGoAtTheirLimits) {
  const Vec2 world = match.terrain->world_size();
  WeatherBeam strike_light, bolt;
  strike_light.kind = "rorurizuz";
  strike_light.age = 0.59;
  bolt.kind = "mobile_rorurizuz";
  bolt.ttl = 0.5;
  art.beams = {strike_light, bolt};
  DebrisParticle still;
  still.origin = {world.x / 2, world.y / 2};
  DebrisParticle aside = still, below = still, old = still;
  // At -600 px/s the 0.02 s tick moves this piece 12 px, from -195 to -207, over the limit on the
  // left.
  aside.origin.x = -195.0f;
  aside.speed.x = -600.0f;
  below.origin.y = world.y + 55.0f;
  below.acceleration.y = 500.0f;
  old.age = 5.99;
  art.particles = {still, aside, below, old};
  art.tick(0.02, match);  // beam at 0.61, bolt at 0.02, aside at x -207, below 0.1 px lower, old at 6.01
  ASSERT_EQ(art.beams.size(), 1u);
  EXPECT_EQ(art.beams[0].kind, "mobile_rorurizuz");
  ASSERT_EQ(art.particles.size(), 2u);
  // The origin stays the starting point; where a piece is now follows from origin, speed,
  // acceleration and age.
  EXPECT_EQ(art.particles[1].origin, below.origin);
  // The bolt reaches 0.52, past its ttl of 0.5. The lower piece has fallen 0.5 * 500 * 0.52² =
  // 67.6 px from its start 55 px under the world and goes too, which leaves the one at rest.
  art.tick(0.5, match);
  EXPECT_TRUE(art.beams.empty());
  EXPECT_EQ(art.particles.size(), 1u);
}

TEST_F(WeatherArtTest, ClearBeamsDropsBeamsAndSparksButKeepsDebrisAndColumnAges) {
  art.react(strike(true, 80), match, &sound);
  art.react(match_event::make("mobile_rorurizuz", {{"position", Vec2{300, 500}}, {"direction", int64_t{0}}}), match,
            &sound);
  // Put in by hand, so that there is a spark for clear_beams to remove.
  art.roza_sparks.particles.push_back({"force", {10, 10}, 0, 0, 1, 1});
  art.tick(0.01, match);
  const size_t ages = art.column_age.size();
  art.clear_beams();
  EXPECT_TRUE(art.beams.empty());
  EXPECT_TRUE(art.roza_sparks.particles.empty());
  // The sparks go back to their seed here, unlike the debris noise, which even a reset leaves
  // running.
  EXPECT_EQ(art.roza_sparks.random_state, RozaSparks::DEFAULT_SEED);
  EXPECT_EQ(art.particles.size(), 10u);
  EXPECT_EQ(art.column_age.size(), ages);
  EXPECT_TRUE(art.orvath_position);
}

TEST_F(WeatherArtTest, ASheetNarrowerThanOneCellThrowsNoDebris) {
  // A cell is twice the pivot, here two sheet widths, so not one column fits. A pivot of zero,
  // below, makes cells of no width. Both have to end before a count of cells is used as a divisor.
  art.ground_pivot = {static_cast<float>(art.ground->width()), 8.0f};  // cells wider than the sheet
  art.react(explosion({400, 500}, 800), match, &sound);
  EXPECT_TRUE(art.particles.empty());
  art.ground_pivot = {0, 0};
  art.react(explosion({400, 500}, 800), match, &sound);
  EXPECT_TRUE(art.particles.empty());
  frame([&](engine::Canvas& c) { art.draw_particles(c, {}); });
  EXPECT_TRUE(own().empty());
}

TEST_F(WeatherArtTest, DebrisDrawsItsCellPlacedTurnedAndScaled) {
  DebrisParticle piece;
  piece.origin = {100, 200};
  // The last frame exercises both the column and the row of the lookup.
  piece.frame = art.ground_frames - 1;
  piece.growth = 0.5;
  piece.age = 1.0;
  art.particles = {piece};
  frame([&](engine::Canvas& c) { art.draw_particles(c, {10, 0}); });
  const auto drawn = own();
  ASSERT_EQ(drawn.size(), 1u);
  const Vec2 cell = art.ground_pivot * 2.0f;
  const int64_t columns = static_cast<int64_t>(static_cast<float>(art.ground->width()) / cell.x);
  // Cells run row by row: with 4 columns, frame 6 would be column 2, row 1.
  EXPECT_EQ(drawn[0].source.position, (Vec2{static_cast<float>(piece.frame % columns) * cell.x,
                                             static_cast<float>(piece.frame / columns) * cell.y}));
  // The target starts at minus the pivot, so the piece turns and grows about the middle of its
  // cell.
  EXPECT_EQ(drawn[0].target, (engine::Rect2{-art.ground_pivot, cell}));
  // Scale is 1 + growth * age = 1 + 0.5 * 1.0. The x below is the origin's 100 plus the offset of
  // 10.
  EXPECT_FLOAT_EQ(drawn[0].transform.a, 1.5f);
  EXPECT_FLOAT_EQ(drawn[0].transform.tx, 110.0f);
}

}  // namespace
