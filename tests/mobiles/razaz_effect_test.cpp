/*
 * Checks Orvath's beam from its level table and drawn shape to whole strikes in a match. A strike
 * follows the beam from Orvath towards an aim point, applies the blast where it makes contact,
 * records an "orvath" event and queues a battle effect for the drawing. Experience gathers in the
 * match's weather state during strikes, while the level it earns is taken over when a turn starts.
 * The pure functions are tested on their own; the strike tests share a fixture with flat ground
 * and fixed positions, so that contacts and distances are known beforehand.
 */
#include "mobiles/razaz_effect.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobiles/vehicle_ids.hpp"
#include "rules/actor_state.hpp"
#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace razaz_effect_test {
namespace {

using engine::Vec2;

int64_t count_of(const std::vector<MatchEvent>& events, std::string_view type) {
  int64_t n = 0;
  for (const auto& event : events) n += event.type == type ? 1 : 0;
  return n;
}

// The pointer leads into the given vector, so it must not be used after more events are added or
// the list is cleared.
const MatchEvent* first_of(const std::vector<MatchEvent>& events, std::string_view type) {
  for (const auto& event : events) {
    if (event.type == type) return &event;
  }
  return nullptr;
}

// The orvath mark is not set here. Tests that call strike directly do not need it, but impact
// does, so a test of impact sets it first.
ShellState razaz_shell(int64_t weapon = 1) {
  ShellState shell;
  shell.vehicle = vehicle_ids::RAZAZ;
  shell.weapon = weapon;
  shell.flight = "razaz";
  shell.owner = Match::PLAYER;
  return shell;
}

// A Razaz against a Zar on procedural ground made flat from pixel row TOP down (both masks, or
// none with `ground` false), Orvath hovering at (640, 100), the weather plain wind.
class OrvathStrike : public ::testing::Test {
 protected:
  // Must stay even: coarse cells are two pixels high, so row 250 begins exactly at pixel 500 and
  // both masks share one surface.
  static constexpr int64_t TOP = 500;

  void SetUp() override { start(true); }

  // Can be called again within a test to begin afresh. The terrain is overwritten only after
  // match.start has created it, and the actors are placed after that because their height depends
  // on the stance of the chosen vehicle.
  void start(bool ground) {
    match.start(vehicle_ids::RAZAZ, 1, 3, "", "original", nullptr, {}, {}, {}, Match::PLAYER, 3);
    Terrain& t = *match.terrain;
    for (int64_t cy = 0; cy < t.HEIGHT; ++cy) {
      for (int64_t cx = 0; cx < t.WIDTH; ++cx) {
        t.cells[static_cast<size_t>(cy * t.WIDTH + cx)] = ground && cy * 2 >= TOP;
      }
    }
    for (int64_t py = 0; py < 2 * t.HEIGHT; ++py) {
      for (int64_t px = 0; px < 2 * t.WIDTH; ++px) {
        t.native_cells[static_cast<size_t>(py * 2 * t.WIDTH + px)] = ground && py >= TOP;
      }
    }
    t.first_solid_y = static_cast<double>(TOP);
    place(Match::PLAYER, 300.0f);
    place(Match::CPU, 1000.0f);
    match.weather.queue = {ForecastEntry{"wind", ""}};
    match.weather.columns.clear();
    match.wind = {};
    match.weather.orvath.pos = {640.0f, 100.0f};
    // Cleared last, so the counts in the tests cover just what the test itself causes.
    match.events.clear();
  }

  void place(int64_t index, float x) {
    // The position lies one stance above the ground row, which puts the mobile on the surface at
    // TOP.
    match.actors[static_cast<size_t>(index)].pos = {x, static_cast<float>(TOP - match.stance_of(index))};
  }

  Match match;
};

}  // namespace

TEST(RazazEffect, LevelsFollowTheExperienceThresholds) {
  // Each threshold belongs to the lower level: 200 is still level 1 and 201 is level 2.
  const std::vector<std::pair<int64_t, int64_t>> cases = {{0, 1},    {200, 1},  {201, 2},  {600, 2},
                                                          {601, 3},  {1600, 3}, {1601, 4}, {3600, 4},
                                                          {3601, 5}, {6600, 5}, {6601, 6}, {99999, 6}};
  for (const auto& [xp, level] : cases) EXPECT_EQ(razaz_effect::level_for_xp(xp), level) << xp;
  // Levels outside the table are clamped to its ends, so 0 reads the first row and 9 the last.
  EXPECT_EQ(razaz_effect::parameters(0), (OrvathLevel{100, 44, 1000, 0x00FF00}));
  EXPECT_EQ(razaz_effect::parameters(3), (OrvathLevel{180, 48, 700, 0x008080}));
  EXPECT_EQ(razaz_effect::parameters(9), (OrvathLevel{300, 54, 400, 0xFFFFFF}));
}

TEST(RazazEffect, BeamLayersWidenAndFade) {
  struct Case {
    int64_t level;
    int64_t t;
    BeamLayer outer;
    BeamLayer inner;
  };
  // The outer half width is 16 + t * t * 100 / period: at level 1, with period 1000, tick 10 adds
  // 10 and gives 26; at level 6, with period 400, tick 19 adds 90.25, cut to 90, and gives 106.
  // The inner layer narrows to 1 instead.
  const std::vector<Case> cases = {
      {1, 0, {16, 255, 0x00FF00, 0}, {16, 255, 0xFFFFFF, 0}},
      {1, 10, {26, 95, 0x00FF00, 2}, {1, 255, 0xFFFFFF, 2}},
      {6, 19, {106, 1, 0xFFFFFF, 3}, {1, 75, 0xFFFFFF, 3}},
      {6, 40, {106, 1, 0xFFFFFF, 3}, {1, 75, 0xFFFFFF, 3}},  // clamped to the last tick
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const OrvathLevel data = razaz_effect::parameters(c.level);
    BattleEffect beam;
    beam.period = data.period;
    beam.rgb = data.rgb;
    const auto layers = razaz_effect::beam_layers(beam, c.t);
    EXPECT_EQ(layers[0], c.outer);
    EXPECT_EQ(layers[1], c.inner);
  }
  // A period of 0 counts as 1 instead of dividing by zero.
  EXPECT_EQ(razaz_effect::beam_layers(BattleEffect{}, 2)[0].half_width, 16 + 400);
  // An event without a period or colour takes those of its level.
  const BattleEffect beam = razaz_effect::beam_of_event({{"level", int64_t{6}}});
  EXPECT_EQ(razaz_effect::beam_layers(beam, 10)[0].half_width, 16 + 25);
  EXPECT_EQ(razaz_effect::beam_layers(razaz_effect::beam_of_event({}), 0)[0].rgb, 0x00FF00);
}

TEST(RazazEffect, BeamQuadsLieAcrossTheBeam) {
  Match::static_setup();
  // Straight down (270 degrees): the sides lie 16 px left and right of the beam.
  const BattleEffect beam = razaz_effect::beam_of_event({{"from", Vec2{100.0f, 50.0f}},
                                                         {"position", Vec2{100.0f, 300.0f}},
                                                         {"native_angle", int64_t{270}},
                                                         {"period", int64_t{1000}},
                                                         {"rgb", int64_t{0x00FF00}}});
  const auto quads = razaz_effect::beam_quads(beam, 0);
  ASSERT_EQ(quads.size(), 2u);
  // The absolute value leaves open which side comes first; the next check, that points 0 and 3 add
  // up to 200, proves the two sides lie evenly about x = 100.
  EXPECT_FLOAT_EQ(std::abs(quads[0].points[0].x - 100.0f), 16.0f);
  EXPECT_FLOAT_EQ(quads[0].points[0].x + quads[0].points[3].x, 200.0f);
  EXPECT_EQ(quads[0].points[0].y, 50.0f);
  EXPECT_EQ(quads[0].points[1].y, 300.0f);
  EXPECT_EQ(quads[0].color, (std::array<int64_t, 4>{0, 255, 0, 255}));
  EXPECT_EQ(quads[1].uv[2], (Vec2{1.0f / 16.0f, 0.0f}));
}

TEST_F(OrvathStrike, AMissingBeamCutsAndDealsNothing) {
  // Without ground the beam runs on past the aim and leaves the map, and the CPU mobile at x =
  // 1000 is far from its path. The strike still returns true, and the event reports the aim itself
  // as its position.
  start(false);
  const Vec2 aim{640.0f, 400.0f};
  const int64_t cpu_hp = match.actors[Match::CPU].hp;
  EXPECT_TRUE(razaz_effect::strike(match, razaz_shell(), aim));
  const MatchEvent* event = first_of(match.events, "orvath");
  ASSERT_NE(event, nullptr);
  EXPECT_FALSE((*event)["contact"].as_bool());
  EXPECT_EQ((*event)["position"].as_vec2(), aim);
  EXPECT_EQ((*event)["removed"].as_int(), 0);
  // The beam leaves 50 pixels below Orvath's own position at y = 100.
  EXPECT_EQ((*event)["from"].as_vec2(), (Vec2{640.0f, 150.0f}));
  EXPECT_EQ(match.weather.orvath.xp, 0);
  EXPECT_EQ(match.actors[Match::CPU].hp, cpu_hp);
  EXPECT_EQ(match.weather.orvath.state, "fire");
  EXPECT_EQ(match.weather.orvath.native_angle, 270);
  ASSERT_EQ(match.battle_effects.size(), 1u);
  EXPECT_EQ(match.battle_effects[0].kind, "razaz");
  EXPECT_EQ(match.battle_effects[0].aim, aim);
}

TEST_F(OrvathStrike, ABeamOnAMobileDamagesItAndOrvathGainsExperience) {
  place(Match::CPU, 640.0f);
  const int64_t cpu_hp = match.actors[Match::CPU].hp;
  razaz_effect::strike(match, razaz_shell(), match.actors[Match::CPU].pos);
  const MatchEvent* event = first_of(match.events, "orvath");
  ASSERT_NE(event, nullptr);
  EXPECT_TRUE((*event)["contact"].as_bool());
  const int64_t dealt = cpu_hp - match.actors[Match::CPU].hp;
  EXPECT_GT(dealt, 0);
  // The experience gained equals the health actually lost, not the power of the blast.
  EXPECT_EQ(match.weather.orvath.xp, dealt);
  EXPECT_EQ((*event)["xp"].as_int(), dealt);
  EXPECT_EQ((*event)["new_level"].as_int(), 1);
}

TEST_F(OrvathStrike, TheLevelFollowsTheExperienceOnlyAtATurnStart) {
  Orvath& orvath = match.weather.orvath;
  orvath.xp = 200;
  match.pass_turn();
  EXPECT_EQ(orvath.level, 1);
  // Crossing the threshold changes nothing by itself; the level moves from 1 to 2 at the next
  // pass_turn.
  orvath.xp = 201;
  EXPECT_EQ(orvath.level, 1);
  match.pass_turn();
  EXPECT_EQ(orvath.level, 2);
}

TEST_F(OrvathStrike, APowerDivisorWeakensTheBlastAndSlowsTheBeam) {
  // Setting the level directly is enough, because a strike does not derive it from the experience.
  // Level 3 has power 180 and period 700, so a divisor of 4 gives 180 / 4 = 45 and 700 * 4 = 2800.
  match.weather.orvath.level = 3;
  razaz_effect::strike(match, razaz_shell(), {640.0f, 480.0f}, "weather", 4);
  const MatchEvent* event = first_of(match.events, "orvath");
  ASSERT_NE(event, nullptr);
  EXPECT_EQ((*event)["power"].as_int(), 45);
  EXPECT_EQ((*event)["period"].as_int(), 2800);
  EXPECT_EQ((*event)["source"].as_string(), "weather");
  // The aim is 20 pixels above the ground, so contact shows that the beam went on to the surface.
  EXPECT_TRUE((*event)["contact"].as_bool());
  EXPECT_GT((*event)["removed"].as_int(), 0);
}

TEST_F(OrvathStrike, AShellStrikesOnceAndTheEffectLivesTwentyOneTicks) {
  ShellState shell = razaz_shell();
  shell.orvath = true;
  // The first impact uses up the shell's mark, which is why the second call returns false and adds
  // no event.
  EXPECT_TRUE(razaz_effect::impact(match, shell, {640.0f, 480.0f}));
  EXPECT_FALSE(shell.orvath);
  EXPECT_FALSE(razaz_effect::impact(match, shell, {640.0f, 480.0f}));
  EXPECT_EQ(count_of(match.events, "orvath"), 1);
  BattleEffect effect = match.battle_effects.at(0);
  // Counting starts at 1 to include the last call, the one that returns false: 20 calls keep the
  // effect alive and the 21st ends it.
  int64_t steps = 1;
  while (razaz_effect::tick(match, effect)) ++steps;
  EXPECT_EQ(steps, 21);
  EXPECT_EQ(effect.tick, 20);
}

TEST_F(OrvathStrike, RazazShotsLandAsStrikesWithoutExplosions) {
  for (int64_t weapon : {int64_t{1}, int64_t{2}}) {
    SCOPED_TRACE(weapon);
    start(true);
    // Lifts the lock on the special shot so that weapon 2 can be fired in the first turn.
    match.actors[Match::PLAYER].ss_lock = 0;
    ASSERT_TRUE(match.fire(45.0, 40.0, weapon));
    // Counted straight after firing, before the flight can remove any shell; each of them must
    // later give exactly one strike.
    const size_t shells = match.projectiles.size();
    for (int i = 0; i < 2000 && match.phase == Match::PHASE_FLIGHT; ++i) match.tick(Match::STEP);
    EXPECT_NE(match.phase, Match::PHASE_FLIGHT);
    EXPECT_EQ(count_of(match.events, "explosion"), 0);
    EXPECT_EQ(count_of(match.events, "orvath"), static_cast<int64_t>(shells));
    EXPECT_EQ(shells, weapon == 1 ? 3u : 1u);
    EXPECT_TRUE(match.battle_effects.empty());
  }
}

}  // namespace razaz_effect_test
